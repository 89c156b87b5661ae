// Reading the text tab file and putting the imported song in the document.
#include "app/text_tab_import.h"

#include "document/model/editor_document.h"
#include "os/file_replace.h"

bool FileLooksLikeTextTab(const std::string& path) {
  const platform::FileRead read = platform::ReadRegularFile(path, kMaxTextTabFileBytes);
  return read.result.Ok() && files::LooksLikeTextTab(read.bytes);
}

files::TextImportResult ImportTextTabFile(const std::string& path) {
  const platform::FileRead read = platform::ReadRegularFile(path, kMaxTextTabFileBytes);
  if (!read.result.Ok()) {
    files::TextImportResult refused;
    refused.message = platform::UserMessage::Error(
        std::string(read.opened ? "Error reading file: " : "Error opening file: ") + path + "\r" +
        read.result.Reason());
    return refused;
  }
  files::TextImportResult imported = files::ImportTextTab(read.bytes, path);
  if (imported.imported && read.longer) {
    imported.notices.push_back(kTextTabFileCutNotice);
    std::string text = imported.message.text;
    if (!text.empty()) text += "\r";
    imported.message = platform::UserMessage::Warning(text + kTextTabFileCutNotice);
  }
  return imported;
}

ApplyResult InstallImportedSong(EditorDocument& document, const std::string& path,
                                const files::TextImportResult& imported) {
  const ApplyResult applied = ApplyLoadedSong(document, imported.song);
  document.Modified = true;
  document.History.Reset(document, false);
  document.FileName.clear();
  document.ImportedFrom = path;
  return applied;
}
