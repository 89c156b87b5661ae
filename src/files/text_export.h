// Plain-text tablature: one line of characters per string, frets as digits,
// effects as letters and signs, bar lines as "|". The same text goes to a .TAB
// file or to the printer; the renderer writes it block by block into a sink.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/output_sink.h"

struct TabDocument;

namespace files {

// Bits of TExportSettings::Options (the check boxes of the settings dialog).
constexpr uint16_t eoBreakAtBar = 0x0001;  // "Break lines at bar"
constexpr uint16_t eoPageBreaks = 0x0002;  // "Page breaks every      lines "

// The ranges the settings dialog and the command line allow, and the
// defaults of a fresh export.
inline constexpr int kMinLineWidth = 30;
inline constexpr int kMaxLineWidth = 160;
inline constexpr int kDefaultLineWidth = 78;
inline constexpr int kMinPageLength = 50;
inline constexpr int kMaxPageLength = 100;
inline constexpr int kDefaultPageLength = 60;

// The data record of the export settings dialog, fields in control order.
struct TExportSettings {
  int32_t LineWidth = kDefaultLineWidth;  // target line width in characters
  uint16_t Options = eoBreakAtBar;
  int32_t PageLength = kDefaultPageLength;  // lines per page with eoPageBreaks
  uint16_t TrackChoice = 0;                 // 0 all tracks, 1 the current track only
};

// Fresh defaults for one use: page breaks are on when printing, off when exporting.
TExportSettings DefaultExportSettings(bool ToPrinter);

// Writes the song as text tablature into sink, CR LF line ends. The head names
// output_path's file name when the song has no title and ToPrinter is false.
// Each track with a capo has the line "Capo: N" above its staff in the first
// block.
// A LineWidth outside kMinLineWidth..kMaxLineWidth is taken as the nearest
// limit. Returns false as
// soon as the sink refuses a write; Finish is left to the caller.
bool RenderTextTablature(const TabDocument& doc, const TExportSettings& settings, bool ToPrinter,
                         std::string_view output_path, OutputSink& sink);

// Renders into sink and finishes it. On any failed write or finish the result
// carries "Error creating file: " + output_name (the path, or "PRN" when printing).
ExportResult ExportTextToSink(const TabDocument& doc, const TExportSettings& settings,
                              bool ToPrinter, std::string_view output_path, OutputSink& sink,
                              std::string_view output_name);

// Creates the .TAB file at path, writes the text and closes it. Fails with
// "Error creating file: " + path when the file cannot be created or written.
ExportResult ExportTextFile(const TabDocument& doc, const TExportSettings& settings,
                            const std::string& path);

}  // namespace files
