// The text vertex format: number pairs, one pair a line, and loading by
// extension.
#include <algorithm>
#include <memory>

#include "base/Errors.h"
#include "base/FilePath.h"
#include "base/Notice.h"
#include "pline/Plines.h"
#include "pline/Streams.h"
#include "pline/TextFile.h"

namespace veska {
namespace {

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;

void SkipBlanks(TTextFile& file) {
    for (int c = file.Peek(); c != TTextFile::kEnd && c <= 32; c = file.Peek())
        file.Next();
}

// To just after the next carriage return, and a line feed right after it.
void SkipLine(TTextFile& file) {
    for (int c = file.Peek(); c != TTextFile::kEnd; c = file.Peek()) {
        file.Next();
        if (c == kCarriageReturn) {
            if (file.Peek() == kLineFeed) file.Next();
            return;
        }
    }
}

// From the last point after the last path separator, the point included,
// upper-cased; empty when there is none.
std::string UpperExtension(const std::string& fileName) {
    const std::size_t separator = fileName.find_last_of("/\\:");
    const std::size_t point = fileName.rfind('.');
    if (point == std::string::npos || (separator != std::string::npos && point < separator))
        return {};
    std::string ext = fileName.substr(point);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return ext;
}

} // namespace

void TPline::ReadTextVertices(TTextFile& file) {
    Clear();
    SetDimension(2);
    for (;;) {
        SkipBlanks(file);
        if (file.Peek() == TTextFile::kEnd) return;
        double x = 0, y = 0;
        if (ReadDouble(file, x) && ReadDouble(file, y)) AddValues({x, y});
        SkipLine(file);
    }
}

void TPline::LoadFromTextFile(const std::string& fileName) {
    if (!FileExists(fileName)) throw Exception("Не могу открыть файл " + fileName);
    Clear();
    SetDimension(2);
    std::unique_ptr<TFileStream> stream;
    try {
        stream = std::make_unique<TFileStream>(fileName, TFileMode::OpenRead);
    } catch (const EFOpenError&) {
        ShowNotice("Не могу открыть файл", "Ошибка");
        return;
    }
    TTextFile file(*stream);
    ReadTextVertices(file);
}

void TPline::LoadFromFile(const std::string& fileName) {
    const std::string ext = UpperExtension(fileName);
    if (ext == ".SCN") {
        LoadFromObsoleteFile(fileName);
    } else if (ext == ".T2D") {
        LoadFromTextFile(fileName);
    } else {
        TFileStream stream(fileName, TFileMode::OpenRead);
        LoadFromStream(stream);
    }
}

} // namespace veska
