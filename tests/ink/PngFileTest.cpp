#include "ink/PngFile.h"

#include "base/Errors.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace veska {
namespace {

std::vector<unsigned char> ReadPngRgb(const std::string& file, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgb;
}

TEST(PngFile, PngHoldsTheColoursAsRedGreenBlue) {
    MemoryCanvas c(3, 2, 0x00630000);
    c.SetPenColor(0x000000FF); // red
    c.MoveTo(0, 0);
    c.LineTo(1, 0);
    c.SetPenColor(0x00C6C3C6);
    c.MoveTo(2, 1);
    c.LineTo(3, 1);
    const test::TempFolder folder("png");
    const std::string file = (folder / "colours.png").string();
    SavePng(c, file);
    int width = 0, height = 0;
    const std::vector<unsigned char> rgb = ReadPngRgb(file, width, height);
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    const std::vector<unsigned char> expected = {255, 0, 0,  0, 0, 99, 0,   0,   99,
                                                 0,   0, 99, 0, 0, 99, 198, 195, 198};
    EXPECT_EQ(rgb, expected);
}

TEST(PngFile, SavingReplacesAnOldFileAndReportsFailures) {
    const test::TempFolder folder("png");
    const std::string file = (folder / "replace.png").string();
    {
        std::ofstream old(file, std::ios::binary);
        old << "old contents";
    }
    MemoryCanvas c(4, 4, 0x00FF0000);
    SavePng(c, file);
    int width = 0, height = 0;
    ReadPngRgb(file, width, height);
    EXPECT_EQ(width, 4);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    EXPECT_THROW(SavePng(c, (folder / "no-such-folder/x/page.png").string()), EFCreateError);
    EXPECT_THROW(SavePng(MemoryCanvas(0, 0), (folder / "empty.png").string()), EWriteError);
}

} // namespace
} // namespace veska
