// Where Veska's files live. Beside the executable when its folder may be
// written (a build folder, an unpacked archive, a .scr the user copied
// somewhere): everything stays there. An installed program's folder is
// shared and read-only, so the user's own files (the settings, and the
// collection once the user saves one) go to a per-user folder, and the
// read-only data (the font, the bundled collection) is looked for beside the
// executable first, then in the share/veska folder of the prefix the program
// was installed to (found from the executable's real place, so a link to it
// from elsewhere finds it too), then in the system's shared data folders.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/System.h"

namespace veska {

// An environment variable's value; empty when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment.
EnvironmentLookup ProcessEnvironment();

// The freedesktop.org base directories, each with "veska" appended:
// $XDG_CONFIG_HOME (default ~/.config) for the user's files, then
// $XDG_DATA_HOME (default ~/.local/share) and each of $XDG_DATA_DIRS
// (default /usr/local/share:/usr/share) for data. Unset, empty and relative
// values count as unset, as the XDG base directory rules have it.
UserFolders XdgUserFolders(const EnvironmentLookup& env);

// What the rule asks of the file system; tests give their own answers.
struct FileProbes {
    // A new file may be created in the folder.
    std::function<bool(const std::filesystem::path& folder)> FolderWritable;
    // The file exists and may be opened for writing.
    std::function<bool(const std::filesystem::path& file)> FileWritable;
    // A file (not a folder) of that name exists.
    std::function<bool(const std::filesystem::path& file)> FileExists;
    // The path with every symbolic link resolved; the path itself when it
    // cannot be. Unset: paths are taken as they are.
    std::function<std::filesystem::path(const std::filesystem::path& file)> RealPath;
};

// The probes of the real file system. FolderWritable creates and removes a
// uniquely named empty file, the one test every system answers truthfully
// (access rights on Windows, read-only mounts, root on Linux).
FileProbes SystemFileProbes();

class FileLocations;

// Creates the folder a user's file is about to be written into (the
// per-user folder, on first use); a failure is left to the write to report.
void PrepareFolderFor(const std::filesystem::path& file);

// The locations of the running program on `system`.
FileLocations ProgramLocations(System& system);

class FileLocations {
public:
    FileLocations(std::filesystem::path executable, UserFolders folders,
                  FileProbes probes = SystemFileProbes());

    // Every file stays beside the executable, as in a build folder: the
    // folder may be written, or it holds a veska.cfg that may be. A folder
    // of an installed prefix (bin/ with the data in ../share/veska, and no
    // font beside) is not portable, even where the user may write it.
    bool Portable() const { return portable_; }

    // The settings file, read and written: in the per-user folder when the
    // program is not portable and the system names one, else beside the
    // executable.
    std::filesystem::path SettingsFile() const;
    // The font: the first copy found; beside the executable when there is
    // none.
    std::filesystem::path FontFile() const;
    // The font to load: the first copy found. Raises EFOpenError naming
    // every place looked in when there is none.
    std::filesystem::path FontToRead() const;
    // Where read-only data with `extension` (".fon", ".pms") is looked for,
    // in order: beside the executable (named after it, as veska.scr has
    // veska.fon), in ../share/veska from the executable's real place, then
    // in each data folder of the system; each place once.
    std::vector<std::filesystem::path> DataCandidates(const char* extension) const;
    // The collection to read: the user's own copy when it exists, else the
    // first bundled one found.
    std::filesystem::path CollectionToRead() const;
    // Where the user's collection is saved, by the same rule as the settings.
    // Only in portable use is it always the file read, created when missing.
    std::filesystem::path UserCollection() const;

private:
    std::filesystem::path Beside(const char* extension) const;
    std::filesystem::path InUserFolder(const char* extension) const;
    std::optional<std::filesystem::path> FindData(const char* extension) const;

    std::filesystem::path executable_;
    std::filesystem::path prefixData_; // share/veska of the prefix
    UserFolders folders_;
    FileProbes probes_;
    bool portable_ = true;
};

} // namespace veska
