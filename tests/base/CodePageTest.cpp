#include "base/CodePage.h"

#include <gtest/gtest.h>

namespace veska {
namespace {

TEST(CodePage, Oem866CyrillicMapsToTheSameLetterIn1251) {
    struct Case {
        unsigned char oem, ansi;
    } cases[] = {
        {0x80, 0xC0}, // А
        {0x9F, 0xDF}, // Я
        {0xA0, 0xE0}, // а
        {0xAF, 0xEF}, // п
        {0xE0, 0xF0}, // р
        {0xEF, 0xFF}, // я
        {0xF0, 0xA8}, // Ё
        {0xF1, 0xB8}, // ё
        {0xFC, 0xB9}, // №
        {0x41, 0x41}, // ASCII unchanged
    };
    for (auto c : cases)
        EXPECT_EQ(Oem866ToAnsi1251(c.oem), c.ansi) << int(c.oem);
}

TEST(CodePage, BoxDrawingBecomesAsciiLookalike) {
    EXPECT_EQ(Oem866ToAnsi1251(0xC4), '-'); // ─
    EXPECT_EQ(Oem866ToAnsi1251(0xB3), '|'); // │
    EXPECT_EQ(Oem866ToAnsi1251(0xC5), '+'); // ┼
}

TEST(CodePage, Utf8RoundTripOf1251) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98) all += static_cast<char>(b);
    bool lossy = true;
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), &lossy), all);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(Cp1251ToUtf8("\xCC\xE8\xF0"), "Мир");
}

TEST(CodePage, CharactersOutside1251BecomeQuestionMarks) {
    bool lossy = false;
    EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD"
                           "b\xF0\x9F\x98\x80"
                           "c",
                           &lossy),
              "a?b?c"); // 中, 😀
    EXPECT_TRUE(lossy);
    EXPECT_EQ(Utf8ToCp1251("\xFF\xC3"), "??"); // malformed
}

} // namespace
} // namespace veska
