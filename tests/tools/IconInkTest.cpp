#include "tools/icon/IconInk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace veska {
namespace {

std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return v;
}

unsigned U16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes.at(at)) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes.at(at + 1))) << 8;
}

TEST(IconInkTest, TheLetterOfTheBuiltFontFillsTheSquareWithinItsMargin) {
    TPline font(2);
    font.LoadFromFile(std::string(VESKA_BIN_DIR) + "/veska.fon");
    for (double size : {16.0, 256.0}) {
        const IconShape shape = BuildIconShape(font, size);
        ASSERT_FALSE(shape.Runs.empty()) << size;
        std::size_t points = 0;
        for (std::size_t run : shape.Runs)
            points += run;
        ASSERT_EQ(points, shape.Points.size());
        double left = size, right = 0, top = size, bottom = 0;
        for (const InkPoint& p : shape.Points) {
            left = std::min(left, p.X);
            right = std::max(right, p.X);
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        // Inside the page, clear of its rounded corners' edge, and large.
        EXPECT_GT(left, 0.05 * size);
        EXPECT_LT(right, 0.95 * size);
        EXPECT_GT(top, 0.05 * size);
        EXPECT_LT(bottom, 0.95 * size);
        EXPECT_GT(std::max(right - left, bottom - top), 0.7 * size) << size;
    }
    const std::string svg = IconSvg(BuildIconShape(font, 256));
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#000063\""), std::string::npos);
    EXPECT_NE(svg.find("<path fill=\"#00FFFF\""), std::string::npos);
}

TEST(IconInkTest, TheIconFileHoldsEachPictureWithItsMaskWhereItsDirectorySays) {
    std::vector<IcoImage> images;
    for (int size : {16, 256}) {
        IcoImage image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size) * 4)};
        image.Bgra[0] = 0x11; // the first pixel of the top row
        image.Bgra[3] = 0xFF;
        images.push_back(image);
    }
    const std::string ico = IcoFile(images);
    ASSERT_GE(ico.size(), 6u + 2 * 16);
    EXPECT_EQ(U16(ico, 0), 0u);
    EXPECT_EQ(U16(ico, 2), 1u); // an icon
    EXPECT_EQ(U16(ico, 4), 2u);
    std::size_t end = 6 + 2 * 16;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        const auto n = static_cast<std::size_t>(images[i].Size);
        // 256 is written as 0.
        EXPECT_EQ(static_cast<unsigned char>(ico[entry]), n == 256 ? 0u : n);
        EXPECT_EQ(U16(ico, entry + 6), 32u);
        const std::uint32_t bytes = U32(ico, entry + 8), offset = U32(ico, entry + 12);
        EXPECT_EQ(offset, end);
        const std::size_t mask = (n + 31) / 32 * 4 * n;
        EXPECT_EQ(bytes, 40 + n * n * 4 + mask);
        EXPECT_EQ(U32(ico, offset), 40u);
        EXPECT_EQ(U32(ico, offset + 4), n);
        EXPECT_EQ(U32(ico, offset + 8), 2 * n); // the colours and the mask
        // Bottom-up: the top row's first pixel is the last row stored.
        EXPECT_EQ(static_cast<unsigned char>(ico[offset + 40 + (n - 1) * n * 4]), 0x11);
        end += bytes;
    }
    EXPECT_EQ(ico.size(), end);
    EXPECT_THROW(IcoFile(std::vector<IcoImage>{{16, std::vector<std::uint8_t>(10)}}),
                 std::invalid_argument);
}

} // namespace
} // namespace veska
