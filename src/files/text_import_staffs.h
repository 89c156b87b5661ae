// Finding the staffs of a plain-text tab: runs of 4 to 6 string lines of one
// shape (a seventh and eighth line are left out and counted), the text lines
// directly above and below each (a track holds one above and one below its
// strings; headings and the title are none of them), the "=" lines that
// separate the blocks of a several-track export, and the head (title,
// Kordex's own line) and the capo lines ("Capo: 2"), each kept for the staff
// after it. Works line by line on the bytes and keeps views into
// them, not copies.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace files::text_import {

// A staff's text line: where it stands in the text (above the strings or
// below them) need not be where the track shows it.
struct StaffTextLine {
  bool present = false;
  size_t line_index = 0;
  std::string_view raw;
  bool above = true;  // stands above the staff's strings in the text
};

struct FoundStaff {
  int row_count = 0;                     // 4..6
  std::array<std::string_view, 6> rows;  // the raw string lines, top to bottom
  std::array<int, 6> pitch_classes{};    // of the names, -1 where a line has none
  std::array<size_t, 6> body_starts{};   // decoded position where each body starts
  std::array<size_t, 6> body_lengths{};  // decoded positions from the body start
  size_t first_line = 0;                 // line index of the top row
  StaffTextLine top, bottom;             // the track's text lines above and below its strings
  // A line of "xN" repeat marks alone above the strings: no text line.
  StaffTextLine marks;
  bool followed_by_blank = false;  // an empty line follows the staff (and its text)
  int capo = 0;                    // the fret of a capo line since the staff before, 0 when none
};

struct StaffScan {
  std::vector<FoundStaff> staffs;
  // For every "=" line standing alone between empty lines after some staff:
  // the number of staffs found before it.
  std::vector<size_t> separators;
  bool kordex_head = false;  // Kordex's own "[This was created with ..." line before the staffs
  std::string title;         // the head's title, decoded; empty when there is none
  bool staffs_cut = false;   // more staffs than kMaxStaffs
  // String lines left out: those beyond the sixth of a staff of 7 or 8
  // lines, and what is left of a longer run after its staffs of six.
  size_t dropped_strings = 0;
  // Text lines next to staffs that a track could not hold, and headings
  // ("Chorus:") standing above staffs, left out.
  size_t dropped_text_lines = 0;
  size_t dropped_headings = 0;
  bool cancelled = false;  // the scan was stopped; nothing else is filled
};

// More staffs than any song of 4,000 columns is made of.
constexpr size_t kMaxStaffs = 16384;

// Scans all lines. file_name's last component is the name Kordex writes as the
// first line of an export without title; it is not taken as a title. With
// first_only the scan stops at the first staff. cancelled, when given, is
// asked now and then; true stops the scan.
StaffScan ScanStaffs(std::span<const uint8_t> bytes, std::string_view file_name,
                     bool first_only = false, const std::function<bool()>& cancelled = {});

}  // namespace files::text_import
