// Text helpers: the game keeps text as UTF-8 and counts characters (code
// points), not bytes, wherever it limits a length. Shift-JIS (code page 932)
// is used only at the file boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrel {

// The line break inside labels: the single character 13.
inline constexpr char kCR = '\r';
inline const std::string kCRs(1, '\r');

std::u32string ToUtf32(std::string_view utf8);  // invalid sequences -> U+FFFD
std::string ToUtf8(std::u32string_view text);

std::size_t CharCount(std::string_view utf8);
// The first n characters.
std::string LeftChars(std::string_view utf8, std::size_t n);
// Cut to n characters, or pad with half-width blanks to n characters.
std::string PadChars(std::string_view utf8, std::size_t n);

// --- Shift-JIS (code page 932) ---
//
// Encoding: every character that the code page holds is written as its
// bytes; a character it cannot hold is written as '?', one byte, so the
// output is predictable and never longer than the caller allows. Text boxes
// refuse such characters as they are typed (FirstUnencodable), so the
// player's own text is never changed by a save and a load.
//
// Decoding: every byte or byte pair that is not a valid character of the
// code page becomes U+FFFD; decoding never fails.

std::string EncodeShiftJis(std::string_view utf8);
// Exactly `width` bytes: the text's bytes, never cutting a double-byte
// character in half, then half-width blanks.
std::string EncodeShiftJisFixed(std::string_view utf8, std::size_t width);
std::string DecodeShiftJis(std::string_view bytes);
// The first character of the text that Shift-JIS cannot hold, or the empty
// string when all of it can be stored.
std::string FirstUnencodable(std::string_view utf8);

// The code page's own form of a character of the JIS table that input
// methods type in the form of that table, which the Windows table of the
// code page takes only one way: 〜 (U+301C) as ～ (U+FF5E), − (U+2212) as
// －, ¢ as ￠, £ as ￡, ¬ as ￢, ‖ (U+2016) as ∥ (U+2225) and — (U+2014) as
// ― (U+2015). Any other character is returned as it is.
char32_t CodePageForm(char32_t c);

// A control character (U+0000..U+001F, U+007F): the code page holds them,
// but typed into a name or a talk line they break the lines of every card
// that shows it (a carriage return starts a new line).
bool IsControlChar(char32_t c);

// Whether a saved text (a name, a talk line) may hold the character: one
// the code page holds, and no control character. The boxes the player types
// them into take nothing else, and a file that holds anything else is not
// read.
bool IsStorableChar(char32_t c);
// Whether every character of the text is storable.
bool IsStorableText(std::string_view utf8);

}  // namespace ostrel
