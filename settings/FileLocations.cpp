#include "settings/FileLocations.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/FilePath.h"
#include "base/SafeFile.h"
#include "settings/FilePaths.h"
#include "settings/PenChoice.h"

namespace veska {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "veska";

#ifndef VESKA_DATA_FROM_BINARY
#error "VESKA_DATA_FROM_BINARY must name the installed data's folder from the binary's"
#endif
// Where an install puts the data, from the installed binary's own folder
// (CMAKE_INSTALL_DATADIR/veska from CMAKE_INSTALL_BINDIR: ../share/veska
// unless the build was told otherwise).
fs::path PrefixData(const fs::path& binary) {
    return (binary.parent_path() / FilePath(VESKA_DATA_FROM_BINARY)).lexically_normal();
}
constexpr const char* kBaseName = "veska";

// The base directories are POSIX paths: absolute means a leading slash.
bool IsXdgAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// An absolute path from the variable, or nothing.
std::optional<fs::path> AbsoluteVariable(const EnvironmentLookup& env, const std::string& name) {
    const std::optional<std::string> value = env(name);
    if (!value || !IsXdgAbsolute(*value)) return std::nullopt;
    return FilePath(*value);
}

std::optional<fs::path> UnderHome(const EnvironmentLookup& env, const char* relative) {
    std::optional<fs::path> home = AbsoluteVariable(env, "HOME");
    if (!home) return std::nullopt;
    return *home / relative;
}

} // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

UserFolders XdgUserFolders(const EnvironmentLookup& env) {
    UserFolders folders;
    std::optional<fs::path> config = AbsoluteVariable(env, "XDG_CONFIG_HOME");
    if (!config) config = UnderHome(env, ".config");
    if (config) folders.Config = *config / kFolderName;

    std::optional<fs::path> dataHome = AbsoluteVariable(env, "XDG_DATA_HOME");
    if (!dataHome) dataHome = UnderHome(env, ".local/share");
    if (dataHome) folders.Data.push_back(*dataHome / kFolderName);

    std::string dirs = env("XDG_DATA_DIRS").value_or("");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (IsXdgAbsolute(dir)) folders.Data.push_back(FilePath(dir) / kFolderName);
        start = end + 1;
    }
    return folders;
}

FileProbes SystemFileProbes() {
    FileProbes probes;
    probes.FolderWritable = [](const fs::path& folder) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        const fs::path probe = folder / (".veska-probe-" + std::to_string(stamp) + "-" +
                                         std::to_string(reinterpret_cast<std::uintptr_t>(&folder)));
        // Created exclusively: a name that exists (a link planted there) is
        // never opened, let alone removed.
        std::FILE* file = CreateNewFile(probe);
        if (file == nullptr) return false;
        std::fclose(file);
        std::error_code ec;
        fs::remove(probe, ec);
        return true;
    };
    probes.FileWritable = [](const fs::path& file) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return false;
        // Opened for update, never truncated or changed.
        std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
        return stream.is_open();
    };
    probes.FileExists = [](const fs::path& file) {
        std::error_code ec;
        return fs::is_regular_file(file, ec);
    };
    probes.RealPath = [](const fs::path& file) {
        std::error_code ec;
        fs::path real = fs::canonical(file, ec);
        return ec ? file : real;
    };
    return probes;
}

FileLocations ProgramLocations(System& system) {
    return FileLocations(FilePath(system.ExecutablePath()), system.Folders());
}

FileLocations::FileLocations(fs::path executable, UserFolders folders, FileProbes probes)
    : executable_(std::move(executable)), folders_(std::move(folders)), probes_(std::move(probes)) {
    const fs::path real = probes_.RealPath ? probes_.RealPath(executable_) : executable_;
    // bin/veska and libexec/xscreensaver/veska (a link to it) of one prefix
    // both find its share/veska.
    prefixData_ = PrefixData(real);
    // A prefix the user may write (~/.local) is no portable folder: its
    // data lies in share/veska, not beside the program.
    const bool inPrefix = !probes_.FileExists(Beside(".fon")) &&
                          probes_.FileExists(prefixData_ / (std::string(kBaseName) + ".fon"));
    portable_ = !InstalledByInstaller() &&
                (probes_.FileWritable(Beside(".cfg")) ||
                 (!inPrefix && probes_.FolderWritable(executable_.parent_path())));
}

bool FileLocations::InstalledByInstaller() const {
    return probes_.FileExists(Beside(kInstalledMarker));
}

