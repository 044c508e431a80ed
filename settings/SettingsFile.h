// The settings file on disk: the whole record read and written, the saver's
// start-up load with its repair of a damaged file, and the saver's one-field
// write-back at the end of a run.
#pragma once

#include <cstdint>
#include <filesystem>

#include "settings/SaverSettings.h"

namespace veska {

// A preview writes this many times faster than the full-size run.
inline constexpr std::int32_t kPreviewSpeedFactor = 3;

// Opens the existing file for reading and writing (a missing or write-protected
// file counts as unreadable) and decodes its first 68 bytes into `settings`,
// field by field. True when the whole record was read; false otherwise, with
// the fields read before the failure holding the file's values and the rest
// untouched.
bool ReadSettingsFile(const std::filesystem::path& path, TSaverSettings& settings);

// Writes the whole record, replacing the file in one step (see SafeFile.h).
// Raises EInOutError when it cannot be written; the old file then stays.
void WriteSettingsFile(const std::filesystem::path& path, const TSaverSettings& settings);

// The saver's start: reseeds the random source, sets the saver's defaults
// (Pause 0), reads the file at `cfgPath` over them, and when the file could not
// be read whole rewrites it from what is now in memory (0 at offset 0). A
// preview run triples Speed. PoemNumber is then set one back, so that the
// page cycle's first step forward lands on the stored poem; a stored value of
// 0 or below becomes the last index, so the first poem is poem 0.
// `poemCount` is the size of the loaded poem list. If the repair write
// fails, EInOutError is raised with the values read so far in `settings` and
// the last two steps not made. RussianUI is never kept.
void LoadSaverSettings(TSaverSettings& settings, const std::filesystem::path& cfgPath,
                       std::int32_t poemCount, bool previewMode);

// The saver's end: writes settings.PoemNumber as 4 bytes at 20 bytes before
// the end of the existing file (offset 48 of the record), in place. Does
// nothing in a preview run. Raises EInOutError when the file is missing,
// shorter than 20 bytes, or cannot be written.
void SavePoemNumber(const TSaverSettings& settings, const std::filesystem::path& cfgPath,
                    bool previewMode);

} // namespace veska
