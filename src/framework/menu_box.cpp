// The pull-down box: layout, drawing and its own event loop, which opens
// submenus as nested boxes and reports to the menu that opened it.
#include "framework/menu_box.h"

#include <algorithm>
#include <optional>

#include "framework/hot_key.h"
#include "framework/menu_bar.h"
#include "framework/program.h"
#include "screen/key_codes.h"

namespace {

constexpr uint8_t kSubMenuArrow = 0x10;

// Width an item needs: frame and two blanks each side, plus the key label
// (two blanks before it) or the submenu arrow.
int ItemWidth(const TMenuItem& item) {
  // A name of CStrLen 4 with the label "F3" needs 4 + 6 + 2 + 2 = 14 columns; Draw puts the name
  // at 2 and the label at 14 - 3 - 2 = 9.
  int w = CStrLen(item.name) + 6;
  if (item.subMenu) {
    w += 3;
  } else if (!item.keyLabel.empty()) {
    w += static_cast<int>(item.keyLabel.size()) + 2;
  }
  return w;
}

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* shown_menu, TMenuView* parent)
    : TMenuView(bounds, shown_menu, parent) {
  state |= sfShadow;
}

TRect TMenuBox::BoundsFor(const TMenu& menu, TPoint at) {
  int w = 10;
  for (const TMenuItem& item : menu.items) w = std::max(w, ItemWidth(item));
  const int h = static_cast<int>(menu.items.size()) + 2;
  const TPoint screen = TProgram::application != nullptr
                            ? TProgram::application->size
                            : TPoint{platform::kScreenWidth, platform::kScreenHeight};
  const int x = std::clamp(at.x, 0, std::max(0, screen.x - w));
  const int y = std::clamp(at.y, 0, std::max(0, screen.y - 1 - h));
  return TRect(x, y, x + w, y + h);
}

TRect TMenuBox::ItemRect(int index) const {
  return TRect(1, index + 1, size.x - 1, index + 2);
}

void TMenuBox::Draw() {
  const uint8_t frame = GetColor(ThemeColor::MenuNormal);
  // One buffer serves all rows, so each row must write every column from 0 to size.x - 1.
  TDrawBuffer b;
  b.MoveChar(0, 0xDA, frame, 1);
  b.MoveChar(1, 0xC4, frame, size.x - 2);
  b.MoveChar(size.x - 1, 0xBF, frame, 1);
  WriteLine(0, 0, size.x, 1, b);
  for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
    const TMenuItem& item = menu->items[static_cast<size_t>(i)];
    if (item.IsSeparator()) {
      b.MoveChar(0, 0xC3, frame, 1);
      b.MoveChar(1, 0xC4, frame, size.x - 2);
      b.MoveChar(size.x - 1, 0xB4, frame, 1);
    } else {
      const auto [normal, hot] = ItemColors(i);
      b.MoveChar(0, 0xB3, frame, 1);
      b.MoveChar(1, ' ', normal, size.x - 2);
      b.MoveCStr(2, item.name, normal, hot);
      if (item.subMenu) {
        b.MoveChar(size.x - 4, kSubMenuArrow, normal, 1);
      } else if (!item.keyLabel.empty()) {
        b.MoveStr(size.x - 3 - static_cast<int>(item.keyLabel.size()), item.keyLabel, normal);
      }
      b.MoveChar(size.x - 1, 0xB3, frame, 1);
    }
    WriteLine(0, i + 1, size.x, 1, b);
  }
  b.MoveChar(0, 0xC0, frame, 1);
  b.MoveChar(1, 0xC4, frame, size.x - 2);
  b.MoveChar(size.x - 1, 0xD9, frame, 1);
  WriteLine(0, size.y - 1, size.x, 1, b);
}

bool TMenuBox::OpensFromBar() const {
  return dynamic_cast<TMenuBar*>(parentMenu) != nullptr;
}

// With nothing highlighted the search starts just outside the list, so a step down tries the first
// item first and a step up the last. It tries n items at most, which ends it in a box of
// separators alone.
void TMenuBox::MoveHighlight(int step) {
  const int n = static_cast<int>(menu->items.size());
  if (n == 0) return;
  int i = current < 0 ? (step > 0 ? -1 : n) : current;
  for (int k = 0; k < n; ++k) {
    i = ((i + step) % n + n) % n;
    if (!menu->items[static_cast<size_t>(i)].IsSeparator()) {
      current = i;
      DrawView();
      return;
    }
  }
}

// Returns true when the calling Run has to end with outcome, false when the box stays open: for a
// bad index, a separator, a disabled command, or a submenu that was merely closed.
bool TMenuBox::Activate(int index, MenuOutcome& outcome) {
  if (index < 0 || index >= static_cast<int>(menu->items.size())) return false;
  TMenuItem& item = menu->items[static_cast<size_t>(index)];
  if (item.IsSeparator()) return false;
  if (!item.subMenu) {
    if (!CommandEnabled(item.command)) return false;
    outcome = {MenuExit::Chosen, item.command, -1};
    return true;
  }
  const TPoint at = MakeGlobal({size.x - 2, index + 1});
  auto* box = new TMenuBox(BoundsFor(*item.subMenu, at), item.subMenu.get(), this);
  TProgram::application->Insert(box);
  const MenuOutcome sub = box->Run();
  Destroy(box);
  DrawView();
  switch (sub.exit) {
    // These close the nested box alone. After ToParent, the mouse event it put back is read next
    // by this box's own loop.
    case MenuExit::Closed:
    case MenuExit::MoveLeft:
    case MenuExit::ToParent:
      return false;
    case MenuExit::MoveRight:
      if (!OpensFromBar()) return false;
      outcome = sub;
      return true;
    // Chosen and CloseAll end this box as well, so the result passes outward from one Run to the
    // next.
    default:
      outcome = sub;
      return true;
  }
}

