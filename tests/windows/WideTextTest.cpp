#include "platform/win32/WideText.h"

#include <gtest/gtest.h>

namespace veska::win32 {
namespace {

TEST(WideText, RussianAndAsciiConvertBothWays) {
    struct Case {
        std::string cp1251;
        std::wstring wide;
    };
    const Case cases[] = {
        {"Settings", L"Settings"},
        {"\xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe0", L"Настройка"},
        {"\xa8\xb8 \xb9 \x88", L"Ёё № €"},
        {"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1251ToWide(c.cp1251), c.wide);
        bool lossy = true;
        EXPECT_EQ(WideToCp1251(c.wide, &lossy), c.cp1251);
        EXPECT_FALSE(lossy);
    }
}

TEST(WideText, EveryDefinedByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98) all += static_cast<char>(b); // 0x98 is the one unused byte
    bool lossy = true;
    EXPECT_EQ(WideToCp1251(Cp1251ToWide(all), &lossy), all);
    EXPECT_FALSE(lossy);
}

TEST(WideText, CharactersOutside1251BecomeOneQuestionMarkEach) {
    struct Case {
        std::wstring wide;
        std::string cp1251;
    };
    const Case cases[] = {
        {L"a\x65e5z", "a?z"},     // CJK
        {L"\xd83d\xde00!", "?!"}, // a surrogate pair is one character
        {L"x\xdc00y", "x?y"},     // a lone low surrogate
        {L"\xd800", "?"},         // a lone high surrogate at the end
    };
    for (const auto& c : cases) {
        bool lossy = false;
        EXPECT_EQ(WideToCp1251(c.wide, &lossy), c.cp1251);
        EXPECT_TRUE(lossy);
    }
}

TEST(WideText, Utf8RoundTrip) {
    const std::string utf8 = "/s \xd0\x96 \xe2\x82\xac";
    EXPECT_EQ(Utf8ToWide(utf8), L"/s Ж €");
    EXPECT_EQ(WideToUtf8(Utf8ToWide(utf8)), utf8);
}

} // namespace
} // namespace veska::win32
