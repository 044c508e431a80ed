// The settings file on disk: the whole record read and written, the saver's
// start-up load with its repair of a damaged file, and the saver's one-field
// write-back at the end of a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "settings/SaverSettings.h"

namespace veska {

// A preview writes this many times faster than the full-size run.
inline constexpr std::int32_t kPreviewSpeedFactor = 3;

// The offset of PoemNumber, the one field the saver writes back.
inline constexpr std::size_t kPoemNumberOffset = 48;

// Opens the existing file by the program's reading rule (RegularFile.h: a
// regular file of at most kMostRecordFileBytes) and decodes its first 68
// bytes into `settings`, field by field. True when the whole record was
// read; false otherwise, with the fields read before the failure holding the
// file's values and the rest untouched. `writable`, when given, tells whether
// the file may also be written: a write-protected file is read all the same
// and left alone. `refusal`, when given, receives the rule's message for a
// file that exists but is no record to read (a folder, a pipe, a device, a
// file far too large), which nobody should repair either; it is left empty
// for a missing, short or unreadable file.
bool ReadSettingsFile(const std::filesystem::path& path, TSaverSettings& settings,
                      bool* writable = nullptr, std::string* refusal = nullptr);

// Writes the whole record, replacing the file in one step (see SafeFile.h).
// Raises EInOutError when it cannot be written; the old file then stays.
void WriteSettingsFile(const std::filesystem::path& path, const TSaverSettings& settings);

// What the saver's start learnt about the settings file.
struct SettingsLoad {
    // The file holds a whole record and may be written: the poem number can
    // be stored at the end of the run.
    bool Storable = false;
    // Why a file that needed repair could not be written; empty otherwise.
    std::string RepairError;
};

// The saver's start: reseeds the random source, sets the first run's values
// (FirstRunSettings: the saver's defaults with the dialog's pause), reads the
// file at `cfgPath` over them, and when the file could not be read whole
// rewrites it from what is now in memory (0 at offset 0). A file the reading
// rule refuses is neither read nor rewritten: its refusal is the result's
// RepairError. A pause the file holds, 0 included, is kept. A preview run
// triples Speed. PoemNumber is then set one back, so that the
// page cycle's first step forward lands on the stored poem; a stored value of
// 0 or below becomes the last index, so the first poem is poem 0.
// `poemCount` is the size of the loaded poem list. A file that cannot be
// written never stops the run: a write-protected whole record is read and
// left alone, and a failed repair is reported in the result while the run
// goes on with the values read and the defaults. RussianUI is never kept:
// the record written holds 0 at offset 0, or `firstRunRussianUI` when there
// was no file at all (a first run: UiLanguage.h).
SettingsLoad LoadSaverSettings(TSaverSettings& settings, const std::filesystem::path& cfgPath,
                               std::int32_t poemCount, bool previewMode,
                               std::uint8_t firstRunRussianUI = 0);

// The saver's end: writes settings.PoemNumber as 4 bytes at its field, offset
// 48, in place, in a file of at least 52 bytes; every other byte stays as it
// is, whatever the file's length. A shorter file (cut short since the start,
// or being rewritten by someone else) is repaired as a first run repairs it:
// the fields it holds whole, the first run's values for the rest, 0 at
// offset 0, and the poem number. Does nothing in a preview run. Raises
// EInOutError when the file is missing, is refused by the reading rule, or
// cannot be written.
void SavePoemNumber(const TSaverSettings& settings, const std::filesystem::path& cfgPath,
                    bool previewMode);

} // namespace veska
