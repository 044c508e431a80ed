// Which pen writes the poems: the even line of every earlier version, or the
// shaded pen that swells and thins as a pointed pen does. The 68-byte
// settings record has no room for it, so the choice lives in a small text
// file beside the record: the settings file's name with ".pen", one word,
// "even" or "shaded". Wherever the settings file is, this file is; a missing
// or unreadable file, or one that says anything else, means the default.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace veska {

enum class PenKind : std::uint8_t { Even, Shaded };

inline constexpr PenKind kDefaultPen = PenKind::Shaded;

// "even" or "shaded": the word of the file and of the command line.
const char* PenName(PenKind pen);

// The pen a word names (any case; spaces, line ends and a UTF-8 byte order
// mark around it ignored); none for any other text.
std::optional<PenKind> ParsePenName(const std::string& text);

// The file that holds the choice made beside `settingsFile`.
std::filesystem::path PenChoiceFile(const std::filesystem::path& settingsFile);

// The choice the file holds; the default when it says none, or when the
// program's reading rule refuses it (RegularFile.h).
PenKind ReadPenChoice(const std::filesystem::path& file);

// Replaces the file by one holding `pen`, in one step (see SafeFile.h).
// Raises EInOutError when it cannot be written; the old file then stays.
void WritePenChoice(const std::filesystem::path& file, PenKind pen);

} // namespace veska
