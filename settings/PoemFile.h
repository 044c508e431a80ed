// Poem collection files: the collection beside the executable that the saver
// and the dialog load and the dialog saves, and any other collection the
// editor installs from or saves to.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "settings/CollectionText.h"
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

// Reads a collection file whole by the program's reading rule (RegularFile.h):
// a regular file of at most kMostDataFileBytes. Raises EFileRefused, naming
// the file and the reason, otherwise.
CollectionBytes ReadCollectionFile(const std::filesystem::path& path);

// Test hook: while set, every read of a collection file stops with an
// input/output error after this many bytes, as a failing disk would. An empty
// value removes it.
void SetCollectionReadFault(std::optional<std::size_t> failAfter);

// What reading a collection found, besides its poems.
struct CollectionLoad {
    // False when the file exists but was not read (refused, not openable), or
    // a read error cut it short: the list then lacks poems that the file holds.
    bool whole = true;
    std::size_t poemsRead = 0; // the file's poems in the list, before any placeholder
    std::size_t fileBytes = 0; // the bytes read from the file
    // Why the file was not read, or was cut short, naming it; empty when it
    // was read to its end (or did not exist).
    std::string problem;
    // How the file was written (CollectionText.h), to write it back so.
    CollectionForm form;
    // What the list lacks of the file although it was read to its end:
    // characters Windows-1251 has no place for (read as "?"), the bytes after
    // a byte 26, and lines cut to kMostLineChars.
    std::size_t replacedChars = 0;
    std::size_t endByteAt = 0;
    std::size_t bytesAfterEnd = 0;
    CutLines cut;
    // What the file holds that writes nothing: NUL bytes; and whether none of
    // its poems has a single character to write (no poem at all included).
    std::size_t nulBytes = 0;
    bool noText = false;

    // The list holds exactly what the file says: writing it back loses nothing.
    bool Exact() const {
        return whole && replacedChars == 0 && bytesAfterEnd == 0 && cut.lines == 0;
    }
};

// Appends the poems of the collection at `pmsPath` to `list` (callers pass an
// empty one), empty lines inside a poem becoming one space, then makes sure
// the list holds a poem: the placeholder whose only line is "List is Empty".
// A missing file is created empty when `createMissing` says so (the user's own
// collection; never a shared one). A file that exists but is refused by the
// reading rule (a folder, a pipe, a device, too large) or cannot be opened or
// read is left alone. A read error keeps the poems finished before it. Raises
// EInOutError only when a missing file cannot be created.
CollectionLoad LoadPoemList(PoemList& list, const std::filesystem::path& pmsPath,
                            bool createMissing = true);

// Appends the poems of a collection the user named for one run (a file of
// their own, used as it is) to `list`, as LoadPoemList reads them, the
// placeholder included. The file is never created or written. Raises
// EFOpenError, naming the file and the reason, when it is missing, is refused
// by the reading rule, cannot be opened, or a read error cuts it short.
CollectionLoad LoadChosenPoemList(PoemList& list, const std::filesystem::path& path);

// The editor's install: appends the poems in `bytes` to `list`, keeping empty
// lines empty, with no placeholder. After a read error raises EInOutError,
// with the poems finished before it appended.
CollectionLoad InstallPoems(const CollectionBytes& bytes, PoemList& list);

// The warnings a load gives the user, one line each, in English, naming the
// file (`list` is the list the load filled, for the titles of cut poems).
std::vector<std::string> CollectionWarnings(const CollectionLoad& load,
                                            const std::filesystem::path& path,
                                            const PoemList& list);

// Reports each of them (base/Notice.h's ReportWarning).
void ReportCollectionWarnings(const CollectionLoad& load, const std::filesystem::path& path,
                              const PoemList& list);

// Replaces the collection file at `path` by `list` in `form` (CR LF
// Windows-1251 by default), in one step (see SafeFile.h). Raises
// EWriteFileError when the file cannot be created, and EInOutError when
// writing fails later; the old file stays intact in both cases. Serves the
// dialog's own collection and the editor's save alike.
void SavePoemList(const PoemList& list, const std::filesystem::path& path,
                  const CollectionForm& form = {});

} // namespace veska
