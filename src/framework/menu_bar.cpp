// The menu bar: titles on row 0, hot keys from anywhere, and the loop that
// runs while a title is highlighted, opening its box below it.
#include "framework/menu_bar.h"

#include <algorithm>
#include <optional>

#include "framework/hot_key.h"
#include "framework/menu_box.h"
#include "framework/program.h"
#include "screen/key_codes.h"

// The base is initialized before owned_menu_, so get() runs while shown_menu still holds the tree;
// the move leaves the tree at the same address.
TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> shown_menu)
    : TMenuView(bounds, shown_menu.get(), nullptr), owned_menu_(std::move(shown_menu)) {
  options |= ofPreProcess;
  growMode = gfGrowHiX;
}

// Each title takes its text and a blank on each side. If the first has a CStrLen of 4, it covers
// columns 1 to 6 and the second starts at 7.
TRect TMenuBar::ItemRect(int index) const {
  int x = 1;
  for (int i = 0; i < index; ++i) x += CStrLen(menu->items[static_cast<size_t>(i)].name) + 2;
  const int w = CStrLen(menu->items[static_cast<size_t>(index)].name) + 2;
  return TRect(x, 0, x + w, 1);
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', GetColor(ThemeColor::MenuNormal), size.x);
  for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
    const TMenuItem& item = menu->items[static_cast<size_t>(i)];
    const TRect r = ItemRect(i);
    // Later titles lie further right, so the first one that does not fit ends the loop.
    if (r.x2 > size.x) break;
    const auto [normal, hot] = ItemColors(i);
    b.MoveChar(r.x1, ' ', normal, r.Width());
    b.MoveCStr(r.x1 + 1, item.name, normal, hot);
  }
  WriteLine(0, 0, size.x, 1, b);
}

uint16_t TMenuBar::Run(int index, bool open) {
  TProgram* app = TProgram::application;
  const int n = static_cast<int>(menu->items.size());
  if (n == 0 || app == nullptr) return 0;
  app->PushModal(this);
  end_requested_ = false;
  current = std::clamp(index, 0, n - 1);
  open_ = open;
  closed_by_click_ = -1;
  DrawView();
  std::optional<uint16_t> chosen;
  while (!chosen && !end_requested_ && !app->ClosingModals()) {
    if (open_) {
      chosen = RunOpenTitle();
      if (chosen || open_) continue;
    }
    TEvent e;
    GetEvent(e);
    const int was_open = closed_by_click_;
    closed_by_click_ = -1;
    if (e.what == evKeyDown) {
      chosen = OnKey(e.keyDown);
    } else if (e.what & (evMouseDown | evMouseMove)) {
      chosen = OnMouse(e, was_open);
    }
  }
  current = -1;
  DrawView();
  app->PopModal();
  return chosen.value_or(0);
}

void TMenuBar::Step(int delta) {
  const int n = static_cast<int>(menu->items.size());
  current = ((current + delta) % n + n) % n;
}

// The highlighted title is open: a title without a box is chosen at once;
// otherwise its box runs, and how it ended moves the bar on.
std::optional<uint16_t> TMenuBar::RunOpenTitle() {
  TMenuItem& item = menu->items[static_cast<size_t>(current)];
  if (!item.subMenu) {
    if (CommandEnabled(item.command)) return item.command;
    open_ = false;
    return std::nullopt;
  }
  const TRect r = ItemRect(current);
  auto* box = new TMenuBox(TMenuBox::BoundsFor(*item.subMenu, MakeGlobal({r.x1, 1})),
                           item.subMenu.get(), this);
  TProgram::application->Insert(box);
  DrawView();
  const MenuOutcome out = box->Run();
  Destroy(box);
  DrawView();
  switch (out.exit) {
    case MenuExit::Chosen:
      return out.command;
    case MenuExit::CloseAll:
      return 0;
    case MenuExit::MoveLeft:
      Step(-1);
      break;
    case MenuExit::MoveRight:
      Step(1);
      break;
    case MenuExit::SwitchTo:
      current = out.index;
      break;
    case MenuExit::ToParent:
      closed_by_click_ = current;
      open_ = false;
      break;
    case MenuExit::Closed:
      open_ = false;
      break;
  }
  return std::nullopt;
}

std::optional<uint16_t> TMenuBar::OnKey(const TKeyDownEvent& key_down) {
  const uint16_t key = key_down.keyCode;
  if (key == kb::Left) {
    Step(-1);
  } else if (key == kb::Right) {
    Step(1);
  } else if (key == kb::Down || key == kb::Enter) {
    open_ = true;
  } else if (key == kb::Esc) {
    return 0;
  } else {
    const char alt = LetterOfAltCode(key);
    const char typed = static_cast<char>(key_down.charCode);
    const int i = FindHotLetter(*menu, alt != 0 ? alt : (typed > ' ' ? typed : 0));
    if (i >= 0) {
      current = i;
      open_ = true;
    } else if (const TMenuItem* hot = FindHotKey(*menu, key)) {
      if (CommandEnabled(hot->command)) return hot->command;
    }
  }
  DrawView();
  return std::nullopt;
}

// A press outside the bar closes it, as does a press on the title whose box
// that press just closed; otherwise the title under the mouse opens.
std::optional<uint16_t> TMenuBar::OnMouse(const TEvent& e, int was_open) {
  if (!MouseInView(e.mouse.where)) {
    if (e.what == evMouseDown) return 0;
    return std::nullopt;
  }
  const int i = ItemAt(MakeLocal(e.mouse.where));
  if (i < 0) return std::nullopt;
  if (e.what == evMouseDown && i == was_open) return 0;
  if (e.what == evMouseDown || i != current) {
    current = i;
    open_ = true;
  }
  DrawView();
  return std::nullopt;
}

void TMenuBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      const int i = ItemAt(MakeLocal(event.mouse.where));
      ClearEvent(event);
      if (i >= 0) {
        // Run has popped its modal level by now, so the command is queued for the loop outside the
        // menu.
        if (const uint16_t cmd = Run(i, true)) PutEvent(CommandEvent(cmd));
      }
      break;
    }
    case evKeyDown: {
      const uint16_t key = event.keyDown.keyCode;
      const int title = FindHotLetter(*menu, LetterOfAltCode(key));
      if (title >= 0) {
        ClearEvent(event);
        if (const uint16_t cmd = Run(title, true)) PutEvent(CommandEvent(cmd));
      } else if (const TMenuItem* hot = FindHotKey(*menu, key)) {
        // The hot key of a disabled command is used up too, though no command is sent.
        ClearEvent(event);
        if (CommandEnabled(hot->command)) PutEvent(CommandEvent(hot->command));
      }
      break;
    }
    case evCommand:
      if (event.message.command == cmMenu) {
        ClearEvent(event);
        if (const uint16_t cmd = Run(0, false)) PutEvent(CommandEvent(cmd));
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}
