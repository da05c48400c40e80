/*
 * Turns UTF-8 label text into a flat list of characters that carry their own size and colour, so
 * later stages need no knowledge of tags. Parser walks the decoded code points once; an accepted
 * tag changes a stack or emits a sprite, and whatever is refused falls through as literal
 * characters. Sizes and colours sit on separate stacks whose tops Emit copies into the next
 * character.
 */
#include "engine/ui/RichText.h"

#include <optional>
#include <string>

#include "engine/ui/Utf8.h"

namespace Engine {

namespace {

// A tag longer than this is not a tag; stops a stray '<' from scanning a 10,000-character string.
constexpr size_t MAX_TAG_LENGTH = 32;

// Folds ASCII letters only. ApplyTag gets its text through here, which is also why HexDigit needs
// no upper-case branch.
std::u32string Lower(std::u32string_view s) {
    std::u32string out(s);
    for (char32_t& c : out) {
        if (c >= U'A' && c <= U'Z') {
            c += U'a' - U'A';
        }
    }
    return out;
}

bool StartsWith(std::u32string_view s, std::u32string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

/// A plain non-negative decimal: digits with at most one '.', nothing else.
std::optional<float> ParseNumber(std::u32string_view s) {
    if (s.empty() || s.size() > 10) {
        return std::nullopt;
    }
    double value = 0;
    // Zero means the point has not been seen; after it, this is the weight of the last decimal
    // read. "12.5" goes 1, 12, then adds 5 * 0.1. A second point finds a non-zero scale and is
    // refused.
    double scale = 0;
    bool digits = false;
    for (const char32_t c : s) {
        if (c == U'.' && scale == 0) {
            scale = 1;
        } else if (c >= U'0' && c <= U'9') {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c - U'0');
            } else {
                scale /= 10;
                value += (c - U'0') * scale;
            }
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone ".", which passes the loop without giving a value.
    if (!digits) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

std::optional<int> HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return static_cast<int>(c - U'0');
    }
    if (c >= U'a' && c <= U'f') {
        return static_cast<int>(c - U'a' + 10);
    }
    return std::nullopt;
}

std::optional<glm::vec4> ParseColor(std::u32string_view s) {
    if (s.empty() || s[0] != U'#' || (s.size() != 7 && s.size() != 9)) {
        return std::nullopt;
    }
    glm::vec4 color(1.0f);
    // "#ff8000" has 7 characters, so channels 0 to 2 read the pairs at 1, 3 and 5 and alpha keeps
    // its initial 1. With 9 characters the fourth pair sets alpha.
    for (size_t channel = 0; channel * 2 + 1 < s.size(); ++channel) {
        const auto high = HexDigit(s[1 + channel * 2]);
        const auto low = HexDigit(s[2 + channel * 2]);
        if (!high || !low) {
            return std::nullopt;
        }
        color[static_cast<int>(channel)] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return color;
}

class Parser {
public:
    explicit Parser(float baseSize) : baseSize_(baseSize) {}

    std::vector<RichChar> Run(const std::u32string& codes) {
        out_.reserve(codes.size());
        for (size_t i = 0; i < codes.size(); ++i) {
            if (codes[i] == U'<') {
                const size_t close = FindClose(codes, i);
                if (close != std::u32string::npos &&
                    ApplyTag(Lower(std::u32string_view(codes).substr(i + 1, close - i - 1)))) {
                    i = close;
                    continue;
                }
            }
            // After a refused tag only the '<' is emitted here, and the scan resumes at the
            // character behind it.
            Emit(codes[i], -1);
        }
        // Hands the buffer away, so a Parser serves a single Run.
        return std::move(out_);
    }

private:
    static size_t FindClose(const std::u32string& codes, size_t open) {
        for (size_t j = open + 1; j < codes.size() && j - open <= MAX_TAG_LENGTH; ++j) {
            if (codes[j] == U'>') {
                return j;
            }
            // A second '<' makes the first one literal and gets its own try: "<<size=20>" shows
            // one '<' and still sets the size.
            if (codes[j] == U'<') {
                return std::u32string::npos;
            }
        }
        return std::u32string::npos;
    }

    bool ApplyTag(const std::u32string& tag) {
        if (StartsWith(tag, U"size=")) {
            const auto size = ParseNumber(std::u32string_view(tag).substr(5));
            if (!size) {
                return false;
            }
            sizes_.push_back(*size);
            return true;
        }
        if (StartsWith(tag, U"color=")) {
            const auto color = ParseColor(std::u32string_view(tag).substr(6));
            if (!color) {
                return false;
            }
            colors_.push_back(*color);
            return true;
        }
        if (StartsWith(tag, U"sprite=")) {
            const std::u32string_view digits = std::u32string_view(tag).substr(7);
            const auto number = ParseNumber(digits);
            // The range is checked before the cast to int, so a ten-digit number cannot overflow
            // it. "25" is the last flag; "26" and "3.0" stay literal.
            if (!number || digits.find(U'.') != std::u32string_view::npos ||
                *number >= RichText::SPRITE_COUNT) {
                return false;
            }
            Emit(0, static_cast<int>(*number));
            return true;
        }
        // A closing tag pops its own stack, so size and colour tags may overlap without being
        // properly nested.
        if (tag == U"/size") {
            return Pop(sizes_);
        }
        if (tag == U"/color") {
            return Pop(colors_);
        }
        return false;
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) {
            return false;
        }
        stack.pop_back();
        return true;
    }

    void Emit(char32_t code, int sprite) {
        RichChar c;
        c.code = code;
        c.sprite = sprite;
        c.size = sizes_.empty() ? baseSize_ : sizes_.back();
        c.hasColor = !colors_.empty();
        if (c.hasColor) {
            c.color = colors_.back();
        }
        out_.push_back(c);
    }

    float baseSize_;
    std::vector<float> sizes_;
    std::vector<glm::vec4> colors_;
    std::vector<RichChar> out_;
};

}  // namespace

glm::vec4 RichChar::Resolve(const glm::vec4& base) const {
    // A tag alpha of 0.5 on a label at alpha 0.5 draws at 0.25; an untagged character takes the
    // base colour whole.
    return hasColor ? glm::vec4(color.x, color.y, color.z, color.w * base.w) : base;
}

std::vector<RichChar> RichText::Parse(std::string_view text, float baseSize) {
    return Parser(baseSize).Run(Utf8::Decode(text));
}

std::vector<RichChar> RichText::Plain(std::string_view text, float size) {
    std::vector<RichChar> out;
    const std::u32string codes = Utf8::Decode(text);
    out.reserve(codes.size());
    for (const char32_t code : codes) {
        // The defaults leave sprite at -1 and hasColor false, so Resolve gives these characters
        // the label's colour.
        RichChar c;
        c.code = code;
        c.size = size;
        out.push_back(c);
    }
    return out;
}

}  // namespace Engine
