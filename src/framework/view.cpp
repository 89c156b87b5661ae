// The behaviour every view shares: geometry, clipped writes into the screen
// being composed, the text cursor, focus and selection, and the program-wide
// command set.
#include "framework/view.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "framework/group.h"
#include "framework/program.h"

TCommandSet TView::commands_;
bool TView::commandSetChanged = false;
platform::ScreenImage* TView::drawTarget = nullptr;
TRect TView::drawArea;
uint32_t TView::composePass = 0;

TView::TView(const TRect& bounds) : origin(bounds.TopLeft()), size(bounds.Size()) {}

TView::~TView() {
  // Keeps the owner from holding a pointer to a view that no longer exists.
  if (owner != nullptr) owner->Remove(this);
}

TRect TView::GetBounds() const {
  return TRect(origin, origin + size);
}

TRect TView::GetExtent() const {
  return TRect(0, 0, size.x, size.y);
}

void TView::ChangeBounds(const TRect& bounds) {
  // Each call measures the area from the current origin and size, so one is needed before the
  // change to uncover the old place and one after it to show the new.
  DrawView();  // where the view was
  origin = bounds.TopLeft();
  size = bounds.Size();
  DrawView();
}

void TView::Locate(const TRect& bounds) {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  TRect r = bounds;
  // The top left corner stays and the size gives way. With limits of at least 16 x 6, asking for
  // (10,5,20,8) gives (10,5,26,11). SizeLimits must return min no larger than max, as std::clamp
  // requires.
  r.x2 = r.x1 + std::clamp(r.Width(), min.x, max.x);
  r.y2 = r.y1 + std::clamp(r.Height(), min.y, max.y);
  if (r != GetBounds()) ChangeBounds(r);
}

void TView::MoveTo(int x, int y) {
  Locate(TRect(x, y, x + size.x, y + size.y));
}

void TView::GrowTo(int x, int y) {
  Locate(TRect(origin.x, origin.y, origin.x + x, origin.y + y));
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (owner != nullptr) {
    max = owner->size;
  } else {
    max = {INT_MAX, INT_MAX};
  }
}

// Works out the bounds after the owner's size changed by delta, without applying them. For columns
// 10 to 20 and a delta of 5, gfGrowHiX alone gives 10 to 25, and together with gfGrowLoX 15 to 25.
TRect TView::CalcBounds(TPoint delta) const {
  TRect r = GetBounds();
  if (growMode & gfGrowLoX) r.x1 += delta.x;
  if (growMode & gfGrowHiX) r.x2 += delta.x;
  if (growMode & gfGrowLoY) r.y1 += delta.y;
  if (growMode & gfGrowHiY) r.y2 += delta.y;
  TPoint min;
  TPoint max;
  // SizeLimits is not const, yet it is called here on a const view, so overrides should only
  // report limits and leave the view as it is.
  const_cast<TView*>(this)->SizeLimits(min, max);
  r.x2 = r.x1 + std::clamp(r.Width(), min.x, max.x);
  r.y2 = r.y1 + std::clamp(r.Height(), min.y, max.y);
  return r;
}

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', GetColor(ThemeColor::WindowText), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

TRect TView::ScreenArea() const {
  const TPoint g = MakeGlobal({0, 0});
  TRect area(g, g + size);
  // These margins must match the cells TScreenCompositor::DrawShadow darkens, or moving a view
  // would leave bits of its shadow behind.
  if (state & sfShadow) {
    area.x2 += 2;
    area.y2 += 1;
  }
  return area;
}

void TView::DrawView() {
  if (TProgram::application == nullptr) return;
  TRect area = ScreenArea();
  if (drawTarget != nullptr) {
    // Not drawn yet in this pass and lying inside its area: drawn later in it.
    TRect shown = area;
    // Cut to the screen first, so that a view hanging over the screen's edge can still count as
    // lying wholly inside the area.
    shown.Intersect(TRect(0, 0, drawTarget->Width(), drawTarget->Height()));
    TRect inside = shown;
    inside.Intersect(drawArea);
    if (drawnInPass != composePass && inside == shown) return;
  }
  // Reached outside a composition, and during one when the view was already drawn or reaches
  // beyond the area. In the latter cases the request leads to another pass.
  TProgram::application->Invalidate(area);
}

