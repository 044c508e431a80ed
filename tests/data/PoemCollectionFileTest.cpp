// The bundled collection is read byte for byte on every system and written by the
// vector font, so its bytes must be ones the font knows and its poems must fit a
// page. The checker below runs on the shipped file, and on small broken samples
// to show that each rule really catches what it is meant to.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace veska {
namespace {

const std::string kSeparator = "~next part~";

struct Limits {
    int minPoems = 40;
    std::size_t maxLinesPerPoem = 16; // 16 lines at the default size fill a 768-pixel page
    std::size_t maxLineLength = 60;   // about what a 1024-pixel page holds
};

bool IsCyrillic(unsigned char b) {
    return b >= 0xC0 || b == 0xA8 || b == 0xB8;
}

bool HasCyrillic(const std::string& line) {
    for (unsigned char b : line)
        if (IsCyrillic(b)) return true;
    return false;
}

// Every rule the collection breaks, one message each; empty when it is sound.
std::vector<std::string> CollectionFaults(const std::string& bytes, const Limits& limits) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& where, const std::string& what) {
        faults.push_back(where + ": " + what);
    };

    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const std::string at = "byte " + std::to_string(i);
        if (b == '\r') {
            if (i + 1 == bytes.size() || bytes[i + 1] != '\n') fault(at, "CR without LF");
        } else if (b == '\n') {
            if (i == 0 || bytes[i - 1] != '\r') fault(at, "LF without CR");
        } else if (b < 0x20 || b == 0x7F) {
            fault(at, "control byte " + std::to_string(b));
        } else if (b == 0x98) {
            fault(at, "byte 0x98 is no character in Windows-1251");
        }
    }
    if (!faults.empty()) return faults;

    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start != bytes.size()) fault("end of file", "the last line has no CR LF");

    std::vector<std::vector<std::string>> poems(1);
    for (const auto& line : lines) {
        if (line == kSeparator)
            poems.emplace_back();
        else
            poems.back().push_back(line);
    }
    if (!poems.back().empty()) fault("end of file", "text after the last separator");
    poems.pop_back();

    int cyrillic = 0;
    std::set<std::string> signatures;
    for (std::size_t n = 0; n < poems.size(); ++n) {
        const auto& poem = poems[n];
        const std::string at = "poem " + std::to_string(n + 1);
        if (poem.size() < 3) {
            fault(at, "fewer than 3 lines (text, empty line, author and title)");
            continue;
        }
        if (poem.size() > limits.maxLinesPerPoem) fault(at, std::to_string(poem.size()) + " lines");
        if (poem.front().empty() || poem.front()[0] == ' ')
            fault(at, "the first line, the editor's title, is blank or indented");
        for (const auto& line : poem) {
            if (line.size() > limits.maxLineLength) fault(at, "line too long: " + line);
            if (!line.empty() && line.back() == ' ') fault(at, "trailing space: " + line);
            if (line.find(kSeparator) != std::string::npos)
                fault(at, "a line that only looks like the separator: " + line);
        }
        const std::string& signature = poem.back();
        if (!poem[poem.size() - 2].empty()) fault(at, "no empty line before the author line");
        if (signature.empty() || signature.find(". ") == std::string::npos)
            fault(at, "the last line is not \"Author. Title\"");
        if (!signatures.insert(signature).second) fault(at, "repeated: " + signature);
        if (HasCyrillic(poem.front())) ++cyrillic;
    }

    const int count = static_cast<int>(poems.size());
    if (count < limits.minPoems) fault("collection", std::to_string(count) + " poems");
    // About half Russian and half English: neither side below two fifths.
    if (5 * cyrillic < 2 * count || 5 * (count - cyrillic) < 2 * count)
        fault("collection",
              std::to_string(cyrillic) + " of " + std::to_string(count) + " poems are Russian");
    return faults;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Join(const std::vector<std::string>& faults) {
    std::ostringstream out;
    for (const auto& f : faults)
        out << f << '\n';
    return out.str();
}

TEST(BundledPoems, FollowEveryRuleOfTheCollectionFile) {
    const std::string bytes = ReadBytes(VESKA_SOURCE_DIR "/data/poems/veska.pms");
    ASSERT_FALSE(bytes.empty());
    const auto faults = CollectionFaults(bytes, Limits{});
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

// A sound collection in miniature: Russian and English poems in turn, each with
// two lines of text, an empty line and a distinct author line.
std::string SampleCollection(int poems) {
    std::string bytes;
    for (int i = 0; i < poems; ++i) {
        bytes += i % 2 == 0 ? "\xD1\xEE\xED\xE5\xF2\r\n" : "A sonnet\r\n"; // "Сонет"
        bytes += "second line\r\n\r\n";
        bytes += "A. Author. Title " + std::to_string(i) + "\r\n";
        bytes += kSeparator + "\r\n";
    }
    return bytes;
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

TEST(BundledPoems, CheckerFindsEachBrokenRule) {
    const Limits small{4, 6, 30};
    const std::string good = SampleCollection(4);
    ASSERT_TRUE(CollectionFaults(good, small).empty()) << Join(CollectionFaults(good, small));

    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"LF-only line end", Replaced(good, "second line\r\n", "second line\n"), "LF without CR"},
        {"lone CR", Replaced(good, "second line\r\n", "second\rline\r\n"), "CR without LF"},
        {"tab", Replaced(good, "second line", "second\tline"), "control byte 9"},
        {"Ctrl+Z", good + "\x1A", "control byte 26"},
        {"undefined byte", Replaced(good, "second line", "second \x98line"), "0x98"},
        {"no final CR LF", good.substr(0, good.size() - 2), "no CR LF"},
        {"no final separator", good.substr(0, good.size() - kSeparator.size() - 2),
         "after the last separator"},
        {"separator with a space", Replaced(good, kSeparator + "\r\n", kSeparator + " \r\n"),
         "looks like the separator"},
        {"two separators in a row", Replaced(good, kSeparator, kSeparator + "\r\n" + kSeparator),
         "fewer than 3 lines"},
        {"too many lines", Replaced(good, "second line\r\n", "a\r\nb\r\nc\r\nd\r\n"), "7 lines"},
        {"too long a line", Replaced(good, "second line", std::string(31, 'x')), "too long"},
        {"trailing space", Replaced(good, "second line", "second line "), "trailing space"},
        {"blank first line", Replaced(good, "A sonnet", ""), "first line"},
        {"no empty line before the author",
         Replaced(good, "second line\r\n\r\n", "second line\r\nthird\r\n"), "no empty line"},
        {"author line without a title", Replaced(good, "A. Author. Title 1", "Anonymous"),
         "Author. Title"},
        {"same poem twice", Replaced(good, "Title 3", "Title 1"), "repeated"},
        {"too few poems", SampleCollection(3), "3 poems"},
        {"one language only", Replaced(Replaced(good, "A sonnet", "\xD1"), "A sonnet", "\xD1"),
         "4 of 4 poems are Russian"},
    };
    for (const auto& c : cases) {
        const std::string all = Join(CollectionFaults(c.bytes, small));
        EXPECT_NE(all.find(c.expected), std::string::npos)
            << c.name << ": expected \"" << c.expected << "\", got:\n"
            << all;
    }
}

} // namespace
} // namespace veska
