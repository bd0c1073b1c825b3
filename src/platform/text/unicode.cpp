/*
 * Converts, measures, splits and compares text with the help of ICU. The conversions read UTF-8
 * through `ReadCodePoint` and write it through `Append`, so ill-formed input turns into U+FFFD
 * instead of an error. Boundaries come from ICU's break iterators as byte offsets, and
 * `LineBreaks` then joins pieces that were cut too finely. The line breaker and the collator are
 * opened once per thread and reused, while the grapheme iterator is opened for each call.
 */
#include "platform/text/unicode.h"

#include <stdexcept>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace selvik::Unicode {
namespace {

// `CategoryOf` casts ICU's number straight to the enum, so the names must keep ICU's order. A name
// added or left out before either of these two stops the build.
static_assert(static_cast<int>(Category::Cs) == U_SURROGATE && static_cast<int>(Category::Pf) == U_FINAL_PUNCTUATION);

constexpr char32_t REPLACEMENT = 0xFFFD;

/// Moves `offset` past it.
char32_t ReadCodePoint(std::string_view text, std::size_t& offset) {
    UChar32 codePoint = 0;
    // Moves on by at least one byte even when the input is ill-formed, so the loops over `offset`
    // come to an end. The offset must be less than the size on entry.
    U8_NEXT_OR_FFFD(reinterpret_cast<const std::uint8_t*>(text.data()), offset, text.size(), codePoint);
    return codePoint;
}

void Append(std::string& text, char32_t codePoint) {
    // `U8_APPEND_UNSAFE` checks nothing, so surrogates and values beyond U+10FFFF have to be
    // replaced first.
    if (codePoint > UCHAR_MAX_VALUE || U_IS_SURROGATE(codePoint)) codePoint = REPLACEMENT;
    char bytes[U8_MAX_LENGTH];
    int length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    text.append(bytes, length);
}

// Maps one code point to one, so `ß` stays `ß` in upper case. The length in bytes may still
// change, which is why a new string is built.
std::string Map(std::string_view text, char32_t (*map)(char32_t)) {
    std::string mapped;
    for (std::size_t offset = 0; offset < text.size();) Append(mapped, map(ReadCodePoint(text, offset)));
    return mapped;
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto codePoint = ReadCodePoint(text, offset);
        if (U_IS_BMP(codePoint)) {
            units += static_cast<char16_t>(codePoint);
        } else {
            // A code point beyond U+FFFF takes two units: U+1F600 becomes D83D DE00.
            units += {U16_LEAD(codePoint), U16_TRAIL(codePoint)};
        }
    }
    return units;
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    for (std::size_t offset = 0; offset < text.size();) codePoints += ReadCodePoint(text, offset);
    return codePoints;
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    for (std::size_t offset = 0; offset < text.size();) {
        UChar32 codePoint = 0;
        // An unpaired surrogate comes out as itself, and `Append` turns it into U+FFFD.
        U16_NEXT(text, offset, text.size(), codePoint);
        Append(bytes, codePoint);
    }
    return bytes;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const auto codePoint : text) Append(bytes, codePoint);
    return bytes;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    // The same count as the size of `ToUtf16(text)`, without building the string.
    for (std::size_t offset = 0; offset < text.size();) length += U16_LENGTH(ReadCodePoint(text, offset));
    return length;
}

std::string_view Utf16Prefix(std::string_view text, int units) {
    for (std::size_t offset = 0; offset < text.size();) {
        const auto start = offset;
        units -= U16_LENGTH(ReadCodePoint(text, offset));
        // The code point that exceeds the limit is left out whole. For "a😀" and 2 units, the count
        // goes 2, 1, -1, and the result is "a".
        if (units < 0) return text.substr(0, start);
    }
    return text;
}

