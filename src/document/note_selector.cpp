// Drawing and stepping of a note selector. Every handled key or click tells
// the dialog, even when the note stood at its limit, so the dialog can mark
// the preset that matches.
#include "document/note_selector.h"

#include <string>

#include "document/tuning_commands.h"
#include "document/tuning_presets.h"
#include "framework/group.h"
#include "screen/key_codes.h"

namespace {

constexpr uint8_t kArrowAttr = 0x20;  // black on green
constexpr uint8_t kTextAttr = 0x1F;   // white on blue
constexpr int kDownArrowColumn = 0;
constexpr int kUpArrowColumn = 8;

}  // namespace

// With evMouseAuto in the mask, HandleEvent also gets the repeats of a held button, so holding an
// arrow keeps stepping the note.
TNoteSelector::TNoteSelector(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable | ofFirstClick;
  eventMask |= evMouseAuto;
  SetCursor(2, 0);
  ShowCursor();
}

size_t TNoteSelector::DataSize() {
  return 1;
}

void TNoteSelector::GetData(void* record) {
  *static_cast<uint8_t*>(record) = Note;
}

// Only stores the note; unlike Step it neither redraws nor tells the dialog.
void TNoteSelector::SetData(const void* record) {
  Note = *static_cast<const uint8_t*>(record);
}

void TNoteSelector::Draw() {
  const std::string text = NoteSelectorText(Note);
  TDrawBuffer b;
  // Blanks the full width first so a short text leaves no undefined cells. The arrow attributes
  // come last, since MoveStr would set those two columns back to the text colour.
  b.MoveChar(0, ' ', kTextAttr, size.x);
  b.MoveStr(0, text, kTextAttr);
  b.PutAttribute(kDownArrowColumn, kArrowAttr);
  b.PutAttribute(kUpArrowColumn, kArrowAttr);
  WriteLine(0, 0, size.x, 1, b);
  if (Announce) {
    // Cleared before the message goes out, so a redraw caused by the dialog's answer does not
    // announce again.
    Announce = false;
    TellOwner();
  }
}

void TNoteSelector::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evKeyDown) {
    switch (event.keyDown.keyCode) {
      case kb::Up:
      case kb::Right:
        Step(+1, event);
        break;
      case kb::Down:
      case kb::Left:
        Step(-1, event);
        break;
      default:
        break;
    }
  } else if ((event.what == evMouseDown || event.what == evMouseAuto) &&
             MouseInView(event.mouse.where)) {
    const int x = MakeLocal(event.mouse.where).x;
    // A click between the arrows steps nothing and leaves the event uncleared here.
    if (x == kDownArrowColumn) {
      Step(-1, event);
    } else if (x == kUpArrowColumn) {
      Step(+1, event);
    }
  }
}

void TNoteSelector::Step(int delta, TEvent& event) {
  // The limit is tested before the step because Note is unsigned: lowering 0 would wrap to 255. At
  // 127 a step up changes nothing, yet the code below still runs.
  if (delta > 0 && Note < 127) ++Note;
  if (delta < 0 && Note > 0) --Note;
  DrawView();
  TellOwner();
  ClearEvent(event);
}

void TNoteSelector::TellOwner() {
  Message(owner, evCommand, cmNoteChanged, this);
}
