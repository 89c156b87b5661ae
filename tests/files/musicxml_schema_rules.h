// What the MusicXML 4.0 schema asks of the elements Kordex writes, as read
// from the published schema: for each parent the order of its children (a
// rank each; names sharing a rank, "a|b", may come in any order among
// themselves, as in the schema's choices), the children it must have, the
// attributes it must carry; which elements hold text only; and the ranges of
// the values a notation program checks. CheckSchema walks a whole document.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "xml_tree.h"

namespace kordex_test {

// Turns an XML tree into a list of problem lines by comparing each element with a table of rules
// keyed by element name. The recursive walk first checks the element's own value, then looks up
// its rule; without one, the name must be in the set of text elements. With a rule, each child is
// ranked and walked in turn, and what is missing is reported last. An empty result means that
// nothing was found. The tables are constant once built, so the walk carries no state but the path
// of parent names.
struct ElementRule {
  // An empty list means no child is allowed, as for "tie". In a rank split over several literals
  // the bar must stay at the end of each piece: without it two names fuse into one, and a comma in
  // its place starts a new rank.
  std::vector<std::string> order;  // ranks in order; "a|b" shares a rank
  // Names listed here must also appear in order, or the same child would be reported as not
  // allowed when present and as missing when absent.
  std::vector<std::string> required_children;
  // Only elements with a rule can demand attributes; a name known just as a text element has none
  // checked.
  std::vector<std::string> required_attributes;
};

// Listing a new element under its parent is not enough: it also needs a row of its own here or an
// entry in MusicXmlTextElements, otherwise the walk accepts it as a child and then reports it as
// unknown.
inline const std::map<std::string, ElementRule>& MusicXmlRules() {
  // Built on the first call and shared by later ones. A map keeps the first of two equal keys, so
  // a second row for the same element would be ignored silently; extend the existing row instead.
  static const std::map<std::string, ElementRule> rules = {
      {"score-partwise",
       {{"work", "movement-number", "movement-title", "identification", "defaults", "credit",
         "part-list", "part"},
        {"part-list", "part"},
        {}}},
      {"work", {{"work-number", "work-title", "opus"}, {}, {}}},
      {"identification",
       {{"creator", "rights", "encoding", "source", "relation", "miscellaneous"}, {}, {}}},
      {"encoding", {{"encoding-date|encoder|software|encoding-description|supports"}, {}, {}}},
      {"miscellaneous", {{"miscellaneous-field"}, {}, {}}},
      {"part-list", {{"part-group|score-part"}, {"score-part"}, {}}},
      {"score-part",
       {{"identification", "part-link", "part-name", "part-name-display", "part-abbreviation",
         "part-abbreviation-display", "group", "score-instrument", "player",
         "midi-device|midi-instrument"},
        {"part-name"},
        {"id"}}},
      {"score-instrument",
       {{"instrument-name", "instrument-abbreviation", "instrument-sound", "solo|ensemble",
         "virtual-instrument"},
        {"instrument-name"},
        {"id"}}},
      {"midi-instrument",
       {{"midi-channel", "midi-name", "midi-bank", "midi-program", "midi-unpitched", "volume",
         "pan", "elevation"},
        {},
        {"id"}}},
      {"part", {{"measure"}, {"measure"}, {"id"}}},
      {"measure",
       {{"note|backup|forward|direction|attributes|harmony|figured-bass|print|sound|listening|"
         "barline|grouping|link|bookmark"},
        {},
        {"number"}}},
      {"attributes",
       {{"footnote", "level", "divisions", "key", "time", "staves", "part-symbol", "instruments",
         "clef", "staff-details", "transpose|for-part", "directive", "measure-style"},
        {},
        {}}},
      {"key", {{"cancel", "fifths", "mode", "key-octave"}, {"fifths"}, {}}},
      {"time", {{"beats", "beat-type", "interchangeable"}, {"beats", "beat-type"}, {}}},
      {"clef", {{"sign", "line", "clef-octave-change"}, {"sign"}, {}}},
      {"staff-details",
       {{"staff-type", "staff-lines", "line-detail", "staff-tuning", "capo", "staff-size"},
        {},
        {}}},
      {"staff-tuning",
       {{"tuning-step", "tuning-alter", "tuning-octave"},
        {"tuning-step", "tuning-octave"},
        {"line"}}},
      {"note",
       {{"grace",         "cue",
         "chord",         "pitch|unpitched|rest",
         "duration",      "tie",
         "instrument",    "footnote",
         "level",         "voice",
         "type",          "dot",
         "accidental",    "time-modification",
         "stem",          "notehead",
         "notehead-text", "staff",
         "beam",          "notations",
         "lyric",         "play",
         "listen"},
        {"duration"},
        {}}},
      {"pitch", {{"step", "alter", "octave"}, {"step", "octave"}, {}}},
      {"rest", {{"display-step", "display-octave"}, {}, {}}},
      {"tie", {{}, {}, {"type"}}},
      {"notations",
       {{"footnote", "level",
         "tied|slur|tuplet|glissando|slide|ornaments|technical|articulations|dynamics|fermata|"
         "arpeggiate|non-arpeggiate|accidental-mark|other-notation"},
        {},
        {}}},
      {"tied", {{}, {}, {"type"}}},
      {"slide", {{}, {}, {"type"}}},
      {"technical",
       {{"up-bow|down-bow|harmonic|open-string|thumb-position|fingering|pluck|double-tongue|"
         "triple-tongue|stopped|snap-pizzicato|fret|string|hammer-on|pull-off|bend|tap|heel|toe|"
         "fingernails|hole|arrow|handbell|brass-bend|flip|smear|open|half-muted|harmon-mute|golpe|"
         "other-technical"},
        {},
        {}}},
      {"hammer-on", {{}, {}, {"type"}}},
      {"pull-off", {{}, {}, {"type"}}},
      {"bend", {{"bend-alter", "pre-bend|release", "with-bar"}, {"bend-alter"}, {}}},
      {"harmonic", {{"natural|artificial", "base-pitch|touching-pitch|sounding-pitch"}, {}, {}}},
      {"ornaments",
       {{"trill-mark|turn|delayed-turn|inverted-turn|delayed-inverted-turn|vertical-turn|"
         "inverted-vertical-turn|shake|wavy-line|mordent|inverted-mordent|schleifer|tremolo|haydn|"
         "other-ornament|accidental-mark"},
        {},
        {}}},
      {"wavy-line", {{}, {}, {"type"}}},
      {"articulations",
       {{"accent|strong-accent|staccato|tenuto|detached-legato|staccatissimo|spiccato|scoop|plop|"
         "doit|falloff|breath-mark|caesura|stress|unstress|soft-accent|other-articulation"},
        {},
        {}}},
      {"direction",
       {{"direction-type", "offset", "footnote", "level", "voice", "staff", "sound", "listening"},
        {"direction-type"},
        {}}},
      {"direction-type", {{"words|symbol"}, {}, {}}},
      {"sound",
       {{"instrument-change|midi-device|midi-instrument|play", "swing", "offset"}, {}, {}}},
      {"barline",
       {{"bar-style", "footnote", "level", "wavy-line", "segno", "coda", "fermata", "ending",
         "repeat"},
        {},
        {}}},
      {"repeat", {{}, {}, {"direction"}}},
      {"print",
       {{"page-layout", "system-layout", "staff-layout", "measure-layout", "measure-numbering",
         "part-name-display", "part-abbreviation-display"},
        {},
        {}}},
      {"miscellaneous-field", {{}, {}, {"name"}}},
      // The zip container's META-INF/container.xml.
      {"container", {{"rootfiles"}, {"rootfiles"}, {}}},
      {"rootfiles", {{"rootfile"}, {"rootfile"}, {}}},
      {"rootfile", {{}, {}, {"full-path"}}},
  };
  return rules;
}

// Elements that hold text and no child elements.
inline const std::set<std::string>& MusicXmlTextElements() {
  // Consulted only for names without a rule. "miscellaneous-field" has both, and its rule decides,
  // because only a rule can require the "name" attribute. Membership forbids child elements but
  // does not ask for text, so empty marks such as "chord" and "dot" belong here too.
  static const std::set<std::string> names = {"work-title",
                                              "creator",
                                              "software",
                                              "part-name",
                                              "instrument-name",
                                              "midi-channel",
                                              "midi-program",
                                              "volume",
                                              "divisions",
                                              "fifths",
                                              "beats",
                                              "beat-type",
                                              "sign",
                                              "line",
                                              "staff-lines",
                                              "tuning-step",
                                              "tuning-alter",
                                              "tuning-octave",
                                              "capo",
                                              "chord",
                                              "step",
                                              "alter",
                                              "octave",
                                              "duration",
                                              "voice",
                                              "type",
                                              "dot",
                                              "notehead",
                                              "string",
                                              "fret",
                                              "bend-alter",
                                              "release",
                                              "pre-bend",
                                              "with-bar",
                                              "natural",
                                              "tap",
                                              "other-technical",
                                              "tremolo",
                                              "scoop",
                                              "plop",
                                              "words",
                                              "bar-style",
                                              "miscellaneous-field"};
  return names;
}

// The text of "type" must match one of these names exactly, including case.
inline const std::set<std::string>& NoteTypes() {
  static const std::set<std::string> types = {"1024th", "512th", "256th",  "128th",   "64th",
                                              "32nd",   "16th",  "eighth", "quarter", "half",
                                              "whole",  "breve", "long",   "maxima"};
  return types;
}

// A value check of the schema's simple types, for the elements that carry
// numbers with ranges.
inline std::string ValueProblem(const XmlElement& e) {
  // Both bounds are inclusive. Fractions are read as well, so a volume of 50.39 passes.
  auto number = [&](double low, double high) -> std::string {
    std::istringstream in(e.text);
    double value = 0;
    // Empty or non-numeric text fails the read. The end-of-input test rejects anything left after
    // the number: "12x" stops at the x, and a trailing space also leaves the stream short of its
    // end.
    if (!(in >> value) || !in.eof() || value < low || value > high) {
      return e.name + " \"" + e.text + "\" outside " + std::to_string(low) + ".." +
             std::to_string(high);
    }
    return "";
  };
  if (e.name == "midi-program") return number(1, 128);
  if (e.name == "midi-channel") return number(1, 16);
  if (e.name == "volume") return number(0, 100);
  if (e.name == "octave" || e.name == "tuning-octave") return number(0, 9);
  // These start at 1, so a duration of zero is a problem; the high bound of 1e9 is there only to
  // leave the top practically open.
  if (e.name == "duration" || e.name == "divisions" || e.name == "string") return number(1, 1e9);
  // Zero is valid here, unlike for "string": an open string is fret 0.
  if (e.name == "fret" || e.name == "capo" || e.name == "staff-lines") return number(0, 1e9);
  if (e.name == "tremolo") return number(0, 8);
  if (e.name == "type" && NoteTypes().count(e.text) == 0) return "note type " + e.text;
  if (e.name == "step" || e.name == "tuning-step") {
    // The length is tested first because find looks for substrings: "AB" would be found in the
    // list, and empty text would match at position 0.
    if (e.text.size() != 1 || std::string("ABCDEFG").find(e.text) == std::string::npos) {
      return "step " + e.text;
    }
  }
  return "";
}

// Every element of the tree: known, its children in the schema's order, the
// required children and attributes present, text elements without children,
// and the checked values in range. Returns the problems found, one a line.
inline std::string SchemaProblems(const XmlElement& e, const std::string& path = "") {
  // The path names the parents but not their positions, so a note without a duration reads
  // "/score-partwise/part/measure/note: duration missing" whichever measure holds it.
  const std::string here = path + "/" + e.name;
  std::string problems;
  // Done before the rule lookup, since the elements with checked values are text elements, which
  // leave the function early.
  if (const std::string value = ValueProblem(e); !value.empty()) {
    problems += here + ": " + value + "\n";
  }
  const auto& rules = MusicXmlRules();
  const auto rule = rules.find(e.name);
  if (rule == rules.end()) {
    // The walk stops at an unknown element, so problems below it stay unreported until its name is
    // known.
    if (MusicXmlTextElements().count(e.name) == 0) return problems + here + ": unknown\n";
    if (!e.children.empty()) problems += here + ": holds elements\n";
    return problems;
  }
  // Gives each name the index of its entry in order. For "bend" that is bend-alter 0, pre-bend and
  // release 1, with-bar 2.
  std::map<std::string, size_t> rank;
  for (size_t r = 0; r < rule->second.order.size(); ++r) {
    std::stringstream names(rule->second.order[r]);
    for (std::string name; std::getline(names, name, '|');) rank[name] = r;
  }
  size_t last_rank = 0;
  for (const auto& child : e.children) {
    const auto found = rank.find(child->name);
    if (found == rank.end()) {
      problems += here + ": " + child->name + " not allowed\n";
      // A child that is not allowed has no rank, so it is neither walked nor counted in the order
      // of its later siblings.
      continue;
    }
    // Equal ranks pass, which lets siblings repeat, such as several measures in a part, and lets
    // the names of a choice mix freely.
    if (found->second < last_rank) problems += here + ": " + child->name + " out of order\n";
    // Set even after a misplaced child, so one step back gives one message. In "attributes" with
    // clef, key, time, the ranks 8, 3, 4 report key alone, because time is compared with key and
    // not with clef.
    last_rank = found->second;
    problems += SchemaProblems(*child, here);
  }
  for (const std::string& child : rule->second.required_children) {
    // Presence is enough here; how often the child occurs is not counted.
    if (!e.Has(child)) problems += here + ": " + child + " missing\n";
  }
  for (const std::string& attribute : rule->second.required_attributes) {
    // Tests that the attribute exists, not what it holds, so an empty value counts as present.
    if (e.attributes.count(attribute) == 0) problems += here + ": @" + attribute + " missing\n";
  }
  return problems;
}

}  // namespace kordex_test
