// Reading a Guitar Pro 3, 4 or 5 file (.gp3, .gp4, .gp5) into a gp::Song.
// Pure function on bytes: any bytes are safe to pass. A file cut short
// anywhere, or a count that promises more than the file holds, is damaged;
// such a count is refused before anything is made for it.
#pragma once

#include <cstdint>
#include <span>

#include "files/gp_song.h"

namespace files::gp {

enum class ReadStatus { kRead, kNotGuitarPro, kDamaged };

struct ReadResult {
  ReadStatus status = ReadStatus::kNotGuitarPro;
  Song song;  // filled when read
};

ReadResult ReadGuitarPro(std::span<const uint8_t> bytes);

// Whether bytes start with the version text of a Guitar Pro 3, 4 or 5 file.
bool LooksLikeGuitarPro(std::span<const uint8_t> bytes);

}  // namespace files::gp