std::optional<MenuOutcome> TMenuBox::Choose(int index) {
  MenuOutcome outcome;
  if (Activate(index, outcome)) return outcome;
  return std::nullopt;
}

std::optional<MenuOutcome> TMenuBox::OnKey(const TKeyDownEvent& key_down) {
  const uint16_t key = key_down.keyCode;
  if (key == kb::Up) {
    MoveHighlight(-1);
  } else if (key == kb::Down) {
    MoveHighlight(1);
  } else if (key == kb::Home) {
    current = -1;
    MoveHighlight(1);
  } else if (key == kb::End) {
    current = -1;
    MoveHighlight(-1);
  } else if (key == kb::Enter) {
    return Choose(current);
  } else if (key == kb::Esc) {
    return MenuOutcome{MenuExit::Closed, 0, -1};
  } else if (key == kb::Left) {
    return MenuOutcome{OpensFromBar() ? MenuExit::MoveLeft : MenuExit::Closed, 0, -1};
  } else if (key == kb::Right) {
    if (current >= 0 && menu->items[static_cast<size_t>(current)].subMenu) return Choose(current);
    if (OpensFromBar()) return MenuOutcome{MenuExit::MoveRight, 0, -1};
  } else {
    return OnLetterOrHotKey(key_down);
  }
  return std::nullopt;
}

// A hot letter (typed, or with Alt) of this box chooses its item; Alt and a
// bar title's letter switches to that title; a hot key of any item chooses it.
std::optional<MenuOutcome> TMenuBox::OnLetterOrHotKey(const TKeyDownEvent& key_down) {
  const uint16_t key = key_down.keyCode;
  const char alt = LetterOfAltCode(key);
  const char typed = static_cast<char>(key_down.charCode);
  const char letter = alt != 0 ? alt : (typed > ' ' ? typed : 0);
  if (const int i = FindHotLetter(*menu, letter); i >= 0) {
    current = i;
    DrawView();
    return Choose(i);
  }
  if (alt != 0) {
    const int title = FindHotLetter(TopMenu(), alt);
    if (title >= 0 && OpensFromBar()) return MenuOutcome{MenuExit::SwitchTo, 0, title};
  }
  if (const TMenuItem* hot = FindHotKey(TopMenu(), key)) {
    if (CommandEnabled(hot->command)) return MenuOutcome{MenuExit::Chosen, hot->command, -1};
  }
  return std::nullopt;
}

// Inside the box the mouse highlights an item and a release chooses it.
std::optional<MenuOutcome> TMenuBox::OnMouse(const TEvent& e) {
  if (!MouseInView(e.mouse.where)) return OnMouseOutside(e);
  const int i = ItemAt(MakeLocal(e.mouse.where));
  if (i < 0 || menu->items[static_cast<size_t>(i)].IsSeparator()) return std::nullopt;
  if (i != current) {
    current = i;
    DrawView();
  }
  if (e.what == evMouseUp) return Choose(i);
  return std::nullopt;
}

// An outer menu under the mouse takes a press, or a drag onto another of its
// items; a press outside every menu closes them all.
std::optional<MenuOutcome> TMenuBox::OnMouseOutside(const TEvent& e) {
  TMenuView* outer = nullptr;
  for (TMenuView* p = parentMenu; p != nullptr && outer == nullptr; p = p->parentMenu) {
    if (p->MouseInView(e.mouse.where)) outer = p;
  }
  if (outer == nullptr) {
    if (e.what == evMouseDown) return MenuOutcome{MenuExit::CloseAll, 0, -1};
    return std::nullopt;
  }
  if (e.what == evMouseUp) return std::nullopt;
  const int item = outer->ItemAt(outer->MakeLocal(e.mouse.where));
  if (e.what == evMouseDown || (item >= 0 && item != outer->current)) {
    PutEvent(e);
    return MenuOutcome{MenuExit::ToParent, 0, -1};
  }
  return std::nullopt;
}

MenuOutcome TMenuBox::Run() {
  TProgram* app = TProgram::application;
  app->PushModal(this);
  end_requested_ = false;
  if (current < 0) MoveHighlight(1);
  DrawView();
  std::optional<MenuOutcome> outcome;
  while (!outcome && !end_requested_ && !app->ClosingModals()) {
    TEvent e;
    GetEvent(e);
    if (e.what == evKeyDown) {
      outcome = OnKey(e.keyDown);
    } else if (e.what & (evMouseDown | evMouseMove | evMouseUp)) {
      outcome = OnMouse(e);
    }
  }
  app->PopModal();
  return outcome.value_or(MenuOutcome{MenuExit::CloseAll, 0, -1});
}
