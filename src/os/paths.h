// Path names as the program uses them: absolute, with '/', directories ending
// in '/', never cut to a length limit (a cut path would name another file).
#pragma once

#include <string>

namespace platform {

// $XDG_CONFIG_HOME/kordex/ when that is an absolute path, else
// <home>/.config/kordex/ with <home> from $HOME or the user's account entry
// (created with mode 0700 when missing, ends with '/'). Empty when no home
// directory is known.
std::string ConfigDirectory();

// $XDG_STATE_HOME/kordex/ when that is an absolute path, else
// <home>/.local/state/kordex/ (created with mode 0700 when missing, ends with
// '/'). Empty when no home directory is known.
std::string StateDirectory();

// /tmp/kordex-<uid>/, created with mode 0700; empty when that name is taken
// by anything but a directory of this user that only they can enter.
std::string PrivateTempDirectory();

// The working directory, absolute, ending with '/'.
std::string CurrentDirectory();

// path made absolute against base_dir (itself absolute, or the working
// directory when empty): "~" and "~/" stand for $HOME, "." and ".." are folded,
// repeated '/' collapse. The result ends with '/' when the path names a
// directory by its form (ends in '/', ".", ".." or is the root).
std::string ExpandPath(const std::string& path, const std::string& base_dir);

// The last component of a path: name and extension ("/a/b/SONG.KDX" -> "SONG.KDX").
std::string FileNamePart(const std::string& path);

// Everything up to and including the last '/' ("/a/b/SONG.KDX" -> "/a/b/";
// "SONG.KDX" -> "").
std::string DirectoryPart(const std::string& path);

// The extension of the last component with its dot ("song.kdx" -> ".kdx"),
// empty when the name has no dot after its first character.
std::string ExtensionPart(const std::string& path);

// True when the last component holds '*' or '?'.
bool HasWildcards(const std::string& path);

}  // namespace platform
