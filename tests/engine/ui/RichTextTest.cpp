/*
 * Checks the parser that turns label markup into a flat list of characters, each with its own
 * size, optional colour and optional sprite. The tests write that list back as a short string with
 * style marks, so a whole parse can be compared with one literal. They cover nested tags, broken
 * tags kept as text, plain text, colour blending with the label, and a long text after a stray
 * bracket.
 */
#include "engine/ui/RichText.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

// Two characters with equal style give equal marks, which is how Describe finds the changes. A
// dash stands for a character without a colour tag, so that case differs from one tagged with the
// label's own colour.
std::string StyleMark(const RichChar& c) {
    char size[16];
    // %g drops trailing zeros, giving 40 and 8.5 as the expected strings have them.
    std::snprintf(size, sizeof size, "%g", static_cast<double>(c.size));
    if (!c.hasColor) {
        return std::string("«") + size + ",-»";
    }
    char color[16];
    // Rounds rather than truncates, as a channel divided by 255 and multiplied back may end just
    // below its whole number and print one too low.
    std::snprintf(color, sizeof color, "%02X%02X%02X%02X", static_cast<int>(std::lround(c.color.x * 255)),
                  static_cast<int>(std::lround(c.color.y * 255)),
                  static_cast<int>(std::lround(c.color.z * 255)),
                  static_cast<int>(std::lround(c.color.w * 255)));
    return std::string("«") + size + "," + color + "»";
}

/// The parsed text with a «size,colour» mark wherever the style changes and {N} for sprite N.
std::string Describe(const std::vector<RichChar>& chars) {
    std::string out;
    // A mark is never empty, so the first character always gets one, and an empty parse gives an
    // empty string.
    std::string lastMark;
    for (const RichChar& c : chars) {
        const std::string mark = StyleMark(c);
        if (mark != lastMark) {
            out += mark;
            lastMark = mark;
        }
        // A negative sprite index means an ordinary character; 0 is a valid sprite.
        if (c.sprite >= 0) {
            out += "{" + std::to_string(c.sprite) + "}";
        } else {
            Utf8::Append(out, c.code);
        }
    }
    return out;
}

TEST(RichText, ParsesTagsAndShowsMalformedOnesAsText) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Size and colour close independently, so crossed tags work: after </size> in the crossed case
    // the red stays and the size returns to 40. A closing tag restores the enclosing value, 60
    // rather than 40 in the nested case, and stays literal when nothing is open. Six colour digits
    // imply an alpha of FF. Sprite 25 is accepted and 26 is not. An invalid byte becomes U+FFFD
    // and doesn't disturb the tag after it.
    const Case cases[] = {
        {"abc", "«40,-»abc"},
        {"<size=60>名次 5</size>\n<color=#5fc256>完成</color>", "«60,-»名次 5«40,-»\n«40,5FC256FF»完成"},
        {"<color=#FFEA00><size=90>你赢了！</size></color>", "«90,FFEA00FF»你赢了！"},
        {"<size=60>a<size=8.5>b</size>c</size>d", "«60,-»a«8.5,-»b«60,-»c«40,-»d"},
        {"<color=#11223344>x</color>y", "«40,11223344»x«40,-»y"},
        {"<size=8.5><sprite=25></size>Бублик", "«8.5,-»{25}«40,-»Бублик"},
        {"<sprite=0> Hinako", "«40,-»{0} Hinako"},
        {"<SIZE=50>A</Size>", "«50,-»A"},
        {"<size=50>unclosed", "«50,-»unclosed"},
        {"<size=50><color=#FF0000>a</size>b</color>c", "«50,FF0000FF»a«40,FF0000FF»b«40,-»c"},
        {"<<size=50>a", "«40,-»<«50,-»a"},
        // Malformed or unknown: literal.
        {"<size=>a", "«40,-»<size=>a"},
        {"<size=abc>a", "«40,-»<size=abc>a"},
        {"<size=-5>a", "«40,-»<size=-5>a"},
        {"<color=#12345>x", "«40,-»<color=#12345>x"},
        {"<color=#GG0000>x", "«40,-»<color=#GG0000>x"},
        {"<color=red>x", "«40,-»<color=red>x"},
        {"<sprite=26>", "«40,-»<sprite=26>"},
        {"<sprite=1.5>", "«40,-»<sprite=1.5>"},
        {"<sprite=>", "«40,-»<sprite=>"},
        {"a</size>b", "«40,-»a</size>b"},
        {"</color>", "«40,-»</color>"},
        {"<bold>x", "«40,-»<bold>x"},
        {"a < b > c", "«40,-»a < b > c"},
        {"a<b", "«40,-»a<b"},
        {"<size=50", "«40,-»<size=50"},
        {"a\xFF<size=50>b", "«40,-»a\xEF\xBF\xBD«50,-»b"},
    };
    for (const Case& c : cases) {
        // 40 is the size outside any size tag, hence the 40 in most marks.
        EXPECT_EQ(Describe(RichText::Parse(c.input, 40.0f)), c.expected) << c.input;
    }
}

TEST(RichText, PlainTextKeepsTagsAsTyped) {
    EXPECT_EQ(Describe(RichText::Plain("<size=5>x", 20.0f)), "«20,-»<size=5>x");
}

TEST(RichText, TaggedColourFadesWithTheLabel) {
    const std::vector<RichChar> chars = RichText::Parse("<color=#FF000080>x</color>y", 10.0f);
    const glm::vec4 label(0.2f, 0.3f, 0.4f, 0.5f);
    // A tag replaces the label's red, green and blue but multiplies the alpha: 0.5 × 128 / 255 is
    // about 0.251. A character without a tag takes the label's colour unchanged.
    EXPECT_EQ(chars[0].Resolve(label), glm::vec4(1.0f, 0.0f, 0.0f, 0.5f * 128.0f / 255.0f));
    EXPECT_EQ(chars[1].Resolve(label), label);
}

TEST(RichText, AStrayBracketDoesNotSwallowALongText) {
    const std::string text = "<" + std::string(10000, 'x') + ">";
    // The text is 10,002 characters of ASCII, and an equal count shows that both brackets and
    // everything between them came through as text.
    EXPECT_EQ(RichText::Parse(text, 10.0f).size(), text.size());
}

}  // namespace
}  // namespace Engine
