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

std::optional<PenKind> ParsePenName(const std::string& text) {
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
    for (const PenKind pen : {PenKind::Even, PenKind::Shaded})
        if (word == PenName(pen)) return pen;
    return std::nullopt;
}

std::filesystem::path PenChoiceFile(const std::filesystem::path& settingsFile) {
    return ReplaceExtension(settingsFile, ".pen");
}

PenKind ReadPenChoice(const std::filesystem::path& file) {
    std::FILE* in = OpenFile(file, "rb");
    if (in == nullptr) return kDefaultPen;
    char bytes[kMostBytes + 1];
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, in);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed || got > kMostBytes) return kDefaultPen;
    return ParsePenName(std::string(bytes, got)).value_or(kDefaultPen);
}

void WritePenChoice(const std::filesystem::path& file, PenKind pen) {
    WriteFileSafely(file, std::string(PenName(pen)) + "\n");
}

} // namespace veska
