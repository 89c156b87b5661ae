// Reading the text tab file and putting the imported song in the window.
#include "app/text_tab_import.h"

#include <unistd.h>

#include "app/tablature_app.h"
#include "document/tablature_view.h"
#include "framework/message_box.h"
#include "os/file_replace.h"
#include "os/notice_pipe.h"

bool TerminateRequestPending() {
  const int fd = platform::notice_pipe::ReadFd();
  if (fd < 0) return false;
  std::string kept;
  char bytes[64];
  ssize_t got;
  while ((got = read(fd, bytes, sizeof bytes)) > 0) kept.append(bytes, static_cast<size_t>(got));
  // The notices stay for the event loop, which ends the editor as usual.
  for (const char byte : kept) platform::notice_pipe::Notify(byte);
  return kept.find(platform::notice_pipe::kTerminateByte) != std::string::npos;
}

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
  files::TextImportResult imported =
      files::ImportTextTab(read.bytes, path, TerminateRequestPending);
  if (imported.imported && read.longer) {
    imported.notices.push_back(kTextTabFileCutNotice);
    std::string text = imported.message.text;
    if (!text.empty()) text += "\r";
    imported.message = platform::UserMessage::Warning(text + kTextTabFileCutNotice);
  }
  return imported;
}

void InstallImportedSong(TTablatureApp& app, const std::string& path,
                         const files::TextImportResult& imported) {
  TTablatureWindow& window = *app.Window;
  TTablatureView& view = *window.View;
  const ApplyResult applied = ApplyLoadedSong(view, imported.song);
  view.Modified = true;
  view.History.Reset(view, false);
  window.FileName.clear();
  window.ImportedFrom = path;
  window.UpdateTitle();
  view.Redraw();
  ShowUserMessage(imported.message);
  ShowUserMessage(applied.message);
}