fs::path FileLocations::Beside(const char* extension) const {
    return ReplaceExtension(executable_, extension);
}

fs::path FileLocations::InUserFolder(const char* extension) const {
    // A system that names no per-user folder leaves only the program's own.
    if (folders_.Config.empty()) return Beside(extension);
    return folders_.Config / (std::string(kBaseName) + extension);
}

std::vector<fs::path> FileLocations::DataCandidates(const char* extension) const {
    const std::string name = std::string(kBaseName) + extension;
    std::vector<fs::path> places{Beside(extension), prefixData_ / name};
    for (const fs::path& folder : folders_.Data)
        places.push_back(folder / name);
    std::vector<fs::path> unique;
    for (fs::path& place : places) {
        place = place.lexically_normal();
        if (std::find(unique.begin(), unique.end(), place) == unique.end())
            unique.push_back(std::move(place));
    }
    return unique;
}

std::optional<fs::path> FileLocations::FindData(const char* extension) const {
    for (fs::path& place : DataCandidates(extension))
        if (probes_.FileExists(place)) return std::move(place);
    return std::nullopt;
}

fs::path FileLocations::SettingsFile() const {
    return portable_ ? Beside(".cfg") : InUserFolder(".cfg");
}

fs::path FileLocations::FontFile() const {
    return FindData(".fon").value_or(Beside(".fon"));
}

fs::path FileLocations::FontToRead() const {
    if (std::optional<fs::path> found = FindData(".fon")) return *found;
    std::string text = "Cannot open file ";
    text += DisplayPath(Beside(".fon").filename());
    text += ": the font is in none of these places:";
    for (const fs::path& place : DataCandidates(".fon")) {
        text += '\n';
        text += DisplayPath(place);
    }
    throw EFOpenError(text);
}

fs::path FileLocations::UserCollection() const {
    return portable_ ? Beside(".pms") : InUserFolder(".pms");
}

fs::path FileLocations::CollectionToRead() const {
    if (portable_) return Beside(".pms");
    if (fs::path own = UserCollection(); probes_.FileExists(own)) return own;
    return FindData(".pms").value_or(UserCollection());
}

std::vector<fs::path> FileLocations::OwnFiles() const {
    std::vector<fs::path> files;
    for (const fs::path& settings : {Beside(".cfg"), InUserFolder(".cfg")}) {
        files.push_back(settings);
        files.push_back(PenChoiceFile(settings));
    }
    files.push_back(Beside(".pms"));
    files.push_back(InUserFolder(".pms"));
    for (const char* extension : {".fon", ".pms"})
        for (fs::path& place : DataCandidates(extension))
            files.push_back(std::move(place));
    files.push_back(executable_);
    if (probes_.RealPath) files.push_back(probes_.RealPath(executable_));
    std::vector<fs::path> unique;
    for (fs::path& file : files) {
        file = file.lexically_normal();
        if (std::find(unique.begin(), unique.end(), file) == unique.end())
            unique.push_back(std::move(file));
    }
    return unique;
}

std::optional<fs::path> FileLocations::OwnFileAt(const fs::path& target) const {
    std::error_code ec;
    const bool targetExists = fs::exists(target, ec);
    const fs::path resolvedTarget = fs::weakly_canonical(fs::absolute(target, ec), ec);
    for (const fs::path& own : OwnFiles()) {
        std::error_code own_ec;
        if (targetExists && fs::exists(own, own_ec)) {
            if (fs::equivalent(target, own, own_ec) && !own_ec) return own;
            continue;
        }
        // One of them is not there yet: the name tells, once every link on
        // the way is resolved.
        const fs::path resolvedOwn = fs::weakly_canonical(fs::absolute(own, own_ec), own_ec);
        if (!ec && !own_ec && resolvedOwn == resolvedTarget) return own;
    }
    return std::nullopt;
}

void CheckOutputFile(const FileLocations& places, const fs::path& target) {
    if (const std::optional<fs::path> own = places.OwnFileAt(target)) {
        std::string text = IoErrorText("Cannot write", target, 0) + ": it is ";
        text += own->lexically_normal() == target.lexically_normal()
                    ? "one of the saver's own files"
                    : "the saver's own file " + DisplayPath(*own);
        throw ETargetRefused(text);
    }
    CheckWriteTarget(target);
}

void PrepareFolderFor(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
}

} // namespace veska
