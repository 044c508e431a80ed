// plinetool: inspect and convert polyline files.
//   plinetool dump FILE        Tag, Name, Dimension, Count, then the vertices
//   plinetool convert IN OUT   IN (any format, by extension) as a filer record
// Errors: the message alone on stderr, exit status 1, OUT untouched.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Errors.h"
#include "base/FilePath.h"
#include "base/Notice.h"
#include "base/SafeFile.h"
#include "pline/Plines.h"
#include "pline/Streams.h"

namespace {

using namespace veska;

void Dump(const std::string& fileName) {
    TPline pline(2);
    pline.LoadFromFile(fileName);
    std::printf("Tag: %d\n", static_cast<int>(pline.Tag));
    std::printf("Name: ");
    std::fwrite(pline.Name.data(), 1, pline.Name.size(), stdout);
    std::printf("\nDimension: %d\nCount: %d\n", static_cast<int>(pline.Dimension()),
                static_cast<int>(pline.Count()));
    for (std::int32_t i = 0; i < pline.Count(); ++i) {
        const double* v = pline.GetVertex(i);
        for (std::int32_t k = 0; k < pline.Dimension(); ++k)
            std::printf(k ? " %.17g" : "%.17g", v[k]);
        std::printf("\n");
    }
    if (std::fflush(stdout) != 0) throw Exception("Cannot write the output");
}

// The new file appears whole under its name (through a temporary file beside
// it), or not at all.
void Convert(const std::string& in, const std::string& out) {
    TPline pline(2);
    pline.LoadFromFile(in);
    TMemoryStream record;
    pline.SaveToStream(record);
    const auto& bytes = record.Bytes();
    WriteFileSafely(FilePath(out),
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // A notice (a text file that exists but cannot be opened) is an error
    // here: no half-loaded polyline is dumped or converted.
    SetNoticeHandler([](const std::string& text, const std::string&) { throw Exception(text); });
    try {
        if (command == "dump" && argc == 3) {
            Dump(argv[2]);
        } else if (command == "convert" && argc == 4) {
            Convert(argv[2], argv[3]);
        } else {
            std::fprintf(stderr, "usage: plinetool dump FILE | plinetool convert IN OUT\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
