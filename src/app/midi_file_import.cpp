// Reading the MIDI file for the import.
#include "app/midi_file_import.h"

#include "app/text_tab_import.h"
#include "files/midi_file_reader.h"
#include "files/midi_import.h"
#include "os/file_replace.h"

namespace {

// Enough for "MThd" behind a RIFF wrapper's header.
constexpr size_t kMagicBytes = 24;

}  // namespace

bool FileLooksLikeMidi(const std::string& path) {
  const platform::FileRead read = platform::ReadRegularFile(path, kMagicBytes);
  return read.result.Ok() && files::LooksLikeMidi(read.bytes);
}

files::TextImportResult ImportMidiFile(const std::string& path) {
  const platform::FileRead read = platform::ReadRegularFile(path, kMaxMidiFileBytes);
  if (!read.result.Ok()) {
    files::TextImportResult refused;
    refused.message = ImportReadFailure(read, path);
    return refused;
  }
  return files::ImportMidi(read.bytes, path);
}
