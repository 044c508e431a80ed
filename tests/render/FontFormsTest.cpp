// The table of further forms after a font's stroke data: a reader of the
// directory alone reads a font with it exactly as one without it, and ours
// finds the forms, or, where the table is broken, none, never crashing.
#include "render/FontForms.h"

#include "pline/Streams.h"
#include "render/Font.h"
#include "tests/render/FontFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace veska {
namespace {

using test::FontBuilder;
using test::kLift;
using test::Pt;

// 'a' (97): a lead-in, a letter, an exit; 'i' (105): a stroke, then a dot
// written after the word and the point the pen comes back to; picture 1.
std::unique_ptr<TPline> PlainFont() {
    return FontBuilder()
        .Set(1, {kLift, {0, 0}, {1, 1}, kLift})
        .Set(97, {{0, 0.2}, {0.3, 0.4}, {0.2, 0}, {0.5, 0.1}, {0.7, 0.2}})
        .Set(105, {{0, 0.2}, {0.2, 0.4}, {0.3, 0}, kLift, {0.2, 0.6}, {0.21, 0.6}, kLift, {0.3, 0}})
        .Build();
}

struct Extended {
    std::unique_ptr<TPline> font;
    std::vector<GlyphForm> forms;
    std::int32_t tableStart = 0;
};

// The plain font with an alternate and a final form of 'a' after its stroke
// data, and the table of every glyph's forms.
Extended ExtendedFont() {
    Extended x{PlainFont(), {}, 0};
    TPline& font = *x.font;
    const auto entry = [&](std::int32_t code) {
        const double* e = font.GetVertex(code);
        return std::pair{static_cast<std::int32_t>(e[0]), static_cast<std::int32_t>(e[1])};
    };
    const auto [a0, a1] = entry(97);
    const auto [i0, i1] = entry(105);
    x.forms.push_back({97, FormPlace::Main, a0, a1, a0 + 1, a0 + 2, a1 + 1, a1});
    const std::int32_t alt = font.Count();
    for (const Pt p : std::vector<Pt>{{0, 0.2}, {0.4, 0.45}, {0.3, 0}, {0.6, 0.2}})
        font.AddValues({p.X, p.Y});
    x.forms.push_back({97, FormPlace::Alternate, alt, alt + 3, alt + 1, alt + 2, alt + 4, alt + 3});
    const std::int32_t fin = font.Count();
    for (const Pt p : std::vector<Pt>{{0, 0.2}, {0.3, 0.4}, {0.2, 0}, {0.3, 0.05}})
        font.AddValues({p.X, p.Y});
    x.forms.push_back({97, FormPlace::Final, fin, fin + 3, fin + 1, fin + 3, fin + 4, fin + 3});
    x.forms.push_back({105, FormPlace::Main, i0, i1, i0, i0 + 2, i0 + 4, i0 + 5});
    x.tableStart = font.Count();
    for (const TPoint2D v : EncodeFormTable(x.forms, x.tableStart))
        font.AddValues({v.X, v.Y});
    return x;
}

// The font as a file and back, the way the saver loads it.
std::unique_ptr<TPline> ThroughFile(TPline& font, const test::TempFolder& folder,
                                    const std::string& name) {
    TMemoryStream bytes;
    font.SaveToStream(bytes);
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.Bytes().data()),
               static_cast<std::streamsize>(bytes.Bytes().size()));
    auto loaded = std::make_unique<TPline>(2);
    loaded->LoadFromFile(path.string());
    return loaded;
}

std::vector<std::pair<double, double>> Strokes(const TPline& font, std::int32_t code) {
    TPline glyph(2);
    const bool fromFont = FetchStrokes(&font, code, glyph);
    std::vector<std::pair<double, double>> v{{fromFont ? 1.0 : 0.0, 0.0}};
    for (std::int32_t i = 0; i < glyph.Count(); ++i)
        v.emplace_back(glyph.GetVertex(i)[0], glyph.GetVertex(i)[1]);
    return v;
}

