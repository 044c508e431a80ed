// The obsolete binary reader, reached the way users reach it: LoadFromFile
// on a file whose extension is .scn.
#include "FuzzSupport.h"
#include "pline/Plines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veska;
    static fuzz::ScratchFile file("input.SCN");
    TPline pline(3);
    if (!file.LoadInto(data, size, pline)) return 0;
    // The format stores a 16-bit count of two-dimensional vertices.
    FUZZ_CHECK(pline.Dimension() == 2);
    FUZZ_CHECK(pline.Count() <= 65535);
    FUZZ_CHECK(static_cast<std::size_t>(pline.Count()) * 16 <= size);
    return 0;
}
