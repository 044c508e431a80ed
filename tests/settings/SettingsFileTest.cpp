#include "settings/SettingsFile.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "TestFiles.h"
#include "base/Random.h"

namespace veska {
namespace {

using test::FaultAt;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

std::string AsString(const SettingsBytes& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string Le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

// What a page cycle in ordered mode writes first: one step forward.
std::int32_t FirstOrderedPoem(const TSaverSettings& s, std::int32_t count) {
    return (s.PoemNumber + 1) % count;
}

// Counts the reseeds the settings load asks for.
class CountingRandom : public RandomSource {
public:
    explicit CountingRandom(int& randomizes) : randomizes_(randomizes) {}
    void Randomize() override { ++randomizes_; }
    double Random() override { return 0.5; }
    std::int32_t Random(std::int32_t) override { return 0; }

private:
    int& randomizes_;
};

class SettingsFileTest : public ::testing::Test {
protected:
    ~SettingsFileTest() override { SetRng(nullptr); }
    TempFolder dir{"settings"};
    std::filesystem::path cfg = dir / "veska.cfg";
};

TEST_F(SettingsFileTest, FirstStartWritesTheSaverDefaultsWithTheDialogsPause) {
    int randomizes = 0;
    SetRng(std::make_unique<CountingRandom>(randomizes));
    TSaverSettings s;
    s.Pause = 9; // whatever the caller held, a load starts from scratch
    LoadSaverSettings(s, cfg, 10, false);
    EXPECT_EQ(randomizes, 1);
    TSaverSettings written;
    written.Pause = DialogDefaultSettings().Pause;
    EXPECT_EQ(ReadBytes(cfg), AsString(EncodeSettings(written)));
    EXPECT_EQ(ReadBytes(cfg).size(), 68u);
    // A value the dialog can show, the one it starts from itself.
    EXPECT_EQ(s.Pause, 5);
    EXPECT_EQ(FirstRunSettings(), written);
    EXPECT_EQ(s.Speed, 5);
    EXPECT_EQ(FirstOrderedPoem(s, 10), 0);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"veska.cfg"});
}

TEST_F(SettingsFileTest, AFirstRecordSpeaksTheUsersLanguageARepairedOneStaysEnglish) {
    // No file at all: the record written holds the language asked for.
    for (std::uint8_t russian : {0, 1}) {
        std::filesystem::remove(cfg);
        TSaverSettings s;
        LoadSaverSettings(s, cfg, 10, false, russian);
        EXPECT_EQ(ReadBytes(cfg).substr(0, 4), Le32(russian));
        EXPECT_EQ(ReadBytes(cfg).substr(4), AsString(EncodeSettings(FirstRunSettings())).substr(4));
        // The saver itself never keeps the language.
        EXPECT_EQ(s.RussianUI, 0);
    }
    // A file too short for a whole record is repaired with 0 there, and a
    // whole one keeps its own byte.
    for (const std::string& bytes : {std::string(), Le32(1).substr(0, 3), Le32(1) + "\x01"}) {
        WriteBytes(cfg, bytes);
        TSaverSettings s;
        LoadSaverSettings(s, cfg, 10, false, 1);
        EXPECT_EQ(ReadBytes(cfg).substr(0, 4), Le32(0)) << bytes.size();
    }
    TSaverSettings stored = FirstRunSettings();
    stored.RussianUI = 1;
    WriteBytes(cfg, AsString(EncodeSettings(stored)));
    TSaverSettings s;
    LoadSaverSettings(s, cfg, 10, false, 0);
    EXPECT_EQ(ReadBytes(cfg), AsString(EncodeSettings(stored)));
}

TEST_F(SettingsFileTest, ShortFileKeepsWhatWasReadAndIsRewrittenWhole) {
    TSaverSettings stored = DialogDefaultSettings();
    stored.FontColor = 0x00ABCDEF;
    std::string full = AsString(EncodeSettings(stored));
    WriteBytes(cfg, full.substr(0, 30));

    TSaverSettings s;
    LoadSaverSettings(s, cfg, 4, false);

    // Italic to DrawGround (offsets 4 to 27) from the file; the half-present
    // FontColor and all after it from a first run's; 0 at offset 0.
    TSaverSettings expected = FirstRunSettings();
    expected.Italic = 1;
    expected.Bold = 1;
    expected.Speed = 5;
    expected.SpeedDraw = 40;
    expected.RandNumber = 0;
    expected.DrawGround = 0;
    EXPECT_EQ(ReadBytes(cfg), AsString(EncodeSettings(expected)));
    expected.PoemNumber = 3; // the stored 0 stepped back over the end
    EXPECT_EQ(s, expected);
}

TEST_F(SettingsFileTest, WholeRecordIsReadAndLeftAlone) {
    TSaverSettings stored = DialogDefaultSettings();
    stored.Bold = 2;
    stored.PoemNumber = 3;
    std::string bytes = AsString(EncodeSettings(stored));
    bytes[8] = 2; // a Bold of 2 as some other writer left it
    bytes += "trailing bytes are never read";
    WriteBytes(cfg, bytes);

    TSaverSettings s;
    LoadSaverSettings(s, cfg, 10, false);
    EXPECT_EQ(ReadBytes(cfg), bytes);
    EXPECT_EQ(s.RussianUI, 0); // the dialog's language is not kept
    EXPECT_EQ(s.Bold + 1, 3);  // the pen width
    EXPECT_EQ(s.Pause, 5);
    EXPECT_EQ(s.FontSize, 10);
    EXPECT_EQ(FirstOrderedPoem(s, 10), 3);
}

TEST_F(SettingsFileTest, StoredPoemNumberIsTheFirstPoemInOrderedMode) {
    struct Case {
        std::int32_t stored;
        std::int32_t count;
        std::int32_t first;
    } cases[] = {{3, 10, 3},  {0, 10, 0},  {9, 10, 9}, {10, 10, 0},        {23, 10, 3},
                 {-1, 10, 0}, {-7, 10, 0}, {0, 1, 0},  {INT32_MIN, 10, 0}, {INT32_MAX, 10, 7}};
    for (const Case& c : cases) {
        TSaverSettings stored;
        stored.PoemNumber = c.stored;
        WriteBytes(cfg, AsString(EncodeSettings(stored)));
        TSaverSettings s;
        LoadSaverSettings(s, cfg, c.count, false);
        EXPECT_EQ(FirstOrderedPoem(s, c.count), c.first) << c.stored << " of " << c.count;
    }
}

TEST_F(SettingsFileTest, PreviewTriplesTheSpeedAndNeverWritesTheFile) {
    TSaverSettings stored;
    stored.Speed = 5;
    stored.PoemNumber = 4;
    std::string bytes = AsString(EncodeSettings(stored));
    WriteBytes(cfg, bytes);

    TSaverSettings s;
    LoadSaverSettings(s, cfg, 10, true);
    EXPECT_EQ(s.Speed, 15);
    s.PoemNumber = 8;
    SavePoemNumber(s, cfg, true);
    EXPECT_EQ(ReadBytes(cfg), bytes);

    TSaverSettings full;
    LoadSaverSettings(full, cfg, 10, false);
    EXPECT_EQ(full.Speed, 5);
}

TEST_F(SettingsFileTest, PreviewSpeedBeyond32BitsIsAnOverflowError) {
    TSaverSettings stored;
    stored.Speed = 0x30000000;
    WriteBytes(cfg, AsString(EncodeSettings(stored)));
    TSaverSettings s;
    EXPECT_THROW(LoadSaverSettings(s, cfg, 10, true), EIntOverflow);
}

TEST_F(SettingsFileTest, PoemNumberIsWrittenAtItsFieldAndEveryOtherByteKept) {
    // Whatever the length, a file that holds the field gets the four bytes at
    // offset 48 and nothing else: a longer file's Pause, FontSize or
    // WidthFactor never takes the number.
    for (std::size_t size : {68u, 69u, 80u, 52u, 1000u}) {
        std::string bytes(size, '\x5A');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 + 1);
        WriteBytes(cfg, bytes);
        TSaverSettings s;
        s.PoemNumber = -2;
        SavePoemNumber(s, cfg, false);
        bytes.replace(48, 4, Le32(0xFFFFFFFEu));
        EXPECT_EQ(ReadBytes(cfg), bytes) << size;
    }
}

