// Which pen writes the poems (the even line of every earlier version, or the
// shaded pen that swells and thins as a pointed pen does) and which hand
// (HandKind.h: the natural one or the classic one). The 68-byte settings
// record has no room for them, so the choice lives in a small text file
// beside the record: the settings file's name with ".pen", holding the pen's
// word, "even" or "shaded", and the hand's, "natural" or "classic", on lines
// of their own. Wherever the settings file is, this file is. A file of one
// word, as earlier versions wrote it, says that one and leaves the other at
// its default; a missing or unreadable file, or one that says anything else,
// means the defaults.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "render/HandKind.h"

namespace veska {

enum class PenKind : std::uint8_t { Even, Shaded };

inline constexpr PenKind kDefaultPen = PenKind::Shaded;

// "even" or "shaded": the word of the file and of the command line.
const char* PenName(PenKind pen);

// The pen a word names (any case; spaces, line ends and a UTF-8 byte order
// mark around it ignored); none for any other text.
std::optional<PenKind> ParsePenName(const std::string& text);

// "natural" or "classic": the word of the file and of the command line.
const char* HandName(HandKind hand);

// The hand a word names, as ParsePenName reads a pen's.
std::optional<HandKind> ParseHandName(const std::string& text);

struct PenChoice {
    PenKind Pen = kDefaultPen;
    HandKind Hand = kDefaultHand;
    bool operator==(const PenChoice&) const = default;
};

// The file that holds the choice made beside `settingsFile`.
std::filesystem::path PenChoiceFile(const std::filesystem::path& settingsFile);

// The choice the file holds; the defaults when it says none.
PenChoice ReadPenChoice(const std::filesystem::path& file);

// Replaces the file by one holding `choice`, in one step (see SafeFile.h).
// Raises EInOutError when it cannot be written; the old file then stays.
void WritePenChoice(const std::filesystem::path& file, const PenChoice& choice);

} // namespace veska
