// The numeric field: which keys get through, the range check on Tab and on
// closing (with its message), and the 32-bit data record.
#include "framework/num_input_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/label.h"
#include "framework/program.h"
#include "screen/key_codes.h"
#include "support/screen_picture.h"
#include "support/scripted_backend.h"

namespace kordex_test {
namespace {

// Types keys into a selected field of a focused dialog (no program needed).
std::string TypeInto(TNumInputLine* field, const std::string& keys) {
  TDialog dialog(TRect(0, 0, 30, 6), "t");
  dialog.SetState(sfSelected | sfFocused, true);
  dialog.Insert(field);
  field->Select();
  field->SetText("");
  for (char c : keys) {
    TEvent e = KeyEvent(kb::ForChar(static_cast<uint8_t>(c)));
    dialog.HandleEvent(e);
  }
  std::string text = field->Data;
  dialog.Remove(field);
  delete field;
  return text;
}

// A paste types its characters as keys: the field keeps what it would take
// typed, and line ends press no Enter.
TEST(InputLinePaste, APasteTypesItsCharactersThroughTheFieldsFilter) {
  struct Case {
    const char* pasted;
    const char* plain;    // what a text field holds after it
    const char* numeric;  // what a number field (1..1000) holds
  };
  const Case cases[] = {
      {"12", "12", "12"},
      {"1x2\r\n", "1x2", "12"},
      {"caf\xc3\xa9 7", "caf\x82 7", "7"},  // UTF-8 as code page 437
  };
  for (const Case& c : cases) {
    TDialog dialog(TRect(0, 0, 30, 6), "t");
    dialog.SetState(sfSelected | sfFocused, true);
    auto* plain = new TInputLine(TRect(1, 1, 20, 2), 20);
    auto* numeric = new TNumInputLine(TRect(1, 2, 20, 3), 4, 1, 1000, 0);
    dialog.Insert(plain);
    dialog.Insert(numeric);
    for (TInputLine* field : {static_cast<TInputLine*>(plain), static_cast<TInputLine*>(numeric)}) {
      field->Select();
      field->SetText("");
      TEvent paste = PasteEvent(c.pasted);
      dialog.HandleEvent(paste);
      EXPECT_EQ(paste.what, evNothing);
    }
    EXPECT_EQ(plain->Data, c.plain) << c.pasted;
    EXPECT_EQ(numeric->Data, c.numeric) << c.pasted;
  }
}

TEST(NumInputLineKeys, OnlyTheCharactersOfANumberGetThrough) {
  struct Case {
    int32_t min, max;
    uint16_t flags;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {1, 16, 0, "a", ""},                   // a letter is dropped
      {1, 16, 0, "-", ""},                   // no minus when the minimum is not negative
      {1, 16, 0, "1x2", "12"},               //
      {1, 16, 0, "$", ""},                   // no hex without nfHexAllowed
      {-5, 5, 0, "-3", "-3"},                // minus at the start of a field taking negatives
      {-5, 5, 0, "3-", "3"},                 // ... but not after a digit
      {0, 255, nfHexAllowed, "$1f", "$1F"},  // hex digits after "$", upper-cased
      {0, 255, nfHexAllowed, "1f", "1"},     // hex digits need the "$" first
      {0, 255, nfShowHex, "$a", "$A"},       // nfShowHex implies hex entry
  };
  for (const Case& c : cases) {
    auto* field = new TNumInputLine(TRect(1, 1, 10, 2), 5, c.min, c.max, c.flags);
    EXPECT_EQ(TypeInto(field, c.typed), c.expected) << "typed " << c.typed;
  }
}

TEST(NumInputLineKeys, ControlKeysStillEdit) {
  auto* field = new TNumInputLine(TRect(1, 1, 10, 2), 5, 0, 999, 0);
  TDialog dialog(TRect(0, 0, 30, 6), "t");
  dialog.SetState(sfSelected | sfFocused, true);
  dialog.Insert(field);
  field->SetText("123");
  field->SelectAll(false);
  field->CurPos = 3;
  for (uint16_t key : {kb::Back, kb::Home, kb::Del}) {
    TEvent e = KeyEvent(key);
    dialog.HandleEvent(e);
  }
  EXPECT_EQ(field->Data, "2");
}

TEST(NumInputLineData, SetDataClampsAndCutsAndGetDataReadsTheText) {
  struct Case {
    int32_t min, max;
    uint16_t max_len, flags;
    int32_t value;
    const char* shown;
    int32_t read_back;
  };
  const Case cases[] = {
      {1, 999, 3, 0, 0, "1", 1},
      {1, 999, 3, 0, 5000, "999", 999},
      {0, 99999, 3, 0, 12345, "123", 123},  // cut to MaxLen digits
      {1, 16, 2, 0, 7, "7", 7},
      {0, 255, 4, nfShowHex, 31, "$1F", 31},
      {-100, 100, 4, 0, -42, "-42", -42},
  };
  for (const Case& c : cases) {
    TNumInputLine field(TRect(0, 0, 8, 1), c.max_len, c.min, c.max, c.flags);
    field.SetData(&c.value);
    EXPECT_EQ(field.Data, c.shown) << "value " << c.value;
    int32_t back = -1;
    ASSERT_EQ(field.DataSize(), sizeof back);
    field.GetData(&back);
    EXPECT_EQ(back, c.read_back) << c.shown;
  }
  TNumInputLine empty(TRect(0, 0, 8, 1), 3, 1, 16, 0);
  int32_t back = -1;
  empty.GetData(&back);
  EXPECT_EQ(back, 0) << "a text that is no number reads as 0";
}

TEST(NumInputLineData, EmptyIsZeroStartsWithZeroAndFillsAnEmptyField) {
  TNumInputLine field(TRect(0, 0, 8, 1), 3, 0, 10, nfEmptyIsZero);
  EXPECT_EQ(field.Data, "0");
  field.SetText("");
  EXPECT_TRUE(field.InRange());
  EXPECT_EQ(field.Data, "0");
  TNumInputLine strict(TRect(0, 0, 8, 1), 3, 0, 10, 0);
  EXPECT_FALSE(strict.InRange()) << "without the flag an empty field is out of range";
}

// A dialog like the New settings one: a labelled 1..16 field, a second field
// to Tab to, OK and Cancel; run modally over a screen that pauses before
// every event.
class RangeCheck : public ::testing::Test {
 protected:
  kordex_test::ScriptedBackend screen{kordex_test::Pauses::kBeforeEveryEvent};
  TApplication app{&screen};
  TDialog* dialog = new TDialog(TRect(0, 0, 40, 8), "Beats");
  TNumInputLine* field = new TNumInputLine(TRect(14, 2, 18, 3), 2, 1, 16, 0);
  TNumInputLine* other = new TNumInputLine(TRect(14, 4, 18, 5), 2, 1, 16, 0);

