// Hot letters of menu items, buttons, labels and cluster items.
#include "framework/hot_key.h"

#include "screen/key_codes.h"

// Reads the letter marked by '~' in a caption and matches key codes against it. IsHotKey combines
// the others: HotLetter gives the wanted letter, LetterOfAltCode handles Alt keys and UpperChar
// evens out case.
int CStrLen(std::string_view text) {
  int n = 0;
  for (char c : text) {
    if (c != '~') ++n;
  }
  return n;
}

std::string StripTilde(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '~') out.push_back(c);
  }
  return out;
}

char UpperChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// "Save ~a~s" gives 'A'; a text ending in its only '~', or with "~~" first, gives 0.
char HotLetter(std::string_view text) {
  const size_t at = text.find('~');
  if (at == std::string_view::npos || at + 1 >= text.size() || text[at + 1] == '~') return 0;
  return UpperChar(text[at + 1]);
}

uint16_t AltCodeOf(char letter) {
  return kb::AltLetter(letter);
}

char LetterOfAltCode(uint16_t key_code) {
  if ((key_code & 0xFF) != 0) return 0;
  return kb::LetterOfScan(static_cast<uint8_t>(key_code >> 8));
}

bool IsHotKey(std::string_view text, uint16_t key_code, bool plain_ok) {
  const char hot = HotLetter(text);
  // Must come first: LetterOfAltCode also returns 0 for other keys, which would match a text
  // without a hot letter.
  if (hot == 0) return false;
  if (LetterOfAltCode(key_code) == hot) return true;
  const char typed = static_cast<char>(key_code & 0xFF);
  return plain_ok && typed != 0 && UpperChar(typed) == hot;
}
