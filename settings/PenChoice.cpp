#include "settings/PenChoice.h"

#include <cctype>

#include "base/RegularFile.h"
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
    try {
        const FileBytes read = ReadRegularFile(file, kMostBytes);
        if (read.readError) return kDefaultPen;
        return ParsePenName(read.bytes).value_or(kDefaultPen);
    } catch (const EFileRefused&) {
        // Missing, a pipe, a folder, or longer than any choice.
        return kDefaultPen;
    }
}

void WritePenChoice(const std::filesystem::path& file, PenKind pen) {
    WriteFileSafely(file, std::string(PenName(pen)) + "\n");
}

} // namespace veska
