// The status line's item sets and hints. The arrows and the Enter symbol are
// code page 437 characters: 18h up, 19h down, 1Bh left, 1Ah right, and
// 11h C4h D9h drawn together as an Enter key.
#include "app/hint_status_line.h"

#include <vector>

#include "app/commands.h"
#include "app/hints.h"
#include "framework/commands.h"
#include "framework/hot_key.h"

namespace {

// Drawn like an item, with a space before it, up to the last column.
constexpr std::string_view kHelpItem = "~F1~ Help";

std::vector<TStatusDef> ItemSets() {
  const std::string arrows = "\x18\x19\x1B\x1A";
  const std::string enter = "\x11\xC4\xD9";
  return {
      TStatusDef{hcDragging,
                 hcDragging,
                 {{"~" + arrows + "~ Move", 0, 0},
                  {"~Shift+" + arrows + "~ Resize", 0, 0},
                  {"~" + enter + "~ Done", 0, 0},
                  {"~Esc~ Cancel", 0, 0}}},
      TStatusDef{hcNoContext, hcLastOfMenus, {{"~Alt+X~ Exit", 0, cmExit}}},
      TStatusDef{hcTablature,
                 hcLastOfTablature,
                 {{"~Alt+X~ Exit", 0, cmExit},
                  {"~F3~ Open", 0, cmOpen},
                  {"~F2~ Save", 0, cmSave},
                  {"~F5~ Play", 0, cmPlay},
                  {"~F6~ Play all tracks", 0, cmPlayAll},
                  {"~F8~ Stop", 0, cmStop}}},
  };
}

}  // namespace

THintStatusLine::THintStatusLine(const TRect& bounds) : TStatusLine(bounds, ItemSets()) {}

std::string THintStatusLine::Hint(uint16_t help_ctx) {
  return std::string(HintFor(help_ctx));
}

int THintStatusLine::HelpItemColumn() const {
  if (HelpCtx() < hcTablature) return -1;
  return size.x - (CStrLen(kHelpItem) + 1);
}

void THintStatusLine::Draw() {
  TStatusLine::Draw();
  const int x = HelpItemColumn();
  if (x < 0) return;
  const uint8_t normal = GetColor(ThemeColor::StatusNormal);
  WriteChar(x, 0, ' ', normal, CStrLen(kHelpItem) + 1);
  WriteCStr(x + 1, 0, kHelpItem, normal, GetColor(ThemeColor::StatusShortcut));
}

void THintStatusLine::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    Update();
    const int x = HelpItemColumn();
    const TPoint at = MakeLocal(event.mouse.where);
    if (x >= 0 && at.y == 0 && at.x >= x) {
      ClearEvent(event);
      PutEvent(CommandEvent(cmHelp));
      return;
    }
  }
  TStatusLine::HandleEvent(event);
}