TEST(FontForms, AReaderOfTheDirectoryAloneReadsTheExtendedFileAsThePlainOne) {
    const test::TempFolder folder("forms");
    auto plain = PlainFont();
    Extended x = ExtendedFont();
    const auto plainFile = ThroughFile(*plain, folder, "plain.fon");
    const auto extendedFile = ThroughFile(*x.font, folder, "extended.fon");
    ASSERT_GT(extendedFile->Count(), plainFile->Count());
    EXPECT_EQ(CountPictures(*extendedFile), CountPictures(*plainFile));
    EXPECT_EQ(CountPictures(*extendedFile), 1);
    for (std::int32_t code = 0; code < 256; ++code)
        EXPECT_EQ(Strokes(*extendedFile, code), Strokes(*plainFile, code)) << code;
    // The table is lifts to whoever walks the stroke data.
    for (std::int32_t i = x.tableStart; i < extendedFile->Count(); ++i)
        EXPECT_LE(extendedFile->GetVertex(i)[1], -1.0) << i;
}

bool SameForm(const GlyphForm& a, const GlyphForm& b) {
    return a.Code == b.Code && a.Place == b.Place && a.First == b.First && a.Last == b.Last &&
           a.BodyFrom == b.BodyFrom && a.BodyTo == b.BodyTo && a.MarksFrom == b.MarksFrom &&
           a.MarksTo == b.MarksTo;
}

TEST(FontForms, OursFindsEveryFormWithItsLetterAndMarks) {
    const test::TempFolder folder("forms");
    Extended x = ExtendedFont();
    const auto font = ThroughFile(*x.font, folder, "extended.fon");
    std::string why = "unset";
    const FontForms forms = FontForms::Read(font.get(), &why);
    EXPECT_TRUE(forms.HasTable());
    EXPECT_EQ(why, "");
    const auto a = forms.Of(97);
    ASSERT_EQ(a.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(SameForm(a[k], x.forms[k])) << k;
    const auto i = forms.Of(105);
    ASSERT_EQ(i.size(), 1u);
    EXPECT_TRUE(SameForm(i[0], x.forms[3]));
    // The picture's entry, which the table does not list, is its own form,
    // whole; a code without a glyph has none.
    const auto picture = forms.Of(1);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].BodyFrom, picture[0].First);
    EXPECT_EQ(picture[0].BodyTo, picture[0].Last);
    EXPECT_TRUE(forms.Of(98).empty());
    EXPECT_TRUE(forms.Of(-1).empty());
    EXPECT_TRUE(forms.Of(256).empty());
}

void ExpectDirectoryFormsOnly(const FontForms& forms, const TPline& font) {
    EXPECT_FALSE(forms.HasTable());
    for (const std::int32_t code : {97, 105}) {
        const auto f = forms.Of(code);
        ASSERT_EQ(f.size(), 1u) << code;
        const double* e = font.GetVertex(code);
        EXPECT_EQ(f[0].Place, FormPlace::Main);
        EXPECT_EQ(f[0].First, static_cast<std::int32_t>(e[0]));
        EXPECT_EQ(f[0].Last, static_cast<std::int32_t>(e[1]));
        EXPECT_EQ(f[0].BodyFrom, f[0].First);
        EXPECT_EQ(f[0].BodyTo, f[0].Last);
        EXPECT_GT(f[0].MarksFrom, f[0].MarksTo);
    }
}

TEST(FontForms, AFontWithoutATableHasItsDirectoryFormsWhole) {
    auto plain = PlainFont();
    std::string why = "unset";
    ExpectDirectoryFormsOnly(FontForms::Read(plain.get(), &why), *plain);
    EXPECT_EQ(why, "");
    EXPECT_TRUE(FontForms::Read(nullptr).Of(97).empty());
    // Shorter than its directory: the entries there are, and no crash.
    TPline stub(2);
    stub.AddValues({0, 0});
    stub.AddValues({0, 0});
    EXPECT_TRUE(FontForms::Read(&stub).Of(1).empty());
}

