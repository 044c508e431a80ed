#include "settings/Poems.h"

#include <gtest/gtest.h>

#include "base/Errors.h"

namespace veska {
namespace {

PoemList Read(std::string_view bytes, EmptyLines emptyLines, bool readError = false) {
    PoemLineReader reader(bytes, readError);
    PoemList list;
    ReadPoems(reader, list, emptyLines);
    return list;
}

TEST(PoemLineReader, LineEndsAndTheEndOfTheFile) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\rB\r", {"A", "B"}},           // a lone CR ends a line
        {"A\r\r\nB", {"A", "", "B"}},     // the LF belongs to the second CR
        {"A\nB\r\nC\n", {"A\nB", "C\n"}}, // an LF alone is text
        {"A\r\n\n\r\n", {"A", "\n"}},     //
        {"AB\x1A"
         "CD\r\nE\r\n",
         {"AB"}},                      // byte 26 ends the file mid-line
        {"A\r\n\x1A\r\nB\r\n", {"A"}}, //
        {std::string("A\0B\r\n", 5), {std::string("A\0B", 3)}},
        {"\xC0\xFF\r\n", {"\xC0\xFF"}}, // bytes pass unchanged
    };
    for (const Case& c : cases) {
        PoemLineReader reader(c.bytes);
        std::vector<std::string> lines;
        while (!reader.AtEnd())
            lines.push_back(reader.ReadLine());
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
        EXPECT_EQ(reader.ReadLine(), "");
    }
}

TEST(PoemLineReader, ATextWithoutCrHasItsLinesEndedByLf) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"A\nB\n", {"A", "B"}},
        {"A\n\nB", {"A", "", "B"}},
        {"A\nB\x1A\nC\n", {"A", "B"}}, // byte 26 still ends the file
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        PoemLineReader reader(c.bytes, false, LineBreaks::AtLf);
        std::vector<std::string> lines;
        while (!reader.AtEnd())
            lines.push_back(reader.ReadLine());
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST(ReadPoems, ALineLongerThanAnyPageIsCutAndNoted) {
    const std::string longest(kMostLineChars, 'x');
    const std::string bytes = "short\r\n" + longest + "\r\n~next part~\r\nT\r\n" + longest +
                              "yz\r\n" + std::string(5000000, 'w') + "\r\n~next part~\r\n";
    PoemLineReader reader(bytes);
    PoemList list{{"before"}};
    CutLines cut;
    ReadPoems(reader, list, EmptyLines::AsSpace, &cut);
    EXPECT_EQ(list, (PoemList{{"before"},
                              {"short", longest},
                              {"T", longest, std::string(kMostLineChars, 'w')}}));
    EXPECT_EQ(cut.lines, 2u);
    EXPECT_EQ(cut.poems, std::vector<std::size_t>{2}); // the list's index, once
}

TEST(PoemLineReader, LongLinesAreWhole) {
    std::string line(100000, 'x');
    std::string bytes = line + "\r\n";
    PoemLineReader reader(bytes);
    EXPECT_EQ(reader.ReadLine(), line);
    EXPECT_TRUE(reader.AtEnd());
}

struct ReadCase {
    std::string bytes;
    PoemList asSpace; // the saver's and the dialog's load
    PoemList keep;    // the editor's install
};

TEST(ReadPoems, PoemLoop) {
    const std::string sep = "~next part~\r\n";
    ReadCase cases[] = {
        {"", {}, {}},
        {sep + sep, {}, {}},
        {"A\r\n\r\nB\r\n" + sep, {{"A", " ", "B"}}, {{"A", "", "B"}}},
        {"A\r\n" + sep + "\r\n", {{"A"}, {""}}, {{"A"}, {""}}},
        {"A\r\nB\r\n", {{"A", "B"}}, {{"A", "B"}}},
        {"A\r\nB", {{"A", "B"}}, {{"A", "B"}}},
        {sep + "A\r\n" + sep + sep + "B\r\n" + sep, {{"A"}, {"B"}}, {{"A"}, {"B"}}},
        {"~next part~ \r\n ~next part~\r\n~Next part~\r\n" + sep,
         {{"~next part~ ", " ~next part~", "~Next part~"}},
         {{"~next part~ ", " ~next part~", "~Next part~"}}},
        {"A\nB\nC\n", {{"A\nB\nC\n"}}, {{"A\nB\nC\n"}}},
        {"A\r\nB\x1A"
         "C\r\n" +
             sep,
         {{"A", "B"}},
         {{"A", "B"}}},
        {"A\r\n" + sep + "B\r\n\r\n", {{"A"}, {"B", ""}}, {{"A"}, {"B", ""}}},
        {"\r\n\r\n" + sep, {{" ", " "}}, {{"", ""}}},
        {"A\r\n~next part~", {{"A"}}, {{"A"}}},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(Read(c.bytes, EmptyLines::AsSpace), c.asSpace) << testing::PrintToString(c.bytes);
        EXPECT_EQ(Read(c.bytes, EmptyLines::Keep), c.keep) << testing::PrintToString(c.bytes);
    }
}

