// The parts of a Guitar Pro 6-8 score (score.gpif) that refer to each other
// by number: master bars list one bar per track, a bar lists its voices, a
// voice its beats, a beat its notes and its rhythm. The index finds each by
// its id; the budget bounds how much the references may expand to, since a
// few bytes of references can name the same beats again and again.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace files::gp {

class GpifIndex {
 public:
  // Indexes the children of root's collections (Bars, Voices, Beats, Notes,
  // Rhythms) by their id attribute.
  explicit GpifIndex(pugi::xml_node root);

  pugi::xml_node Bar(int64_t id) const { return Find(bars_, id); }
  pugi::xml_node Voice(int64_t id) const { return Find(voices_, id); }
  pugi::xml_node Beat(int64_t id) const { return Find(beats_, id); }
  pugi::xml_node Note(int64_t id) const { return Find(notes_, id); }
  pugi::xml_node Rhythm(int64_t id) const { return Find(rhythms_, id); }

 private:
  using Table = std::unordered_map<int64_t, pugi::xml_node>;
  static pugi::xml_node Find(const Table& table, int64_t id);
  static void Fill(Table& table, pugi::xml_node collection);

  Table bars_, voices_, beats_, notes_, rhythms_;
};

// What a song may expand to; spent while the song is built.
struct GpifBudget {
  int64_t bar_slots = 1 << 18;  // bars times tracks
  int64_t beats = 1 << 20;
  int64_t notes = 1 << 21;
};

// The numbers of a list such as "0 1 -1 2"; nothing more once a word is no
// number (the caller treats that as damage: ok is false).
struct IdList {
  std::vector<int64_t> ids;
  bool ok = true;
};
IdList ParseIds(std::string_view text);

// The text of a child element (PCDATA or CDATA), empty without one.
inline std::string_view ChildText(pugi::xml_node node, const char* name) {
  return node.child(name).child_value();
}

}  // namespace files::gp