std::vector<std::size_t> GraphemeBoundaries(std::string_view text) {
    // ICU calls do nothing once the status is a failure, so a check at the end covers the calls
    // before it.
    auto status = U_ZERO_ERROR;
    const icu::LocalUTextPointer source(utext_openUTF8(nullptr, text.data(), std::ssize(text), &status));
    const icu::LocalUBreakIteratorPointer breaks(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    if (U_SUCCESS(status)) ubrk_setUText(breaks.getAlias(), source.getAlias(), &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Text cannot be split: ") + u_errorName(status));

    std::vector<std::size_t> boundaries;
    // Over a UTF-8 source the iterator's offsets are bytes: "aé" gives 0, 1 and 3.
    for (int offset = ubrk_first(breaks.getAlias()); offset != UBRK_DONE; offset = ubrk_next(breaks.getAlias()))
        boundaries.push_back(offset);
    return boundaries;
}

// There is one more boundary than there are characters. Empty text has the single boundary 0, so
// its count is 0.
int GraphemeCount(std::string_view text) { return static_cast<int>(GraphemeBoundaries(text).size()) - 1; }

namespace {

bool IsHiragana(char32_t c) { return c >= U'\u3041' && c <= U'\u309f'; }

/// A piece of the phrase before it: a few kana of an ending or an auxiliary (「くだ｜さい。」), which the dictionary
/// sometimes cuts off on its own.
bool IsEnding(std::string_view piece) {
    int kana = 0;
    for (std::size_t offset = 0; offset < piece.size();) {
        const char32_t c = ReadCodePoint(piece, offset);
        // Closing brackets and quotes, other punctuation and spaces may be in the piece without
        // counting, so 「さい。」 has two kana. Anything else, such as a kanji, means that the piece is
        // a phrase of its own.
        if (IsHiragana(c)) {
            ++kana;
        } else if (const auto category = CategoryOf(c); category != Category::Pe && category != Category::Po &&
                                                        category != Category::Pf && category != Category::Zs) {
            return false;
        }
    }
    return kana > 0 && kana <= 3;
}

}  // namespace

std::vector<std::size_t> LineBreaks(std::string_view text) {
    // Opening the dictionary costs far more than a text, so each thread keeps its own.
    thread_local const auto phrases = [] {
        auto status = U_ZERO_ERROR;
        // The keyword `lw=phrase` asks ICU for breaks between phrases. If opening fails, the
        // exception leaves the variable unset and the next call on this thread tries again.
        icu::LocalUBreakIteratorPointer opened(ubrk_open(UBRK_LINE, "ja@lw=phrase", nullptr, 0, &status));
        if (U_FAILURE(status)) throw std::runtime_error(std::string("No line breaking: ") + u_errorName(status));
        return opened;
    }();
    auto status = U_ZERO_ERROR;
    const icu::LocalUTextPointer source(utext_openUTF8(nullptr, text.data(), std::ssize(text), &status));
    // The iterator keeps its last text between calls, so each call must set its own before reading
    // any breaks.
    if (U_SUCCESS(status)) ubrk_setUText(phrases.getAlias(), source.getAlias(), &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Text cannot be broken: ") + u_errorName(status));

    std::vector<std::size_t> breaks;
    for (int offset = ubrk_first(phrases.getAlias()); offset != UBRK_DONE; offset = ubrk_next(phrases.getAlias())) {
        const auto at = static_cast<std::size_t>(offset);
        // Moving the last break forward joins the ending to the phrase before it: with breaks at 0
        // and 12 and an ending up to 21, the 12 becomes 21. The break at 0 must stay, so an ending
        // at the very start is left as it is.
        if (breaks.size() > 1 && IsEnding(text.substr(breaks.back(), at - breaks.back())))
            breaks.back() = at;
        else
            breaks.push_back(at);
    }
    // An honorific prefix stays with its word: 「お｜好きな」.
    std::vector<std::size_t> kept;
    for (const std::size_t at : breaks) {
        // Either prefix takes three bytes, and it must be the whole piece since the last kept
        // break. For 「お好きな」, the breaks 0, 3 and 12 become 0 and 12. The end of the text is
        // exempt, so it is always kept.
        const bool afterPrefix = at >= 3 && at < text.size() && !kept.empty() && kept.back() == at - 3 &&
                                 (text.substr(at - 3, 3) == "お" || text.substr(at - 3, 3) == "ご");
        if (!afterPrefix) kept.push_back(at);
    }
    breaks = std::move(kept);
    return breaks;
}

Category CategoryOf(char32_t codePoint) { return static_cast<Category>(u_charType(static_cast<UChar32>(codePoint))); }

char32_t ToUpper(char32_t codePoint) { return u_toupper(static_cast<UChar32>(codePoint)); }
char32_t ToLower(char32_t codePoint) { return u_tolower(static_cast<UChar32>(codePoint)); }
// `Map` takes a function of one code point, and that type picks the right overload of the name.
std::string ToUpper(std::string_view text) { return Map(text, ToUpper); }
std::string ToLower(std::string_view text) { return Map(text, ToLower); }

int Collate(std::string_view a, std::string_view b) {
    struct Collator {
        Collator() : collator(ucol_open("", &status)) {}
        ~Collator() { ucol_close(collator); }
        // Must be declared before `collator`, as members are initialised in this order and
        // `ucol_open` reads and writes it.
        UErrorCode status = U_ZERO_ERROR;
        UCollator* collator;
    };
    // A collator may not be shared between threads.
    thread_local const Collator root;
    // Without a collator the order falls back to that of the bytes, as it does below when a
    // comparison fails.
    if (U_FAILURE(root.status)) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const auto order = ucol_strcollUTF8(root.collator, a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                                        static_cast<std::int32_t>(b.size()), &status);
    return U_FAILURE(status) ? a.compare(b) : static_cast<int>(order);
}

}  // namespace selvik::Unicode
