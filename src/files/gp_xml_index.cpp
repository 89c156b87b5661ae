/*
 * Puts the score's numbered parts into hash tables once, so that following a reference costs a
 * lookup instead of a walk through the XML. The tables hold pugixml node handles, not copies, so
 * the document must outlive the index. ParseIds splits the lists that lead from one table to the
 * next.
 */
#include "files/gp_xml_index.h"

#include <charconv>

namespace files::gp {

GpifIndex::GpifIndex(pugi::xml_node root) {
  Fill(bars_, root.child("Bars"));
  Fill(voices_, root.child("Voices"));
  Fill(beats_, root.child("Beats"));
  Fill(notes_, root.child("Notes"));
  Fill(rhythms_, root.child("Rhythms"));
}

pugi::xml_node GpifIndex::Find(const Table& table, int64_t id) {
  // An unknown id gives a null node, which tests false and has empty children and text.
  const auto found = table.find(id);
  return found == table.end() ? pugi::xml_node() : found->second;
}

void GpifIndex::Fill(Table& table, pugi::xml_node collection) {
  for (pugi::xml_node item : collection.children()) {
    const pugi::xml_attribute id = item.attribute("id");
    // emplace keeps the first item when an id is repeated.
    if (id) table.emplace(id.as_llong(), item);
  }
}

IdList ParseIds(std::string_view text) {
  IdList list;
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++at;
      continue;
    }
    int64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // "3x" yields 3, then fails at "x"; the ids before the failure stay in the list.
    if (error != std::errc()) {
      list.ok = false;
      return list;
    }
    list.ids.push_back(value);
    at = static_cast<size_t>(stop - text.data());
  }
  return list;
}

}  // namespace files::gp
