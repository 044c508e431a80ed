#include "settings/CollectionText.h"

#include <gtest/gtest.h>

#include "base/CodePage.h"

namespace veska {
namespace {

std::string U8(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

// The editor's reading of the text: empty lines kept, so that a file read
// and written back can be compared byte for byte.
PoemList ReadText(const CollectionText& text) {
    PoemLineReader reader(text.text, false, text.breaks);
    PoemList list;
    ReadPoems(reader, list, EmptyLines::Keep);
    return list;
}

struct FormCase {
    const char* name;
    std::string bytes;
    PoemList poems; // Windows-1251
    CollectionForm form;
    std::size_t replaced = 0;
    // The bytes written back; the file's own when empty.
    std::string written = {};
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class CollectionTextTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(CollectionTextTest, IsReadAsItWasWrittenAndWrittenBackSo) {
    const FormCase& c = GetParam();
    const CollectionText text = DecodeCollection(c.bytes);
    EXPECT_EQ(ReadText(text), c.poems);
    EXPECT_EQ(text.form, c.form);
    EXPECT_EQ(text.replacedChars, c.replaced);
    const PoemList poems = ReadText(text);
    EXPECT_EQ(EncodeCollection(poems, text.form), c.written.empty() ? c.bytes : c.written);
}

const std::string kRussian = Utf8ToCp1251("Мороз и солнце");
const std::string kRussian2 = Utf8ToCp1251("день чудесный");
constexpr CollectionForm kCp1251{TextEncoding::Cp1251, LineEnd::CrLf};

const FormCase kForms[] = {
    {"Windows-1251 with CR LF, the file's own format",
     kRussian + "\r\n" + kRussian2 + "\r\n~next part~\r\nB\r\n~next part~\r\n",
     {{kRussian, kRussian2}, {"B"}},
     kCp1251},
    {"Windows-1251 with a lone CR, written back with CR LF as always",
     kRussian + "\r" + kRussian2 + "\r~next part~\r",
     {{kRussian, kRussian2}},
     kCp1251,
     0,
     kRussian + "\r\n" + kRussian2 + "\r\n~next part~\r\n"},
    {"an LF inside a CR LF file stays a character of its line",
     "A\nB\r\n~next part~\r\n",
     {{"A\nB"}},
     kCp1251},
    {"Windows-1251 with LF alone",
     kRussian + "\n\n" + kRussian2 + "\n~next part~\n",
     {{kRussian, "", kRussian2}},
     {TextEncoding::Cp1251, LineEnd::Lf}},
    {"UTF-8 with LF, from a Unix editor",
     U8(u8"Мороз и солнце\nдень чудесный\n~next part~\n"),
     {{kRussian, kRussian2}},
     {TextEncoding::Utf8, LineEnd::Lf}},
    {"UTF-8 with CR LF",
     U8(u8"Ёлка\r\n~next part~\r\n"),
     {{Utf8ToCp1251("Ёлка")}},
     {TextEncoding::Utf8, LineEnd::CrLf}},
    {"UTF-8 with a lone CR",
     U8(u8"Ёлка\r~next part~\r"),
     {{Utf8ToCp1251("Ёлка")}},
     {TextEncoding::Utf8, LineEnd::Cr}},
    // After a CR LF pair an LF is text: the lone CR before it cannot stay
    // alone when written back, or the two would read as one line end.
    {"UTF-8 with a lone CR and a line that starts with LF",
     U8(u8"Ё\r\r\n\nx\r"),
     {{Utf8ToCp1251("Ё"), "", "\nx"}},
     {TextEncoding::Utf8, LineEnd::Cr},
     0,
     U8(u8"Ё\r\r\n\nx\r~next part~\r")},
    {"UTF-8 with a byte order mark",
     "\xEF\xBB\xBF" + U8(u8"№ 5 — «да»\r\n~next part~\r\n"),
     {{Utf8ToCp1251("№ 5 — «да»")}},
     {TextEncoding::Utf8WithBom, LineEnd::CrLf}},
    {"a byte order mark before plain ASCII",
     "\xEF\xBB\xBF"
     "A\n~next part~\n",
     {{"A"}},
     {TextEncoding::Utf8WithBom, LineEnd::Lf}},
    {"UTF-8 characters Windows-1251 lacks become \"?\", counted",
     U8(u8"日本 ё\n~next part~\n"),
     {{"?? " + Utf8ToCp1251("ё")}},
     {TextEncoding::Utf8, LineEnd::Lf},
     2,
     U8(u8"?? ё\n~next part~\n")},
    {"ASCII alone is read as Windows-1251",
     "plain\nascii\n",
     {{"plain", "ascii"}},
     {TextEncoding::Cp1251, LineEnd::Lf},
     0,
     "plain\nascii\n~next part~\n"},
    // Windows-1251 letters pair up as UTF-8 lead and continuation bytes only
    // by accident, and never for a whole text.
    {"Windows-1251 that is not well-formed UTF-8",
     "\xD0\xE0\xE7\r\n~next part~\r\n",
     {{"\xD0\xE0\xE7"}},
     kCp1251},
    {"an overlong form is no UTF-8", "\xC0\xAF\r\n~next part~\r\n", {{"\xC0\xAF"}}, kCp1251},
    {"a surrogate is no UTF-8", "\xED\xA0\x80\r\n~next part~\r\n", {{"\xED\xA0\x80"}}, kCp1251},
    {"an empty file", "", {}, kCp1251},
    {"a single UTF-8 line without a line end",
     U8(u8"Ж"),
     {{Utf8ToCp1251("Ж")}},
     {TextEncoding::Utf8, LineEnd::Lf},
     0,
     U8(u8"Ж\n~next part~\n")},
};

INSTANTIATE_TEST_SUITE_P(Forms, CollectionTextTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(CollectionText, TheByteThatEndsTheFileIsFoundAndWhatFollowsCounted) {
    struct Case {
        std::string bytes;
        PoemList poems;
        bool endByte;
        std::size_t at;
        std::size_t after;
    } cases[] = {
        {"A\r\n~next part~\r\n", {{"A"}}, false, 0, 0},
        {"A\r\n\x1A", {{"A"}}, true, 3, 0}, // an old end-of-file mark: nothing lost
        {"A\r\nB\x1A"
         "CD\r\n",
         {{"A", "B"}},
         true,
         4,
         4},
        {U8(u8"Ж\n\x1A") + "tail", {{Utf8ToCp1251("Ж")}}, true, 3, 4},
    };
    for (const Case& c : cases) {
        const CollectionText text = DecodeCollection(c.bytes);
        EXPECT_EQ(ReadText(text), c.poems) << testing::PrintToString(c.bytes);
        EXPECT_EQ(text.endByte, c.endByte) << testing::PrintToString(c.bytes);
        EXPECT_EQ(text.endByteAt, c.at) << testing::PrintToString(c.bytes);
        EXPECT_EQ(text.bytesAfterEnd, c.after) << testing::PrintToString(c.bytes);
    }
}

TEST(CollectionText, NulBytesAreKeptAndCounted) {
    const std::string bytes("\0\0A\0\r\n~next part~\r\n", 19);
    const CollectionText text = DecodeCollection(bytes);
    EXPECT_EQ(text.nulBytes, 3u);
    EXPECT_EQ(ReadText(text), (PoemList{{std::string("\0\0A\0", 4)}}));
    EXPECT_EQ(EncodeCollection(ReadText(text), text.form), bytes);
}

} // namespace
} // namespace veska
