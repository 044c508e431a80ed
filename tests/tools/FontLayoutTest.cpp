// The bundled font as the build made it: the directory, the picture table,
// and the conventions the poem writer relies on for joined handwriting.
#include "pline/Plines.h"
#include "render/FontForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace veska {
namespace {

constexpr double kLiftY = -0.999999;

class BundledFont : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        font_ = std::make_unique<TPline>(2);
        font_->LoadFromFile(std::string(VESKA_BIN_DIR) + "/veska.fon");
    }
    static void TearDownTestSuite() { font_.reset(); }

    struct Entry {
        std::int32_t first, last;
    };
    static Entry EntryOf(int code) {
        const double* v = font_->GetVertex(code);
        return {static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1])};
    }
    static bool IsLift(std::int32_t index) { return font_->GetVertex(index)[1] <= kLiftY; }
    static int PictureCount() {
        int n = 0;
        while (n < 32 && EntryOf(n + 1).first != EntryOf(n + 1).last)
            ++n;
        return n;
    }
    static std::vector<int> LetterCodes() {
        std::vector<int> codes;
        for (int c = 'a'; c <= 'z'; ++c)
            codes.push_back(c);
        for (int c = 192; c <= 255; ++c)
            codes.push_back(c);
        codes.push_back(168); // Ё
        codes.push_back(184); // ё
        return codes;
    }

    struct Extent {
        double bottom, top; // font units
    };
    static Extent ExtentOf(int code) {
        Entry e = EntryOf(code);
        Extent x{1e300, -1e300};
        for (std::int32_t i = e.first; i <= e.last; ++i) {
            if (IsLift(i)) continue;
            x.bottom = std::min(x.bottom, font_->GetVertex(i)[1]);
            x.top = std::max(x.top, font_->GetVertex(i)[1]);
        }
        return x;
    }

    static std::unique_ptr<TPline> font_;
};
std::unique_ptr<TPline> BundledFont::font_;

TEST_F(BundledFont, DirectoryEntriesAreWholeIndicesIntoTheStrokeData) {
    ASSERT_EQ(font_->Dimension(), 2);
    ASSERT_GT(font_->Count(), 256);
    for (int code = 0; code < 256; ++code) {
        const double* v = font_->GetVertex(code);
        EXPECT_EQ(v[0], std::floor(v[0])) << code;
        EXPECT_EQ(v[1], std::floor(v[1])) << code;
        Entry e = EntryOf(code);
        if (e.first == 0 && e.last == 0) continue;
        EXPECT_GE(e.first, 256) << code;
        EXPECT_LE(e.first, e.last) << code;
        EXPECT_LT(e.last, font_->Count()) << code;
    }
}

TEST_F(BundledFont, HoldsAtLeastSixteenPicturesFollowedByAnEmptyEntry) {
    int pictures = PictureCount();
    EXPECT_GE(pictures, 16);
    if (pictures < 32) {
        EXPECT_EQ(EntryOf(pictures + 1).first, 0);
        EXPECT_EQ(EntryOf(pictures + 1).last, 0);
    }
}

TEST_F(BundledFont, EveryVertexIsALiftOrAPointWellAboveTheLiftLevel) {
    // A descender that strayed to -0.9999995 would silently become a lift.
    // The stroke data ends where the table of forms begins, which its last
    // vertex names; the table is read by its own rule.
    std::string why;
    ASSERT_TRUE(FontForms::Read(font_.get(), &why).HasTable()) << why;
    const auto tableStart = static_cast<std::int32_t>(font_->GetVertex(font_->Count() - 1)[0]);
    for (std::int32_t i = 256; i < tableStart; ++i) {
        const double* v = font_->GetVertex(i);
        ASSERT_TRUE(std::isfinite(v[0]) && std::isfinite(v[1])) << i;
        if (v[1] <= kLiftY)
            EXPECT_EQ(v[1], -1.0) << "vertex " << i;
        else
            EXPECT_GT(v[1], -0.95) << "vertex " << i;
    }
}

TEST_F(BundledFont, EveryCharacterOfTheTextHasAGlyph) {
    std::vector<int> codes = LetterCodes();
    for (int c = 33; c <= 126; ++c)
        codes.push_back(c);
    for (int c : {171, 187, 150, 151, 133, 185, 145, 146, 147, 148, 132})
        codes.push_back(c);
    for (int code : codes) {
        Entry e = EntryOf(code);
        EXPECT_GT(e.first + e.last, 0) << "code " << code << " has no glyph";
    }
}