TEST(ReadPoems, ReadErrorKeepsTheFinishedPoemsOnly) {
    struct Case {
        std::string readSoFar;
        PoemList kept;
    } cases[] = {
        {"", {}},
        {"A\r\nB\r\n", {}},
        {"A\r\n~next part~", {}},
        {"A\r\n~next part~\r\n", {{"A"}}},
        {"A\r\n~next part~\r\nB\r\n~next part~\r\nC", {{"A"}, {"B"}}},
    };
    for (const Case& c : cases) {
        PoemLineReader reader(c.readSoFar, true);
        PoemList list{{"before"}};
        EXPECT_THROW(ReadPoems(reader, list, EmptyLines::AsSpace), EInOutError)
            << testing::PrintToString(c.readSoFar);
        PoemList expected = c.kept;
        expected.insert(expected.begin(), Poem{"before"});
        EXPECT_EQ(list, expected) << testing::PrintToString(c.readSoFar);
    }
}

TEST(EncodePoems, EveryPoemEndsWithTheSeparatorLine) {
    struct Case {
        PoemList list;
        std::string bytes;
    } cases[] = {
        {{}, ""},
        {{{"A", "B"}, {"C"}}, "A\r\nB\r\n~next part~\r\nC\r\n~next part~\r\n"},
        {{{}}, "~next part~\r\n"},
        {{{"A", ""}, {}, {" "}}, "A\r\n\r\n~next part~\r\n~next part~\r\n \r\n~next part~\r\n"},
        {{{"\xC0\xE1\xE2"}}, "\xC0\xE1\xE2\r\n~next part~\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodePoems(c.list), c.bytes);
}

TEST(EncodePoems, RoundTripsExceptLinelessPoemsAndEmptyLines) {
    PoemList list = {{"A", "", "B"}, {}, {"C"}, {"D", ""}};
    std::string bytes = EncodePoems(list);
    EXPECT_EQ(Read(bytes, EmptyLines::Keep), (PoemList{{"A", "", "B"}, {"C"}, {"D", ""}}));
    EXPECT_EQ(Read(bytes, EmptyLines::AsSpace), (PoemList{{"A", " ", "B"}, {"C"}, {"D", " "}}));
}

TEST(StripUnstorable, TakesOutWhatTheFileCouldNotGiveBack) {
    struct Case {
        Poem typed;
        Poem stored;
    };
    const std::string eof(1, '\x1A');
    const Case cases[] = {
        {{"A", "~next part~", "B"}, {"A", "B"}},
        {{"A" + eof + "B", eof}, {"AB", ""}},
        {{"~next part~" + eof}, {}},
        {{"~next" + eof + " part~"}, {}},
        {{" ~next part~", "~Next part~", ""}, {" ~next part~", "~Next part~", ""}},
    };
    for (const Case& c : cases) {
        Poem poem = c.typed;
        EXPECT_EQ(StripUnstorable(poem), c.typed != c.stored) << testing::PrintToString(c.typed);
        EXPECT_EQ(poem, c.stored) << testing::PrintToString(c.typed);
        // What is stored reads back as the same poem.
        if (!c.stored.empty()) {
            EXPECT_EQ(Read(EncodePoems({c.stored}), EmptyLines::Keep), PoemList{c.stored});
        }
    }
}

} // namespace
} // namespace veska
