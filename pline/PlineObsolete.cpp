// The obsolete binary format: "p", "pline start", the float size 8, a 16-bit
// count, the x/y doubles, and an end string "pline end" carrying the Name in
// code page 866.
#include <cstdint>
#include <memory>

#include "base/Checked.h"
#include "base/CodePage.h"
#include "base/Errors.h"
#include "base/FilePath.h"
#include "pline/ObsoleteFile.h"
#include "pline/Plines.h"
#include "pline/Streams.h"

namespace veska {

void TPline::ReadObsoletePline(TObsoleteFile& file) {
    if (file.ReadByteChar() != 'p') Error("TPline.ReadObsoletePline: bad pline format");
    if (file.ReadShortOrLongString() != "pline start")
        Error("TPline.ReadObsoletePline: bad pline format");
    if (file.ReadByteChar() != 8) Error("TPline.ReadObsoletePline: incorrect float size");
    const std::int32_t count = file.ReadWord();
    Clear();
    SetDimension(2);
    SetCount(count);
    file.ReadBlock(GetVertexPtr(0), CheckedMul(CheckedMul(count, 2), 8));
    const std::string end = file.ReadShortOrLongString();
    if (end.find("pline end") == std::string::npos)
        Error("TPline.ReadObsoletePline: bad pline format");
    std::string name = end.size() > 10 ? end.substr(9) : std::string();
    OemToAnsiInPlace(name);
    Name = name;
}

void TPline::LoadFromObsoleteFile(const std::string& fileName) {
    std::unique_ptr<TFileStream> stream;
    try {
        stream = std::make_unique<TFileStream>(fileName, TFileMode::OpenRead);
    } catch (const EFOpenError&) {
        throw EInOutError(FileExists(fileName) ? "File access denied" : "File not found");
    }
    TObsoleteFile file(*stream);
    ReadObsoletePline(file);
}

} // namespace veska
