// The level pages the OCR benchmark reads: with the tilt switched off the
// writer's other random draws stay, but the text runs straight. And the
// sheet of every form of the letters.
#include "tests/render/FontFixture.h"
#include "tools/fontsheet/PoemPage.h"
#include "tools/fontsheet/Sheets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#ifdef VESKA_TEST_SMOOTH_INK
#include "platform/qt/PainterInkPages.h"
#endif

namespace veska::fontsheet {
namespace {

// A font of one glyph: "m" is a zigzag one unit wide and half a unit high,
// joined to its neighbours.
void MakeZigzagFont(TPline& font) {
    for (int code = 0; code < 256; ++code)
        font.AddValues({0, 0});
    const std::int32_t first = font.Count();
    font.AddValues({0, 0.25});
    font.AddValues({0.5, 0.5});
    font.AddValues({1, 0.25});
    font.GetVertex('m')[0] = first;
    font.GetVertex('m')[1] = font.Count() - 1;
}

TEST(FontSheetPage, WithoutTiltALongLineStaysLevel) {
    TPline font(2);
    MakeZigzagFont(font);
    const std::vector<std::string> poem{std::string(40, 'm')};
    PageOptions options;
    options.fontSize = 20;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        options.seed = seed;
        options.tilt = false;
        auto level = RenderPoemPage(font, poem, options);
        // Ink 0.25 units high plus at most 0.07 of jitter, 20 pixels to the
        // unit, inside a 20-pixel margin: a level line.
        EXPECT_LE(level->Height(), 2 * 20 + 8) << "seed " << seed;
        options.tilt = true;
        auto tilted = RenderPoemPage(font, poem, options);
        // 40 letters at 0.7 units each are 560 pixels long; any tilt of the
        // writer (at least about 0 and at most 4 degrees) shows as height,
        // and the same seed without tilt must not be taller.
        EXPECT_GE(tilted->Height(), level->Height()) << "seed " << seed;
    }
}

TEST(FontSheetPage, APenWidthOverridesTheBoldPen) {
    TPline font(2);
    MakeZigzagFont(font);
    const std::vector<std::string> poem{std::string(10, 'm')};
    struct Case {
        bool bold;
        int pen;
        int sameAs; // index of the case that must draw the same page, or -1
    };
    const std::vector<Case> cases{
        {false, 0, -1}, {true, 0, -1}, {false, 2, 1}, {true, 1, 0}, {true, 4, -1}};
    std::vector<std::int64_t> paper;
    for (const Case& c : cases) {
        PageOptions options;
        options.fontSize = 40;
        options.tilt = false;
        options.pageWidth = 600;
        options.pageHeight = 200;
        options.bold = c.bold;
        options.penWidth = c.pen;
        paper.push_back(RenderPoemPage(font, poem, options)->CountPixels(0xF4FAFD));
    }
    for (std::size_t k = 0; k < cases.size(); ++k) {
        if (cases[k].sameAs >= 0) {
            EXPECT_EQ(paper[k], paper[cases[k].sameAs]) << "case " << k;
        }
    }
    // A wider pen leaves less paper showing.
    EXPECT_GT(paper[0], paper[1]);
    EXPECT_GT(paper[1], paper[4]);
}

#ifdef VESKA_TEST_SMOOTH_INK
// The pages in the screen's ink are the same pages: same size, the letters in
// the same places, only their edges blended into the paper.
TEST(FontSheetPage, TheSmoothInkWritesTheSameLettersWithSoftEdges) {
    TPline font(2);
    MakeZigzagFont(font);
    const std::vector<std::string> poem{std::string(12, 'm'), std::string(7, 'm')};
    PageOptions options;
    options.fontSize = 40;
    options.bold = true;
    const auto exact = RenderPoemPage(font, poem, options);
    const auto smooth = RenderPoemPage(font, poem, options, PainterInkPages());
    ASSERT_EQ(smooth->Width(), exact->Width());
    ASSERT_EQ(smooth->Height(), exact->Height());
    constexpr TColor kPaper = 0xF4FAFD;
    std::int64_t inked = 0, inkedNearSmooth = 0;
    std::set<TColor> smoothColours;
    for (std::int32_t y = 1; y + 1 < exact->Height(); ++y) {
        for (std::int32_t x = 1; x + 1 < exact->Width(); ++x) {
            smoothColours.insert(smooth->Pixel(x, y));
            if (exact->Pixel(x, y) == kPaper) continue;
            ++inked;
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near = near || smooth->Pixel(x + dx, y + dy) != kPaper;
            inkedNearSmooth += near ? 1 : 0;
        }
    }
    ASSERT_GT(inked, 0);
    EXPECT_EQ(inkedNearSmooth, inked);
    // Paper, ink, and the shades between them.
    EXPECT_GT(smoothColours.size(), 4u);
}

// The page's pen: shaded by default, as the saver's; the one-pixel line
// rules know only the even line, whatever the pen.
TEST(FontSheetPage, ThePenIsShadedByDefaultAndTheLineRulesKeepTheirEvenLine) {
    TPline font(2);
    MakeZigzagFont(font);
    const std::vector<std::string> poem{std::string(12, 'm')};
    PageOptions options;
    options.fontSize = 40;
    EXPECT_EQ(options.pen, PenKind::Shaded);
    const auto shaded = RenderPoemPage(font, poem, options, PainterInkPages());
    const auto exactShaded = RenderPoemPage(font, poem, options);
    options.pen = PenKind::Even;
    const auto even = RenderPoemPage(font, poem, options, PainterInkPages());
    const auto exactEven = RenderPoemPage(font, poem, options);
    constexpr TColor kPaper = 0xF4FAFD;
    // The swell inks more of the page than the even hairline.
    EXPECT_LT(shaded->CountPixels(kPaper), even->CountPixels(kPaper));
    EXPECT_EQ(exactShaded->Pixels(), exactEven->Pixels());
}
#endif

TEST(FormSheet, ARowForEveryLetterWithFormsAndACellWithInkForEachForm) {
    const auto stroke = [](double top) {
        return std::vector<test::Pt>{{0, 0.2}, {0.2, top}, {0.4, 0}, {0.6, 0.2}};
    };
    const auto font = test::FontBuilder()
                          .Set('a', stroke(0.4))
                          .Form('a', FormPlace::Alternate, stroke(0.35))
                          .Form('a', FormPlace::Final, stroke(0.3))
                          .Set('b', stroke(0.4))
                          .Build();
    const auto inkIn = [](const MemoryCanvas& sheet, int column, int row, int cellW, int cellH) {
        std::int64_t ink = 0;
        for (int y = row * cellH + cellH / 3; y < (row + 1) * cellH; ++y)
            for (int x = column * cellW; x < (column + 1) * cellW; ++x)
                ink += sheet.Pixel(x, y) == 0x202020;
        return ink;
    };
    GlyphSheetOptions options;
    options.pixelsPerUnit = 40;
    const int cellW = static_cast<int>(40 * 2.1), cellH = static_cast<int>(40 * 2.3);
    // Only the letter with more than its main form, in three cells.
    const auto sheet = DrawFormSheet(*font, options);
    ASSERT_EQ(sheet->Height(), cellH);
    ASSERT_EQ(sheet->Width(), 3 * cellW);
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(inkIn(*sheet, k, 0, cellW, cellH), 10) << k;
    // Asked for by name, every letter in that order.
    options.codes = {'b', 'a'};
    const auto asked = DrawFormSheet(*font, options);
    ASSERT_EQ(asked->Height(), 2 * cellH);
    EXPECT_GT(inkIn(*asked, 0, 0, cellW, cellH), 10);
    EXPECT_EQ(inkIn(*asked, 1, 0, cellW, cellH), 0);
    EXPECT_GT(inkIn(*asked, 2, 1, cellW, cellH), 10);
}

} // namespace
} // namespace veska::fontsheet
