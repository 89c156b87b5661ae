// Input lines: typing, cursor keys, deleting, overwrite mode, the length
// limit, selection, scrolling marks and the length-prefixed record.
#include "framework/input_line.h"

#include <gtest/gtest.h>

#include "framework/button.h"
#include "framework/dialog.h"
#include "support/scripted_backend.h"
#include "test_app.h"

namespace kordex_test {
namespace {

// Runs an input line inside a modal dialog and checks the resulting text, the record bytes and the
// screen. Most tests build the line with Make, queue keys on the scripted backend and then call
// RunWith, which adds the Enter that ends the dialog and returns the edited text. The record tests
// call SetData and GetData directly without running the dialog. The picture test calls
// ExecuteDialog itself so that it can compare the screens kept at its pauses.
class InputLineTest : public testing::Test {
 protected:
  ScriptedBackend fake;
  TestApp app{&fake};
  TDialog* dialog = MakeDialog();

  static TDialog* MakeDialog() {
    auto* d = new TDialog(TRect(0, 0, 40, 8), "I");
    d->Insert(new TButton(TRect(28, 5, 38, 7), "O~K~", cmOK, bfDefault));
    return d;
  }
  TInputLine* line = nullptr;

  // A dialog at screen (0, 1) with one line at dialog (2, 2): screen (2, 3).
  void Make(int max_len, int width = 12) {
    line = new TInputLine(TRect(2, 2, 2 + width, 3), max_len);
    dialog->Insert(line);
  }
  // Passes start in as a record with a one-byte length and reads the result back from the same
  // buffer, which the dialog refills on OK. The Enter goes in last, so keys under test must be
  // queued before the call. It holds at most 255 characters and doesn't suit lines whose record
  // has a two-byte length.
  std::string RunWith(std::string_view start) {
    uint8_t record[256] = {};
    record[0] = static_cast<uint8_t>(start.size());
    std::copy(start.begin(), start.end(), record + 1);
    fake.PushKey(kb::Enter);
    app.ExecuteDialog(dialog, record);
    return std::string(reinterpret_cast<char*>(record + 1), record[0]);
  }
};

// One editing run. The keys leave out the closing Enter, because RunWith adds it.
struct EditCase {
  const char* name;
  const char* start;
  std::vector<uint16_t> keys;
  const char* result;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class InputLineEditing : public InputLineTest, public testing::WithParamInterface<EditCase> {};

TEST_P(InputLineEditing, KeysGiveText) {
  const EditCase& c = GetParam();
  // The length cases depend on this limit of eight: "1234567" accepts the 8 and refuses the 9 and
  // the 0.
  Make(8);
  for (uint16_t k : c.keys) fake.PushKey(k);
  EXPECT_EQ(RunWith(c.start), c.result);
}

constexpr uint16_t Ch(char c) {
  // Going through uint8_t prevents sign extension: where char is signed, 0xE4 would otherwise
  // become 0xFFE4 instead of 0x00E4.
  return static_cast<uint16_t>(static_cast<uint8_t>(c));
}

// Each case begins with the whole text selected, so a first typed character replaces it, while End
// or Home drops the selection first. In "left_moves_back", End puts the cursor after c, Left
// before it, and X makes "abXc".
INSTANTIATE_TEST_SUITE_P(
    Cases, InputLineEditing,
    testing::Values(
        EditCase{"typing_replaces_the_selected_text", "old", {Ch('n'), Ch('e'), Ch('w')}, "new"},
        EditCase{"end_then_type_appends", "old", {kb::End, Ch('!')}, "old!"},
        EditCase{"home_then_type_inserts", "old", {kb::Home, Ch('b')}, "bold"},
        EditCase{"left_moves_back", "abc", {kb::End, kb::Left, Ch('X')}, "abXc"},
        EditCase{"backspace_deletes_before", "abc", {kb::End, kb::Left, kb::Back}, "ac"},
        EditCase{"backspace_on_selection_clears_it", "abc", {kb::Back}, ""},
        EditCase{"del_deletes_under", "abc", {kb::Home, kb::Del}, "bc"},
        EditCase{"right_stops_at_the_end",
                 "ab",
                 {kb::Home, kb::Right, kb::Right, kb::Right, Ch('c')},
                 "abc"},
        EditCase{"ins_switches_to_overwrite", "abc", {kb::Home, kb::Ins, Ch('X'), Ch('Y')}, "XYc"},
        EditCase{"typing_beyond_max_length_is_refused",
                 "1234567",
                 {kb::End, Ch('8'), Ch('9'), Ch('0')},
                 "12345678"},
        EditCase{"overwrite_at_max_length_still_works",
                 "12345678",
                 {kb::Home, kb::Ins, Ch('x')},
                 "x2345678"},
        EditCase{"ctrl_y_clears", "abc", {kb::CtrlY}, ""}),
    [](const testing::TestParamInfo<EditCase>& param_info) {
      // GoogleTest builds the test name from this, so case names must be unique and use only
      // letters, digits and underscores.
      return std::string(param_info.param.name);
    });

TEST_F(InputLineTest, RecordIsALengthByteAndMaxLenCharacters) {
  Make(5);
  EXPECT_EQ(line->DataSize(), 6u);
  // The x and y lie beyond the length of 3 and must not reach the text.
  uint8_t record[6] = {3, 'a', 'b', 'c', 'x', 'y'};
  line->SetData(record);
  EXPECT_EQ(line->Data, "abc");
  uint8_t out[6];
  // The filler shows that GetData writes all six bytes, including the zeros after the text.
  std::fill(std::begin(out), std::end(out), 0xEE);
  line->GetData(out);
  const uint8_t expected[6] = {3, 'a', 'b', 'c', 0, 0};
  EXPECT_TRUE(std::equal(std::begin(out), std::end(out), std::begin(expected)));
  // The length byte claims nine characters where only five follow, so the limit has to win over
  // the length.
  const uint8_t too_long[6] = {9, '1', '2', '3', '4', '5'};
  line->SetData(too_long);
  EXPECT_EQ(line->Data, "12345");
  // The dialog was never passed to ExecuteDialog here, so the test destroys it itself.
  Destroy(dialog);
}

TEST_F(InputLineTest, ALongFieldHoldsAWholePathWithATwoByteLength) {
  Make(kMaxInputLength);
  EXPECT_EQ(line->DataSize(), 4097u);
  std::vector<uint8_t> record(line->DataSize(), 0);
  const std::string path(300, 'p');
  // The low byte comes first: 300 is 0x012C, stored as 0x2C and then 0x01.
  record[0] = 300 & 0xFF;
  record[1] = 300 >> 8;
  std::copy(path.begin(), path.end(), record.begin() + 2);
  line->SetData(record.data());
  EXPECT_EQ(line->Data, path);
  line->SetText(std::string(5000, 'x'));
  EXPECT_EQ(line->Data.size(), 4095u) << "cut only at the system's limit";
  line->GetData(record.data());
  EXPECT_EQ(record[0] | (record[1] << 8), 4095);
  Destroy(dialog);
}

TEST_F(InputLineTest, PictureWithSelectionCursorAndScrollMarks) {
  // Eight columns leave six for text, because the first and last are kept for the scroll marks.
  Make(40, 8);
  fake.Pause();
  fake.PushKey(kb::Home);
  fake.Pause();
  fake.PushKey(kb::Esc);
  uint8_t record[41] = {};
  const std::string text = "abcdefghij";
  record[0] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), record + 1);
  app.ExecuteDialog(dialog, record);
  // All selected, cursor after the end: the start scrolled away.
  const platform::ScreenImage& s0 = fake.Shot(0).image;
  EXPECT_EQ(Pic(s0, 3, 2, 8), "◄efghij");
  EXPECT_EQ(AttrAt(s0, 4, 3), 0x2F) << "selected";
  EXPECT_EQ(AttrAt(s0, 2, 3), 0x1A) << "scroll mark";
  const platform::ScreenImage& s1 = fake.Shot(1).image;
  EXPECT_EQ(Pic(s1, 3, 2, 8), " abcdef►");
  EXPECT_EQ(AttrAt(s1, 4, 3), 0x1F) << "selection gone";
  EXPECT_EQ(fake.Cursor(), (platform::CursorState{3, 3, true}));
}

TEST_F(InputLineTest, FocusSelectsAllSoTypingReplaces) {
  Make(10);
  dialog->Insert(new TInputLine(TRect(2, 4, 14, 5), 10));
  // The second line was inserted last, so the focus has to be moved back before typing. RunWith
  // reads the start of the record, which belongs to the first line.
  line->Select();
  fake.PushText("abc");
  fake.PushKey(kb::Tab);
  fake.PushKey(kb::ShiftTab);  // back to the first line: its text selected again
  fake.PushText("z");
  EXPECT_EQ(RunWith(""), "z");
}

TEST_F(InputLineTest, CharactersOfEveryKindExceptControlsAreTyped) {
  Make(10);
  fake.PushKey(kb::F5);     // no character: left for others
  fake.PushKey(kb::CtrlA);  // a control character: ignored
  // The tilde marks hot letters in captions such as the button's, but here it must arrive as plain
  // text.
  fake.PushText("a b~");
  EXPECT_EQ(RunWith(""), "a b~");
}

}  // namespace
}  // namespace kordex_test
