// Reading the text tab file and putting the imported song in the document.
#include "app/text_tab_import.h"

#include <unistd.h>

#include "document/model/editor_document.h"
#include "os/file_replace.h"
#include "os/notice_pipe.h"

// Reads a text tab file once, up to a size limit, passes its bytes to the reader and puts the
// resulting song in the document. ImportTextTabFile hands the termination check to the reader as a
// callback, so a long import can be given up. That check empties the notice pipe to look through
// it and then puts each byte back in its order. InstallImportedSong is a separate step for a
// result whose import succeeded.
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

// The opened flag picks the wording: a file that opened but then failed gets the reading message.
platform::UserMessage ImportReadFailure(const platform::FileRead& read, const std::string& path) {
  return platform::UserMessage::Error(
      std::string(read.opened ? "Error reading file: " : "Error opening file: ") + path + "\r" +
      read.result.Reason());
}

files::TextImportResult ImportTextTabFile(const std::string& path) {
  const platform::FileRead read = platform::ReadRegularFile(path, kMaxTextTabFileBytes);
  if (!read.result.Ok()) {
    files::TextImportResult refused;
    refused.message = ImportReadFailure(read, path);
    return refused;
  }
  files::TextImportResult imported =
      files::ImportTextTab(read.bytes, path, TerminateRequestPending);
  // The cut notice goes both into the list and onto the end of the message, after a CR if the
  // reader had already written something there.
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
  // The history restarts after the new song is in, so that undo cannot lead back into the replaced
  // one.
  document.History.Reset(document, false);
  document.FileName.clear();
  document.ImportedFrom = path;
  return applied;
}
