// The memo: editing across lines with CR LF in the buffer, the size limit,
// cursor movement, the scroll bar and the length-prefixed data record.
#include "framework/memo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "screen/key_codes.h"
#include "support/screen_picture.h"
#include "support/scripted_backend.h"

namespace kordex_test {
namespace {

#pragma pack(push, 1)
struct CommentsRecord {
  uint16_t length;
  char buffer[255];
};
#pragma pack(pop)

// A dialog at the desktop's top-left corner with a 32 x 6 memo at (12, 6),
// its scroll bar, and an OK button with a plain hot letter.
class MemoFixture : public ::testing::Test {
 protected:
  kordex_test::ScriptedBackend screen;
  TApplication app{&screen};
  TDialog* dialog = new TDialog(TRect(0, 0, 48, 16), "Comments");
  TScrollBar* bar = new TScrollBar(TRect(44, 6, 45, 12));
  TMemo* memo = nullptr;

  void Build(uint16_t buf_size) {
    memo = new TMemo(TRect(12, 6, 44, 12), bar, buf_size);
    dialog->Insert(bar);
    dialog->Insert(memo);
    dialog->Insert(new TButton(TRect(18, 13, 28, 15), "O~K~", cmOK, bfDefault));
    memo->Select();
  }
  void TearDown() override { Destroy(dialog); }
  // Runs the dialog modally over the queued keys; the end of input cancels.
  uint16_t Run() { return app.ExecView(dialog); }
  void Type(const std::string& text) { screen.PushText(text); }
  void Key(uint16_t k) { screen.PushKey(k); }
};

TEST_F(MemoFixture, EnterBreaksTheLineWithCrLfAndBackspaceAndDelJoin) {
  Build(255);
  Type("ab");
  Key(kb::Enter);
  Type("cd");
  EXPECT_EQ(Run(), cmCancel) << "Enter stays in the memo instead of pressing OK";
  EXPECT_EQ(memo->Text(), "ab\r\ncd");
  EXPECT_EQ(memo->CursorPos(), (TPoint{2, 1}));

  Key(kb::Home);
  Key(kb::Back);  // joins the two lines, the whole CR LF at once
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(memo->Text(), "abcd");
  EXPECT_EQ(memo->CursorOffset(), 2);

  Key(kb::Enter);
  Key(kb::Left);  // back over the break: to the end of the first line
  Key(kb::Del);   // deletes the break
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(memo->Text(), "abcd");
}

TEST_F(MemoFixture, TheCursorNeverStandsBetweenCrAndLf) {
  Build(255);
  const std::string text = "one\r\n\r\ntwo";
  memo->SetText(text);
  struct Case {
    std::vector<uint16_t> keys;
    int offset;
  };
  const Case cases[] = {
      {{kb::End, kb::Right}, 5},             // over the first break
      {{kb::End, kb::Right, kb::Right}, 7},  // over the empty line's break
      {{kb::CtrlEnd, kb::Home, kb::Left}, 5},
      {{kb::Down}, 5},
      {{kb::Down, kb::Down, kb::End}, 10},
  };
  for (const Case& c : cases) {
    memo->SetText(text);
    for (uint16_t k : c.keys) Key(k);
    Run();
    EXPECT_EQ(memo->CursorOffset(), c.offset);
    EXPECT_EQ(memo->Text(), text);
  }
}

TEST_F(MemoFixture, UpAndDownAimForTheSameColumn) {
  Build(255);
  memo->SetText("abcdef\r\nx\r\nabcdef");
  for (int i = 0; i < 5; ++i) Key(kb::Right);
  Key(kb::Down);
  Run();
  EXPECT_EQ(memo->CursorPos(), (TPoint{1, 1})) << "the short line limits the column";
  Key(kb::Down);
  Run();
  EXPECT_EQ(memo->CursorPos(), (TPoint{5, 2})) << "the aimed-for column comes back";
}

TEST_F(MemoFixture, TypingStopsWhenTheBufferIsFull) {
  Build(10);
  Type("123456789");
  Key(kb::Enter);  // needs two characters: refused
  Type("0kk");     // one fits; the plain "k" does not reach the OK button
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(memo->Text(), "1234567890");
  Key(kb::Back);
  Key(kb::Enter);
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(memo->Text(), "123456789") << "the break would not fit either";
}

TEST_F(MemoFixture, AThreeLineCommentComesBackExactly) {
  Build(255);
  CommentsRecord in{};
  dialog->SetData(&in);
  Type("Verse one");
  Key(kb::Enter);
  Type("Chorus");
  Key(kb::Enter);
  Type("Verse two");
  Key(kb::Tab);    // to the OK button
  Key(kb::Enter);  // presses it
  ASSERT_EQ(dialog->DataSize(), sizeof(CommentsRecord));
  EXPECT_EQ(Run(), cmOK);
  CommentsRecord out{};
  std::memset(&out, 0x55, sizeof out);
  dialog->GetData(&out);
  const std::string expected = "Verse one\r\nChorus\r\nVerse two";
  ASSERT_EQ(out.length, expected.size());
  EXPECT_EQ(std::string(out.buffer, out.length), expected);
  EXPECT_EQ(out.buffer[out.length], 0) << "the rest of the buffer is cleared";
  EXPECT_EQ(out.buffer[254], 0);

  dialog->SetData(&out);  // opening the dialog again with the stored text
  CommentsRecord again{};
  dialog->GetData(&again);
  EXPECT_EQ(std::memcmp(&again, &out, sizeof out), 0);
  EXPECT_EQ(memo->CursorOffset(), 0);
}

TEST_F(MemoFixture, ARecordIsKeptByteForByteEvenWithLoneBreaks) {
  Build(255);
  CommentsRecord in{};
  const std::string odd = "a\nb\rc\r\n";
  in.length = static_cast<uint16_t>(odd.size());
  std::memcpy(in.buffer, odd.data(), odd.size());
  memo->SetData(&in);
  EXPECT_EQ(memo->Text(), odd);
  Key(kb::CtrlEnd);
  Run();
  EXPECT_EQ(memo->CursorPos(), (TPoint{0, 3})) << "LF, CR and CR LF each end a line";
  CommentsRecord out{};
  memo->GetData(&out);
  EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);

