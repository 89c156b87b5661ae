// The bytes of a Kordex document file (.KDX): the writer's choice among the
// three format versions, the encoder and the checking decoder. Pure functions
// on bytes; opening and saving files is kdx_file.h.
//
// A file is, in this order, nothing after the last block (numbers little-endian):
//   header              64 bytes
//   per-track settings  13 bytes per track, as eight arrays of n entries each
//   song texts          when header byte 11 is non-zero
//   column flags        one packed block of 4,000 bytes (block_storage.h)
//   track cells         one packed block of 64,000 bytes per track, 1..n
//
// Header:
//   offset  size  field
//   0       3     magic "KDX"
//   3       1     version code 101, 102 or 103
//   4       1     song tempo
//   5       1     track count n, 1..4
//   6       5     version text: length byte (0..4), then up to 4 characters
//   11      1     song-texts flag (always 1 when written)
//   12      4     capo of tracks 1..4, one byte each, 0 for none (and for
//                 tracks the song does not have), so a song without a capo
//                 is written as before and older readers skip the bytes
//   16      48    zero
//
// Per-track arrays, each with one entry per track 1..n before the next begins:
//   1 Strings   2 Instrument, bit 7 set when LetRing is false   3 MutedInstrument
//   4 Volume    5 BlankTop   6 BlankBottom   7 Tuning (6 signed bytes, strings 1..6)
//   8 Banjo
//
// Song texts: Title (0..63), Author (0..63), Comments (0..255), each a length
// byte followed by that many characters.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/model/tab_cell.h"
#include "files/kdx_song.h"

struct TabDocument;

constexpr size_t kKdxHeaderBytes = 64;
constexpr size_t kKdxSettingsBytesPerTrack = 13;
constexpr size_t kKdxMaxTitleLength = 63;
constexpr size_t kKdxMaxCommentsLength = 255;

constexpr uint8_t kKdxVersion10 = 101;   // "1.0": no newer feature
constexpr uint8_t kKdxVersion111 = 102;  // "1.11": a staff break
constexpr uint8_t kKdxVersion12 = 103;   // "1.2": notes that do not ring

// The version code a document is written with: 103 when a track 1..TrackCount
// does not let notes ring or holds an instrument change with bit 7 set, else
// 102 when some column flag byte is exactly a staff break, else 101.
uint8_t ChooseVersionCode(const TabDocument& doc);

// Header bytes 6..10 for a version code as the writer leaves them: a 1.2 file
// that also qualified for 1.11 keeps the last "1" of "1.11" in byte 10.
std::array<uint8_t, 5> VersionTextField(uint8_t code, bool has_staff_break);

// The whole file for doc. Title and Author are cut to 63 characters and
// Comments to 255.
std::vector<uint8_t> EncodeDocument(const TabDocument& doc);

enum class DecodeStatus {
  Ok,
  Unrecognized,  // the magic is not exactly "KDX"
  LaterVersion,  // a version code other than 101..103
  Damaged,       // the layout is broken (see DecodeDocument)
};

struct DecodeResult {
  DecodeStatus status = DecodeStatus::Damaged;
  std::string version_text;  // the file's version text, for LaterVersion
  LoadedSong song;           // filled when Ok
};

// Reads a whole file. Refused as Damaged: a file shorter than its layout, a
// track count outside 1..4, a string count outside 4..6, a title or author
// longer than 63, a packed block out of bounds, or bytes after the last
// block. Loaded as they are: frets and effects the editor never writes and
// unknown flag kinds. Brought into range: the tempo (30..250), the capo (at
// most 12), the volume and muted instrument (at most 127), and the values of tempo (30..250) and
// volume (at most 127) track effects in the cells.
DecodeResult DecodeDocument(std::span<const uint8_t> bytes);
