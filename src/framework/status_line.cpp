// The status line: choosing the item set by help context, drawing items and
// the hint, and issuing item commands on clicks and keys.
#include "framework/status_line.h"

#include "framework/hot_key.h"

namespace {

// Shows one set of items chosen by help context and turns clicks and keys into commands. Update
// stores the context of the top view, and Items picks the matching set from it for drawing, hit
// testing and key lookup alike. Commands leave through PutEvent as new events instead of being
// carried out here.
constexpr uint8_t kHintSeparator = 0xB3;

}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> item_sets)
    : TView(bounds), defs(std::move(item_sets)) {
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

std::string TStatusLine::Hint(uint16_t) {
  return {};
}

// The first matching range wins, so a narrow range must stand before a wider one that contains it.
// The pointer refers into defs and is null when no range matches.
const std::vector<TStatusItem>* TStatusLine::Items() const {
  for (const TStatusDef& def : defs) {
    if (help_ctx_ >= def.min && help_ctx_ <= def.max) return &def.items;
  }
  return nullptr;
}

void TStatusLine::Update() {
  TView* top = TopView();
  const uint16_t h = top != nullptr ? top->GetHelpCtx() : hcNoContext;
  // known_ forces a redraw on the first call, even if the context equals the initial 0.
  if (!known_ || h != help_ctx_) {
    known_ = true;
    help_ctx_ = h;
    DrawView();
  }
}

int TStatusLine::ItemAt(TPoint local) const {
  const std::vector<TStatusItem>* items = Items();
  if (items == nullptr || local.y != 0) return -1;
  int x = 0;
  for (size_t i = 0; i < items->size(); ++i) {
    // The extra 2 cells are the blanks on either side, and Draw must use the same width. Items of
    // length 10 and 5 cover columns 0..11 and 12..18.
    const int w = CStrLen((*items)[i].text) + 2;
    if (local.x >= x && local.x < x + w) return static_cast<int>(i);
    x += w;
  }
  return -1;
}

void TStatusLine::Draw() {
  const uint8_t normal = GetColor(ThemeColor::StatusNormal);
  TDrawBuffer b;
  b.MoveChar(0, ' ', normal, size.x);
  int x = 0;
  if (const std::vector<TStatusItem>* items = Items()) {
    for (size_t i = 0; i < items->size(); ++i) {
      const TStatusItem& item = (*items)[i];
      const int len = CStrLen(item.text);
      // The first item that does not fit ends the row; x stays at its start, where the hint may
      // follow.
      if (x + len + 2 > size.x) break;
      // An item with command 0 is drawn as enabled, although activating it issues nothing.
      const bool enabled = item.command == 0 || CommandEnabled(item.command);
      const bool pressed = static_cast<int>(i) == pressed_;
      uint8_t a = GetColor(ThemeColor::StatusNormal);
      uint8_t hot = GetColor(ThemeColor::StatusShortcut);
      if (!enabled) {
        a = hot = GetColor(ThemeColor::StatusDisabled);
      } else if (pressed) {
        a = GetColor(ThemeColor::StatusSelected);
        hot = GetColor(ThemeColor::StatusSelectedShortcut);
      }
      b.MoveChar(x, ' ', a, len + 2);
      b.MoveCStr(x + 1, item.text, a, hot);
      x += len + 2;
    }
  }
  const std::string hint = Hint(help_ctx_);
  // The separator takes column x, a blank follows, and the text starts at x + 2, cut at the right
  // edge.
  if (!hint.empty() && x + 2 < size.x) {
    b.MoveChar(x, kHintSeparator, normal, 1);
    b.MoveStr(x + 2, std::string_view(hint).substr(0, static_cast<size_t>(size.x - x - 2)), normal);
  }
  WriteLine(0, 0, size.x, 1, b);
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what & (evMouseDown | evKeyDown)) Update();
  // Fetched after Update, so that clicks and keys are matched against the set for the current
  // context.
  const std::vector<TStatusItem>* items = Items();
  switch (event.what) {
    case evMouseDown: {
      pressed_ = ItemAt(MakeLocal(event.mouse.where));
      DrawView();
      while (MouseEvent(event, evMouseMove)) {
        // The highlight follows the pointer while the button is held. Off the items it becomes -1,
        // so releasing there issues no command.
        const int i = MouseInView(event.mouse.where) ? ItemAt(MakeLocal(event.mouse.where)) : -1;
        if (i != pressed_) {
          pressed_ = i;
          DrawView();
        }
      }
      if (pressed_ >= 0 && items != nullptr) {
        const uint16_t cmd = (*items)[static_cast<size_t>(pressed_)].command;
        if (cmd != 0 && CommandEnabled(cmd)) PutEvent(CommandEvent(cmd));
      }
      // Reset only after the command has been read, as pressed_ is the index used for it.
      pressed_ = -1;
      DrawView();
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      if (items == nullptr) break;
      for (const TStatusItem& item : *items) {
        if (item.keyCode != 0 && item.keyCode == event.keyDown.keyCode) {
          // A matching key is consumed even when its command is disabled or 0, and later items
          // with the same key are not tried.
          ClearEvent(event);
          if (item.command != 0 && CommandEnabled(item.command)) {
            PutEvent(CommandEvent(item.command));
          }
          break;
        }
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}
