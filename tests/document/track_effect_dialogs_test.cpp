// The "Insert Instrument Change" dialog run on a headless screen: what it
// offers for a given track-effect byte and what it returns for the keys the
// user presses.
#include "document/track_effect_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/program.h"
#include "screen/key_codes.h"
#include "support/scripted_backend.h"

namespace kordex_test {
namespace {

// The 36 x 14 dialog centred on the desktop (screen rows 1..23) has its top
// frame line on screen row 5 and its left edge at x = 22; the list's five
// rows are screen rows 8..12 and the check box is on row 14.
constexpr int kTitleRow = 5;
constexpr int kListLastRow = 12;
constexpr int kCheckBoxRow = 14;

class InstrumentChangeDialog : public ::testing::Test {
 protected:
  int Run(uint8_t value, std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) backend_.PushKey(k);
    return RunInstrumentChangeDialog(value);
  }
  // With no keys queued the dialog is drawn and then closed as cancelled, so
  // the screen still shows it.
  std::string ScreenWhenOpenedWith(uint8_t value) {
    EXPECT_EQ(Run(value, {}), -1);
    return backend_.ScreenText();
  }
  std::string RowText(int y) const { return backend_.RowText(y); }

  kordex_test::ScriptedBackend backend_;
  TProgram program_{&backend_};
};

TEST_F(InstrumentChangeDialog, OpensOnTheProgramWithTheBoxTickedWhileNotesRing) {
  ScreenWhenOpenedWith(27);
  EXPECT_NE(RowText(kTitleRow).find("Insert Instrument Change"), std::string::npos);
  EXPECT_NE(RowText(kListLastRow).find(" 27 Electric Guitar (clean)"), std::string::npos);
  EXPECT_NE(RowText(kCheckBoxRow).find("[X] Let notes ring"), std::string::npos);
  EXPECT_EQ(backend_.CharAt(22, kTitleRow), 0xC9);  // the frame's top corners: centred
  EXPECT_EQ(backend_.CharAt(57, kTitleRow), 0xBB);

  ScreenWhenOpenedWith(27 | 0x80);
  EXPECT_NE(RowText(kListLastRow).find(" 27 Electric Guitar (clean)"), std::string::npos);
  EXPECT_NE(RowText(kCheckBoxRow).find("[ ] Let notes ring"), std::string::npos);
}

TEST_F(InstrumentChangeDialog, ReturnsTheProgramWithBitSevenForNotesThatDoNotRing) {
  struct {
    const char* name;
    uint8_t value;
    std::initializer_list<uint16_t> keys;
    int result;
  } const cases[] = {
      {"OK as offered", 27, {kb::Enter}, 27},
      {"box cleared", 27, {kb::Tab, ' ', kb::Enter}, 155},
      {"box ticked", 155, {kb::Tab, ' ', kb::Enter}, 27},
      {"not ringing kept", 155, {kb::Enter}, 155},
      {"next program", 27, {kb::Down, kb::Enter}, 28},
      {"Esc", 27, {kb::Tab, ' ', kb::Esc}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.value, c.keys), c.result);
    program_.RunUntilQueueEmpty();
  }
}

}  // namespace
}  // namespace kordex_test