TEST_F(BundledFont, SmallLettersJoinAtTheirEntryAndCapitalsWhereTheirExitIs) {
    for (int code : LetterCodes()) {
        Entry e = EntryOf(code);
        ASSERT_GT(e.first + e.last, 0) << code;
        const bool capital = (code >= 'A' && code <= 'Z') || (code >= 192 && code <= 223) || code == 168;
        // A small letter is joined at its entry, near the base line (never at
        // a letter's top); a capital begins a word where its pen starts.
        if (!capital) {
            EXPECT_FALSE(IsLift(e.first)) << "code " << code << " begins with a lift";
            const double entryY = font_->GetVertex(e.first)[1];
            EXPECT_GE(entryY, 0.0) << "code " << code;
            EXPECT_LT(entryY, 0.45) << "code " << code;
        }
        // Where the next letter joins: from the joining height or, after a
        // letter that ends at the top (о, в, ю, б's flag), from there; a
        // capital that ends on its left or at its top ends with a lift, and
        // the next letter starts afresh.
        if (IsLift(e.last)) {
            EXPECT_TRUE(capital) << "code " << code << " ends with a lift";
            continue;
        }
        const double exitY = font_->GetVertex(e.last)[1];
        EXPECT_GT(exitY, 0.1) << "code " << code;
        EXPECT_LT(exitY, capital ? 0.45 : 0.65) << "code " << code;
    }
}

