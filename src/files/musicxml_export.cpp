// The score around the parts: the XML declaration and document type, the
// title, author and comments, the part list with each track's instrument,
// then the parts; and the file, plain or in the zip container.
#include "files/musicxml_export.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <cctype>

#include "files/export_file.h"
#include "files/musicxml_part.h"
#include "files/musicxml_text.h"
#include "files/zip_writer.h"

namespace files {
namespace {

// Builds the score as one text and then packs it. RenderMusicXml writes the head, the header and
// the part list, then has WritePart add one part a track, with one list of bars serving them all.
// RenderMusicXmlFile returns that text as bytes or wraps it in a zip, and ExportMusicXmlFile picks
// between the two by the path's ending before it writes the file. The ids given out in the part
// list are the ones the parts refer to later, so both must number the tracks alike.
constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
    "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
    "<score-partwise version=\"4.0\">\n";

// The full-path here must stay the same as the name of the score's entry in RenderMusicXmlFile, or
// readers cannot find the score.
constexpr std::string_view kContainer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container>\n"
    "<rootfiles>\n"
    "<rootfile full-path=\"score.musicxml\" "
    "media-type=\"application/vnd.recordare.musicxml+xml\"/>\n"
    "</rootfiles>\n"
    "</container>\n";

// The type of the compressed file as a whole; the +xml type in kContainer is that of the score
// inside it.
constexpr std::string_view kMimeType = "application/vnd.recordare.musicxml";

// Room for the text of a note, so that the text grows once at most.
constexpr size_t kBytesPerColumnAndTrack = 400;

void WriteHeader(const TabDocument& doc, XmlText& out) {
  if (!doc.Title.empty()) {
    out << "<work><work-title>";
    out.SongText(doc.Title);
    out << "</work-title></work>\n";
  }
  out << "<identification>\n";
  if (!doc.Author.empty()) {
    out << "<creator type=\"composer\">";
    out.SongText(doc.Author);
    out << "</creator>\n";
  }
  out << "<encoding><software>Kordex 1.2</software></encoding>\n";
  if (!doc.Comments.empty()) {
    out << "<miscellaneous><miscellaneous-field name=\"comments\">";
    out.SongText(doc.Comments);
    out << "</miscellaneous-field></miscellaneous>\n";
  }
  out << "</identification>\n";
}

void WritePartList(const TabDocument& doc, int tracks, XmlText& out) {
  out << "<part-list>\n";
  for (int t = 1; t <= tracks; ++t) {
    // The ids "P1" and "P1-I1" are used again by WritePart, for the part itself and for its
    // instrument changes. Programs count from 0 in the document and from 1 in MusicXML, so 24 goes
    // out as 25.
    out << "<score-part id=\"P" << t << "\">\n<part-name>Track " << t
        << "</part-name>\n<score-instrument id=\"P" << t << "-I1\"><instrument-name>Track " << t
        << "</instrument-name></score-instrument>\n<midi-instrument id=\"P" << t
        << "-I1\"><midi-channel>" << t << "</midi-channel><midi-program>"
        << ((doc.Instrument[t] & 0x7F) + 1) << "</midi-program><volume>";
    // Volume in hundredths of a percent of 127, where adding 63 rounds to the nearest: 127 gives
    // 10000 (100 percent), 100 gives 7874 (78.74 percent).
    out.Hundredths((std::min<int>(doc.Volume[t], 127) * 10000 + 63) / 127);
    out << "</volume></midi-instrument>\n</score-part>\n";
  }
  out << "</part-list>\n";
}

}  // namespace

std::string RenderMusicXml(const TabDocument& doc) {
  // Keeps at least one part in the score and t within the per-track arrays, whatever TrackCount
  // holds.
  const int tracks = std::clamp<int>(doc.TrackCount, 1, MaxTracks);
  const std::vector<musicxml::ScoreBar> bars = musicxml::ScoreBars(doc);
  const size_t columns = bars.empty() ? 1 : static_cast<size_t>(bars.back().last);
  // With 64 columns and 2 tracks this asks for 4096 + 64 * 2 * 400 = 55296 bytes.
  XmlText out(4096 + columns * static_cast<size_t>(tracks) * kBytesPerColumnAndTrack);
  out << kHead;
  WriteHeader(doc, out);
  WritePartList(doc, tracks, out);
  for (int t = 1; t <= tracks; ++t) musicxml::WritePart(doc, t, doc.Capo[t], bars, out);
  out << "</score-partwise>\n";
  return out.Take();
}

bool IsCompressedMusicXmlName(std::string_view path) {
  constexpr std::string_view kExtension = ".mxl";
  if (path.size() < kExtension.size()) return false;
  // The length check above keeps this subtraction from wrapping around for short paths.
  const std::string_view tail = path.substr(path.size() - kExtension.size());
  return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
    // tolower is undefined for negative values, which a plain char beyond ASCII can have, hence
    // the cast.
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

std::vector<uint8_t> RenderMusicXmlFile(const TabDocument& doc, bool compressed) {
  const std::string score = RenderMusicXml(doc);
  if (!compressed) return std::vector<uint8_t>(score.begin(), score.end());
  const ZipEntry entries[] = {
      {"mimetype", kMimeType, false},
      {"META-INF/container.xml", kContainer, true},
      {"score.musicxml", score, true},
  };
  // A failed packing becomes an empty vector, which ExportMusicXmlFile reports as an error. The
  // plain form cannot be mistaken for that, as its text holds at least kHead.
  return WriteZip(entries).value_or(std::vector<uint8_t>{});
}

ExportResult ExportMusicXmlFile(const TabDocument& doc, const std::string& path) {
  const std::vector<uint8_t> bytes = RenderMusicXmlFile(doc, IsCompressedMusicXmlName(path));
  if (bytes.empty()) {
    return ExportResult::Failure("Error creating file: " + path +
                                 "\rThe file could not be packed.");
  }
  return WriteExportFile(path, bytes);
}

}  // namespace files
