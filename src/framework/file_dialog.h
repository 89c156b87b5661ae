// TFileDialog: asks for a file name. An input line (with a history list)
// takes a name, a path or a wildcard; a list shows the subdirectories and
// the matching files of the dialog's directory; a line at the foot shows
// the directory. Entering a directory or a wildcard re-lists instead of
// closing; a file name closes the dialog with its full path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/dialog.h"

class TFileInfoPane;
class TFileList;
class THistory;
class TInputLine;

// Which closing button the dialog has (TFileDialog options).
constexpr uint16_t fdOKButton = 0x0001;    // "O~K~", ends with cmOK
constexpr uint16_t fdOpenButton = 0x0002;  // "~O~pen", ends with cmFileOpen

// The command of the Open button.
constexpr uint16_t cmFileOpen = 800;

class TFileDialog : public TDialog {
 public:
  // Starts in the working directory with the wildcard in the input line.
  TFileDialog(std::string_view wildcard, std::string_view title, std::string_view input_label,
              uint16_t options, uint8_t history_id);

  TInputLine* fileName = nullptr;
  THistory* history = nullptr;
  TFileList* fileList = nullptr;
  TFileInfoPane* infoPane = nullptr;
  uint8_t historyId;

  // Lists dir (made absolute against the working directory; empty means the
  // working directory itself).
  void SetDirectory(const std::string& dir);
  // Puts text into the input line, all of it selected.
  void SetInputText(std::string_view text);
  // The patterns the list shows until a wildcard is typed (see listed_).
  void SetListedFiles(std::string_view patterns);
  // The directory listed (absolute, ending with "/") and the wildcard.
  const std::string& Directory() const { return directory_; }
  const std::string& Wildcard() const { return wildcard_; }
  // The full path of the name the dialog closed with; before that, the input
  // line's text made absolute against Directory().
  std::string GetFileName() const;
  // The command of the dialog's closing button (cmOK or cmFileOpen).
  uint16_t DefaultCommand() const { return default_command_; }

  void HandleEvent(TEvent& event) override;
  // For closing commands: refuses an empty name; enters a directory or takes
  // a wildcard (re-listing, and refusing); otherwise accepts the name and
  // records its full path in the history list.
  bool Valid(uint16_t command) override;

 private:
  void ChangeDirectory(const std::string& dir);
  // The input line's name, trimmed; the focused entry's name on disk while
  // the line shows that entry.
  std::string TypedName() const;
  void ShowFocusedEntry();

  std::string directory_;
  std::string wildcard_;
  // The patterns the list shows while the input line holds the first
  // wildcard (empty: the wildcard itself); a wildcard typed lists what it
  // matches.
  std::string listed_;
  std::string accepted_;
  // The focused entry as the input line shows it (control characters as
  // '?') and as it is named on disk: accepting the shown text opens the real
  // name.
  std::string entry_shown_;
  std::string entry_name_;
  uint16_t default_command_;
};

// What a file dialog ended with: its closing command (cmCancel when
// cancelled) and the full path chosen (empty when cancelled).
struct TFileDialogResult {
  uint16_t command = 0;
  std::string path;
};

// Runs a file dialog modally from directory (empty: the working directory)
// with input_text in its input line. listed, when given, are the patterns
// (joined by ';') the list shows until a wildcard is typed.
TFileDialogResult RunFileDialog(std::string_view wildcard, std::string_view title,
                                std::string_view input_label, uint16_t options, uint8_t history_id,
                                const std::string& directory, std::string_view input_text,
                                std::string_view listed = {});
