// How many pen-down strokes the writer needs for a plain small-letter word:
// every word of the bundled poems that has no capital and none of the
// letters with a separate mark (й, ё; i, j, t, x, f) is laid out alone, as a
// line of its own, and the strokes of its pen path are counted. Prints, per
// language, the words, the mean strokes per word, the share written in one
// stroke, and the words that need the most.
//   bench_word_strokes [--hand natural|classic] [--font FONT.fon] [--poems FILE.pms]
// The font and the collection default to those beside the program.
#include "base/CodePage.h"
#include "base/Random.h"
#include "pline/Plines.h"
#include "render/PoemWriter.h"
#include "settings/PenChoice.h"
#include "settings/PoemFile.h"
#include "settings/Poems.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace veska;

bool IsSmall(unsigned char c) {
    return (c >= 'a' && c <= 'z') || c >= 224 || c == 184;
}

bool IsLetter(unsigned char c) {
    return IsSmall(c) || (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 223) || c == 168;
}

bool IsCyrillic(unsigned char c) {
    return c >= 192 || c == 168 || c == 184;
}

// Small letters only, and none that the hand lifts for.
bool IsPlain(const std::string& word) {
    // й and ё in Windows-1251.
    static const std::string lifted = "ijtxf\xE9\xB8";
    for (const char ch : word) {
        const auto c = static_cast<unsigned char>(ch);
        if (!IsSmall(c) || lifted.find(ch) != std::string::npos) return false;
    }
    return true;
}

// The pen-down strokes of a path: runs of points between lifts.
int Strokes(const TPline& path) {
    int strokes = 0;
    bool down = false;
    for (std::int32_t i = 0; i + 1 < path.Count(); ++i) {
        const bool point = i == 0 || path.GetVertex(i)[2] >= 0.5;
        if (point && !down) ++strokes;
        down = point;
    }
    return strokes;
}

struct Tally {
    int words = 0;
    long strokes = 0;
    int single = 0;
    std::map<int, std::set<std::string>> byStrokes;
};

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path here = std::filesystem::path(argv[0]).parent_path();
    std::string fontFile = (here / "veska.fon").string();
    std::string poemsFile = (here / "veska.pms").string();
    WritingStyle style;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--font") {
            fontFile = v;
        } else if (a == "--poems") {
            poemsFile = v;
        } else if (a == "--hand" && ParseHandName(v)) {
            style.Hand = *ParseHandName(v);
        } else {
            std::fprintf(
                stderr,
                "usage: bench_word_strokes [--hand natural|classic] [--font F] [--poems F]\n");
            return 2;
        }
    }
    TPline font(2);
    font.LoadFromFile(fontFile);
    PoemList poems;
    LoadPoemList(poems, poemsFile);

    std::map<std::string, Tally> tallies;
    std::set<std::string> seen;
    DefaultRandom random(1);
    TPline path(3);
    for (const Poem& poem : poems) {
        bool cyrillic = false;
        for (const std::string& line : poem)
            for (const char c : line)
                cyrillic = cyrillic || IsCyrillic(static_cast<unsigned char>(c));
        Tally& tally = tallies[cyrillic ? "rus" : "eng"];
        for (const std::string& line : poem) {
            std::size_t at = 0;
            while (at < line.size()) {
                while (at < line.size() && !IsLetter(static_cast<unsigned char>(line[at])))
                    ++at;
                std::size_t end = at;
                while (end < line.size() && IsLetter(static_cast<unsigned char>(line[end])))
                    ++end;
                const std::string word = line.substr(at, end - at);
                at = end;
                if (word.empty() || !IsPlain(word)) continue;
                BuildPoemPath({word}, &font, style, 2000, 400, random, path);
                const int n = Strokes(path);
                ++tally.words;
                tally.strokes += n;
                tally.single += n == 1;
                if (seen.insert(word).second) tally.byStrokes[n].insert(word);
            }
        }
    }
    for (const auto& [lang, t] : tallies) {
        std::printf("%s: %d plain words, %.3f strokes a word, %.1f %% in one stroke\n",
                    lang.c_str(), t.words, t.words ? static_cast<double>(t.strokes) / t.words : 0.0,
                    t.words ? 100.0 * t.single / t.words : 0.0);
        for (auto it = t.byStrokes.rbegin(); it != t.byStrokes.rend() && it->first > 1; ++it) {
            std::string some;
            int shown = 0;
            for (const std::string& w : it->second) {
                if (shown++ == 12) break;
                some += ' ';
                some += Cp1251ToUtf8(w);
            }
            std::printf("  %d strokes (%zu words):%s\n", it->first, it->second.size(),
                        some.c_str());
        }
    }
    return 0;
}
