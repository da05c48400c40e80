/*
 * Checks the path from a label's string to positioned glyphs and on to draw commands. Most tests
 * call the layout directly through one helper with shared fonts, then look at glyph kinds, pen
 * positions, line counts and measured size. They cover font choice, damaged or huge input,
 * alignment, wrapping and overflow. The last tests put a text component into a UI scene and
 * inspect the textures, triangles and colours it draws.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/FontSet.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiText.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// Shared by the tests: opening the fonts is the slow part.
FontSet& Fonts() {
    // Built on the first call and kept until the program ends, so the tests of one run work on the
    // same set and whatever state it gathers.
    static FontSet fonts;
    return fonts;
}

// Lays out at scale 1, so results are in the rectangle's own units. The default rectangle is large
// enough for the short strings measured here.
TextLayoutResult Lay(const std::string& text, TextSettings settings = {},
                     UiRect rect = {{0, 0}, {1000, 200}}) {
    return TextLayout::Build(text, settings, rect, 1.0f, Fonts());
}

size_t CountKind(const TextLayoutResult& layout, TextGlyph::Kind kind) {
    return static_cast<size_t>(std::count_if(layout.glyphs.begin(), layout.glyphs.end(),
                                             [&](const TextGlyph& g) { return g.kind == kind; }));
}

TEST(TextLayout, ChineseLabelUsesTheCjkFont) {
    const TextLayoutResult layout = Lay("最佳：123");
    // Six code points, one glyph each. The digits must come from the same font as the characters,
    // so the label doesn't mix typefaces.
    ASSERT_EQ(layout.glyphs.size(), 6u);
    for (const TextGlyph& g : layout.glyphs) {
        EXPECT_EQ(g.kind, TextGlyph::Kind::Glyph) << static_cast<uint32_t>(g.code);
        // A face number has meaning only in the font set that laid the text out, so the name is
        // looked up in that same set.
        EXPECT_EQ(Fonts().FamilyName(g.face), "WenQuanYi Micro Hei");
        EXPECT_GT(g.quad.size.x, 0.0f);
    }
}

TEST(TextLayout, NamesInOtherScriptsGetRealGlyphs) {
    for (const char* name :
         {"Бублик", "Кря Кря", "ひなこ", "カタカナ", "TacoMaster", "Zoë", "胜利！", "完美！"}) {
        const TextLayoutResult layout = Lay(name);
        // No box may appear, and at least one real glyph must, which keeps an empty layout from
        // passing.
        EXPECT_EQ(CountKind(layout, TextGlyph::Kind::Missing), 0u) << name;
        EXPECT_GT(CountKind(layout, TextGlyph::Kind::Glyph), 0u) << name;
    }
}

TEST(TextLayout, HostileTextLaysOutWithoutCrashing) {
    std::string longText;
    // Grows to 30,000 bytes with an unclosed size tag at every seventh piece, mixing text that
    // breaks at spaces with Chinese.
    for (int i = 0; longText.size() < 30000; ++i) {
        longText += (i % 7 == 0) ? "<size=" : (i % 5 == 0 ? "最佳 " : "word ");
    }
    // The binary string is built with an explicit length, because the zero byte inside it would
    // end an ordinary C string.
    const std::string cases[] = {
        longText,
        std::string(10000, 'W'),
        "🏎️🔥😀 emoji",
        "\xF4\x8F\xBF\xBD private use, no font",
        std::string("\xFF\xFE\x00\x01\x1B[31m", 8),
        "<size=100000>huge</size><size=0>none</size>",
    };
    for (const std::string& text : cases) {
        TextSettings settings;
        // Wrapping adds the search for line breaks to the work, which the 10,000 letters without a
        // space strain most.
        settings.wordWrap = true;
        const TextLayoutResult layout = Lay(text, settings);
        EXPECT_FALSE(layout.glyphs.empty());
    }
    // This is U+10FFFD, and its glyph is marked Missing rather than left out. Access through at()
    // throws on an empty list instead of reading past its end.
    EXPECT_EQ(Lay("\xF4\x8F\xBF\xBD").glyphs.at(0).kind, TextGlyph::Kind::Missing);
}

TEST(TextLayout, AnEmojiWithoutAFontShowsAsOneBox) {
    // Skin tones, joiners and variation selectors belong to the emoji before them: each sequence
    // lays out like its emoji alone.
    const struct {
        const char* sequence;
        const char* alone;
    } cases[] = {
        {"\U0001F44D\U0001F3FD", "\U0001F44D"},  // thumbs up, skin tone
        {"\U0001F3CE\uFE0F", "\U0001F3CE"},      // racing car, emoji style
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F468\U0001F469\U0001F467"},  // a family
        {"a\U0001F3FD", "a"},                                                              // a lone skin tone
    };
    for (const auto& c : cases) {
        const TextLayoutResult sequence = Lay(c.sequence);
        const TextLayoutResult alone = Lay(c.alone);
        // Comparing with the emoji alone needs no fixed box width. The family sequence must give
        // the same number of boxes as its three people without joiners, and the lone skin tone
        // must add neither a box nor width to the a.
        EXPECT_EQ(CountKind(sequence, TextGlyph::Kind::Missing), CountKind(alone, TextGlyph::Kind::Missing))
            << c.sequence;
        EXPECT_NEAR(sequence.size.x, alone.size.x, 1e-3f) << c.sequence;
    }
}

TEST(TextLayout, MeasuresLinesAndSizes) {
    const float one = Lay("ab").size.x;
    // A whole unit of slack, since joining the two halves also puts b next to a, and that pair or
    // the rounding of advances may shift the end a little.
    EXPECT_NEAR(Lay("abab").size.x, 2 * one, 1.0f);
    const float lineHeight = Lay("a").size.y;
    EXPECT_NEAR(Lay("a\nb").size.y, 2 * lineHeight, 1e-3f);
    EXPECT_EQ(Lay("a\nb").lineCount, 2);
    EXPECT_NEAR(Lay("<size=72>a</size>").size.y, 2 * lineHeight, 1e-3f);  // the default size is 36
    // Tags leave no glyphs behind, so the two letters sit at 0 and 1, each with a quad in
    // proportion to its own size.
    const TextLayoutResult mixed = Lay("<size=72>A</size>A");
    EXPECT_NEAR(mixed.glyphs[0].quad.size.y, 2 * mixed.glyphs[1].quad.size.y, 2.0f);
}

TEST(TextLayout, AlignsInsideTheRectangle) {
    // Spans 100..700 × 100..400, so its centre is (400, 250) and its top edge is at 400.
    const UiRect rect{{100, 100}, {600, 300}};
    struct Case {
        UiHorizontalAlign horizontal;
        UiVerticalAlign vertical;
        float left, top;  // expected left edge of the line and top of the block
    };
    // Measured in the default rectangle; the expected positions rely on the size of an unwrapped
    // line not depending on the rectangle.
    const float width = Lay("Drift").size.x;
    const float height = Lay("Drift").size.y;
    const Case cases[] = {
        {UiHorizontalAlign::Left, UiVerticalAlign::Top, 100, 400},
        {UiHorizontalAlign::Center, UiVerticalAlign::Middle, 400 - width / 2, 250 + height / 2},
        {UiHorizontalAlign::Right, UiVerticalAlign::Bottom, 700 - width, 100 + height},
    };
    for (const Case& c : cases) {
        TextSettings settings;
        settings.horizontal = c.horizontal;
        settings.vertical = c.vertical;
        const TextLayoutResult layout = Lay("Drift", settings, rect);
        // Compares the pen rather than the quad, because the ink of a letter needn't begin exactly
        // where its pen does.
        EXPECT_NEAR(layout.glyphs.front().pen.x, c.left, 1e-3f);
        // The baseline sits below the block's top by the ascent of the line.
        EXPECT_LT(layout.glyphs.front().pen.y, c.top);
        EXPECT_GT(layout.glyphs.front().pen.y, c.top - height);
    }
}

TEST(TextLayout, WordWrapKeepsEveryLineInsideTheWidth) {
    TextSettings settings;
    settings.wordWrap = true;
    const UiRect narrow{{0, 0}, {300, 1000}};
    // Three kinds of break: at spaces, between Chinese characters without spaces, and inside a
    // single word wider than the line.
    for (const char* text : {"the quick brown fox jumps over the lazy dog",
                             "你的排名再试一次你的排名再试一次", "Supercalifragilisticexpialidocious"}) {
        const TextLayoutResult layout = Lay(text, settings, narrow);
        EXPECT_GT(layout.lineCount, 1) << text;
        for (const TextGlyph& g : layout.glyphs) {
            // The limit holds for real glyphs; other kinds aren't measured against it. The extra
            // 0.5 is slack on the width of 300.
            if (g.kind == TextGlyph::Kind::Glyph) {
                EXPECT_LE(g.pen.x + g.advance, 300.5f) << text;
            }
        }
    }
}

TEST(TextLayout, FlagSpritesTakeTheirPlaceInTheLine) {
    const TextLayoutResult layout = Lay("<sprite=7> Hinako");
    ASSERT_EQ(layout.glyphs.front().kind, TextGlyph::Kind::Sprite);
    EXPECT_EQ(layout.glyphs.front().sprite, 7);
    // Glyph 0 is the flag, 1 the space and 2 the H, which must start to the right of the flag's
    // edge.
    EXPECT_GT(layout.glyphs[2].pen.x, layout.glyphs.front().quad.Max().x);
}

TEST(TextLayout, OverflowKeepsAWideLineInsideTheRectangle) {
    // A 10,000-character name in a 400-unit box, in each alignment.
    const UiRect box{{100, 0}, {400, 100}};
    const std::string name = std::string(10000, 'W');
    for (const UiHorizontalAlign align :
         {UiHorizontalAlign::Left, UiHorizontalAlign::Center, UiHorizontalAlign::Right}) {
        TextSettings settings;
        settings.horizontal = align;
        settings.overflow = UiTextOverflow::Ellipsis;
        const TextLayoutResult cut = Lay(name, settings, box);
        // Cutting keeps one entry per character: the ellipsis takes over an existing entry, so
        // indices still match the text.
        ASSERT_EQ(cut.glyphs.size(), name.size());
        const auto mark = std::find_if(cut.glyphs.begin(), cut.glyphs.end(),
                                       [](const TextGlyph& g) { return g.code == U'\u2026'; });
        ASSERT_NE(mark, cut.glyphs.end());
        EXPECT_EQ(mark->kind, TextGlyph::Kind::Glyph);
        EXPECT_GE(mark->pen.x, box.min.x - 1e-3f);
        EXPECT_LE(mark->pen.x + mark->advance, box.Max().x + 1e-3f);
        // Everything up to and including the mark is a drawn glyph and nothing after it is.
        EXPECT_EQ(CountKind(cut, TextGlyph::Kind::Glyph), static_cast<size_t>(mark - cut.glyphs.begin()) + 1);
        EXPECT_LE(cut.size.x, box.size.x + 1e-3f);
    }
    TextSettings typing;
    typing.horizontal = UiHorizontalAlign::Center;
    // KeepEnd holds the end of the text in view: the last letter and the caret meet the right edge
    // at 500, although the alignment is centred.
    typing.overflow = UiTextOverflow::KeepEnd;
    const TextLayoutResult end = Lay(name, typing, box);
    EXPECT_NEAR(end.caretBottom.x, box.Max().x, 1e-2f);
    EXPECT_NEAR(end.glyphs.back().pen.x + end.glyphs.back().advance, box.Max().x, 1e-2f);
}

TEST(TextLayout, OverflowLeavesFittingTextAlone) {
    const UiRect box{{0, 0}, {1000, 100}};
    for (const UiTextOverflow overflow : {UiTextOverflow::Ellipsis, UiTextOverflow::KeepEnd}) {
        TextSettings settings;
        settings.horizontal = UiHorizontalAlign::Center;
        settings.overflow = overflow;
        // With 1000 units of room neither mode has anything to cut, so codes and pens must equal
        // those of a layout with the default overflow.
        const TextLayoutResult fits = Lay("<sprite=3> Сырник", settings, box);
        const TextLayoutResult plain =
            Lay("<sprite=3> Сырник", {.horizontal = UiHorizontalAlign::Center}, box);
        ASSERT_EQ(fits.glyphs.size(), plain.glyphs.size());
        for (size_t i = 0; i < fits.glyphs.size(); ++i) {
            EXPECT_EQ(fits.glyphs[i].code, plain.glyphs[i].code);
            EXPECT_FLOAT_EQ(fits.glyphs[i].pen.x, plain.glyphs[i].pen.x);
        }
    }
}

TEST(UiText, DrawsGlyphsFromTheAtlasAndFlagsFromTheirSheet) {
    UiTestScene ui;
    SceneObject& label = ui.Element("label", ui.canvasObject, {0.5f, 0.5f}, {0, 0}, {800, 200});
    label.AddComponent<UiText>().text = "<sprite=3>最佳";
    const UiDrawList list = ui.Draw();
    // The flag and the glyphs come from different textures, so they can't share a command. The two
    // glyphs are one quad each: 2 × 6 = 12 indices.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, UiSpriteLibrary::FLAG_TEXTURE);
    EXPECT_EQ(list.commands[1].texture, UiSpriteLibrary::GLYPH_ATLAS_TEXTURE);
    EXPECT_EQ(list.commands[1].indexCount, 12u);
    // Asked for after Draw, by which time the glyphs of this label have gone into the atlas and
    // its version is above zero.
    const UiBitmap* atlas = ui.ui.Texture(UiSpriteLibrary::GLYPH_ATLAS_TEXTURE);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->format, UiPixelFormat::A8);
    EXPECT_GT(atlas->version, 0u);
}

TEST(UiText, MissingGlyphsDrawAsBoxes) {
    UiTestScene ui;
    SceneObject& label = ui.Element("label", ui.canvasObject, {0.5f, 0.5f}, {0, 0}, {800, 200});
    label.AddComponent<UiText>().text = "\xF4\x8F\xBF\xBD";
    // The box is hollow: each edge is a quad of two triangles, 4 × 2 = 8.
    EXPECT_EQ(ui.Draw().TriangleCount(), 8u);  // four edges
}

TEST(UiText, OutlineDrawsARimUnderEachGlyphAndFadesWithTheLabel) {
    UiTestScene ui;
    SceneObject& object = ui.Element("label", ui.canvasObject, {0.5f, 0.5f}, {0, 0}, {800, 200});
    auto& label = object.AddComponent<UiText>();
    label.text = "<sprite=3>胜利";
    // Counted before the outline is set, as the base to which the rim is added: 2 glyphs × 8
    // copies × 2 triangles = 32 more.
    const size_t plain = ui.Draw().TriangleCount();
    label.outlineColor = {0, 0, 0, 0.5f};
    label.SetAlpha(0.5f);
    const UiDrawList list = ui.Draw();
    // Eight rim copies of each of the two glyphs, none for the flag.
    EXPECT_EQ(list.TriangleCount(), plain + 2 * 8 * 2);
    ASSERT_FALSE(list.vertices.empty());
    // The rim's alpha is the outline's times the label's, 0.5 × 0.5 = 0.25. Finding it in the
    // first vertex also shows that the rim is drawn first, beneath the rest.
    EXPECT_NEAR(list.vertices.front().color.w, 0.25f, 0.01f);
}

}  // namespace
}  // namespace Engine
