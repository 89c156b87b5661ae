// A Guitar Pro 6 file (.gpx, the program's own container) or 7/8 file (.gp,
// a zip archive) into the song the Guitar Pro 3-5 reader gives: the score
// (score.gpif, Content/score.gpif in the archive) taken out of its container
// and read. A container that is cut short or whose sizes lie, a missing
// score and a damaged score all make the file damaged.
#pragma once

#include <cstdint>
#include <span>

#include "files/gp_reader.h"

namespace files::gp {

// Whether bytes start like a .gpx container or a zip archive.
bool LooksLikeGuitarProXml(std::span<const uint8_t> bytes);

// kNotGuitarPro for bytes that are neither container.
ReadResult ReadGuitarProXml(std::span<const uint8_t> bytes);

}  // namespace files::gp
