#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Text is UTF-8 unless its type says otherwise. Whatever is ill-formed counts as U+FFFD. Safe on any thread.
namespace selvik::Unicode {

/// The general categories, by their standard abbreviations.
// clang-format off
enum class Category {
    Cn, Lu, Ll, Lt, Lm, Lo, Mn, Me, Mc, Nd, Nl, No, Zs, Zl, Zp, Cc, Cf, Co, Cs, Pd, Ps, Pe, Pc, Po, Sm, Sc, Sk, So, Pi, Pf
};
// clang-format on

std::u16string ToUtf16(std::string_view text);
std::u32string ToCodePoints(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

/// The measure of every length limit.
int Utf16Length(std::string_view text);
/// The longest start of `text` that has at most that many UTF-16 units. It never splits a code point.
std::string_view Utf16Prefix(std::string_view text, int units);

/// The byte offsets at which a character, as a reader sees it, begins or ends: from 0 to the size of the text.
std::vector<std::size_t> GraphemeBoundaries(std::string_view text);
int GraphemeCount(std::string_view text);
/// The byte offsets at which a line may break, from 0 to the size of the text. Japanese breaks between its phrases
/// (「チケットを｜選んでください。」), never inside a word.
std::vector<std::size_t> LineBreaks(std::string_view text);

Category CategoryOf(char32_t codePoint);

/// Negative, 0 or positive, by the language-neutral collation: the order of a list sorted for people, in which case
/// and accents count only where the letters are alike.
int Collate(std::string_view a, std::string_view b);

// One code point for another, whatever the language.
char32_t ToUpper(char32_t codePoint);
char32_t ToLower(char32_t codePoint);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

}  // namespace selvik::Unicode
