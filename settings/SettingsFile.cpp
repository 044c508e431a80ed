#include "settings/SettingsFile.h"

#include <cerrno>
#include <fstream>
#include <string_view>

#include "base/Checked.h"
#include "base/FileIo.h"
#include "base/Random.h"
#include "base/SafeFile.h"

namespace veska {

bool ReadSettingsFile(const std::filesystem::path& path, TSaverSettings& settings, bool* writable) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    if (writable != nullptr) *writable = file.is_open();
    if (!file.is_open()) file.open(path, std::ios::in | std::ios::binary);
    if (!file.is_open()) return false;
    SettingsBytes bytes{};
    file.read(reinterpret_cast<char*>(bytes.data()), kSettingsSize);
    auto got = static_cast<std::size_t>(file.gcount());
    int fields = DecodeSettings(std::span(bytes.data(), got), settings);
    file.close();
    return fields == kSettingsFieldCount && !file.fail();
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
    const bool whole = ReadSettingsFile(cfgPath, settings, &writable);
    settings.RussianUI = 0; // the dialog's language is none of the saver's business
    load.Storable = whole && writable;
    if (!whole) {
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
    errno = 0;
    std::fstream file(cfgPath, std::ios::in | std::ios::out | std::ios::binary);
    if (!file.is_open())
        throw EInOutError(IoErrorText("Cannot open the settings file", cfgPath, errno));
    // Counted from the end: a longer file written by someone else still gets
    // the field 20 bytes before its end.
    file.seekp(0, std::ios::end);
    std::streamoff size = file.tellp();
    if (!file || size < 20)
        throw EInOutError("The settings file \"" + DisplayPath(cfgPath) +
                          "\" is too short to hold the poem number");
    file.seekp(size - 20);
    auto value = static_cast<std::uint32_t>(settings.PoemNumber);
    char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(value >> (8 * i)));
    file.write(bytes, 4);
    file.flush();
    file.close();
    if (file.fail())
        throw EInOutError(IoErrorText("Cannot write the settings file", cfgPath, errno));
}

} // namespace veska
