#include "settings/PoemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "base/CodePage.h"
#include "base/FileIo.h"
#include "base/Notice.h"
#include "base/RegularFile.h"
#include "base/SafeFile.h"

namespace veska {

namespace fs = std::filesystem;

EWriteFileError::EWriteFileError() : Exception("Write file error.") {}

namespace {

const std::string kWhat = "the poem collection";

std::optional<std::size_t> readFault;

} // namespace

void SetCollectionReadFault(std::optional<std::size_t> failAfter) {
    readFault = failAfter;
}

CollectionBytes ReadCollectionFile(const fs::path& path) {
    FileBytes file = ReadRegularFile(path, kMostDataFileBytes, kWhat);
    CollectionBytes bytes{std::move(file.bytes), file.readError};
    if (readFault && bytes.text.size() >= *readFault) {
        bytes.text.resize(*readFault);
        bytes.readError = true;
    }
    return bytes;
}

namespace {

// Creates an empty file where none exists, exclusively: one that appeared in
// the meantime (or a link of that name) is left as it is.
void CreateEmptyFile(const fs::path& path) {
    errno = 0;
    std::FILE* file = CreateNewFile(path);
    if (file == nullptr && errno == EEXIST) return;
    if (file == nullptr || std::fclose(file) != 0)
        throw EInOutError(IoErrorText("Cannot create", path, errno));
}

// A byte a page shows something for: not a space, a control byte or DEL.
bool Writes(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 32 && byte != 127;
}

bool HasText(const PoemList& list, std::size_t from) {
    for (std::size_t i = from; i < list.size(); ++i)
        for (const std::string& line : list[i])
            if (std::any_of(line.begin(), line.end(), Writes)) return true;
    return false;
}

// Reads `bytes` into `list` by the collection's rules and notes in `load`
// what was found. A read error raised by the reader passes through, with the
// poems finished before it in `list` and noted in `load`.
void ReadInto(const CollectionBytes& bytes, PoemList& list, EmptyLines emptyLines,
              CollectionLoad& load) {
    const std::size_t before = list.size();
    load.fileBytes = bytes.text.size();
    CollectionText text = DecodeCollection(bytes.text);
    load.form = text.form;
    load.replacedChars = text.replacedChars;
    load.endByteAt = text.endByteAt;
    load.bytesAfterEnd = text.bytesAfterEnd;
    load.nulBytes = text.nulBytes;
    // A read error is met only where the reader runs past the bytes read,
    // which it never does after a byte 26 (a converted text holds none: it
    // ends where the byte was).
    const bool cutShort = bytes.readError && !text.endByte;
    PoemLineReader reader(text.text, cutShort, text.breaks);
    try {
        ReadPoems(reader, list, emptyLines, &load.cut);
    } catch (...) {
        load.poemsRead = list.size() - before;
        throw;
    }
    load.poemsRead = list.size() - before;
    load.noText = !HasText(list, before);
}

} // namespace

CollectionLoad LoadPoemList(PoemList& list, const fs::path& pmsPath, bool createMissing) {
    CollectionLoad load;
    try {
        const CollectionBytes bytes = ReadCollectionFile(pmsPath);
        try {
            ReadInto(bytes, list, EmptyLines::AsSpace, load);
        } catch (const EInOutError&) {
            // The poems finished so far are all there is to have.
            load.whole = false;
            load.problem = IoErrorText("Cannot read " + kWhat, pmsPath, EIO);
        }
    } catch (const EFileRefused& e) {
        // Only a file that is really not there is created: one that exists but
        // cannot be read (no permission, locked, a pipe) still holds the
        // user's poems, or is none of ours to replace.
        if (e.Why() == FileRefusal::Missing) {
            if (createMissing) CreateEmptyFile(pmsPath);
            load.noText = true;
        } else {
            load.whole = false;
            load.problem = e.what();
        }
    }
    if (list.empty()) list.push_back(Poem{std::string(kEmptyListLine)});
    return load;
}

CollectionLoad LoadChosenPoemList(PoemList& list, const fs::path& path) {
    CollectionBytes bytes = ReadCollectionFile(path);
    if (bytes.readError) throw EFOpenError(IoErrorText("Cannot read " + kWhat, path, EIO));
    CollectionLoad load;
    ReadInto(bytes, list, EmptyLines::AsSpace, load);
    if (list.empty()) list.push_back(Poem{std::string(kEmptyListLine)});
    return load;
}

CollectionLoad InstallPoems(const CollectionBytes& bytes, PoemList& list) {
    CollectionLoad load;
    ReadInto(bytes, list, EmptyLines::Keep, load);
    return load;
}

namespace {

// A poem's title for a message: its first line as UTF-8, cut short.
std::string Title(const PoemList& list, std::size_t index) {
    if (index >= list.size() || list[index].empty()) return "\"\"";
    std::string line = list[index].front();
    if (line.size() > 40) line = line.substr(0, 40) + "...";
    return "\"" + Cp1251ToUtf8(line) + "\"";
}

} // namespace

std::vector<std::string> CollectionWarnings(const CollectionLoad& load, const fs::path& path,
                                            const PoemList& list) {
    std::vector<std::string> out;
    const std::string name = "the poem collection \"" + DisplayPath(path) + "\"";
    if (!load.problem.empty()) {
        out.push_back(load.problem + (load.poemsRead > 0
                                          ? "; " + std::to_string(load.poemsRead) + " poems read"
                                          : "; no poem read"));
    }
    if (load.replacedChars > 0) {
        out.push_back(name + " is UTF-8 text: " + std::to_string(load.replacedChars) +
                      " characters that Windows-1251 lacks are read as \"?\"");
    }
    if (load.bytesAfterEnd > 0) {
        out.push_back(name + " ends at the byte 26 (Ctrl+Z) at offset " +
                      std::to_string(load.endByteAt) + ": the " +
                      std::to_string(load.bytesAfterEnd) + " bytes after it are not read");
    }
    if (load.cut.lines > 0) {
        std::string text = name + ": " + std::to_string(load.cut.lines) + " line" +
                           (load.cut.lines == 1 ? "" : "s") + " longer than " +
                           std::to_string(kMostLineChars) + " characters cut there, in poem";
        const std::size_t shown = std::min<std::size_t>(load.cut.poems.size(), 5);
        text += load.cut.poems.size() == 1 ? "" : "s";
        for (std::size_t i = 0; i < shown; ++i) {
            const std::size_t poem = load.cut.poems[i];
            text += (i == 0 ? " " : ", ") + std::to_string(poem + 1) + " " + Title(list, poem);
        }
        if (load.cut.poems.size() > shown)
            text += " and " + std::to_string(load.cut.poems.size() - shown) + " more";
        out.push_back(text);
    }
    if (load.nulBytes > 0) {
        out.push_back(name + " holds " + std::to_string(load.nulBytes) +
                      " NUL bytes, which write nothing");
    }
    if (load.problem.empty() && load.poemsRead == 0) {
        out.push_back(name +
                      (load.fileBytes == 0
                           ? " is empty or missing"
                           : " holds no poem in its " + std::to_string(load.fileBytes) + " bytes") +
                      ": \"" + std::string(kEmptyListLine) + "\" stands in");
    } else if (load.problem.empty() && load.noText) {
        out.push_back(name + " holds " + std::to_string(load.poemsRead) +
                      (load.poemsRead == 1 ? " poem" : " poems") +
                      " but not one character to write");
    }
    return out;
}

void ReportCollectionWarnings(const CollectionLoad& load, const fs::path& path,
                              const PoemList& list) {
    for (const std::string& warning : CollectionWarnings(load, path, list))
        ReportWarning(warning);
}

void SavePoemList(const PoemList& list, const fs::path& path, const CollectionForm& form) {
    try {
        WriteFileSafely(path, EncodeCollection(list, form));
    } catch (const ECreateFileError&) {
        throw EWriteFileError();
    }
}

} // namespace veska