TEST_F(SettingsFileTest, SixtyNineAndEightyByteFilesKeepTheirPauseAndWidthFactor) {
    TSaverSettings stored = DialogDefaultSettings();
    stored.Pause = 5;
    stored.WidthFactor = 0.9;
    for (const std::string& tail : {std::string("\x26"), std::string(12, '\x77')}) {
        const std::string bytes = AsString(EncodeSettings(stored)) + tail;
        WriteBytes(cfg, bytes);
        TSaverSettings s;
        LoadSaverSettings(s, cfg, 10, false);
        EXPECT_EQ(ReadBytes(cfg), bytes) << tail.size();
        s.PoemNumber = 6;
        SavePoemNumber(s, cfg, false);

        TSaverSettings back;
        EXPECT_TRUE(ReadSettingsFile(cfg, back));
        EXPECT_EQ(back.Pause, 5) << tail.size();
        EXPECT_EQ(back.WidthFactor, 0.9) << tail.size();
        EXPECT_EQ(back.PoemNumber, 6) << tail.size();
        std::string expected = bytes;
        expected.replace(48, 4, Le32(6));
        EXPECT_EQ(ReadBytes(cfg), expected) << tail.size();
    }
}

TEST_F(SettingsFileTest, AFileTooShortForTheNumberIsRepairedAsAFirstRunDoes) {
    // A record cut short after the start (another writer half-way through):
    // what it holds whole stays, the first run's values fill the rest, 0 at
    // offset 0, and the poem number lands in its field.
    TSaverSettings stored = DialogDefaultSettings();
    stored.Speed = 7;
    stored.SpeedDraw = 33;
    stored.FontColor = 0x00ABCDEF;
    stored.PictColor = 0x00123456;
    stored.GroundColor = 0x00654321;
    const std::string full = AsString(EncodeSettings(stored));
    struct Case {
        std::size_t size;
        int fieldsKept; // whole fields the file holds
    };
    for (const Case c : {Case{40, 10}, Case{51, 12}, Case{19, 4}, Case{0, 0}}) {
        WriteBytes(cfg, full.substr(0, c.size));
        TSaverSettings run;
        run.PoemNumber = 9;
        run.Pause = 44; // the run's values are not what is written
        SavePoemNumber(run, cfg, false);

        TSaverSettings expected = FirstRunSettings();
        if (c.fieldsKept > 1) expected.Italic = 1;
        if (c.fieldsKept > 2) expected.Bold = 1;
        if (c.fieldsKept > 3) expected.Speed = 7;
        if (c.fieldsKept > 4) expected.SpeedDraw = 33;
        if (c.fieldsKept > 5) expected.RandNumber = 0;
        if (c.fieldsKept > 6) expected.DrawGround = 0;
        if (c.fieldsKept > 7) expected.FontColor = 0x00ABCDEF;
        if (c.fieldsKept > 8) expected.PictColor = 0x00123456;
        if (c.fieldsKept > 9) expected.GroundColor = 0x00654321;
        expected.PoemNumber = 9;
        EXPECT_EQ(ReadBytes(cfg), AsString(EncodeSettings(expected))) << c.size;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"veska.cfg"}) << c.size;
    }
}

