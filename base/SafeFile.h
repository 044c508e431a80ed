// Whole-file writes that never leave a half-written file behind. The new
// content goes to a temporary file in the target's folder, is forced onto the
// disk, and only then replaces the target by a rename; a crash, a full disk or
// a write error at any moment leaves either the old file or the new one.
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

// Replaces the content of the file at `path` by `bytes`, creating the file if
// it is missing. A symbolic link is followed, so the file it names gets the
// content. A target that exists but may not be written is refused, as a plain
// overwrite would be. The replacement keeps the old file's permissions.
// Raises ECreateFileError when nothing could be created and EInOutError when
// a later step fails; in both cases the temporary file is removed and the old
// file is left untouched.
void WriteFileSafely(const std::filesystem::path& path, std::string_view bytes);

// The steps of WriteFileSafely in the order they run, for tests that make
// each of them fail in turn.
enum class SafeWriteStep { CheckTarget, CreateTemp, Write, Flush, Sync, Close, Rename };
inline constexpr SafeWriteStep kLastSafeWriteStep = SafeWriteStep::Rename;

// Test hook: called before each step; returning true makes that step fail as
// if the system had refused it (a failing Write stops after half the bytes).
// An empty function removes the hook.
void SetSafeWriteFault(std::function<bool(SafeWriteStep)> fault);

} // namespace veska
