#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// UTF-8 helpers for text that comes from outside (saved names, typed text, rich-text strings).
/// Decoding never fails: every malformed, overlong, surrogate or truncated sequence becomes one
/// U+FFFD per offending byte, so bad bytes are visible instead of silently dropped.
struct Utf8 {
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    /// Decodes the code point at `text[pos]` and advances `pos` past it (by at least one byte).
    static char32_t Next(std::string_view text, size_t& pos);
    static std::u32string Decode(std::string_view text);
    static void Append(std::string& out, char32_t code);
    static std::string Encode(std::u32string_view codes);
    /// `text` with malformed sequences replaced by U+FFFD, so it is valid UTF-8.
    static std::string Sanitize(std::string_view text);
    /// Removes the last code point of valid UTF-8 `text`; false when it was empty.
    static bool PopBack(std::string& text);
    static size_t CountCodePoints(std::string_view text);
};

}  // namespace Engine
