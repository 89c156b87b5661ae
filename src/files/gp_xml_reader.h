// Reading the score of a Guitar Pro 6, 7 or 8 file (score.gpif, an XML
// document) into the song the Guitar Pro 3-5 reader gives, so that one
// mapping onto Kordex's grid serves every version. The XML parser is
// pugixml: it resolves no external entity and expands no entity declared in
// a document type (such a reference stays as it is written), so a score can
// neither read other files nor grow by entities. A score that is no
// well-formed XML, has no GPIF root, refers to parts it does not hold, or
// whose references expand beyond a bound is damaged.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "files/gp_reader.h"

namespace files::gp {

// version: 6 for the score of a .gpx file, 7 for that of a .gp file (kept in
// the song). The bytes are parsed in place and left changed.
ReadResult ReadGpif(std::vector<uint8_t>& xml, int version);

}  // namespace files::gp
