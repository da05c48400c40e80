/*
 * Checks UTF-8 decoding, sanitizing and removal of the last character, with tables of valid and
 * malformed byte strings. A malformed sequence yields one replacement per byte, not one per
 * sequence.
 */
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr char32_t BAD = Utf8::REPLACEMENT;

TEST(Utf8, DecodesValidTextAndReplacesEachBadByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // Some literals are split because a hex escape takes in every hex digit after it, and `b` is
    // one. The nul case passes its length, since a plain literal would end at the nul.
    const Case cases[] = {
        {"ascii", "Ab1", U"Ab1"},
        {"two, three and four bytes", "Б最🏎", U"Б最🏎"},
        {"invalid lead byte",
         "a\xFF"
         "b",
         {U'a', BAD, U'b'}},
        {"lone continuation", "\x80x", {BAD, U'x'}},
        {"truncated at the end", "a\xE6\x9C", {U'a', BAD, BAD}},
        {"truncated before ascii",
         "\xE6\x9C"
         "b",
         {BAD, BAD, U'b'}},
        {"overlong slash", "\xC0\xAF", {BAD, BAD}},
        {"surrogate half", "\xED\xA0\x80", {BAD, BAD, BAD}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {BAD, BAD, BAD, BAD}},
        {"nul kept", std::string("a\0b", 3), {U'a', U'\0', U'b'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.name;
    }
}

TEST(Utf8, SanitizedTextRoundTrips) {
    // C3 needs a continuation byte and `(` is none, so only C3 is replaced and the bracket
    // survives.
    const std::string clean = Utf8::Sanitize("ok\xC3(\xF0\x9F\x94\xA5");
    EXPECT_EQ(clean, "ok\xEF\xBF\xBD(\xF0\x9F\x94\xA5");
    EXPECT_EQ(Utf8::Sanitize(clean), clean);
}

TEST(Utf8, PopBackRemovesOneWholeCodePoint) {
    struct Case {
        std::string text;
        std::string after;
    };
    const Case cases[] = {{"ab", "a"}, {"名字", "名"}, {"a🏎", "a"}, {"Б", ""}};
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_TRUE(Utf8::PopBack(text));
        EXPECT_EQ(text, c.after) << c.text;
    }
    std::string empty;
    EXPECT_FALSE(Utf8::PopBack(empty));
}

}  // namespace
}  // namespace Engine
