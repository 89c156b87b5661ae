// The file-name helpers that the title bar, the file dialogs and the default
// export names share. Every path is first made absolute against the working
// directory; paths use '/' and are never cut to a length limit.
#pragma once

#include <string>

// The name and extension of path ("/tabs/SONG.KDX" -> "SONG.KDX").
std::string NameAndExt(const std::string& path);

// The directory part of path, ending with '/' ("/tabs/SONG.KDX" -> "/tabs/").
std::string DirOf(const std::string& path);

// The working directory, absolute, ending with '/' ("/" at the root).
std::string CurrentDir();