TEST_F(SettingsFileTest, PoemNumberWriteFailsOnAMissingFileOrOneThatIsNoRecord) {
    TSaverSettings s;
    EXPECT_THROW(SavePoemNumber(s, cfg, false), EInOutError);
    EXPECT_FALSE(std::filesystem::exists(cfg));
    std::filesystem::create_directory(cfg);
    EXPECT_THROW(SavePoemNumber(s, cfg, false), EInOutError);
    EXPECT_TRUE(std::filesystem::is_directory(cfg));
}

TEST_F(SettingsFileTest, FailedRepairKeepsTheOldFileAndTheRunGoesOn) {
    TSaverSettings stored = DialogDefaultSettings();
    stored.PoemNumber = 2;
    const std::string oldBytes = AsString(EncodeSettings(stored)).substr(0, 52);
    for (SafeWriteStep step : test::AllSafeWriteSteps()) {
        WriteBytes(cfg, oldBytes);
        TSaverSettings s;
        SettingsLoad load;
        {
            FaultAt fault(step);
            load = LoadSaverSettings(s, cfg, 10, true);
        }
        EXPECT_FALSE(load.Storable) << static_cast<int>(step);
        EXPECT_FALSE(load.RepairError.empty()) << static_cast<int>(step);
        EXPECT_EQ(ReadBytes(cfg), oldBytes) << static_cast<int>(step);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"veska.cfg"}) << static_cast<int>(step);
        // Read fields stay, the rest are defaults, and the preview's speed and
        // the step back are made as after a good start.
        EXPECT_EQ(s.SpeedDraw, 40);
        EXPECT_EQ(s.Speed, 15);
        EXPECT_EQ(s.PoemNumber, 1);
        EXPECT_EQ(s.Pause, 5); // not in the 52 bytes: the first run's
        EXPECT_EQ(s.FontSize, 25);
    }
}

