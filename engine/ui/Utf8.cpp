/*
 * Converts between UTF-8 bytes and code points. Next is the only decoder: Decode and
 * CountCodePoints both loop over it, so they agree on the length even of malformed text. Append is
 * its counterpart for writing, Encode repeats it, and Sanitize is a round trip through both
 * directions. PopBack looks only at the bytes and needs valid input to cut at the right place.
 */
#include "engine/ui/Utf8.h"

namespace Engine {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

// The caller must keep pos below text.size(), as the first byte is read unchecked. A malformed
// sequence uses up just its first byte, so a good character right behind it is still decoded.
char32_t Utf8::Next(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        // The smallest code point that needs this many bytes; the check after the loop uses it to
        // refuse overlong forms.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a byte from 0xF8 up.
        ++pos;
        return REPLACEMENT;
    }
    if (pos + length > text.size()) {
        ++pos;
        return REPLACEMENT;
    }
    for (int i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(c)) {
            ++pos;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (c & 0x3F);
    }
    // C0 80 would decode to 0, below the two-byte minimum of 0x80, so it comes out as two
    // replacements, one for each byte.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return REPLACEMENT;
    }
    pos += length;
    return code;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Every code point takes at least one byte, so this is always enough room.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        out.push_back(Next(text, pos));
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t code) {
    // These values have no valid UTF-8 form; replacing them keeps the output valid.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = REPLACEMENT;
    }
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codes) {
    std::string out;
    out.reserve(codes.size());
    for (const char32_t code : codes) {
        Append(out, code);
    }
    return out;
}

std::string Utf8::Sanitize(std::string_view text) {
    return Encode(Decode(text));
}

bool Utf8::PopBack(std::string& text) {
    if (text.empty()) {
        return false;
    }
    size_t end = text.size() - 1;
    // Step back over at most three continuation bytes to the lead byte.
    for (int i = 0; i < 3 && end > 0 && IsContinuation(static_cast<unsigned char>(text[end])); ++i) {
        --end;
    }
    // For "a" followed by E2 82 AC, end moves from 3 to 1 and the erase leaves "a".
    text.erase(end);
    return true;
}

size_t Utf8::CountCodePoints(std::string_view text) {
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        Next(text, pos);
        ++count;
    }
    return count;
}

}  // namespace Engine
