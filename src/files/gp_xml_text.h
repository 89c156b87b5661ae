// The texts of a Guitar Pro 6-8 score are UTF-8; the song the readers give
// keeps its texts in Windows-1252 as Guitar Pro 3-5 files do, so that one
// folding to ASCII serves both.
#pragma once

#include <string>
#include <string_view>

namespace files::gp {

// Characters Windows-1252 has become their byte; any other character, and a
// byte that is no UTF-8, becomes 0x81 (a byte 1252 leaves unassigned, which
// the folding writes as "?" and counts).
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace files::gp
