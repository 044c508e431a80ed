#include "settings/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "base/Checked.h"
#include "base/FileIo.h"
#include "base/Random.h"
#include "base/RegularFile.h"
#include "base/SafeFile.h"

namespace veska {

namespace {

const std::string kWhat = "the settings file";

// The first 68 bytes, or as many as the file holds.
bool ReadRecord(std::FILE* file, TSaverSettings& settings) {
    SettingsBytes bytes{};
    const std::size_t got = std::fread(bytes.data(), 1, kSettingsSize, file);
    const int fields = DecodeSettings(std::span(bytes.data(), got), settings);
    return fields == kSettingsFieldCount && std::ferror(file) == 0;
}

} // namespace

bool ReadSettingsFile(const std::filesystem::path& path, TSaverSettings& settings, bool* writable,
                      std::string* refusal) {
    if (writable != nullptr) *writable = false;
    for (const FileAccess access : {FileAccess::ReadWrite, FileAccess::Read}) {
        try {
            RegularFile file(path, access, kMostRecordFileBytes, kWhat);
            if (writable != nullptr) *writable = access == FileAccess::ReadWrite;
            const bool whole = ReadRecord(file.Stream(), settings);
            return file.Close() && whole;
        } catch (const EFileRefused& e) {
            if (e.Why() == FileRefusal::Missing) return false;
            if (e.Why() != FileRefusal::CannotOpen) {
                if (refusal != nullptr) *refusal = e.what();
                return false;
            }
            // A file that may not be written may still be read.
        }
    }
    return false;
}

void WriteSettingsFile(const std::filesystem::path& path, const TSaverSettings& settings) {
    SettingsBytes bytes = EncodeSettings(settings);
    WriteFileSafely(path,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

SettingsLoad LoadSaverSettings(TSaverSettings& settings, const std::filesystem::path& cfgPath,
                               std::int32_t poemCount, bool previewMode,
                               std::uint8_t firstRunRussianUI) {
    Rng().Randomize();
    settings = FirstRunSettings();
    std::error_code absent;
    const bool firstRun = std::filesystem::symlink_status(cfgPath, absent).type() ==
                          std::filesystem::file_type::not_found;
    SettingsLoad load;
    bool writable = false;
    std::string refusal;
    const bool whole = ReadSettingsFile(cfgPath, settings, &writable, &refusal);
    settings.RussianUI = 0; // the dialog's language is none of the saver's business
    load.Storable = whole && writable;
    if (!refusal.empty()) {
        load.RepairError = refusal;
    } else if (!whole) {
        try {
            // A first record speaks the user's language to the dialog.
            TSaverSettings record = settings;
            record.RussianUI = firstRun ? firstRunRussianUI : 0;
            WriteSettingsFile(cfgPath, record);
            load.Storable = true;
        } catch (const EInOutError& e) {
            load.RepairError = e.what();
        }
    }
    if (previewMode) settings.Speed = CheckedMul(settings.Speed, kPreviewSpeedFactor);
    // Every stored value at or below 0 starts the ordered run at poem 0; this
    // also spares the lowest value a step back past the 32-bit range.
    settings.PoemNumber =
        settings.PoemNumber > 0 ? settings.PoemNumber - 1 : CheckedSub(poemCount, 1);
    return load;
}

void SavePoemNumber(const TSaverSettings& settings, const std::filesystem::path& cfgPath,
                    bool previewMode) {
    if (previewMode) return;
    constexpr std::size_t kFieldEnd = kPoemNumberOffset + 4;
    std::string shortRecord;
    try {
        RegularFile file(cfgPath, FileAccess::ReadWrite, kMostRecordFileBytes, kWhat);
        if (file.Size() >= kFieldEnd) {
            auto value = static_cast<std::uint32_t>(settings.PoemNumber);
            char bytes[4];
            for (int i = 0; i < 4; ++i)
                bytes[i] = static_cast<char>(static_cast<std::uint8_t>(value >> (8 * i)));
            errno = 0;
            const bool written = std::fseek(file.Stream(), kPoemNumberOffset, SEEK_SET) == 0 &&
                                 std::fwrite(bytes, 1, 4, file.Stream()) == 4 &&
                                 std::fflush(file.Stream()) == 0;
            const int error = errno;
            if (!file.Close() || !written)
                throw EInOutError(IoErrorText("Cannot write " + kWhat, cfgPath, error));
            return;
        }
        shortRecord.resize(static_cast<std::size_t>(file.Size()));
        shortRecord.resize(std::fread(shortRecord.data(), 1, shortRecord.size(), file.Stream()));
    } catch (const EFileRefused& e) {
        throw EInOutError(e.what());
    }
    // Too short to hold the field: what it holds whole is kept, the rest is
    // what a first run would write.
    TSaverSettings repaired = FirstRunSettings();
    DecodeSettings(
        std::span(reinterpret_cast<const std::uint8_t*>(shortRecord.data()), shortRecord.size()),
        repaired);
    repaired.RussianUI = 0;
    repaired.PoemNumber = settings.PoemNumber;
    WriteSettingsFile(cfgPath, repaired);
}

} // namespace veska
