// Helpers for "~x~" texts: the letter between the marks is the item's hot
// letter, typed plainly or with Alt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Length of the text as shown (without the '~' marks).
int CStrLen(std::string_view text);
// The text without its '~' marks.
std::string StripTilde(std::string_view text);
// The upper-case hot letter of the text, or 0 when it has none.
char HotLetter(std::string_view text);
// The Alt+letter key code of a letter (0 for other characters).
uint16_t AltCodeOf(char letter);
// The upper-case letter of an Alt+letter key code, or 0 for any other key.
char LetterOfAltCode(uint16_t key_code);
// Upper case of a plain ASCII character; other bytes unchanged.
char UpperChar(char c);
// True when the key is the hot letter: as Alt+letter, or (when `plain_ok`)
// typed as the letter itself in either case.
bool IsHotKey(std::string_view text, uint16_t key_code, bool plain_ok);
