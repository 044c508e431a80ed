#include "settings/PenChoice.h"

#include <cctype>
#include <cstdio>

#include "base/FileIo.h"
#include "base/SafeFile.h"
#include "settings/FilePaths.h"

namespace veska {

namespace {

// Far more than a word and its line end: a longer file is not a choice.
constexpr std::size_t kMostBytes = 64;

} // namespace

const char* PenName(PenKind pen) {
    return pen == PenKind::Even ? "even" : "shaded";
}

namespace {

// The word, without a byte order mark before it and white space around it,
// in lower case.
std::string Word(const std::string& text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // A byte order mark, which some editors write before the word.
    std::size_t first = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    std::size_t last = text.size();
    while (first < last && space(text[first]))
        ++first;
    while (last > first && space(text[last - 1]))
        --last;
    std::string word = text.substr(first, last - first);
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

} // namespace

std::optional<PenKind> ParsePenName(const std::string& text) {
    const std::string word = Word(text);
    for (const PenKind pen : {PenKind::Even, PenKind::Shaded})
        if (word == PenName(pen)) return pen;
    return std::nullopt;
}

const char* HandName(HandKind hand) {
    return hand == HandKind::Natural ? "natural" : "classic";
}

std::optional<HandKind> ParseHandName(const std::string& text) {
    const std::string word = Word(text);
    for (const HandKind hand : {HandKind::Natural, HandKind::Classic})
        if (word == HandName(hand)) return hand;
    return std::nullopt;
}

std::filesystem::path PenChoiceFile(const std::filesystem::path& settingsFile) {
    return ReplaceExtension(settingsFile, ".pen");
}

PenChoice ReadPenChoice(const std::filesystem::path& file) {
    std::FILE* in = OpenFile(file, "rb");
    if (in == nullptr) return {};
    char bytes[kMostBytes + 1];
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, in);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed || got > kMostBytes) return {};
    // Each line one word: at most one pen and one hand, in either order.
    std::string text(bytes, got);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    PenChoice choice;
    bool pen = false, hand = false;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (Word(line).empty()) continue;
        if (const auto p = ParsePenName(line); p && !pen) {
            choice.Pen = *p;
            pen = true;
        } else if (const auto h = ParseHandName(line); h && !hand) {
            choice.Hand = *h;
            hand = true;
        } else {
            return {};
        }
    }
    return choice;
}

void WritePenChoice(const std::filesystem::path& file, const PenChoice& choice) {
    WriteFileSafely(file, std::string(PenName(choice.Pen)) + "\n" + HandName(choice.Hand) + "\n");
}

} // namespace veska
