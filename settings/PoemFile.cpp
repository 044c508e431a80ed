#include "settings/PoemFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "base/FileIo.h"
#include "base/SafeFile.h"

namespace veska {

namespace fs = std::filesystem;

EWriteFileError::EWriteFileError() : Exception("Write file error.") {}

namespace {

std::optional<std::size_t> readFault;

} // namespace

void SetCollectionReadFault(std::optional<std::size_t> failAfter) {
    readFault = failAfter;
}

std::optional<CollectionBytes> ReadCollectionFile(const fs::path& path) {
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return std::nullopt;
    CollectionBytes bytes;
    char buffer[16384];
    for (;;) {
        std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes.text.append(buffer, got);
        if (got < sizeof buffer) break;
    }
    bytes.readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readFault && bytes.text.size() >= *readFault) {
        bytes.text.resize(*readFault);
        bytes.readError = true;
    }
    return bytes;
}

namespace {

// Creates an empty file where none exists, without ever truncating one that
// appeared in the meantime.
void CreateEmptyFile(const fs::path& path) {
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file.is_open()) throw EInOutError(IoErrorText("Cannot create", path, errno));
}

} // namespace

CollectionLoad LoadPoemList(PoemList& list, const fs::path& pmsPath, bool createMissing) {
    CollectionLoad load;
    const std::size_t before = list.size();
    std::optional<CollectionBytes> bytes = ReadCollectionFile(pmsPath);
    if (bytes) {
        PoemLineReader reader(bytes->text, bytes->readError);
        try {
            ReadPoems(reader, list, EmptyLines::AsSpace);
        } catch (const EInOutError&) {
            // The poems finished so far are all there is to have.
            load.whole = false;
        }
    } else if (createMissing) {
        // Only a file that is really not there is created: one that exists but
        // cannot be opened (no permission, locked) still holds the user's poems.
        std::error_code ec;
        if (fs::status(pmsPath, ec).type() == fs::file_type::not_found)
            CreateEmptyFile(pmsPath);
        else
            load.whole = false;
    }
    load.poemsRead = list.size() - before;
    if (list.empty()) list.push_back(Poem{std::string(kEmptyListLine)});
    return load;
}

void LoadChosenPoemList(PoemList& list, const fs::path& path) {
    const std::string action = "Cannot read the poem collection";
    // Looked at before it is opened: a pipe would keep the run waiting for a
    // writer, and a device may never end.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        throw EFOpenError(IoErrorText(action, path, ENOENT));
    if (ec) throw EFOpenError(IoErrorText(action, path, ec));
    if (status.type() != fs::file_type::regular)
        throw EFOpenError(IoErrorText(action, path, 0) + ": not a regular file");
    errno = 0;
    std::optional<CollectionBytes> bytes = ReadCollectionFile(path);
    if (!bytes) throw EFOpenError(IoErrorText(action, path, errno));
    if (bytes->readError) throw EFOpenError(IoErrorText(action, path, EIO));
    PoemLineReader reader(bytes->text, false);
    ReadPoems(reader, list, EmptyLines::AsSpace);
    if (list.empty()) list.push_back(Poem{std::string(kEmptyListLine)});
}

void InstallPoems(const CollectionBytes& bytes, PoemList& list) {
    PoemLineReader reader(bytes.text, bytes.readError);
    ReadPoems(reader, list, EmptyLines::Keep);
}

void SavePoemList(const PoemList& list, const fs::path& path) {
    try {
        WriteFileSafely(path, EncodePoems(list));
    } catch (const ECreateFileError&) {
        throw EWriteFileError();
    }
}

} // namespace veska
