// Whole-file writes that never leave a half-written file behind and never
// replace anything but a regular file. The new content goes to a private
// temporary file, created exclusively under an unguessable name in the
// target's folder (never through a link), is forced onto the disk, and only
// then replaces the target by a rename; a crash, a full disk or a write error
// at any moment leaves either the old file or the new one.
//
// What a target may be:
// - missing: the file is created;
// - a regular file the user may write: it is replaced, keeping its
//   permissions;
// - a symbolic link (or a chain of them) to a regular file: the file the link
//   names is replaced and the link stays as it is. Replacing the link itself
//   would cut the user's own arrangement (a settings file kept elsewhere and
//   linked in) and leave the file it names stale; refusing would make such a
//   file unsaveable. Following is safe where the link is the user's own: a
//   link in a folder anyone may write (sticky, like /tmp) that another user
//   made is refused, as the kernel's protected_symlinks does for opens, so a
//   planted link cannot steer the write onto another of the user's files;
// - anything else is refused, the target untouched: a folder, a FIFO, a
//   device, a socket, a link to any of them, a link that names nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "base/Errors.h"

namespace veska {

// The new file could not even be created (a target that may not be written, a
// folder that refuses new files): nothing was written, the old file is as it
// was.
class ECreateFileError : public EInOutError {
public:
    using EInOutError::EInOutError;
};

// A target no whole-file write may replace (see above). The message names it
// and says what it is: `Cannot write "PATH": not a regular file (a FIFO)`.
class ETargetRefused : public ECreateFileError {
public:
    using ECreateFileError::ECreateFileError;
};

// Replaces the content of the file at `path` by `bytes`, creating the file if
// it is missing. A target that exists but may not be written is refused
// (ECreateFileError), as a plain overwrite would be; one that is no regular
// file raises ETargetRefused. Raises EInOutError when a later step fails. In
// every case the temporary file is removed and the old file is left
// untouched.
void WriteFileSafely(const std::filesystem::path& path, std::string_view bytes);

// The checks WriteFileSafely makes before it writes, for a caller that must
// know before it does the work (the command line's output files): raises
// ETargetRefused or ECreateFileError as the write would, writes nothing.
void CheckWriteTarget(const std::filesystem::path& path);

// The steps of WriteFileSafely in the order they run, for tests that make
// each of them fail in turn.
enum class SafeWriteStep { CheckTarget, CreateTemp, Write, Flush, Sync, Close, Rename };
inline constexpr SafeWriteStep kLastSafeWriteStep = SafeWriteStep::Rename;

// Test hook: called before each step; returning true makes that step fail as
// if the system had refused it (a failing Write stops after half the bytes).
// An empty function removes the hook.
void SetSafeWriteFault(std::function<bool(SafeWriteStep)> fault);

} // namespace veska
