// Dialogs and buttons: ExecuteDialog data records, Enter and Esc, validity
// before closing, default-button hand-over, hot letters, mouse presses.
#include "framework/dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/radio_buttons.h"
#include "support/scripted_backend.h"
#include "test_app.h"

namespace kordex_test {
namespace {

// Data record of the sample dialog, in control order.
struct Record {
  // The fields follow the order in which MakeSample inserts the radio buttons, the input line and
  // the check boxes. Changing one order without the other would make the dialog read the wrong
  // bytes.
  uint16_t choice;
  uint8_t text[6];  // length byte and up to 5 characters
  uint16_t boxes;
};
// 2 + 6 + 2 bytes with no padding. The dialog packs its controls' data back to back, so a gap in
// the struct would shift boxes away from offset 8.
static_assert(sizeof(Record) == 10);

// Pointers for preparing the controls before a run. The tests do not follow them once
// ExecuteDialog has returned.
struct Sample {
  TDialog* dialog;
  TRadioButtons* radio;
  TInputLine* line;
  TCheckBoxes* boxes;
  TButton* ok;
  TButton* cancel;
};

// The insertion order fixes both the Tab order and the layout of the data record. The label and
// the buttons add no bytes to the record.
Sample MakeSample() {
  Sample s{};
  s.dialog = new TDialog(TRect(0, 0, 40, 12), "Sample");
  s.dialog->options |= ofCentered;
  s.radio = new TRadioButtons(TRect(3, 2, 20, 5), {"~O~ne", "~T~wo", "T~h~ree"});
  s.dialog->Insert(s.radio);
  // A limit of 5 characters takes 6 bytes in the record, since a length byte comes first.
  s.line = new TInputLine(TRect(3, 6, 12, 7), 5);
  s.dialog->Insert(s.line);
  s.dialog->Insert(new TLabel(TRect(13, 6, 20, 7), "~W~ord", s.line));
  s.boxes = new TCheckBoxes(TRect(22, 2, 38, 4), {"~L~oud", "~Q~uiet"});
  s.dialog->Insert(s.boxes);
  s.ok = new TButton(TRect(5, 9, 15, 11), "O~K~", cmOK, bfDefault);
  s.dialog->Insert(s.ok);
  s.cancel = new TButton(TRect(17, 9, 27, 11), "Cancel", cmCancel, bfNormal);
  s.dialog->Insert(s.cancel);
  // Each insert of a selectable view makes it current, so Cancel has the focus here. Stepping on
  // once wraps round to the radio buttons, where the tests expect to start.
  s.dialog->SelectNext(false);
  return s;
}

Record Initial() {
  // Zeroing first leaves the text bytes behind "ab" at 0. The values set below mean "Two" marked,
  // a text of length 2 and "Quiet" checked.
  Record r{};
  r.choice = 1;
  r.text[0] = 2;
  r.text[1] = 'a';
  r.text[2] = 'b';
  r.boxes = 2;
  return r;
}

class DialogTest : public testing::Test {
 protected:
  ScriptedBackend fake;
  TestApp app{&fake};
};

TEST_F(DialogTest, ExecuteDialogWritesAndReadsTheRecordInControlOrder) {
  Sample s = MakeSample();
  EXPECT_EQ(s.dialog->DataSize(), sizeof(Record));
  Record r = Initial();
  fake.PushKey(kb::Down);  // radio 1 -> 2
  fake.PushKey(kb::Tab);
  fake.PushText("cd");  // replaces the selected "ab"
  // This Tab goes from the line straight to the boxes, because the label between them takes no
  // focus. Space then adds bit 0 to the starting value 2, which gives 3.
  fake.PushKey(kb::Tab);
  fake.PushText(" ");  // toggles box 0
  fake.PushKey(kb::Enter);
  EXPECT_EQ(app.ExecuteDialog(s.dialog, &r), cmOK);
  EXPECT_EQ(r.choice, 2);
  EXPECT_EQ(r.text[0], 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(r.text + 1), 2), "cd");
  EXPECT_EQ(r.text[3], 0);
  EXPECT_EQ(r.boxes, 3);
}

TEST_F(DialogTest, CancelAndEscLeaveTheRecordUntouched) {
  for (bool by_button : {false, true}) {
    // Each pass needs its own dialog and record, so that the first way of cancelling cannot
    // influence the second.
    Sample s = MakeSample();
    Record r = Initial();
    fake.PushKey(kb::Down);
    if (by_button) {
      for (int i = 0; i < 4; ++i) fake.PushKey(kb::Tab);  // line, boxes, OK, Cancel
      fake.PushKey(kb::Enter);
    } else {
      fake.PushKey(kb::Esc);
    }
    EXPECT_EQ(app.ExecuteDialog(s.dialog, &r), cmCancel);
    EXPECT_EQ(r.choice, 1);
    EXPECT_EQ(r.text[1], 'a');
  }
}

// Refuses the first close with anything but Cancel.
class Refuser : public TView {
 public:
  Refuser() : TView(TRect(1, 1, 2, 2)) {}
  int asked = 0;
  bool Valid(uint16_t command) override {
    // Both commands pass without being counted, so a check made with cmValid cannot use up the
    // single refusal.
    if (command == cmCancel || command == cmValid) return true;
    // The first request gives 1 > 1, false, and the second 2 > 1, true.
    return ++asked > 1;
  }
};

TEST_F(DialogTest, ClosingWaitsUntilEveryControlIsValidButCancelNeedsNoCheck) {
  Sample s = MakeSample();
  auto* refuser = new Refuser;
  s.dialog->Insert(refuser);
  fake.PushKey(kb::Enter);
  // The screen is recorded here if the dialog is still waiting for input. The second Enter then
  // closes it, as the refuser now agrees.
  fake.Pause();
  fake.PushKey(kb::Enter);
  EXPECT_EQ(app.ExecuteDialog(s.dialog, nullptr), cmOK);
  EXPECT_EQ(fake.Shots().size(), 1u) << "open after the first Enter";

  Sample t = MakeSample();
  auto* strict = new Refuser;
  t.dialog->Insert(strict);
  // One Esc is enough, although this refuser has not yet been asked and would still turn down a
  // first cmOK.
  fake.PushKey(kb::Esc);
  EXPECT_EQ(app.ExecuteDialog(t.dialog, nullptr), cmCancel);
}

TEST_F(DialogTest, EnterPressesTheFocusedButtonElseTheDefault) {
  Sample s = MakeSample();
  s.cancel->Select();
  fake.Pause();
  fake.PushKey(kb::Enter);
  EXPECT_EQ(app.ExecuteDialog(s.dialog, nullptr), cmCancel);
  const platform::ScreenImage& shown = fake.Shot(0).image;
  // Dialog at screen (20, 6): buttons on screen row 15.
  EXPECT_EQ(AttrAt(shown, 26, 15), 0x20) << "OK gave up the default look";
  // Column 39 is the dialog's 20 plus the button's 17 plus 2, which lies on the face of Cancel.
  // Column 26 above is found the same way from OK's left edge at 5.
  EXPECT_EQ(AttrAt(shown, 39, 15), 0x2F) << "Cancel focused";

  Sample t = MakeSample();
  // Check boxes do not use Enter themselves, so the key reaches the default button and gives cmOK.
  t.boxes->Select();
  fake.PushKey(kb::Enter);
  EXPECT_EQ(app.ExecuteDialog(t.dialog, nullptr), cmOK);
}

struct HotCase {
  const char* name;
  int focus;  // 0 radio, 1 input line, 2 boxes
  uint16_t key;
  uint16_t expected;
  const char* text_after;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const HotCase& c, std::ostream* os) {
  *os << c.name;
}

class DialogHotKeys : public DialogTest, public testing::WithParamInterface<HotCase> {};

TEST_P(DialogHotKeys, AltWorksEverywherePlainLettersOnlyWhereNotTyped) {
  const HotCase& c = GetParam();
  Sample s = MakeSample();
  // The order has to match the index stored in HotCase::focus.
  TView* focus[] = {s.radio, s.line, s.boxes};
  focus[c.focus]->Select();
  fake.PushKey(c.key);
  // Esc closes the dialog when the hot key has not. A letter typed into the input line therefore
  // gives cmCancel, while one that pressed OK gives cmOK before Esc matters.
  fake.PushKey(kb::Esc);
  EXPECT_EQ(app.ExecuteDialog(s.dialog, nullptr), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogHotKeys,
    testing::Values(HotCase{"alt_k_from_input_line", 1, kb::AltK, cmOK, ""},
                    HotCase{"plain_k_from_check_boxes", 2, kb::ForChar('k'), cmOK, ""},
                    HotCase{"plain_k_from_radio", 0, kb::ForChar('K'), cmOK, ""},
                    HotCase{"plain_k_typed_into_input_line", 1, kb::ForChar('k'), cmCancel, "k"}),
    [](const testing::TestParamInfo<HotCase>& param_info) {
      // The result becomes part of the test's name, so case names have to be unique and made of
      // letters, digits and underscores.
      return std::string(param_info.param.name);
    });

TEST_F(DialogTest, LabelHotLetterAndClickFocusTheLinkedControlAndLightTheLabel) {
  Sample s = MakeSample();
  TLabel* label = nullptr;
  // Sample keeps no pointer to its label, so it is looked up by type. The dialog has a single one.
  for (TView* v : s.dialog->SubViews()) {
    if (auto* l = dynamic_cast<TLabel*>(v)) label = l;
  }
  ASSERT_NE(label, nullptr);
  fake.PushKey(kb::AltW);
  fake.Pause();
  fake.PushKey(kb::Tab);
  fake.Pause();
  // Column 35 is 20 + 13 + 2 and row 12 is 6 + 6. The Tab before it moved the focus to the boxes,
  // so the click has something to change.
  fake.PushClick(35, 12);  // the label
  fake.Pause();
  fake.PushKey(kb::Esc);
  app.ExecuteDialog(s.dialog, nullptr);
  // The dialog stands at desktop (20, 5), screen (20, 6); the label on screen row 12.
  EXPECT_EQ(AttrAt(fake.Shot(0).image, 35, 12), 0x7F) << "lit while the line is focused";
  EXPECT_EQ(AttrAt(fake.Shot(0).image, 34, 12), 0x7E) << "hot letter W";
  EXPECT_EQ(AttrAt(fake.Shot(1).image, 35, 12), 0x70);
  EXPECT_EQ(AttrAt(fake.Shot(2).image, 35, 12), 0x7F) << "the click focused the line again";
}

TEST_F(DialogTest, ButtonOfADisabledCommandIsGreyAndCannotBePressed) {
  // The command is disabled through a static call before the button is built, so the button is
  // already grey when first drawn.
  TView::DisableCommand(cmPlay);
  auto* d = new TDialog(TRect(0, 0, 30, 8), "D");
  auto* play = new TButton(TRect(2, 2, 12, 4), "~P~lay", cmPlay, bfNormal);
  d->Insert(play);
  d->Insert(new TButton(TRect(14, 2, 24, 4), "O~K~", cmOK, bfDefault));
  // Both ways of pressing are tried before the screen is recorded. Had either one worked, cmPlay
  // would show up in app.commands.
  fake.PushKey(kb::AltP);
  fake.PushClick(4, 3);  // dialog at desktop (0, 0): the face on screen row 3
  fake.Pause();
  fake.PushKey(kb::Esc);
  EXPECT_EQ(app.ExecuteDialog(d, nullptr), cmCancel);
  EXPECT_EQ(AttrAt(fake.Shot(0).image, 4, 3), 0x78);
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(DialogTest, MouseClickPressesAndDraggingOffCancelsThePress) {
  Sample s = MakeSample();
  // Column 38 is 20 + 17 + 1, on the face of Cancel. The release at (60, 20) lies outside the
  // button, so no command follows and the dialog is still open for the pause and for the click on
  // OK.
  fake.PushMouseDown(38, 15);  // Cancel, held
  fake.PushMouseMove(60, 20);  // dragged off
  fake.PushMouseUp(60, 20);
  fake.Pause();
  fake.PushClick(27, 15);  // OK
  EXPECT_EQ(app.ExecuteDialog(s.dialog, nullptr), cmOK);
  EXPECT_EQ(fake.Shots().size(), 1u);
}

TEST_F(DialogTest, ButtonPicture) {
  auto* d = new TDialog(TRect(0, 0, 30, 6), "Pic");
  d->Insert(new TButton(TRect(2, 2, 12, 4), "O~K~", cmOK, bfDefault));
  fake.Pause();
  fake.PushKey(kb::Esc);
  app.ExecuteDialog(d, nullptr);
  const platform::ScreenImage& s = fake.Shot(0).image;
  // The button is 10 columns by 2 rows: a face of 9 columns, with the shadow in the last column
  // and along the row below. The button starts at column 2, which puts O at 5, K at 6 and the
  // shadow at 11.
  EXPECT_EQ(Pic(s, 3, 2, 10), "   OK    ▄");
  EXPECT_EQ(Pic(s, 4, 2, 10), " ▀▀▀▀▀▀▀▀▀");
  EXPECT_EQ(AttrAt(s, 6, 3), 0x2E) << "hot letter K";
  EXPECT_EQ(AttrAt(s, 5, 3), 0x2F) << "focused face";
  EXPECT_EQ(AttrAt(s, 11, 3), 0x70) << "shadow on the dialog background";
}

}  // namespace
}  // namespace kordex_test
