// The few file operations the standard library leaves to the platform:
// opening a stdio stream by a path that may hold any character, forcing
// written data onto the disk, and wording an input/output error.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace veska {

// std::fopen by path; on Windows through the wide-character name, so that no
// path is lost to the ANSI code page. Null on failure, errno set.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Creates a new, empty file at `path` for writing, exclusively: never one
// that exists already, nor through a link of that name (which is as good as
// existing). Null when it cannot, errno set (EEXIST when the name is taken).
std::FILE* CreateNewFile(const std::filesystem::path& path);

// Flushes the stream's buffer and asks the system to put the file's data on
// the disk. False on failure.
bool SyncFile(std::FILE* file);

// Makes a rename inside `folder` durable where the system needs that
// (POSIX); a best effort with no result.
void SyncFolder(const std::filesystem::path& folder);

// The path as UTF-8 text for messages.
std::string DisplayPath(const std::filesystem::path& path);

// "<action> "<path>": <reason>", the reason taken from `errorNumber` (an
// errno value; 0 leaves the reason out).
std::string IoErrorText(const std::string& action, const std::filesystem::path& path,
                        int errorNumber);

// The same with the reason of a std::error_code.
std::string IoErrorText(const std::string& action, const std::filesystem::path& path,
                        const std::error_code& error);

} // namespace veska