// The part is in the view's own coordinates and is cut to its extent, so the shadow is not
// included. Unlike the full DrawView, this asks for a redraw even when the view is still to be
// drawn in the current pass.
void TView::DrawView(const TRect& part) {
  if (TProgram::application == nullptr) return;
  TRect local = part;
  local.Intersect(GetExtent());
  if (local.IsEmpty()) return;
  const TPoint g = MakeGlobal({0, 0});
  TProgram::application->Invalidate(TRect(g + local.TopLeft(), g + local.BottomRight()));
}

void TView::AskToPrepare() {
  if (TProgram::application != nullptr) TProgram::application->AskToPrepare();
}

uint8_t TView::GetColor(ThemeColor color) const {
  return ThemeAttr(PaletteKind(), color);
}

WindowPalette TView::PaletteKind() const {
  // The question climbs the owners until one overrides it; with no override on the way, the
  // topmost view answers Blue.
  return owner != nullptr ? owner->PaletteKind() : WindowPalette::Blue;
}

// Cells can be written only while the compositor has set drawTarget. At other times the write is
// dropped and the view asks to be redrawn, so what it shows must be reproducible by Draw.
bool TView::CanWrite() const {
  if (drawTarget != nullptr) return true;
  const_cast<TView*>(this)->DrawView();
  return false;
}

namespace {

// Copies w x h cells, stride apart from row to row, to target with their top
// left at global point g, leaving out what lies outside clip and the target.
// The rows and columns inside are found first, so a view drawn into a small
// clip costs only what lands inside it.
template <typename Cell, typename ToScreenCell>
void CopyClipped(platform::ScreenImage& target, const TRect& clip, TPoint g, int w, int h,
                 const Cell* cells, int stride, ToScreenCell to_screen_cell) {
  const int x1 = std::max({clip.x1, g.x, 0});
  const int x2 = std::min({clip.x2, g.x + w, target.Width()});
  const int y1 = std::max({clip.y1, g.y, 0});
  const int y2 = std::min({clip.y2, g.y + h, target.Height()});
  for (int sy = y1; sy < y2; ++sy) {
    // Skips the source rows and columns that were clipped away. With g.x = 5 and a clip starting
    // at column 8, copying starts at the fourth cell of the row.
    const Cell* in = cells + static_cast<ptrdiff_t>(sy - g.y) * stride + (x1 - g.x);
    platform::ScreenCell* out = &target.At(x1, sy);
    for (int i = 0; i < x2 - x1; ++i) out[i] = to_screen_cell(in[i]);
  }
}

}  // namespace

void TView::WriteBuf(int x, int y, int w, int h, const platform::ScreenCell* cells, int stride) {
  if (!CanWrite()) return;
  CopyClipped(*drawTarget, drawClip, MakeGlobal({x, y}), w, h, cells, stride <= 0 ? w : stride,
              [](const platform::ScreenCell& cell) { return cell; });
}

void TView::WriteBuf(int x, int y, int w, int h, const uint16_t* cells, int stride) {
  if (!CanWrite()) return;
  CopyClipped(
      *drawTarget, drawClip, MakeGlobal({x, y}), w, h, cells, stride <= 0 ? w : stride,
      [](uint16_t v) {
        // The low byte is the character and the high byte the attribute: 0x1F41 becomes character
        // 0x41 with attribute 0x1F.
        return platform::ScreenCell{static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
      });
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  WriteBuf(x, y, std::min(w, TDrawBuffer::kMaxWidth), h, buffer.data(), w);
}

// Repeats the same buffer row h times, whereas WriteBuf takes new cells for each row.
void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  if (!CanWrite()) return;
  // Only the rows inside the clip are written: a view drawn for a small
  // area costs only the rows that area holds.
  const int top = MakeGlobal({0, y}).y;
  // With top at row 5, h = 10 and a clip of rows 7 up to but not including 9, only rows 2 and 3 of
  // the block are written.
  const int first = std::max(0, drawClip.y1 - top);
  const int last = std::min(h, drawClip.y2 - top);
  for (int row = first; row < last; ++row)
    WriteBuf(x, y + row, std::min(w, TDrawBuffer::kMaxWidth), 1, buffer.data());
}

