// The saver's poem collection load on a file of any content. The loaded list
// is never empty, holds no poem without lines, leaves the file as it was, and
// its saved form reads back to the same list (through the editor's install,
// which keeps empty lines as they are).
#include "FuzzSupport.h"
#include "settings/PoemFile.h"
#include "settings/Poems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veska;
    static fuzz::ScratchFile file("veska.pms");
    const std::string original(reinterpret_cast<const char*>(data), size);
    file.Write(data, size);

    PoemList list;
    LoadPoemList(list, file.Path());
    FUZZ_CHECK(!list.empty());
    std::size_t bytes = 0;
    for (const Poem& poem : list) {
        FUZZ_CHECK(!poem.empty());
        for (const std::string& line : poem) {
            FUZZ_CHECK(line.find('\r') == std::string::npos);
            FUZZ_CHECK(line.find('\x1a') == std::string::npos);
            FUZZ_CHECK(line != kPoemSeparator);
            bytes += line.size();
        }
    }
    FUZZ_CHECK(file.Read() == original);
    // An empty line becomes one space in place of its line end; only the
    // placeholder adds text of its own.
    FUZZ_CHECK(bytes <= size + kEmptyListLine.size());

    PoemList again;
    InstallPoems(CollectionBytes{EncodePoems(list), false}, again);
    FUZZ_CHECK(again == list);
    return 0;
}