TEST_F(BundledFont, AnExitAfterALiftLiesOnTheLettersInk) {
    // A word ends at its last letter's exit; an exit in the air (right of a
    // bar, say) would be written as a lone speck beside the word.
    constexpr double kOnInk = 0.03;
    for (int code : LetterCodes()) {
        Entry e = EntryOf(code);
        if (e.last - 1 < e.first || !IsLift(e.last - 1)) continue;
        const double* exit = font_->GetVertex(e.last);
        double nearest = 1e300;
        for (std::int32_t i = e.first; i + 1 < e.last - 1; ++i) {
            if (IsLift(i) || IsLift(i + 1)) continue;
            const double* a = font_->GetVertex(i);
            const double* b = font_->GetVertex(i + 1);
            double dx = b[0] - a[0], dy = b[1] - a[1];
            double len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((exit[0] - a[0]) * dx + (exit[1] - a[1]) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            nearest =
                std::min(nearest, std::hypot(a[0] + t * dx - exit[0], a[1] + t * dy - exit[1]));
        }
        EXPECT_LT(nearest, kOnInk) << "code " << code;
    }
}

TEST_F(BundledFont, SmallLettersEnterAtTheirLeftEdge) {
    // The writer puts a glyph's smallest x (or 0) where the line's ink ends;
    // a small letter whose ink reached left of its entry would be pushed
    // right and leave a gap in the word.
    std::vector<int> small;
    for (int c = 'a'; c <= 'z'; ++c)
        small.push_back(c);
    for (int c = 224; c <= 255; ++c)
        small.push_back(c);
    small.push_back(184);
    for (int code : small) {
        Entry e = EntryOf(code);
        EXPECT_EQ(font_->GetVertex(e.first)[0], 0.0) << code;
        for (std::int32_t i = e.first; i <= e.last; ++i) {
            if (!IsLift(i)) {
                EXPECT_GE(font_->GetVertex(i)[0], 0.0) << code;
            }
        }
    }
}

// The small Cyrillic letters, in Windows-1251: а to я, ё, and ў і ґ є ї.
std::vector<int> SmallCyrillic() {
    std::vector<int> codes;
    for (int c = 224; c <= 255; ++c)
        codes.push_back(c);
    for (int c : {184, 162, 179, 180, 186, 191})
        codes.push_back(c);
    return codes;
}

TEST_F(BundledFont, NoSmallCyrillicWordIsTallerThanTwoXHeights) {
    // tesseract's noise filter counts a connected piece taller than twice
    // the x-height (9 grid units of 21) as two specks and drops a word or a
    // row with three specks and no letter; a joined word is one piece, so
    // the tallest ascender over the deepest descender must stay within it.
    double top = -1e300, bottom = 1e300;
    int tallest = 0, deepest = 0;
    for (int code : SmallCyrillic()) {
        const Extent e = ExtentOf(code);
        if (e.top > top) top = e.top, tallest = code;
        if (e.bottom < bottom) bottom = e.bottom, deepest = code;
    }
    EXPECT_LE((top - bottom) * 21, 18.0 + 1e-9) << "code " << tallest << " over code " << deepest;
}

TEST_F(BundledFont, BeRisesAboveTheLineAndDeDescendsBelowIt) {
    // б read as о or σ while its flag barely rose above the x-height; д is
    // the copybook's, with its loop below the line and no flag above it
    // (the flag form and б were read for each other).
    struct Case {
        int code;
        double minTop, maxTop, minBottom, maxBottom; // grid units
    };
    const std::vector<Case> cases{
        {225, 12.5, 13.1, -0.2, 0.0}, // б
        {228, 8.6, 9.2, -4.95, -4.2}, // д
        {224, 8.6, 9.2, -0.2, 0.0},   // а: closed, no flag, no tail below
        {243, 8.6, 9.2, -4.95, -4.2}, // у, for comparison with д
    };
    for (const Case& c : cases) {
        const Extent e = ExtentOf(c.code);
        EXPECT_GE(e.top * 21, c.minTop) << c.code;
        EXPECT_LE(e.top * 21, c.maxTop) << c.code;
        EXPECT_GE(e.bottom * 21, c.minBottom) << c.code;
        EXPECT_LE(e.bottom * 21, c.maxBottom) << c.code;
    }
}

TEST_F(BundledFont, EveryFormOfASmallLatinLetterKeepsTheLetterRules) {
    // The writer picks among a letter's forms, so each keeps the rules of
    // the main one: no ink left of x = 0, within the ascender and descender
    // heights, and (but for a word's first letter) the entry at the joining
    // height; all but a word's last letter end at the joining height too.
    const FontForms forms = FontForms::Read(font_.get());
    ASSERT_TRUE(forms.HasTable());
    for (int code = 'a'; code <= 'z'; ++code) {
        for (const GlyphForm& f : forms.Of(code)) {
            const int place = static_cast<int>(f.Place);
            double top = -1e300, bottom = 1e300;
            for (std::int32_t i = f.First; i <= f.Last; ++i) {
                if (IsLift(i)) continue;
                EXPECT_GE(font_->GetVertex(i)[0], 0.0) << code << " form " << place;
                top = std::max(top, font_->GetVertex(i)[1] * 21);
                bottom = std::min(bottom, font_->GetVertex(i)[1] * 21);
            }
            EXPECT_LE(top, 14.4 + 1e-9) << code << " form " << place;
            EXPECT_GE(bottom, -5.0) << code << " form " << place;
            ASSERT_FALSE(IsLift(f.First) || IsLift(f.Last)) << code << " form " << place;
            const double* entry = font_->GetVertex(f.First);
            const double* exit = font_->GetVertex(f.Last);
            if (f.Place != FormPlace::Initial) {
                EXPECT_EQ(entry[0], 0.0) << code << " form " << place;
                EXPECT_NEAR(entry[1] * 21, 4.5, 1e-9) << code << " form " << place;
            }
            if (f.Place != FormPlace::Final) {
                EXPECT_GT(exit[1], 0.1) << code << " form " << place;
                EXPECT_LT(exit[1], 0.45) << code << " form " << place;
            }
        }
    }
}

TEST_F(BundledFont, TheCommonestEnglishLettersHaveAlternatesAndAWordFinalForm) {
    // The ten commonest small letters of the bundled English poems.
    const FontForms forms = FontForms::Read(font_.get());
    for (char c : std::string("etosanhirl")) {
        const auto of = forms.Of(static_cast<unsigned char>(c));
        const auto count = [&](FormPlace place) {
            return std::count_if(of.begin(), of.end(),
                                 [&](const GlyphForm& f) { return f.Place == place; });
        };
        EXPECT_GE(count(FormPlace::Main) + count(FormPlace::Alternate), 3) << c;
        EXPECT_EQ(count(FormPlace::Final), 1) << c;
    }
}

TEST_F(BundledFont, PicturesHaveAreaAndDoNotStartAtTheirHighestOrRightmostPoint) {
    for (int n = 1; n <= PictureCount(); ++n) {
        Entry e = EntryOf(n);
        std::vector<const double*> points;
        for (std::int32_t i = e.first; i <= e.last; ++i)
            if (!IsLift(i)) points.push_back(font_->GetVertex(i));
        ASSERT_GE(points.size(), 2u) << "picture " << n;
        double maxX = -1e300, maxY = -1e300, minX = 1e300, minY = 1e300;
        for (std::size_t k = 1; k < points.size(); ++k) {
            maxX = std::max(maxX, points[k][0]);
            maxY = std::max(maxY, points[k][1]);
            minX = std::min(minX, points[k][0]);
            minY = std::min(minY, points[k][1]);
        }
        EXPECT_LE(points[0][0], maxX) << "picture " << n;
        EXPECT_LE(points[0][1], maxY) << "picture " << n;
        EXPECT_GT(maxX - minX, 0.1) << "picture " << n;
        EXPECT_GT(maxY - minY, 0.1) << "picture " << n;
    }
}

} // namespace
} // namespace veska
