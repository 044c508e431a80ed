// The About box's artwork and where its parts sit: what both front ends
// draw from.
#include "host/about/AboutArt.h"
#include "host/about/AboutLayout.h"

#include "ink/MemoryCanvas.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace veska {
namespace {

constexpr TColor kPanel = 0xC0C0C0;

struct Drawn {
    bool fromFont;
    std::vector<TColor> pixels;
};

Drawn Draw(const std::filesystem::path& font) {
    const std::int32_t w = kAboutArt.Width, h = kAboutArt.Height;
    TPline path(3);
    Drawn drawn{BuildAboutArtPath(font, w, h, path), {}};
    // Every stroke stays inside the area and the path ends with a lift, so
    // nothing leaks onto the labels beside it.
    EXPECT_GT(path.Count(), 10);
    for (std::int32_t i = 0; i < path.Count(); ++i) {
        const double* v = path.GetVertex(i);
        if (v[2] < 0.5) continue; // a lift may lie anywhere: nothing is drawn to it
        EXPECT_TRUE(v[0] >= 0 && v[0] <= w && v[1] >= 0 && v[1] <= h)
            << font << " vertex " << i << " at " << v[0] << "," << v[1];
    }
    EXPECT_LT(path.GetVertex(path.Count() - 1)[2], 0.5);
    MemoryCanvas canvas(w, h);
    canvas.FillRect(0, 0, w, h, kPanel);
    DrawAboutArt(canvas, path);
    EXPECT_EQ(canvas.CountPixels(kPanel) + canvas.CountPixels(kAboutInk),
              static_cast<std::int64_t>(w) * h)
        << "the artwork is drawn in the ink colour only";
    EXPECT_GT(canvas.CountPixels(kAboutInk), 300) << font;
    drawn.pixels = canvas.Pixels();
    return drawn;
}

TEST(AboutArt, TheFontsQuillWhereTheFontIsReadableElseTheDrawnOne) {
    const test::TempFolder dir("about-art");
    std::ofstream(dir / "garbage.fon") << "not a font";

    const Drawn font = Draw(VESKA_BIN_DIR "/veska.fon");
    EXPECT_TRUE(font.fromFont);
    for (const char* name : {"missing.fon", "garbage.fon"}) {
        const Drawn fallback = Draw(dir / name);
        EXPECT_FALSE(fallback.fromFont) << name;
        EXPECT_NE(fallback.pixels, font.pixels) << name;
    }
}

bool Overlap(const AboutRect& a, const AboutRect& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

bool OnPanel(const AboutRect& r) {
    return r.Left >= 0 && r.Top >= 0 && r.Left + r.Width <= kAboutPanelWidth &&
           r.Top + r.Height <= kAboutPanelHeight;
}

TEST(AboutLayout, EveryPartLiesOnThePanelAndNoneCoversAnother) {
    std::vector<AboutRect> parts{kAboutArt, kAboutButton};
    for (const auto& place : AboutLabelPlaces())
        parts.push_back(place.Place);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(OnPanel(parts[i])) << "part " << i;
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i], parts[j])) << "parts " << i << " and " << j;
    }
    // Every label the view sets a text on has a place, exactly one.
    for (AboutLabel label : {AboutLabel::Label1, AboutLabel::Label2, AboutLabel::Label3,
                             AboutLabel::Label4, AboutLabel::Label5, AboutLabel::Label6,
                             AboutLabel::Label8, AboutLabel::LMail, AboutLabel::LWWW}) {
        int places = 0;
        for (const auto& place : AboutLabelPlaces())
            places += place.Id == label ? 1 : 0;
        EXPECT_EQ(places, 1) << static_cast<int>(label);
    }
}

} // namespace
} // namespace veska
