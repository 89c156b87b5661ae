// The file dialog's layout, how the input line and the list follow each
// other, and the rule that decides between entering a directory, taking a
// wildcard and accepting a file name.
#include "framework/file_dialog.h"

#include "framework/button.h"
#include "framework/file_info_pane.h"
#include "framework/file_list.h"
#include "framework/history.h"
#include "framework/history_list.h"
#include "framework/hot_key.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "os/file_system.h"
#include "os/paths.h"
#include "os/printable_text.h"

namespace {

// Builds the dialog and keeps its input line, list and directory line in step. A focused list
// entry is copied into the input line, and a closing command makes Valid judge that line's text. A
// wildcard or a directory re-lists and keeps the dialog open, while a file name is stored as the
// accepted path and lets it close. RunFileDialog wraps the whole life of a dialog, from creation
// to reading the path and destroying it.
constexpr int kDialogWidth = 52;
constexpr int kDialogHeight = 20;
constexpr int kNameLength = kMaxInputLength;

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string WithSlash(std::string dir) {
  // An empty name becomes "/"; a name that already ends in a slash is left as it is.
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  return dir;
}

}  // namespace

TFileDialog::TFileDialog(std::string_view wildcard, std::string_view title_text,
                         std::string_view input_label, uint16_t dialog_options, uint8_t history_id)
    : TDialog(TRect(0, 0, kDialogWidth, kDialogHeight), title_text),
      historyId(history_id),
      wildcard_(wildcard),
      default_command_((dialog_options & fdOpenButton) ? cmFileOpen : cmOK) {
  options |= ofCentered;

  fileName = new TInputLine(TRect(3, 3, 45, 4), kNameLength);
  Insert(fileName);
  Insert(new TLabel(TRect(2, 2, 4 + CStrLen(input_label), 3), input_label, fileName));
  history = new THistory(TRect(45, 3, 48, 4), fileName, history_id);
  // Valid records the full path itself once a name is accepted, so the raw text of the line isn't
  // recorded on closing.
  history->recordOnClose = false;
  Insert(history);

  auto* bar = new TScrollBar(TRect(34, 6, 35, 16));
  Insert(bar);
  fileList = new TFileList(TRect(3, 6, 34, 16), bar);
  Insert(fileList);
  Insert(new TLabel(TRect(2, 5, 10, 6), "~F~iles", fileList));

  const bool open = default_command_ == cmFileOpen;
  Insert(new TButton(TRect(37, 6, 49, 8), open ? "~O~pen" : "O~K~", default_command_, bfDefault));
  Insert(new TButton(TRect(37, 9, 49, 11), "Cancel", cmCancel, bfNormal));

  infoPane = new TFileInfoPane(TRect(3, 17, 49, 18));
  Insert(infoPane);

  fileName->SetText(wildcard_);
  ChangeDirectory(platform::CurrentDirectory());
  fileName->Select();
}

void TFileDialog::SetDirectory(const std::string& dir) {
  ChangeDirectory(platform::ExpandPath(dir.empty() ? "." : dir, ""));
}

void TFileDialog::SetInputText(std::string_view text) {
  fileName->SetText(text);
}

void TFileDialog::SetListedFiles(std::string_view patterns) {
  listed_ = patterns;
  // Lists the same directory again so that the new patterns show at once.
  ChangeDirectory(directory_);
}

std::string TFileDialog::GetFileName() const {
  // The accepted path was fixed when Valid agreed, so later changes to the line or directory don't
  // alter it.
  if (!accepted_.empty()) return accepted_;
  return platform::ExpandPath(TypedName(), directory_);
}

void TFileDialog::ChangeDirectory(const std::string& dir) {
  // dir may be directory_ itself, as in SetListedFiles; WithSlash works on its own copy, so the
  // assignment is harmless.
  directory_ = WithSlash(dir);
  // The list may show other patterns than the wildcard, but the directory line below always names
  // wildcard_.
  fileList->ReadDirectory(directory_, listed_.empty() ? wildcard_ : listed_);
  infoPane->SetText(directory_ + wildcard_);
}

void TFileDialog::ShowFocusedEntry() {
  const TFileEntry* entry = fileList->FocusedEntry();
  if (entry == nullptr) return;
  entry_name_ = entry->directory ? entry->name + "/" + wildcard_ : entry->name;
  entry_shown_ = platform::PrintableText(entry_name_);
  fileName->SetText(entry_shown_);
}

std::string TFileDialog::TypedName() const {
  // Holds only while the line matches the shown entry exactly; after any edit the typed text
  // counts, without its outer spaces.
  if (!entry_shown_.empty() && fileName->Data == entry_shown_) return entry_name_;
  return Trimmed(fileName->Data);
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  // TDialog ends on its own four commands only, so cmFileOpen needs the same treatment here.
  if (event.what == evCommand && event.message.command == cmFileOpen && (state & sfModal)) {
    EndModal(cmFileOpen);
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.infoPtr == fileList) {
    if (event.message.command == cmFileFocused) {
      ShowFocusedEntry();
    } else if (event.message.command == cmListItemSelected) {
      // Choosing an entry in the list sends the closing button's command, so it passes through the
      // same checks as the button.
      PutEvent(CommandEvent(default_command_));
      ClearEvent(event);
    }
  }
}

bool TFileDialog::Valid(uint16_t command) {
  // These don't accept a name, so they must not re-list the directory or record anything in the
  // history.
  if (command == cmValid || command == cmCancel || command == cmReleasedFocus) {
    return TDialog::Valid(command);
  }
  const std::string text = TypedName();
  if (text.empty()) return false;
  const std::string path = platform::ExpandPath(text, directory_);
  if (platform::HasWildcards(path)) {
    const std::string dir = platform::DirectoryPart(path);
    // Refused before anything changes, so the old listing and wildcard stay.
    if (!platform::DirectoryExistsAt(dir)) return false;
    wildcard_ = platform::FileNamePart(path);
    // From here the typed wildcard decides what is listed; ChangeDirectory would otherwise still
    // prefer the old patterns.
    listed_.clear();
    ChangeDirectory(dir);
    fileName->SetText(wildcard_);
    return false;
  }
  if (platform::DirectoryExistsAt(path)) {
    ChangeDirectory(path);
    fileName->SetText(wildcard_);
    // The directory has been entered, but false keeps the dialog open for a file name.
    return false;
  }
  // A trailing slash asks for a directory, and the check above found none there.
  if (path.back() == '/') return false;
  // The other controls must agree before the path is stored and recorded, so a refused close
  // leaves no trace.
  if (!TDialog::Valid(command)) return false;
  accepted_ = path;
  HistoryAdd(historyId, path);
  return true;
}

TFileDialogResult RunFileDialog(std::string_view wildcard, std::string_view title,
                                std::string_view input_label, uint16_t options, uint8_t history_id,
                                const std::string& directory, std::string_view input_text,
                                std::string_view listed) {
  TFileDialogResult result;
  TProgram* app = TProgram::application;
  // Without an application there is nothing to run the dialog, so the caller sees a cancel with an
  // empty path.
  if (app == nullptr) {
    result.command = cmCancel;
    return result;
  }
  auto* dialog = new TFileDialog(wildcard, title, input_label, options, history_id);
  dialog->SetDirectory(directory);
  dialog->SetInputText(input_text);
  if (!listed.empty()) dialog->SetListedFiles(listed);
  result.command = app->ExecView(dialog);
  // The path has to be read before Destroy; after a cancel it stays empty.
  if (result.command != cmCancel) result.path = dialog->GetFileName();
  Destroy(dialog);
  return result;
}
