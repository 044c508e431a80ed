// fontc: compiles the handwriting font's sources (a folder of .glyph files)
// into the font polyline file the saver loads.
//   fontc SOURCE_DIR OUTPUT.fon     the filer record the saver reads
//   fontc SOURCE_DIR OUTPUT.t2d     the same vertices as text pairs, for reviewing
#include "tools/fontc/CompileFont.h"
#include "tools/fontc/FontFiles.h"

#include "base/Errors.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fontc SOURCE_DIR OUTPUT(.fon|.t2d)\n";
        return 2;
    }
    try {
        auto sources = veska::fontc::ReadSourceFolder(argv[1]);
        auto font = veska::fontc::CompileFont(sources);
        veska::fontc::WriteFont(font, argv[2]);
        std::cout << "fontc: " << argv[2] << ": " << font.vertices.size() << " vertices, "
                  << font.pictureCount << " pictures\n";
    } catch (const std::exception& e) {
        std::cerr << "fontc: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