TEST(FontForms, ACutShortTableIsPassedOverAtEveryLength) {
    const Extended x = ExtendedFont();
    for (std::int32_t n = x.tableStart; n < x.font->Count(); ++n) {
        TPline cut(2);
        for (std::int32_t i = 0; i < n; ++i)
            cut.AddValues({x.font->GetVertex(i)[0], x.font->GetVertex(i)[1]});
        ExpectDirectoryFormsOnly(FontForms::Read(&cut), cut);
    }
}

TEST(FontForms, ATableThatDoesNotHoldTogetherIsPassedOverWithTheReason) {
    struct Case {
        const char* name;
        std::function<void(Extended&)> spoil;
        const char* why;
    };
    const auto field = [](Extended& x, std::int32_t record, std::int32_t f, double value) {
        const double v[2] = {value, kFormTableY};
        x.font->SetVertex(x.tableStart + 4 + record * kFormFields + f, v);
    };
    const auto setVertex = [](Extended& x, std::int32_t i, double a, double b) {
        const double v[2] = {a, b};
        x.font->SetVertex(i, v);
    };
    const Case cases[] = {
        {"another mark", [&](Extended& x) { setVertex(x, x.tableStart, 17, kFormTableY); },
         "the form table does not begin with its mark"},
        {"another version", [&](Extended& x) { setVertex(x, x.tableStart + 1, 2, kFormTableY); },
         "the form table is of another version"},
        {"more forms than it holds",
         [&](Extended& x) { setVertex(x, x.tableStart + 2, 5, kFormTableY); },
         "the form table is cut short or runs on"},
        {"a form count beyond reason",
         [&](Extended& x) { setVertex(x, x.tableStart + 2, 1e9, kFormTableY); },
         "the form table's size is out of range"},
        {"a start in the directory",
         [&](Extended& x) { setVertex(x, x.font->Count() - 1, 12, kFormTrailerY); },
         "the form table's start lies outside the stroke data"},
        {"a start that is no whole number",
         [&](Extended& x) { setVertex(x, x.font->Count() - 1, x.tableStart + 0.5, kFormTrailerY); },
         "the form table's start lies outside the stroke data"},
        {"a field that is no whole number", [&](Extended& x) { field(x, 1, 2, 300.25); },
         "a field of the form table is not a lift holding a whole number"},
        {"a field that is not a lift",
         [&](Extended& x) { setVertex(x, x.tableStart + 4, 97, 0.5); },
         "a field of the form table is not a lift holding a whole number"},
        {"a code beyond the directory", [&](Extended& x) { field(x, 1, 0, 256); },
         "a form's code is out of range"},
        {"an unknown place", [&](Extended& x) { field(x, 1, 1, 7); }, "a form's place is unknown"},
        {"a form in the directory", [&](Extended& x) { field(x, 1, 2, 100); },
         "a form's vertices lie outside the stroke data"},
        {"a form in the table", [&](Extended& x) { field(x, 1, 3, x.tableStart + 2.0); },
         "a form's vertices lie outside the stroke data"},
        {"a letter past its form's end",
         [&](Extended& x) { field(x, 1, 5, x.forms[1].Last + 1.0); },
         "a form's letter lies outside its vertices"},
        {"marks inside the letter", [&](Extended& x) { field(x, 3, 6, x.forms[3].BodyFrom); },
         "a form's marks lie outside its vertices"},
        {"a main form elsewhere than its entry",
         [&](Extended& x) { field(x, 0, 2, x.forms[0].First + 1.0); },
         "a main form is not its directory entry's glyph"},
        {"an alternate of a code without a main form", [&](Extended& x) { field(x, 1, 0, 98); },
         "a code has further forms but no main form"},
        {"two main forms", [&](Extended& x) { field(x, 1, 1, 0); },
         "a main form is not its directory entry's glyph"},
    };
    for (const Case& c : cases) {
        Extended x = ExtendedFont();
        c.spoil(x);
        std::string why;
        const FontForms forms = FontForms::Read(x.font.get(), &why);
        EXPECT_EQ(why, c.why) << c.name;
        ExpectDirectoryFormsOnly(forms, *x.font);
    }
}

} // namespace
} // namespace veska
