#include "settings/SaverSettings.h"

#include <bit>
#include <cstring>
#include <gtest/gtest.h>

namespace veska {
namespace {

// The record a first start of the saver writes, in the saver's defaults.
const SettingsBytes kSaverDefaultBytes = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00,
    0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x00, 0xFF, 0xFF, 0x00, 0xC6, 0xC3, 0xC6, 0x00, 0x00, 0x00, 0x63, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x19, 0x00, 0x00, 0x00, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xE6, 0x3F};

TEST(SaverSettingsLayout, SaverDefaultsEncodeToTheFirstStartRecord) {
    EXPECT_EQ(EncodeSettings(TSaverSettings{}), kSaverDefaultBytes);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TSaverSettings{}.WidthFactor), 0x3FE6666666666666u);
}

TEST(SaverSettingsLayout, EveryFieldHasItsOwnOffset) {
    // Distinct values in every field show each one at its offset, nothing
    // overlapping or swapped.
    TSaverSettings s;
    s.RussianUI = 1;
    s.Italic = 1;
    s.Bold = 0;
    s.Speed = 0x11223344;
    s.SpeedDraw = -2;
    s.RandNumber = 0;
    s.DrawGround = 1;
    s.FontColor = 0x00010203;
    s.PictColor = 0x00040506;
    s.GroundColor = 0x00070809;
    s.Reserved40 = 40;
    s.Reserved44 = 44;
    s.PoemNumber = 48;
    s.Pause = 52;
    s.FontSize = 56;
    s.WidthFactor = -1.5;
    SettingsBytes b = EncodeSettings(s);
    auto u32 = [&](int at) {
        std::uint32_t v;
        std::memcpy(&v, &b[at], 4); // the tests run on little-endian machines
        return v;
    };
    EXPECT_EQ(u32(0), 1u);
    EXPECT_EQ(u32(4), 1u);
    EXPECT_EQ(u32(8), 0u);
    EXPECT_EQ(u32(12), 0x11223344u);
    EXPECT_EQ(u32(16), 0xFFFFFFFEu);
    EXPECT_EQ(u32(20), 0u);
    EXPECT_EQ(u32(24), 1u);
    EXPECT_EQ(u32(28), 0x00010203u);
    EXPECT_EQ(u32(32), 0x00040506u);
    EXPECT_EQ(u32(36), 0x00070809u);
    EXPECT_EQ(u32(40), 40u);
    EXPECT_EQ(u32(44), 44u);
    EXPECT_EQ(u32(48), 48u);
    EXPECT_EQ(u32(52), 52u);
    EXPECT_EQ(u32(56), 56u);
    EXPECT_EQ(u32(60), 0x00000000u);
    EXPECT_EQ(u32(64), 0xBFF80000u);

    TSaverSettings back = DialogDefaultSettings();
    EXPECT_EQ(DecodeSettings(b, back), kSettingsFieldCount);
    EXPECT_EQ(back, s);
}

TEST(SaverSettingsLayout, BooleansReadTheLowestByteAndWriteZeroOrOne) {
    struct Case {
        std::uint32_t stored;
        std::uint8_t read;
        std::uint32_t rewritten;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 1}, {256, 0, 0}, {0x01000001, 1, 1}, {0xFF, 0xFF, 1}};
    for (const Case& c : cases) {
        SettingsBytes b = kSaverDefaultBytes;
        for (int at : {4, 8, 20, 24})
            std::memcpy(&b[at], &c.stored, 4);
        TSaverSettings s;
        DecodeSettings(b, s);
        EXPECT_EQ(s.Italic, c.read) << c.stored;
        EXPECT_EQ(s.Bold, c.read) << c.stored;
        EXPECT_EQ(s.RandNumber, c.read) << c.stored;
        EXPECT_EQ(s.DrawGround, c.read) << c.stored;
        SettingsBytes again = EncodeSettings(s);
        for (int at : {4, 8, 20, 24}) {
            std::uint32_t v;
            std::memcpy(&v, &again[at], 4);
            EXPECT_EQ(v, c.rewritten) << c.stored << " at " << at;
        }
    }
}

TEST(SaverSettingsLayout, LanguageByteIsWrittenAsItIsHeld) {
    TSaverSettings s;
    s.RussianUI = 7;
    EXPECT_EQ(EncodeSettings(s)[0], 7);
    EXPECT_EQ(EncodeSettings(s)[1], 0);
}

TEST(SaverSettingsLayout, PartialRecordDecodesOnlyWholeFields) {
    SettingsBytes full = EncodeSettings(DialogDefaultSettings());
    struct Case {
        std::size_t length;
        int fields;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {30, 7}, {48, 12}, {60, 15}, {67, 15}, {68, 16}};
    for (const Case& c : cases) {
        TSaverSettings s; // saver defaults for whatever is not decoded
        EXPECT_EQ(DecodeSettings(std::span(full.data(), c.length), s), c.fields) << c.length;
        SettingsBytes mixed = EncodeSettings(s);
        std::size_t decodedBytes = c.fields == 16 ? 68 : static_cast<std::size_t>(c.fields) * 4;
        for (std::size_t i = 0; i < kSettingsSize; ++i) {
            auto expected = i < decodedBytes ? full[i] : kSaverDefaultBytes[i];
            ASSERT_EQ(mixed[i], expected) << "length " << c.length << " byte " << i;
        }
    }
}

TEST(SaverSettingsLayout, DialogDefaultsAreTheRecordOfAFirstOk) {
    TSaverSettings d = DialogDefaultSettings();
    EXPECT_EQ(d.RussianUI, 1);
    EXPECT_EQ(d.Italic, 1);
    EXPECT_EQ(d.Bold, 1);
    EXPECT_EQ(d.Speed, 5);
    EXPECT_EQ(d.SpeedDraw, 40);
    EXPECT_EQ(d.RandNumber, 0);
    EXPECT_EQ(d.DrawGround, 0);
    EXPECT_EQ(d.FontColor, 0x008080u);
    EXPECT_EQ(d.PictColor, 0x808000u);
    EXPECT_EQ(d.GroundColor, 0u);
    EXPECT_EQ(d.PoemNumber, 0);
    EXPECT_EQ(d.Pause, 5);
    EXPECT_EQ(d.FontSize, 10);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d.WidthFactor), 0x3FE999999999999Au);
}

} // namespace
} // namespace veska