  in.length = 300;  // longer than the buffer: cut to it
  memo->SetData(&in);
  EXPECT_EQ(memo->Text().size(), 255u);
}

TEST_F(MemoFixture, TheScrollBarFollowsTheFirstLineShown) {
  Build(255);
  std::string text;
  for (int i = 0; i < 10; ++i) text += "line " + std::to_string(i) + (i < 9 ? "\r\n" : "");
  memo->SetText(text);
  EXPECT_EQ(bar->maxVal, 4);  // ten lines in six rows
  Key(kb::CtrlEnd);
  Run();
  EXPECT_EQ(memo->Delta().y, 4);
  EXPECT_EQ(bar->value, 4);
  bar->SetValue(1);
  EXPECT_EQ(memo->Delta().y, 1);
  Run();
  // The dialog stands at screen (0, 1); the memo's first row is screen row 7.
  const platform::ScreenImage& p = screen.Image();
  EXPECT_EQ(kordex_test::TrimRight(kordex_test::Cells(p, 12, 7, 32)), "line 1");
  EXPECT_EQ(kordex_test::TrimRight(kordex_test::Cells(p, 12, 12, 32)), "line 6");
}

TEST_F(MemoFixture, ALongLineScrollsSidewaysWithTheCursor) {
  Build(255);
  const std::string long_line(40, 'x');
  Type(long_line);
  Run();
  EXPECT_EQ(memo->Delta().x, 40 - 32 + 1);
  Key(kb::Home);
  Run();
  EXPECT_EQ(memo->Delta().x, 0);
}

TEST_F(MemoFixture, AClickPlacesTheCursor) {
  Build(255);
  memo->SetText("first\r\nsecond line\r\nthird");
  screen.PushClick(12 + 3, 7 + 1);  // line 1, column 3
  Run();
  EXPECT_EQ(memo->CursorPos(), (TPoint{3, 1}));
  screen.PushClick(12 + 20, 7 + 4);  // beyond the text: the end of the last line
  Run();
  EXPECT_EQ(memo->CursorPos(), (TPoint{5, 2}));
}

}  // namespace
}  // namespace kordex_test