  void SetUp() override {
    dialog->options |= ofCentered;
    dialog->Insert(field);
    dialog->Insert(new TLabel(TRect(2, 2, 12, 3), "~B~eats", field));
    dialog->Insert(other);
    dialog->Insert(new TButton(TRect(26, 2, 36, 4), "O~K~", cmOK, bfDefault));
    dialog->Insert(new TButton(TRect(26, 4, 36, 6), "Cancel", cmCancel, bfNormal));
    const int32_t four = 4;
    field->SetData(&four);
    other->SetData(&four);
    field->Select();
  }
  void TearDown() override { Destroy(dialog); }
  uint16_t Run() { return app.ExecView(dialog); }

  // Whether the last picture shows the first n characters of a field selected
  // (the dialog is centred on the desktop at screen (20, 8)).
  bool ShownSelected(TNumInputLine* f, int n) {
    const uint8_t lit = ThemeAttr(WindowPalette::Gray, ThemeColor::InputSelected);
    for (int i = 0; i < n; ++i) {
      if (kordex_test::AttrAt(screen.Shots().back().image, 20 + f->origin.x + 1 + i,
                              8 + f->origin.y) != lit) {
        return false;
      }
    }
    return true;
  }
};

TEST_F(RangeCheck, EmptyFieldAndEnterShowTheMessageAndKeepTheDialogOpen) {
  screen.PushKey(kb::Back);   // deletes the selected "4"
  screen.PushKey(kb::Enter);  // OK: the range check fails
  screen.PushKey(kb::Enter);  // closes the message box
  screen.PushText("12");
  screen.PushKey(kb::Enter);
  EXPECT_EQ(Run(), cmOK);
  EXPECT_EQ(kordex_test::ShotsShowing(screen.Shots(), "Value not within range 1 to 16"), 1);
  int32_t value = 0;
  field->GetData(&value);
  EXPECT_EQ(value, 12);
}

TEST_F(RangeCheck, EscClosesWithoutAMessage) {
  screen.PushKey(kb::Back);
  screen.PushKey(kb::Esc);
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(kordex_test::ShotsShowing(screen.Shots(), "Value not within range"), 0);
}

TEST_F(RangeCheck, TabOutOfARangeKeepsFocusAndSelectionAndNamesTheLabel) {
  screen.PushText("17");
  screen.PushKey(kb::Tab);
  screen.PushKey(kb::Enter);  // closes the message box; the input then ends
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(dialog->current, field);
  EXPECT_EQ(field->Data, "17");
  EXPECT_TRUE(ShownSelected(field, 2));

  int shown = 0;
  for (const kordex_test::ScreenShot& shot : screen.Shots()) {
    const platform::ScreenImage& p = shot.image;
    const auto [x, y] = kordex_test::Find(p, "Value not within range 1 to 16");
    if (x < 0) continue;
    ++shown;
    EXPECT_EQ(kordex_test::TrimRight(kordex_test::Cells(p, x, y - 1, 30)), "\"Beats\"");
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(RangeCheck, TabFromAValueInRangeMovesOn) {
  screen.PushText("16");
  screen.PushKey(kb::Tab);
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(dialog->current, other);
  EXPECT_EQ(kordex_test::ShotsShowing(screen.Shots(), "Value not within range"), 0);
}

TEST_F(RangeCheck, ClosingPutsTheFocusOnTheFieldThatFailed) {
  other->SetText("99");
  screen.PushKey(kb::Enter);  // OK: field holds 4, other 99
  screen.PushKey(kb::Enter);  // closes the message box
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(dialog->current, other);
  EXPECT_TRUE(ShownSelected(other, 2));
}

TEST_F(RangeCheck, ValidityTestAndCancelPassWithoutACheck) {
  field->SetText("");
  EXPECT_TRUE(field->Valid(cmValid));
  EXPECT_TRUE(field->Valid(cmCancel));
  EXPECT_TRUE(screen.Shots().empty()) << "no message box was shown";
}

// A label that is not exactly a TLabel does not give the field a caption.
class FancyLabel : public TLabel {
 public:
  using TLabel::TLabel;
};

TEST(NumInputLineMessage, AFieldWithoutItsOwnLabelGivesAnEmptyFirstLine) {
  kordex_test::ScriptedBackend screen{kordex_test::Pauses::kBeforeEveryEvent};
  TApplication app(&screen);
  auto* dialog = new TDialog(TRect(0, 0, 40, 8), "Ports");
  auto* port = new TNumInputLine(TRect(14, 2, 19, 3), 3, 1, 999, 0);
  dialog->Insert(port);
  dialog->Insert(new FancyLabel(TRect(2, 2, 12, 3), "~P~ort", port));
  dialog->Insert(new TButton(TRect(26, 2, 36, 4), "O~K~", cmOK, bfDefault));
  port->Select();
  port->SetText("0");
  screen.PushKey(kb::Enter);
  screen.PushKey(kb::Enter);
  EXPECT_EQ(app.ExecView(dialog), cmCancel);
  Destroy(dialog);

  int shown = 0;
  for (const kordex_test::ScreenShot& shot : screen.Shots()) {
    const platform::ScreenImage& p = shot.image;
    const auto [x, y] = kordex_test::Find(p, "Value not within range 1 to 999");
    if (x < 0) continue;
    ++shown;
    EXPECT_EQ(kordex_test::TrimRight(kordex_test::Cells(p, x, y - 1, 30)), "");
    EXPECT_GE(kordex_test::Find(p, " Error ").first, 0);
  }
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace kordex_test
