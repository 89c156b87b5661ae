// The choose-a-name-then-confirm loop behind Save as and the exports.
#include "app/file_choice.h"

#include "app/file_names.h"
#include "framework/commands.h"
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "os/file_system.h"

std::string OverwriteQuestion(const std::string& path) {
  return path + " already exists. Overwrite?";
}

// Loops until a free name, a Yes or a cancel. The function only picks the path; creating or
// replacing the file is left to the caller.
std::optional<std::string> ChooseFileToWrite(const FileChoiceRequest& request) {
  std::string directory = request.directory;
  std::string input_text = request.input_text;
  for (;;) {
    const TFileDialogResult chosen =
        RunFileDialog(request.wildcard, request.title, request.input_label, fdOKButton,
                      kFileHistoryId, directory, input_text);
    // An empty path counts as a cancel, whatever command closed the dialog.
    if (chosen.command == cmCancel || chosen.path.empty()) return std::nullopt;
    // The extension is added before the existence check so that the question is about the file
    // that will really be written.
    const std::string path = WithWildcardExtension(chosen.path, request.wildcard);
    if (!platform::FileExists(path)) return path;
    const uint16_t answer =
        MessageBox(OverwriteQuestion(path), mfConfirmation | mfYesButton | mfNoButton);
    if (answer == cmYes) return path;
    if (request.retry_from_refused) {
      directory = DirOf(path);
      input_text = NameAndExt(path);
    }
  }
}

// For "*.KDX", "mysong" becomes "mysong.KDX" but "my.song" stays. A wildcard such as "*.*" has no
// fixed extension to give, so the path is returned as it is.
std::string WithWildcardExtension(const std::string& path, const std::string& wildcard) {
  const size_t dot = wildcard.rfind('.');
  if (dot == std::string::npos || wildcard.find_first_of("*?", dot) != std::string::npos) {
    return path;
  }
  // Only the name part is searched, so a dot in a directory name does not count as an extension.
  const std::string name = NameAndExt(path);
  if (name.empty() || name.find('.') != std::string::npos) return path;
  return path + wildcard.substr(dot);
}

std::string ProposedExportName(const std::string& file_name, const std::string& extension) {
  std::string name = file_name.empty() ? std::string("UNTITLED") : NameAndExt(file_name);
  // Cutting at the first dot turns "SONG.V2.KDX" into "SONG", not "SONG.V2".
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + extension;
}

std::string DialogDirectoryFor(const std::string& file_name) {
  return file_name.empty() ? CurrentDir() : DirOf(file_name);
}