void TView::WriteChar(int x, int y, uint8_t ch, uint8_t attr, int count) {
  if (count <= 0) return;
  TDrawBuffer b;
  b.MoveChar(0, ch, attr, count);
  WriteBuf(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, std::string_view text, uint8_t attr) {
  TDrawBuffer b;
  const int n = b.MoveStr(0, text, attr);
  WriteBuf(x, y, n, 1, b);
}

void TView::WriteCStr(int x, int y, std::string_view text, uint8_t normal, uint8_t hot) {
  TDrawBuffer b;
  const int n = b.MoveCStr(0, text, normal, hot);
  WriteBuf(x, y, n, 1, b);
}

void TView::SetCursor(int x, int y) {
  if (cursor.x != x || cursor.y != y) {
    cursor = {x, y};
    DrawView();
  }
}

void TView::ShowCursor() {
  SetState(sfCursorVis, true);
}
void TView::HideCursor() {
  SetState(sfCursorVis, false);
}
void TView::NormalCursor() {
  SetState(sfCursorIns, false);
}
void TView::BlockCursor() {
  SetState(sfCursorIns, true);
}

void TView::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) &&
      (options & ofSelectable)) {
    // The click that focuses a view is used up by that, unless ofFirstClick lets it through to act
    // as well. When the focus is refused it is cleared in either case. Derived views therefore
    // check event.what again after calling this.
    if (!Focus() || !(options & ofFirstClick)) ClearEvent(event);
  }
}

void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  // Records who handled the event; Message returns this pointer to its sender.
  event.message.infoPtr = this;
}

void TView::GetEvent(TEvent& event) {
  if (owner != nullptr) {
    // The request climbs the owners until an override supplies an event. A view without an owner
    // gets an empty one.
    owner->GetEvent(event);
  } else {
    event = TEvent{};
  }
}

void TView::PutEvent(const TEvent& event) {
  if (owner != nullptr) owner->PutEvent(event);
}

// Waits for the next event in mask, discarding all others, and returns false once the button is
// released. Drag loops run while it returns true.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    GetEvent(event);
    // Without this way out, a drag loop would go on waiting for a button release while the modal
    // views are being closed.
    if (event.what == evNothing && TProgram::application != nullptr &&
        TProgram::application->ClosingModals()) {
      return false;
    }
  } while (!(event.what & (mask | evMouseUp)));
  return event.what != evMouseUp;
}

TPoint TView::MakeGlobal(TPoint p) const {
  for (const TView* v = this; v != nullptr; v = v->owner) p += v->origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  return p - MakeGlobal({0, 0});
}

bool TView::MouseInView(TPoint p) const {
  return GetExtent().Contains(MakeLocal(p));
}

bool TView::ContainsMouse(const TEvent& event) const {
  return (state & sfVisible) && MouseInView(event.mouse.where);
}

bool TView::Valid(uint16_t) {
  return true;
}
size_t TView::DataSize() {
  return 0;
}
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

