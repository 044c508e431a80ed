// The text vertex reader, reached through LoadFromFile on a .t2d file.
#include "FuzzSupport.h"
#include "pline/Plines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veska;
    static fuzz::ScratchFile file("input.t2d");
    TPline pline(3);
    if (!file.LoadInto(data, size, pline)) return 0;
    FUZZ_CHECK(pline.Dimension() == 2);
    // Every vertex needs at least one byte of its own (a one-digit number).
    FUZZ_CHECK(static_cast<std::size_t>(pline.Count()) <= size);
    return 0;
}
