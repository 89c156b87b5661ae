// A small reader of well-formed XML for the tests of what Kordex writes:
// elements, their attributes and their text, the declaration, a document
// type and comments skipped. It trusts its input (the exports' own text) and
// fails the test at the first thing it cannot read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kordex_test {

// An element owns its children, and the pointers from Child and All are valid only as long as the
// tree lives. Children keep their document order; attributes are sorted by name.
struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // the character data directly inside, entities decoded
  std::vector<std::unique_ptr<XmlElement>> children;

  // The first child named name, or null.
  const XmlElement* Child(std::string_view child_name) const {
    for (const auto& child : children) {
      if (child->name == child_name) return child.get();
    }
    return nullptr;
  }
  bool Has(std::string_view child_name) const { return Child(child_name) != nullptr; }
  // An absent attribute and an empty one both give an empty string. Look in attributes directly
  // where the difference matters.
  std::string Attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? "" : found->second;
  }
  // The children named name.
  std::vector<const XmlElement*> All(std::string_view child_name) const {
    std::vector<const XmlElement*> found;
    for (const auto& child : children) {
      if (child->name == child_name) found.push_back(child.get());
    }
    return found;
  }
};

// A recursive descent reader with one position, at_, that all the methods move forward. It keeps a
// view of the text, which must outlive the reader; the elements get copies.
class XmlReader {
 public:
  explicit XmlReader(std::string_view text) : text_(text) {}

  // Good for one call, since the position isn't reset. After a failure inside the element the
  // position is at the end, and Fail keeps quiet about anything further.
  std::unique_ptr<XmlElement> Root() {
    SkipProlog();
    auto root = Element();
    SkipSpaceAndComments();
    if (at_ != text_.size()) Fail("text after the root element");
    return root;
  }

  bool failed() const { return failed_; }

 private:
  void Fail(const std::string& why) {
    if (!failed_) ADD_FAILURE() << "XML: " << why << " at byte " << at_;
    failed_ = true;
    // Going to the end of the text makes the reading loops run out. The callers aren't stopped by
    // an exception, so they carry on until they return.
    at_ = text_.size();
  }

  bool StartsWith(std::string_view prefix) const { return text_.substr(at_).starts_with(prefix); }

  // If the end mark is missing, this moves to the end of the text without failing; the caller
  // notices when it finds nothing there.
  void SkipPast(std::string_view end) {
    const size_t found = text_.find(end, at_);
    at_ = found == std::string_view::npos ? text_.size() : found + end.size();
  }

  void SkipSpaceAndComments() {
    // A comment may be followed by more space and another comment, so both are skipped in turn
    // until neither is left.
    for (;;) {
      while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
      if (!StartsWith("<!--")) return;
      SkipPast("-->");
    }
  }

  void SkipProlog() {
    for (;;) {
      SkipSpaceAndComments();
      if (StartsWith("<?")) {
        SkipPast("?>");
      } else if (StartsWith("<!DOCTYPE")) {
        SkipPast(">");
      } else {
        return;
      }
    }
  }

  // The colon counts as part of a name, so a prefixed name such as xml:lang stays in one piece.
  std::string Name() {
    const size_t start = at_;
    while (at_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
            text_[at_] == '_' || text_[at_] == ':' || text_[at_] == '.')) {
      ++at_;
    }
    if (at_ == start) Fail("a name expected");
    return std::string(text_.substr(start, at_ - start));
  }

  std::string Decoded(std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        if (raw[i] == '<') Fail("a bare '<'");
        out += raw[i];
        continue;
      }
      const size_t end = raw.find(';', i);
      if (end == std::string_view::npos) {
        Fail("an unended entity");
        return out;
      }
      const std::string_view entity = raw.substr(i + 1, end - i - 1);
      static const std::map<std::string_view, char> kNamed = {
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
      if (const auto named = kNamed.find(entity); named != kNamed.end()) {
        out += named->second;
      } else if (entity.starts_with("#") && entity.size() > 1) {
        out += static_cast<char>(std::stoi(std::string(entity.substr(1))));
      } else {
        Fail("an unknown entity");
      }
      // Leaves i on the semicolon, and the loop's own step passes it. In "a&lt;b" i goes from 1 to
      // 4 and then to b, giving "a<b".
      i = end;
    }
    return out;
  }

  // Expects the position on the opening '<' and leaves it behind the element's end. The result
  // isn't null even after a failure, just incomplete.
  std::unique_ptr<XmlElement> Element() {
    auto element = std::make_unique<XmlElement>();
    if (!StartsWith("<")) {
      Fail("an element expected");
      return element;
    }
    ++at_;
    element->name = Name();
    for (;;) {
      SkipSpaceAndComments();
      if (StartsWith("/>")) {
        at_ += 2;
        return element;
      }
      if (StartsWith(">")) {
        ++at_;
        break;
      }
      const std::string key = Name();
      if (!StartsWith("=\"")) {
        Fail("an attribute value expected");
        return element;
      }
      at_ += 2;
      const size_t end = text_.find('"', at_);
      if (end == std::string_view::npos) {
        Fail("an unended attribute");
        return element;
      }
      if (element->attributes.count(key) != 0) Fail("attribute " + key + " twice");
      element->attributes[key] = Decoded(text_.substr(at_, end - at_));
      at_ = end + 1;
    }
    for (;;) {
      const size_t next = text_.find('<', at_);
      if (next == std::string_view::npos) {
        Fail("unended element " + element->name);
        return element;
      }
      // Text is added piece by piece, so "a<b/>c" gives the text "ac" and one child; where the
      // child stood in it is not kept.
      element->text += Decoded(text_.substr(at_, next - at_));
      at_ = next;
      if (StartsWith("<!--")) {
        SkipPast("-->");
      } else if (StartsWith("</")) {
        at_ += 2;
        if (Name() != element->name) Fail("end tag of another element than " + element->name);
        if (!StartsWith(">")) Fail("'>' expected");
        ++at_;
        return element;
      } else {
        element->children.push_back(Element());
        // Returns at once, so that a failure deep in the tree unwinds through all the enclosing
        // elements.
        if (failed_) return element;
      }
    }
  }

  std::string_view text_;
  size_t at_ = 0;
  bool failed_ = false;
};

// The tree holds its own strings, so the text may go away afterwards. A failure is recorded in the
// running test, and the caller still gets a tree.
inline std::unique_ptr<XmlElement> ReadXml(std::string_view text) {
  return XmlReader(text).Root();
}

}  // namespace kordex_test
