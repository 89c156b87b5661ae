// File-level save and open. The bytes are encoded in memory and handed to
// platform::ReplaceFile, so a failure part way never leaves a cut-off song
// behind; reading refuses anything that is not a regular file without
// waiting on it.
#include "files/kdx_file.h"
#include "document/model/tab_document.h"

#include <string>
#include <vector>

#include "files/kdx_format.h"
#include "os/file_replace.h"

namespace {

using platform::UserMessage;

// "Error creating file: /a/SONG.KDX" with the reason on the box's second line.
std::string WithReason(const std::string& text, const platform::FileResult& result) {
  return text + "\r" + result.Reason();
}

// A text read from a file, shown with only its printable characters.
std::string Printable(const std::string& text) {
  std::string shown = text;
  for (char& ch : shown) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte >= 0x7F) ch = '?';
  }
  return shown;
}

OpenResult Refuse(OpenStatus status, UserMessage message) {
  OpenResult result;
  result.status = status;
  result.message = std::move(message);
  return result;
}

}  // namespace

SaveResult SaveDocumentFile(TabDocument& doc, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodeDocument(doc);
  const platform::FileResult written = platform::ReplaceFile(path, bytes);
  if (!written.Ok()) {
    return {false, UserMessage::Error(WithReason("Error creating file: " + path, written))};
  }
  doc.Modified = false;
  return {true, {}};
}

OpenResult OpenDocumentFile(const std::string& path) {
  platform::FileRead read = platform::ReadRegularFile(path, kMaxDocumentFileBytes);
  if (!read.result.Ok()) {
    const char* text = read.opened ? "Error reading file: " : "Error opening file: ";
    return Refuse(OpenStatus::CannotOpen, UserMessage::Error(WithReason(text + path, read.result)));
  }
  if (read.longer) {
    return Refuse(OpenStatus::Damaged,
                  UserMessage::Information("File is damaged and cannot be opened: " + path));
  }

  DecodeResult decoded = DecodeDocument(read.bytes);
  switch (decoded.status) {
    case DecodeStatus::Ok:
      break;
    case DecodeStatus::Unrecognized:
      return Refuse(OpenStatus::Unrecognized,
                    UserMessage::Information("Unrecognized format. File is not a Kordex file."));
    case DecodeStatus::LaterVersion:
      return Refuse(OpenStatus::LaterVersion,
                    UserMessage::Information(
                        "File was created with a later version of Kordex. You'll need to upgrade "
                        "to Kordex version " +
                        Printable(decoded.version_text) + " or later in order to use this file."));
    case DecodeStatus::Damaged:
      return Refuse(OpenStatus::Damaged,
                    UserMessage::Information("File is damaged and cannot be opened: " + path));
  }
  OpenResult result;
  result.status = OpenStatus::Opened;
  result.song = std::move(decoded.song);
  return result;
}

LoadResult LoadDocumentFile(TabDocument& doc, const std::string& path) {
  OpenResult opened = OpenDocumentFile(path);
  if (opened.status != OpenStatus::Opened) {
    return {opened.status, std::move(opened.message), 0};
  }
  ApplyResult applied = ApplyLoadedSong(doc, opened.song);
  return {OpenStatus::Opened, std::move(applied.message), applied.loaded_tracks};
}
