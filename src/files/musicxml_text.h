// The text of a MusicXML file as it is built: a growing string with the few
// things the writer needs, numbers without locale or streams and song texts
// turned into escaped UTF-8. Elements are written as literal text by the
// caller, who knows their order; this keeps the export of a long song fast.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files {

class XmlText {
 public:
  explicit XmlText(size_t expected_size) { text_.reserve(expected_size); }

  XmlText& operator<<(std::string_view raw) {
    text_.append(raw);
    return *this;
  }
  XmlText& operator<<(char raw) {
    text_.push_back(raw);
    return *this;
  }
  // A whole number in decimal.
  XmlText& operator<<(int number);

  // A decimal with two places at most, trailing zeros left out ("75.59", "100").
  void Hundredths(int hundredths);

  // A song text (title, author, comments, a text line's characters) as
  // element content or attribute value: see SongTextAsXml.
  void SongText(std::string_view bytes);

  const std::string& Text() const { return text_; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// A song text as XML character data: text that is valid UTF-8 stays as it is,
// any other text is read one byte a character (bytes 160..255 as Latin-1
// letters); "&", "<", ">", '"' and "'" are escaped; a CR LF line end becomes
// LF; characters XML cannot hold (controls other than tab and LF, and bytes
// 128..159 outside UTF-8) become "?".
std::string SongTextAsXml(std::string_view bytes);

}  // namespace files
