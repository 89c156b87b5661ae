// An application for framework tests: records the commands that reach it,
// counts Idle calls, and has a small menu bar and status line.
#pragma once

#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/desktop.h"
#include "framework/menu_bar.h"
#include "framework/program.h"
#include "framework/status_line.h"
#include "screen/key_codes.h"
#include "support/scripted_backend.h"

namespace kordex_test {

// Menu and status line items carry these command numbers, and a chosen one reaches TestApp as an
// evCommand event, which it logs if TApplication has left it unhandled. The help contexts, written
// as plain numbers in the menu, select the hint text and the set of status items. RunScript drives
// the application and must be given the same ScriptedBackend the application was built on.
constexpr uint16_t cmPlay = 101;   // can be disabled
constexpr uint16_t cmStop = 103;   // can be disabled
constexpr uint16_t cmExit = 1007;  // always enabled
constexpr uint16_t cmNewItem = 1001;
constexpr uint16_t cmEffectA = 1150;
constexpr uint16_t cmDeep = 1250;
constexpr uint16_t cmMark = 1101;

// Hints by help context, like an application's.
class HintLine : public TStatusLine {
 public:
  using TStatusLine::TStatusLine;
  // Contexts without a case, such as 1003 of Save, give an empty hint.
  std::string Hint(uint16_t ctx) override {
    switch (ctx) {
      case 1000:
        return "File commands";
      case 1001:
        return "Create a new file";
      case 1007:
        return "Exit the program";
      case 1100:
        return "Effect commands";
      case 1249:
        return "Track effects";
      case 1250:
        return "Deep item";
      case 1301:
        return "Play it";
      default:
        return "";
    }
  }
};

class TestApp : public TApplication {
 public:
  explicit TestApp(platform::Backend* backend) : TApplication(backend) {}

  int idle_calls = 0;
  std::vector<uint16_t> commands;

  void Idle() override {
    TApplication::Idle();
    ++idle_calls;
  }
  void HandleEvent(TEvent& event) override {
    // The base class goes first, so a command it clears is not logged. What is left is logged in
    // order of arrival, repeats included, and then cleared to mark it as handled.
    TApplication::HandleEvent(event);
    if (event.what == evCommand) {
      commands.push_back(event.message.command);
      ClearEvent(event);
    }
  }
  TMenuBar* InitMenuBar(const TRect& r) override {
    // Hammer and Deep pass 0 as their key, so "h" and "Ctrl+D" are only text shown beside them.
    return new TMenuBar(
        r, TMenuBuilder()
               .SubMenu("~F~ile", 1000,
                        TMenuBuilder()
                            .Item("~N~ew", cmNewItem, 0, 1001)
                            .Item("~S~ave", cmSave, kb::F2, 1003, "F2")
                            .Separator()
                            .Item("E~x~it", cmExit, kb::AltX, 1007, "Alt+X"))
               .SubMenu("~E~dit", 1100,
                        TMenuBuilder()
                            .Item("~M~ark", cmMark, kb::F10, 1101, "F10")
                            .Item("~H~ammer", cmEffectA, 0, 0, "h")
                            .SubMenu("~T~rack effect", 1249,
                                     TMenuBuilder().Item("~D~eep", cmDeep, 0, 1250, "Ctrl+D")))
               .SubMenu("~P~lay", 1300,
                        TMenuBuilder()
                            .Item("~P~lay", cmPlay, kb::F5, 1301, "F5")
                            .Item("~S~top", cmStop, kb::F8, 1303, "F8"))
               .Build());
  }
  TStatusLine* InitStatusLine(const TRect& r) override {
    // Context 1 lies in both of the first two ranges, so the narrow one has to come first. The
    // items pass 0 as their key; Alt+X, F5 and F8 are bound by the menu.
    return new HintLine(
        r,
        {TStatusDef{1, 1, {{"~Esc~ Cancel", 0, 0}}},
         TStatusDef{0, 0xEFFF, {{"~Alt+X~ Exit", 0, cmExit}}},
         TStatusDef{
             0xF800,
             0xFFFF,
             {{"~Alt+X~ Exit", 0, cmExit}, {"~F5~ Play", 0, cmPlay}, {"~F8~ Stop", 0, cmStop}}}});
  }
};

// Runs the application until the whole script is used, pauses included.
inline void RunScript(TProgram& app, ScriptedBackend& fake) {
  // The body runs at least once, even for an empty script. A pause has to be taken here or the
  // script would never get past it: key, pause, key needs two rounds.
  do {
    app.RunUntilQueueEmpty();
    if (fake.AtPause()) fake.TakePause();
  } while (!fake.ScriptDone());
}

}  // namespace kordex_test
