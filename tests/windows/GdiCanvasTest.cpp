#include "platform/win32/GdiCanvas.h"

#include "ink/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace veska::win32 {
namespace {

using Pixel = std::pair<int, int>;

// A 32-bit top-down bitmap selected into a memory device context, so that
// the test can read back exactly what GDI drew.
class Bitmap {
public:
    Bitmap(int width, int height) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
        for (int i = 0; i < width * height; ++i)
            bits_[i] = 0;
    }
    ~Bitmap() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    // The pixel as a colour value 0x00BBGGRR.
    TColor At(int x, int y) const {
        GdiFlush();
        std::uint32_t rgb = bits_[y * width_ + x] & 0xFFFFFF; // 0x00RRGGBB in a DIB
        return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
    }
    std::set<Pixel> Painted() const {
        std::set<Pixel> painted;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (At(x, y) != 0) painted.insert({x, y});
        return painted;
    }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    std::uint32_t* bits_ = nullptr;
};

TEST(GdiCanvas, FillRectCoversLeftTopButNotRightBottom) {
    Bitmap bitmap(10, 10);
    GdiCanvas canvas(bitmap.Dc());
    canvas.FillRect(2, 3, 6, 5, 0x00336699);
    std::set<Pixel> expected;
    for (int y = 3; y < 5; ++y)
        for (int x = 2; x < 6; ++x)
            expected.insert({x, y});
    EXPECT_EQ(bitmap.Painted(), expected);
    EXPECT_EQ(bitmap.At(2, 3), 0x00336699u);
}

TEST(GdiCanvas, LinesLeaveOutTheirEndPoint) {
    struct Case {
        std::vector<Pixel> path; // MoveTo the first, LineTo the rest
        std::set<Pixel> painted;
    };
    const Case cases[] = {
        {{{1, 1}, {6, 1}}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {{{6, 1}, {1, 1}}, {{6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {{{2, 0}, {2, 3}}, {{2, 0}, {2, 1}, {2, 2}}},
        {{{0, 0}, {4, 4}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{{0, 0}, {3, 0}, {3, 3}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}},
        {{{5, 5}, {5, 5}}, {}},
    };
    for (const auto& c : cases) {
        Bitmap bitmap(10, 10);
        GdiCanvas canvas(bitmap.Dc());
        canvas.SetPenColor(0x00FFFFFF);
        canvas.MoveTo(c.path[0].first, c.path[0].second);
        for (std::size_t i = 1; i < c.path.size(); ++i)
            canvas.LineTo(c.path[i].first, c.path[i].second);
        EXPECT_EQ(bitmap.Painted(), c.painted) << "case " << (&c - cases);
    }
}

TEST(GdiCanvas, PenColourAndWidthApplyToTheNextLine) {
    Bitmap bitmap(12, 12);
    GdiCanvas canvas(bitmap.Dc());
    canvas.SetPenColor(0x000000FF);
    canvas.MoveTo(1, 2);
    canvas.LineTo(9, 2);
    canvas.SetPenColor(0x00FF0000);
    canvas.SetPenWidth(2);
    canvas.MoveTo(1, 8);
    canvas.LineTo(9, 8);
    EXPECT_EQ(bitmap.At(4, 2), 0x000000FFu);
    EXPECT_EQ(bitmap.At(4, 1), 0u);
    EXPECT_EQ(bitmap.At(4, 3), 0u);
    EXPECT_EQ(bitmap.At(4, 8), 0x00FF0000u);
    // Two pixels wide: one neighbouring row is painted too.
    EXPECT_NE(bitmap.At(4, 7) == 0x00FF0000u, bitmap.At(4, 9) == 0x00FF0000u);
}

TEST(GdiCanvas, GivesTheDeviceContextItsOwnPenBack) {
    Bitmap bitmap(4, 4);
    HGDIOBJ original = GetCurrentObject(bitmap.Dc(), OBJ_PEN);
    {
        GdiCanvas canvas(bitmap.Dc());
        canvas.SetPenColor(0x0000FF00);
        canvas.MoveTo(0, 0);
        canvas.LineTo(3, 0);
        EXPECT_NE(GetCurrentObject(bitmap.Dc(), OBJ_PEN), original);
        canvas.SetPenWidth(2);
        canvas.LineTo(3, 3);
    }
    EXPECT_EQ(GetCurrentObject(bitmap.Dc(), OBJ_PEN), original);
}

// Whether the exact segment passes halfway between two pixels somewhere,
// where GDI's choice depends on the direction of the line.
bool PassesHalfway(Pixel from, Pixel to) {
    int major = std::abs(to.first - from.first), minor = std::abs(to.second - from.second);
    if (major < minor) std::swap(major, minor);
    for (int i = 1; i < major; ++i)
        if ((2 * minor * i) % (2 * major) == major) return true;
    return false;
}

// The in-memory canvas (offscreen pages, the renderer's tests) follows GDI's
// line rules; GDI itself is the judge. Every direction and slope from one
// point, and a connected path as a stroke makes it. Segments through a
// halfway point are left out: there GDI rounds by the line's direction.
TEST(GdiCanvas, DrawsThinLinesPixelForPixelLikeTheMemoryCanvas) {
    constexpr int kSize = 40;
    std::vector<std::vector<Pixel>> paths;
    for (int dx = -9; dx <= 9; ++dx)
        for (int dy = -9; dy <= 9; ++dy)
            if (!PassesHalfway({20, 20}, {20 + dx, 20 + dy}))
                paths.push_back({{20, 20}, {20 + dx, 20 + dy}});
    ASSERT_GT(paths.size(), 200u);
    paths.push_back({{3, 30}, {8, 21}, {17, 19}, {18, 26}, {30, 5}, {36, 36}, {2, 34}});
    for (std::size_t i = 1; i < paths.back().size(); ++i)
        ASSERT_FALSE(PassesHalfway(paths.back()[i - 1], paths.back()[i])) << i;
    for (const auto& path : paths) {
        Bitmap bitmap(kSize, kSize);
        GdiCanvas gdi(bitmap.Dc());
        MemoryCanvas memory(kSize, kSize);
        for (Canvas* canvas : {static_cast<Canvas*>(&gdi), static_cast<Canvas*>(&memory)}) {
            canvas->SetPenColor(0x00FFFFFF);
            canvas->MoveTo(path[0].first, path[0].second);
            for (std::size_t i = 1; i < path.size(); ++i)
                canvas->LineTo(path[i].first, path[i].second);
        }
        std::set<Pixel> fromMemory;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (memory.Pixel(x, y) != 0) fromMemory.insert({x, y});
        EXPECT_EQ(bitmap.Painted(), fromMemory)
            << "path from (" << path[0].first << "," << path[0].second << ") to (" << path[1].first
            << "," << path[1].second << ")";
    }
}

} // namespace
} // namespace veska::win32
