// The filer reader on a memory stream. A record that loads must stop right
// after its last byte, load the same from just those bytes, and write itself
// back in a form that reads back to the same polyline.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "base/Errors.h"
#include "pline/Plines.h"
#include "pline/Streams.h"

namespace {

bool SamePline(const veska::TPline& a, const veska::TPline& b) {
    if (a.Tag != b.Tag || a.Name != b.Name || a.Dimension() != b.Dimension() ||
        a.Count() != b.Count()) {
        return false;
    }
    std::size_t bytes = static_cast<std::size_t>(a.Count()) * a.Dimension() * sizeof(double);
    return bytes == 0 || std::memcmp(a.GetVertexPtr(0), b.GetVertexPtr(0), bytes) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veska;
    std::vector<std::uint8_t> bytes(data, data + size);
    TMemoryStream stream(bytes);
    TPline pline(2);
    try {
        pline.LoadFromStream(stream);
    } catch (const Exception&) {
        std::int64_t at = stream.Position();
        FUZZ_CHECK(at >= 0 && at <= static_cast<std::int64_t>(size));
        return 0;
    }
    std::int64_t end = stream.Position();
    FUZZ_CHECK(end > 0 && end <= static_cast<std::int64_t>(size));

    TMemoryStream exact(std::vector<std::uint8_t>(data, data + end));
    TPline again(3);
    again.LoadFromStream(exact);
    FUZZ_CHECK(SamePline(pline, again));
    FUZZ_CHECK(exact.Position() == end);

    TMemoryStream written;
    pline.SaveToStream(written);
    written.Seek(0, TSeekOrigin::Beginning);
    TPline back(1);
    back.LoadFromStream(written);
    FUZZ_CHECK(SamePline(pline, back));
    FUZZ_CHECK(written.Position() == written.Size());
    return 0;
}
