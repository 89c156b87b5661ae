// Message boxes: titles, layout, line breaks and the answers to keys.
#include "framework/message_box.h"

#include <gtest/gtest.h>

#include "support/scripted_backend.h"
#include "test_app.h"

namespace kordex_test {
namespace {

// Drives MessageBox with scripted keys and reads pictures of the screen. One parameterised test
// runs the key table, queueing the keys and comparing the command returned. The other tests queue
// a pause ahead of the closing key, so a picture of the open box remains after the call. Input has
// to be queued first, because MessageBox returns only once it is answered.
struct AnswerCase {
  const char* name;
  uint16_t options;
  std::vector<uint16_t> keys;
  uint16_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnswerCase; without it a failing case would print as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class MessageBoxAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswers, KeyGivesCommand) {
  const AnswerCase& c = GetParam();
  ScriptedBackend fake;
  TestApp app(&fake);
  for (uint16_t k : c.keys) fake.PushKey(k);
  EXPECT_EQ(MessageBox("Question?", c.options), c.expected);
}

constexpr uint16_t kAsk = mfConfirmation | mfYesNoCancel;

// Shift+Tab wraps from the first button to the last, so Space presses Cancel. Esc gives cmCancel
// even in a box without a Cancel button. The q case needs its Enter, as the letter leaves the box
// open.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxAnswers,
    testing::Values(
        AnswerCase{"enter_is_the_first_button", kAsk, {kb::Enter}, cmYes},
        AnswerCase{"esc_cancels", kAsk, {kb::Esc}, cmCancel},
        AnswerCase{"plain_y", kAsk, {kb::ForChar('y')}, cmYes},
        AnswerCase{"plain_n", kAsk, {kb::ForChar('n')}, cmNo},
        AnswerCase{"capital_N", kAsk, {kb::ForChar('N')}, cmNo},
        AnswerCase{"alt_n", kAsk, {kb::AltN}, cmNo},
        AnswerCase{"tab_then_enter", kAsk, {kb::Tab, kb::Enter}, cmNo},
        AnswerCase{"shift_tab_then_space", kAsk, {kb::ShiftTab, kb::ForChar(' ')}, cmCancel},
        AnswerCase{"other_letters_do_nothing", kAsk, {kb::ForChar('q'), kb::Enter}, cmYes},
        AnswerCase{"yes_no_box_esc", mfWarning | mfYesButton | mfNoButton, {kb::Esc}, cmCancel},
        AnswerCase{"ok_box_enter", mfError | mfOKButton, {kb::Enter}, cmOK},
        AnswerCase{"ok_box_k", mfInformation | mfOKButton, {kb::ForChar('k')}, cmOK}),
    [](const testing::TestParamInfo<AnswerCase>& param_info) {
      // GoogleTest accepts only unique names made of letters, digits and underscores.
      return std::string(param_info.param.name);
    });

TEST(MessageBox, ConfirmationPictureWithALineBreak) {
  ScriptedBackend fake;
  TestApp app(&fake);
  fake.Pause();
  fake.PushKey(kb::Esc);
  // Without the \r, "Save" would still fit on the first line: 23 + 1 + 4 = 28 of 34 columns.
  MessageBox("File has been modified!\rSave first?", mfConfirmation | mfYesNoCancel);
  const platform::ScreenImage& s = fake.Shot(0).image;
  const std::vector<std::string> expected = {
      "╔═[■]══════════ Confirm ═══════════════╗", "║                                      ║",
      "║  File has been modified!             ║", "║  Save first?                         ║",
      "║                                      ║", "║                                      ║",
      "║     Yes   ▄     No    ▄   Cancel  ▄  ║", "║   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀  ║",
      "╚══════════════════════════════════════╝",
  };
  for (int y = 0; y < 9; ++y)
    EXPECT_EQ(Pic(s, 8 + y, 20, 40), expected[static_cast<size_t>(y)]) << y;
  // AttrAt takes x before y, while Pic takes the row first. The Y is cell 6 of the box's row 6: 20
  // + 6 and 8 + 6.
  EXPECT_EQ(AttrAt(s, 26, 14), 0x2E) << "hot Y";
}

TEST(MessageBox, TitlesFollowTheKindAndOneLineIsCentredVertically) {
  const std::pair<uint16_t, const char*> kinds[] = {{mfError, " Error "},
                                                    {mfWarning, " Warning "},
                                                    {mfInformation, " Information "},
                                                    {mfConfirmation, " Confirm "}};
  for (const auto& [kind, title] : kinds) {
    ScriptedBackend fake;
    TestApp app(&fake);
    fake.Pause();
    fake.PushKey(kb::Enter);
    EXPECT_EQ(MessageBox("Track 2 created.", kind | mfOKButton), cmOK);
    const platform::ScreenImage& s = fake.Shot(0).image;
    EXPECT_NE(RowCells(s, 8).find(title), std::string::npos) << title;
    // One row lower than the first line of a two-line text, which starts on row 10.
    EXPECT_EQ(Pic(s, 11, 20, 40), "║  Track 2 created.                    ║");
  }
}

TEST(MessageBox, LongTextWrapsAndGrowsTheBox) {
  ScriptedBackend fake;
  TestApp app(&fake);
  fake.Pause();
  fake.PushKey(kb::Enter);
  const std::string text =
      "ALL CONTENTS WILL BE LOST! Are you sure you want to delete this track? This cannot be "
      "undone, so think twice.";
  MessageBox(text, mfWarning | mfYesButton | mfNoButton);
  const platform::ScreenImage& s = fake.Shot(0).image;
  // A line holds 34 characters, the 40 columns less frame and margins, and this one fills it
  // exactly. The next stops at 28, since " track?" would make 35.
  EXPECT_EQ(Pic(s, 9, 20, 40), "║  ALL CONTENTS WILL BE LOST! Are you  ║");
  EXPECT_EQ(Pic(s, 10, 20, 40), "║  sure you want to delete this        ║");
  EXPECT_EQ(Pic(s, 11, 20, 40), "║  track? This cannot be undone, so    ║");
  EXPECT_EQ(Pic(s, 12, 20, 40), "║  think twice.                        ║");
  EXPECT_EQ(Pic(s, 14, 20, 40), "║           Yes   ▄     No    ▄        ║");
}

}  // namespace
}  // namespace kordex_test
