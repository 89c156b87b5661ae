// Edit / Title / Comments: the song's title, author and free comments.
#pragma once

#include <cstdint>

#include "framework/dialog.h"

class TTablatureWindow;

constexpr int kTitleFieldLength = 63;
constexpr int kCommentsBufferSize = 255;

#pragma pack(push, 1)
// The data record of the Title / Comments dialog, in control order:
//
// | offset | size | field        | control                                  |
// |--------|------|--------------|------------------------------------------|
// | 0      | 1    | TitleLength  | title line: length 0..63                 |
// | 1      | 63   | Title        | its characters                           |
// | 64     | 1    | AuthorLength | author line: length 0..63                |
// | 65     | 63   | Author       | its characters                           |
// | 128    | 2    | MemoLength   | comments memo: length 0..255             |
// | 130    | 255  | Memo         | its characters, lines separated by CR LF |
struct TTitleDialogData {
  uint8_t TitleLength;
  char Title[kTitleFieldLength];
  uint8_t AuthorLength;
  char Author[kTitleFieldLength];
  uint16_t MemoLength;
  char Memo[kCommentsBufferSize];
};
#pragma pack(pop)
static_assert(sizeof(TTitleDialogData) == 385);

// The "Title / Comments" dialog: two lines of up to 63 characters and a
// 255-character memo with its scroll bar.
class TTitleDialog : public TDialog {
 public:
  TTitleDialog();
};

// Runs the dialog on the song's title, author and comments; on OK stores
// them, marks the song modified (even when nothing changed) and shows the new
// title in the frame. Cancel changes nothing.
void EditTitleComments(TTablatureWindow& window);
