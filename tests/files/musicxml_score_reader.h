// Reads back, from an exported MusicXML score, what the tests compare with the
// song: per part the notes with the column they start at (1 division of a
// quarter's 4 is one column), their string and fret, whether they are struck
// or tied on from the note before; the length of each measure.
#pragma once

#include <string>
#include <vector>

#include "xml_tree.h"

namespace kordex_test {

struct ReadNote {
  int column;  // 1-based
  int length;  // in columns
  bool rest;
  bool tied_from_before;  // <tie type="stop">: not struck
  bool tied_on;           // <tie type="start">
  int string_number = 0;  // MusicXML's: 1 the highest string
  int fret = -1;
  const XmlElement* element;
  int measure;  // 1-based
};

struct ReadPart {
  std::vector<ReadNote> notes;
  std::vector<int> measure_lengths;
};

inline const XmlElement* Find(const XmlElement* e, const std::string& path) {
  size_t start = 0;
  while (e != nullptr && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash - start);
    e = e->Child(name);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return e;
}

inline int NumberIn(const XmlElement* e) {
  return e == nullptr ? -1 : std::stoi(e->text);
}

inline ReadPart ReadPartNotes(const XmlElement& part) {
  ReadPart read;
  int position = 0;
  int chord_start = 0;
  int measure_number = 0;
  for (const XmlElement* measure : part.All("measure")) {
    ++measure_number;
    const int measure_start = position;
    for (const auto& item : measure->children) {
      if (item->name != "note") continue;
      const XmlElement& note = *item;
      const int length = NumberIn(note.Child("duration"));
      const bool chord = note.Has("chord");
      const int start = chord ? chord_start : position;
      if (!chord) position += length;
      chord_start = start;
      ReadNote n{start + 1, length, note.Has("rest"), false, false, 0, -1, &note, measure_number};
      for (const XmlElement* tie : note.All("tie")) {
        if (tie->Attribute("type") == "stop") n.tied_from_before = true;
        if (tie->Attribute("type") == "start") n.tied_on = true;
      }
      n.string_number = NumberIn(Find(&note, "notations/technical/string"));
      n.fret = NumberIn(Find(&note, "notations/technical/fret"));
      read.notes.push_back(n);
    }
    read.measure_lengths.push_back(position - measure_start);
  }
  return read;
}

}  // namespace kordex_test
