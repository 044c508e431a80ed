#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "base/Errors.h"
#include "base/Notice.h"
#include "pline/Plines.h"
#include "pline/Streams.h"
#include "pline/TextFile.h"
#include "tests/pline/PlineTestUtil.h"
#include "tests/pline/SocketFile.h"

namespace veska {
namespace {

TEST(Text, NumberTokens) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* token;
        bool isNumber;
        double value;
    };
    const Case cases[] = {
        {"10", true, 10},     {"-1.25", true, -1.25},
        {"+3", true, 3},      {"1e3", true, 1000},
        {"1E+2", true, 100},  {"25e-1", true, 2.5},
        {".5", true, 0.5},    {"5.", true, 5},
        {".", true, 0},       {"-.", true, 0},
        {".e7", true, 0},     {"0.1", true, 0.1},
        {"007", true, 7},     {"1e0000000000000000000000000002", true, 100},
        {"1e400", true, inf}, {"-1e400", true, -inf},
        {"1e-400", true, 0},  {"+", false, 0},
        {"-", false, 0},      {"e5", false, 0},
        {"-e5", false, 0},    {"1e", false, 0},
        {"1e+", false, 0},    {"1,5", false, 0},
        {"1.2.3", false, 0},  {"--1", false, 0},
        {"0x10", false, 0},   {"1d", false, 0},
        {"nan", false, 0},    {"inf", false, 0},
        {"word", false, 0},
    };
    for (const Case& c : cases) {
        double value = -99;
        EXPECT_EQ(ParseNumberToken(c.token, value), c.isNumber) << c.token;
        if (c.isNumber) {
            EXPECT_EQ(value, c.value) << c.token;
        }
    }
}

Rows ReadText(std::string_view text) {
    TMemoryStream s(ToBytes(text));
    TTextFile f(s);
    TPline p(3);
    p.AddValues({1, 2, 3});
    p.ReadTextVertices(f);
    EXPECT_EQ(p.Dimension(), 2);
    return Vertices(p);
}

TEST(Text, PairsOneALineWithTheRestOfTheLineSkipped) {
    const std::string longNumber(64, '1');
    struct Case {
        const char* what;
        std::string text;
        Rows vertices;
    };
    const Case cases[] = {
        {"example", "10 20\r\n30.5 -1.25\r\n", kExampleVertices},
        {"third number skipped", "10 20 99\r\n", {{10, 20}}},
        {"pair across lines", "10\r\n20 30\r\n", {{10, 20}}},
        {"last line alone", "1 2\r\n5", {{1, 2}, {5, 0}}},
        {"blank lines", "\r\n   \r\n\t\x01\r\n1 2\r\n\r\n", {{1, 2}}},
        {"word first", "word 1\r\n1 2\r\n", {{1, 2}}},
        {"word second", "1 word\r\n3 4\r\n", {{3, 4}}},
        {"decimal comma", "1,5 2\r\n3 4\r\n", {{3, 4}}},
        {"exponent and bare point", "1e3 .5\r\n-2 +3\r\n", {{1000, 0.5}, {-2, 3}}},
        {"line feeds alone", "1 2\n3 4\n5 6\n", {{1, 2}}},
        {"carriage returns alone", "1 2\r3 4\r", {{1, 2}, {3, 4}}},
        {"CR CR LF", "1 2\r\r\n3 4", {{1, 2}, {3, 4}}},
        {"Ctrl-Z ends the data",
         "1 2\r\n\x1A"
         "3 4\r\n",
         {{1, 2}}},
        {"Ctrl-Z inside a line",
         "1 2 \x1A"
         "3\r\n5 6\r\n",
         {{1, 2}}},
        {"Ctrl-Z after x", "7\x1A", {{7, 0}}},
        {"no numbers", "abc def\r\nxyz\r\n", {}},
        {"empty", "", {}},
        {"64-character token", longNumber + "5 9\r\n", {{std::stod(longNumber), 5}}},
        {"bytes above 127 are token characters", "1\xA0 2\r\n3 4\r\n", {{3, 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadText(c.text), c.vertices) << c.what;
}

TEST(Text, ReadDoubleAtTheEndGivesZeroAndTrue) {
    TMemoryStream s(ToBytes(" \r\n\t"));
    TTextFile f(s);
    double value = -1;
    EXPECT_TRUE(ReadDouble(f, value));
    EXPECT_EQ(value, 0);
}

// Notices shown while alive, instead of lines on stderr.
class NoticeCatcher {
public:
    NoticeCatcher() {
        previous_ = SetNoticeHandler([this](const std::string& text, const std::string& caption) {
            seen.push_back(caption + "|" + text);
        });
    }
    ~NoticeCatcher() { SetNoticeHandler(previous_); }
    std::vector<std::string> seen;

private:
    NoticeHandler previous_;
};

TEST(Text, LoadFromTextFileOnFilesThatExistOrNot) {
    TempDir dir;
    const std::string file = dir.Write("a.t2d", ToBytes("10 20\r\n30.5 -1.25\r\n"));
    std::filesystem::create_directory(dir.Path() / "folder.t2d");
    NoticeCatcher notices;

    TPline p(3);
    p.AddValues({1, 2, 3});
    p.LoadFromTextFile(file);
    EXPECT_EQ(p.Dimension(), 2);
    EXPECT_EQ(Vertices(p), kExampleVertices);

    for (const std::string& missing : {dir / "missing.t2d", dir / "folder.t2d"}) {
        const Snapshot before(p);
        ExpectError<Exception>([&] { p.LoadFromTextFile(missing); },
                               "Не могу открыть файл " + missing);
        EXPECT_EQ(Snapshot(p), before);
    }
    EXPECT_TRUE(notices.seen.empty());
}

TEST(Text, AFileThatExistsButCannotBeOpenedGivesANoticeAndAnEmptyPolyline) {
#if defined(__unix__)
    TempDir dir;
    const std::string name = dir / "socket.t2d";
    const SocketFile socket(name);

    NoticeCatcher notices;
    TPline p(3);
    p.AddValues({1, 2, 3});
    p.LoadFromTextFile(name);
    EXPECT_EQ(notices.seen, std::vector<std::string>{"Ошибка|Не могу открыть файл"});
    EXPECT_EQ(p.Dimension(), 2);
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(p.Capacity(), 0);
#else
    GTEST_SKIP() << "no file here exists and yet refuses every opening, as a Unix socket does";
#endif
}

} // namespace
} // namespace veska
