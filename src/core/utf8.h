#pragma once
// Walking UTF-8 texts by code point: every reader of text the program did not write itself
// (files, the bank's answer) and every cut by characters goes through here.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace numora {

// The code point at s[i], advancing i past it; nullopt for a byte that starts no
// well-formed sequence (overlong, surrogate, beyond U+10FFFF, cut short), and then i moves
// by one. i must be below s.size().
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i);

void AppendUtf8(std::string& out, char32_t cp);

// The first `count` characters of a UTF-8 text; a multi-byte character is never split.
std::string_view FirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace numora