void TView::SetState(uint16_t flags, bool enable) {
  // Kept so that the focus broadcast and the redraw happen only when a flag really changes.
  // Without an owner only the flags are set.
  const uint16_t before = state;
  if (enable) {
    state |= flags;
  } else {
    state &= static_cast<uint16_t>(~flags);
  }
  if (owner == nullptr) return;
  // A selectable view that appears or disappears may change which view the owner should have as
  // current.
  if ((flags & sfVisible) && (options & ofSelectable)) owner->ResetCurrent();
  if ((flags & sfFocused) && ((before ^ state) & sfFocused)) {
    // The state is already updated here, so handlers of the broadcast see the new focus flag.
    Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
  if (before != state) DrawView();
}

uint16_t TView::GetHelpCtx() {
  return (state & sfDragging) ? hcDragging : helpCtx;
}

void TView::Select() {
  if (!(options & ofSelectable)) return;
  if (options & ofTopSelect) MakeFirst();
  if (owner != nullptr) owner->SetCurrent(this, TGroup::SelectMode::Normal);
}

// Unlike Select, this can be refused. The owners are focused first, from the outside in, and then
// the owner's current view may veto by failing Valid(cmReleasedFocus) if it has ofValidate. A
// selected or modal view ends the climb.
bool TView::Focus() {
  if (state & (sfSelected | sfModal)) return true;
  if (owner == nullptr) return true;
  if (!owner->Focus()) return false;
  TView* cur = owner->current;
  if (cur == nullptr || !(cur->options & ofValidate) || cur->Valid(cmReleasedFocus)) {
    Select();
    return true;
  }
  return false;
}

void TView::Show() {
  if (!(state & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (state & sfVisible) SetState(sfVisible, false);
}

void TView::MakeFirst() {
  if (owner != nullptr) owner->BringToFront(this);
}

TView* TView::NextView() const {
  if (owner == nullptr) return nullptr;
  const auto& views = owner->SubViews();
  const int i = owner->IndexOf(this);
  // The next view has the higher index, so it is drawn later and lies in front of this one. The
  // last view has no next; the search does not wrap around.
  return (i >= 0 && i + 1 < static_cast<int>(views.size())) ? views[static_cast<size_t>(i + 1)]
                                                            : nullptr;
}

TView* TView::PrevView() const {
  if (owner == nullptr) return nullptr;
  const int i = owner->IndexOf(this);
  return i > 0 ? owner->SubViews()[static_cast<size_t>(i - 1)] : nullptr;
}

uint16_t TView::Execute() {
  // A plain view has no modal loop of its own, so running it ends at once as cancelled.
  return cmCancel;
}

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // Passed on to the innermost modal view, which has to override this to end its loop. The test
  // against this stops the call from repeating itself endlessly.
  if (top != nullptr && top != this) top->EndModal(command);
}

TView* TView::TopView() {
  return TProgram::application != nullptr ? TProgram::application->ModalTop() : nullptr;
}

bool TView::CommandEnabled(uint16_t command) {
  return commands_.Has(command);
}

void TView::EnableCommand(uint16_t command) {
  // The flag only records that the set changed; nothing is broadcast or redrawn here.
  if (commands_.Enable(command)) commandSetChanged = true;
}

void TView::DisableCommand(uint16_t command) {
  if (commands_.Disable(command)) commandSetChanged = true;
}

void TView::EnableCommands(std::initializer_list<uint16_t> commands) {
  if (commands_.Enable(commands)) commandSetChanged = true;
}

void TView::DisableCommands(std::initializer_list<uint16_t> commands) {
  if (commands_.Disable(commands)) commandSetChanged = true;
}

TCommandSet TView::GetCommands() {
  return commands_;
}

void TView::SetCommands(const TCommandSet& commands) {
  // Setting an equal set leaves the flag alone, so saving and restoring the commands without a
  // change goes unnoticed.
  if (!(commands_ == commands)) {
    commands_ = commands;
    commandSetChanged = true;
  }
}

// Delivers the event directly and returns after it was handled; nothing is queued. The result is
// null when nobody cleared the event, otherwise the infoPtr left in it, which ClearEvent sets to
// the handling view. It can thus be used to ask whether anyone answers.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* info_ptr) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = info_ptr;
  receiver->HandleEvent(event);
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

void Destroy(TView* view) {
  if (view == nullptr) return;
  // Removed while the object is still whole. In ~TView the derived parts are already gone, and
  // virtual calls made by the removal would reach only TView's own versions.
  if (view->owner != nullptr) view->owner->Remove(view);
  delete view;
}