TEST_F(SettingsFileTest, FolderThatRefusesTheRepairRunsWithTheDefaults) {
    std::filesystem::path inMissingFolder = dir / "no-such-folder" / "veska.cfg";
    TSaverSettings s;
    const SettingsLoad load = LoadSaverSettings(s, inMissingFolder, 10, false);
    EXPECT_FALSE(load.Storable);
    EXPECT_NE(load.RepairError.find("no-such-folder"), std::string::npos) << load.RepairError;
    TSaverSettings expected = FirstRunSettings();
    expected.PoemNumber = 9;
    EXPECT_EQ(s, expected);
}

TEST_F(SettingsFileTest, AStoredPauseOfNoneIsTheUsersAndKept) {
    TSaverSettings stored = DialogDefaultSettings();
    stored.Pause = 0;
    const std::string bytes = AsString(EncodeSettings(stored));
    WriteBytes(cfg, bytes);
    TSaverSettings s;
    EXPECT_TRUE(LoadSaverSettings(s, cfg, 10, false).Storable);
    EXPECT_EQ(s.Pause, 0);
    EXPECT_EQ(ReadBytes(cfg), bytes);
}

TEST_F(SettingsFileTest, WriteProtectedFileIsReadAndLeftAlone) {
    TSaverSettings stored = DialogDefaultSettings();
    stored.PoemNumber = 4;
    const std::string bytes = AsString(EncodeSettings(stored));
    WriteBytes(cfg, bytes);
    namespace fs = std::filesystem;
    fs::permissions(cfg, fs::perms::owner_read);
    bool ignored = std::ofstream(cfg, std::ios::app).is_open();
    TSaverSettings s;
    const SettingsLoad load = LoadSaverSettings(s, cfg, 10, false);
    EXPECT_EQ(s.FontSize, stored.FontSize);
    EXPECT_EQ(s.PoemNumber, 3);
    EXPECT_TRUE(load.RepairError.empty());
    if (!ignored) {
        EXPECT_FALSE(load.Storable);
        TSaverSettings dialog;
        bool writable = true;
        EXPECT_TRUE(ReadSettingsFile(cfg, dialog, &writable));
        EXPECT_FALSE(writable);
        EXPECT_EQ(dialog, stored);
        EXPECT_THROW(WriteSettingsFile(cfg, s), EInOutError);
    }
    EXPECT_EQ(ReadBytes(cfg), bytes);
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write);
    if (ignored) GTEST_SKIP() << "this process writes files whatever their permissions";
}

TEST_F(SettingsFileTest, AFileThatIsNoRecordIsNeitherReadNorRepaired) {
    // Far too large for a record, a pipe (which a plain open waits on for
    // good), a folder: the run goes on with the first run's values, says why
    // it cannot store them, and leaves the thing as it was.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a large file",
         [](const auto& p) {
             WriteBytes(p, std::string(68, '\x01'));
             std::filesystem::resize_file(p, 1 << 20);
         },
         "larger than 64 KiB"},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "(a folder)"},
#ifndef _WIN32
        {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "(a FIFO)"},
#endif
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(cfg);
        c.make(cfg);
        const auto type = std::filesystem::status(cfg).type();
        TSaverSettings s;
        const SettingsLoad load = LoadSaverSettings(s, cfg, 10, false);
        EXPECT_FALSE(load.Storable) << c.name;
        EXPECT_NE(load.RepairError.find("veska.cfg"), std::string::npos) << load.RepairError;
        EXPECT_NE(load.RepairError.find(c.reason), std::string::npos) << load.RepairError;
        TSaverSettings expected = FirstRunSettings();
        expected.PoemNumber = 9;
        EXPECT_EQ(s, expected) << c.name;
        EXPECT_EQ(std::filesystem::status(cfg).type(), type) << c.name;
        if (type == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(cfg), 1u << 20);
        }
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"veska.cfg"}) << c.name;
    }
}

TEST_F(SettingsFileTest, WholeRecordWriteReplacesTheFile) {
    WriteBytes(cfg, std::string(100, 'x'));
    TSaverSettings d = DialogDefaultSettings();
    WriteSettingsFile(cfg, d);
    EXPECT_EQ(ReadBytes(cfg), AsString(EncodeSettings(d)));
    TSaverSettings back;
    EXPECT_TRUE(ReadSettingsFile(cfg, back));
    EXPECT_EQ(back, d);
}

} // namespace
} // namespace veska
