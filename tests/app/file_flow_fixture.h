// The editor over a headless screen, working in a fresh songs directory that
// is also the working directory, with helpers to script the file dialogs and
// message boxes and to read files back. Shared by the tests of the Open,
// Save and export flows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "document/model/editor_document.h"
#include "document/tablature_view.h"
#include "framework/text_layout.h"
#include "support/app/headless_app.h"

namespace kordex_test {

using Bytes = std::vector<uint8_t>;

// Text width of a message box; its lines break as WrapText breaks them.
constexpr int kMessageTextWidth = 34;

class FileFlowTest : public ::testing::Test {
 protected:
  FileFlowTest() {
    songs_ = editor.ConfigDir().Root() + "songs/";
    std::filesystem::create_directory(songs_);
    saved_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(songs_);
  }
  ~FileFlowTest() override { std::filesystem::current_path(saved_cwd_); }

  HeadlessApp editor;

  EditorDocument& Document() { return editor.Document(); }
  TTablatureView& View() { return editor.View(); }
  TTablatureWindow& Window() { return editor.Window(); }
  // The working directory of the test, absolute, ending with '/'.
  const std::string& Songs() const { return songs_; }

  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) editor.Screen().PushKey(key);
  }
  void Type(const std::string& text) { editor.Screen().PushText(text); }
  // Records the screen once the keys queued so far are used up.
  void Pause() { editor.Screen().Pause(); }
  // Carries out command with the keys and pauses queued before.
  void RunCommand(uint16_t command) {
    editor.Command(command);
    editor.Run();
  }
  size_t ShotCount() { return editor.Screen().Shots().size(); }
  const ScreenShot& Shot(size_t index) { return editor.Screen().Shot(index); }

  // The frame title row of the document window.
  std::string TitleRow() { return editor.Row(1); }

  static Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::string ReadText(const std::string& path) {
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }
  static void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // The names in a directory, sorted.
  static std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string songs_;
  std::filesystem::path saved_cwd_;
};

// Names parameterised cases after their name field.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& case_info) const {
    return case_info.param.name;
  }
};

// Whether the shot shows a message box with that title holding text, line
// by line as the box wraps it.
inline ::testing::AssertionResult ShowsBox(const ScreenShot& shot, const std::string& title,
                                           const std::string& text) {
  if (!shot.Shows(" " + title + " ")) {
    return ::testing::AssertionFailure() << "no box titled " << title;
  }
  const std::vector<TTextLine> lines = WrapText(text, kMessageTextWidth);
  const int count = static_cast<int>(lines.size());
  for (int top = 0; top + count <= platform::kScreenHeight; ++top) {
    bool all = true;
    for (int i = 0; i < count && all; ++i) {
      all = shot.ColumnOf(lines[static_cast<size_t>(i)].text, top + i) >= 0;
    }
    if (all) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no box lines reading \"" << text << "\"";
}

// Whether the shot shows a file dialog with that title, input text and
// directory listing (the directory as its foot line shows it).
inline ::testing::AssertionResult ShowsFileDialog(const ScreenShot& shot, const std::string& title,
                                                  const std::string& input,
                                                  const std::string& directory,
                                                  const std::string& wildcard) {
  if (!shot.Shows(" " + title + " ")) {
    return ::testing::AssertionFailure() << "no dialog titled " << title;
  }
  // The input line is the row that carries the history list's arrow.
  bool input_shown = false;
  for (const std::string& row : shot.rows) {
    if (row.find("\u2590\u2193\u258C") == std::string::npos) continue;
    input_shown = row.find("   " + input + " ") != std::string::npos;
    break;
  }
  if (!input_shown) {
    return ::testing::AssertionFailure() << "the input line does not hold " << input;
  }
  if (shot.RowOf(directory + wildcard) < 0) {
    return ::testing::AssertionFailure() << "the dialog does not list " << directory + wildcard;
  }
  return ::testing::AssertionSuccess();
}

// Puts fret on a string (1..6) of a track's column.
inline void PutFret(TabDocument& doc, int track, int column, int string, int fret) {
  doc.CellAt(track, column).Fret[string - 1] = static_cast<uint8_t>(kFretBase + fret);
}

}  // namespace kordex_test
