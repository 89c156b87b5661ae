// The Title / Comments dialog and the copy of its record to and from the song.
#include "app/title_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "app/tablature_window.h"
#include "document/model/editor_document.h"
#include "framework/button.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/memo.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"

namespace {

// Stores text (cut to capacity) behind a length field.
template <typename Length>
void PutText(std::string_view text, Length& length, char* chars, size_t capacity) {
  // A text of 8 characters with a capacity of 5 is stored as its first 5 with length 5. No closing
  // zero is then left, so readers must go by the length.
  const size_t n = std::min(text.size(), capacity);
  std::memset(chars, 0, capacity);
  std::memcpy(chars, text.data(), n);
  length = static_cast<Length>(n);
}

// The length is held to the capacity, so a larger value in the record cannot read past the field.
template <typename Length>
std::string TakeText(Length length, const char* chars, size_t capacity) {
  return std::string(chars, std::min(static_cast<size_t>(length), capacity));
}

}  // namespace

// The record is exchanged with the controls in the order of their insertion, so that order must
// match the fields of TTitleDialogData: title, author, comments. Each label takes the control it
// leads to, and the memo its scroll bar, so those are created first.
TTitleDialog::TTitleDialog() : TDialog(TRect(0, 0, 48, 16), "Title / Comments") {
  options |= ofCentered;
  auto* title_line = new TInputLine(TRect(12, 2, 45, 3), kTitleFieldLength);
  Insert(title_line);
  Insert(new TLabel(TRect(5, 2, 11, 3), "~T~itle", title_line));
  auto* author_line = new TInputLine(TRect(12, 4, 45, 5), kTitleFieldLength);
  Insert(author_line);
  Insert(new TLabel(TRect(4, 4, 11, 5), "~A~uthor", author_line));
  auto* bar = new TScrollBar(TRect(44, 6, 45, 12));
  Insert(bar);
  auto* memo = new TMemo(TRect(12, 6, 44, 12), bar, kCommentsBufferSize);
  Insert(memo);
  Insert(new TLabel(TRect(2, 6, 11, 7), "~C~omments", memo));
  Insert(new TButton(TRect(18, 13, 28, 15), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(30, 13, 40, 15), "Cancel", cmCancel, bfNormal));
  // Moves the selection on from the last control round to the title line, where typing then
  // starts.
  SelectNext(false);
}

void EditTitleComments(TTablatureWindow& window) {
  EditorDocument& doc = window.Document;
  TTitleDialogData data{};
  PutText(doc.Title, data.TitleLength, data.Title, sizeof data.Title);
  PutText(doc.Author, data.AuthorLength, data.Author, sizeof data.Author);
  PutText(doc.Comments, data.MemoLength, data.Memo, sizeof data.Memo);
  // Cancel leaves before anything is copied back, so the song and its Modified flag stay as they
  // were.
  if (TProgram::application->ExecuteDialog(new TTitleDialog, &data) == cmCancel) return;

  doc.Title = TakeText(data.TitleLength, data.Title, sizeof data.Title);
  doc.Author = TakeText(data.AuthorLength, data.Author, sizeof data.Author);
  doc.Comments = TakeText(data.MemoLength, data.Memo, sizeof data.Memo);
  // Set after every OK, even when no text was changed.
  doc.Modified = true;
  // Comes after the new title is stored, since the window builds its frame title from the
  // document.
  window.UpdateTitle();
}
