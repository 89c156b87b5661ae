// Choosing a file to write: the file dialog, then the question before an
// existing file is replaced. Save as, text export and MIDI export share it;
// they differ only in the dialog's words and in where a refused overwrite
// sends the user back to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// History list shared by every file dialog of the editor.
constexpr uint8_t kFileHistoryId = 1;

// What the dialog shows first and how it behaves after "No".
struct FileChoiceRequest {
  std::string title;        // "Save file as", "Export to", ...
  std::string wildcard;     // "*.KDX", "*.TAB", "*.MID"
  std::string input_label;  // "~S~ave file as", "~E~xport to"
  std::string directory;    // absolute, ending with '/'
  std::string input_text;   // the proposed name
  // After "No" to the overwrite question: true starts the next dialog from
  // the refused path, false from directory and input_text again.
  bool retry_from_refused = false;
};

// The confirmation text for an existing path.
std::string OverwriteQuestion(const std::string& path);

// The path with the wildcard's extension (".KDX" for "*.KDX") appended when
// its name has none, so that a song saved as "mysong" shows up in the next
// Open dialog as mysong.KDX.
std::string WithWildcardExtension(const std::string& path, const std::string& wildcard);

// Runs the dialog (OK button, history list 1) until the user picks a name
// that does not exist or agrees to replace it; nothing when cancelled. A name
// typed without an extension gets the wildcard's before the existence check.
std::optional<std::string> ChooseFileToWrite(const FileChoiceRequest& request);

// The name proposed for an export of the document at file_name: its name cut
// before the first "." with extension appended ("SONG.KDX", ".TAB" ->
// "SONG.TAB"), or "UNTITLED" + extension when file_name is empty.
std::string ProposedExportName(const std::string& file_name, const std::string& extension);

// The dialog directory for a document at file_name: DirOf(file_name), or the
// working directory while the document is untitled.
std::string DialogDirectoryFor(const std::string& file_name);
