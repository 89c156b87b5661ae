// The menu bar: titles on row 0, hot keys from anywhere, and the loop that
// runs while a title is highlighted, opening its box below it.
#include "framework/menu_bar.h"

#include "framework/hot_key.h"
#include "framework/menu_box.h"
#include "framework/program.h"
#include "screen/key_codes.h"

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> shown_menu)
    : TMenuView(bounds, shown_menu.get(), nullptr), owned_menu_(std::move(shown_menu)) {
  options |= ofPreProcess;
  growMode = gfGrowHiX;
}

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
  DrawView();
  uint16_t chosen = 0;
  int closed_by_click = -1;  // the title whose box a click on the bar just closed
  auto step = [&](int delta) { current = ((current + delta) % n + n) % n; };
  while (!end_requested_ && !app->ClosingModals()) {
    TMenuItem& item = menu->items[static_cast<size_t>(current)];
    if (open && !item.subMenu) {
      if (CommandEnabled(item.command)) {
        chosen = item.command;
        break;
      }
      open = false;
    }
    if (open) {
      const TRect r = ItemRect(current);
      auto* box = new TMenuBox(TMenuBox::BoundsFor(*item.subMenu, MakeGlobal({r.x1, 1})),
                               item.subMenu.get(), this);
      app->Insert(box);
      DrawView();
      const MenuOutcome out = box->Run();
      Destroy(box);
      DrawView();
      if (out.exit == MenuExit::Chosen) {
        chosen = out.command;
        break;
      }
      if (out.exit == MenuExit::CloseAll) break;
      if (out.exit == MenuExit::MoveLeft) step(-1);
      if (out.exit == MenuExit::MoveRight) step(1);
      if (out.exit == MenuExit::SwitchTo) current = out.index;
      if (out.exit == MenuExit::Closed || out.exit == MenuExit::ToParent) open = false;
      if (out.exit == MenuExit::ToParent) closed_by_click = current;
      if (open) continue;
    }
    TEvent e;
    GetEvent(e);
    const int was_open = closed_by_click;
    closed_by_click = -1;
    if (e.what == evKeyDown) {
      const uint16_t key = e.keyDown.keyCode;
      if (key == kb::Left) {
        step(-1);
      } else if (key == kb::Right) {
        step(1);
      } else if (key == kb::Down || key == kb::Enter) {
        open = true;
      } else if (key == kb::Esc) {
        break;
      } else {
        const char alt = LetterOfAltCode(key);
        const char typed = static_cast<char>(e.keyDown.charCode);
        const int i = FindHotLetter(*menu, alt != 0 ? alt : (typed > ' ' ? typed : 0));
        if (i >= 0) {
          current = i;
          open = true;
        } else if (const TMenuItem* hot = FindHotKey(*menu, key)) {
          if (CommandEnabled(hot->command)) {
            chosen = hot->command;
            break;
          }
        }
      }
      DrawView();
    } else if (e.what & (evMouseDown | evMouseMove)) {
      if (!MouseInView(e.mouse.where)) {
        if (e.what == evMouseDown) break;
        continue;
      }
      const int i = ItemAt(MakeLocal(e.mouse.where));
      if (i < 0) continue;
      if (e.what == evMouseDown && i == was_open) break;
      if (e.what == evMouseDown || i != current) {
        current = i;
        open = true;
      }
      DrawView();
    }
  }
  current = -1;
  DrawView();
  app->PopModal();
  return chosen;
}

void TMenuBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      const int i = ItemAt(MakeLocal(event.mouse.where));
      ClearEvent(event);
      if (i >= 0) {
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
