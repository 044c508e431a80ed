// Poem collection files: the collection beside the executable that the saver
// and the dialog load and the dialog saves, and any other collection the
// editor installs from or saves to.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Errors.h"
#include "settings/Poems.h"

namespace veska {

// The file for a list could not be created; nothing was written and the old
// file is as it was. The message is the one the user sees: "Write file error."
class EWriteFileError : public Exception {
public:
    EWriteFileError();
};

// A collection file's bytes as far as they could be read.
struct CollectionBytes {
    std::string text;
    bool readError = false; // reading stopped early on an input/output error
};

// Opens the file for reading and reads it whole. Empty when it cannot be
// opened.
std::optional<CollectionBytes> ReadCollectionFile(const std::filesystem::path& path);

// Test hook: while set, every read of a collection file stops with an
// input/output error after this many bytes, as a failing disk would. An empty
// value removes it.
void SetCollectionReadFault(std::optional<std::size_t> failAfter);

// How far LoadPoemList got with the file.
struct CollectionLoad {
    // False when the file exists but could not be opened, or a read error cut
    // it short: the list then lacks poems that the file holds.
    bool whole = true;
    std::size_t poemsRead = 0; // the file's poems in the list, before any placeholder
};

// Appends the poems of the collection at `pmsPath` to `list` (callers pass an
// empty one), empty lines inside a poem becoming one space, then makes sure
// the list holds a poem: the placeholder whose only line is "List is Empty".
// A missing file is created empty when `createMissing` says so (the user's own
// collection; never a shared one). A file that exists but cannot be opened or
// read is left alone. A read error keeps the poems finished before it. Raises
// EInOutError only when a missing file cannot be created.
CollectionLoad LoadPoemList(PoemList& list, const std::filesystem::path& pmsPath,
                            bool createMissing = true);

// Appends the poems of a collection the user named for one run (a file of
// their own, used as it is) to `list`, as LoadPoemList reads them, the
// placeholder included. The file is never created or written. Raises
// EFOpenError, naming the file and the reason, when it is missing, is not a
// regular file (a folder, a pipe, a device), cannot be opened, or a read
// error cuts it short.
void LoadChosenPoemList(PoemList& list, const std::filesystem::path& path);

// The editor's install: appends the poems in `bytes` to `list`, keeping empty
// lines empty, with no placeholder. After a read error raises EInOutError,
// with the poems finished before it appended.
void InstallPoems(const CollectionBytes& bytes, PoemList& list);

// Replaces the collection file at `path` by `list` in one step (see
// SafeFile.h). Raises EWriteFileError when the file cannot be created, and
// EInOutError when writing fails later; the old file stays intact in both
// cases. Serves the dialog's own collection and the editor's save alike.
void SavePoemList(const PoemList& list, const std::filesystem::path& path);

} // namespace veska
