// The saver's poem collection load on a file of any content, in any encoding
// and with any line ends. The loaded list is never empty, holds no poem
// without lines and no line longer than the longest kept, leaves the file as
// it was, and its saved form reads back to the same list (through the
// editor's install, which keeps empty lines as they are). Written back in the
// form the file came in, a list read exactly reads back to the same list in
// the same form.
#include "FuzzSupport.h"
#include "base/CodePage.h"
#include "settings/CollectionText.h"
#include "settings/PoemFile.h"
#include "settings/Poems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veska;
    static fuzz::ScratchFile file("veska.pms");
    const std::string original(reinterpret_cast<const char*>(data), size);
    file.Write(data, size);

    PoemList list;
    const CollectionLoad load = LoadPoemList(list, file.Path());
    FUZZ_CHECK(load.whole);
    FUZZ_CHECK(!list.empty());
    std::size_t bytes = 0;
    for (const Poem& poem : list) {
        FUZZ_CHECK(!poem.empty());
        for (const std::string& line : poem) {
            FUZZ_CHECK(line.find('\r') == std::string::npos);
            FUZZ_CHECK(line.find('\x1a') == std::string::npos);
            FUZZ_CHECK(line != kPoemSeparator);
            FUZZ_CHECK(line.size() <= kMostLineChars);
            // A text without CR has its lines ended by LF.
            if (original.find('\r') == std::string::npos)
                FUZZ_CHECK(line.find('\n') == std::string::npos);
            bytes += line.size();
        }
    }
    FUZZ_CHECK(file.Read() == original);
    // An empty line becomes one space in place of its line end; only the
    // placeholder adds text of its own.
    FUZZ_CHECK(bytes <= size + kEmptyListLine.size());

    // The warnings are told for any load, and each names the file.
    for (const std::string& warning : CollectionWarnings(load, file.Path(), list))
        FUZZ_CHECK(warning.find(file.Path().string()) != std::string::npos);

    // A line cut at its longest may leave a text that reads differently.
    if (load.cut.lines > 0) return 0;
    // Saved in the collection's own format, the list reads back the same,
    // unless its Windows-1251 bytes happen to read as UTF-8: well-formed
    // multi-byte UTF-8 (a few letters read from a UTF-8 file can be,
    // "\xCC\xA8" for "МЁ"), or a first line that starts with the bytes of a
    // byte order mark ("п»ї"). Those are the texts the rule cannot tell apart.
    const std::string saved = EncodePoems(list);
    const bool readsAsUtf8 = saved.rfind("\xEF\xBB\xBF", 0) == 0 || IsMultibyteUtf8(saved);
    PoemList again;
    InstallPoems(CollectionBytes{saved, false}, again);
    FUZZ_CHECK(again == list || readsAsUtf8);

    if (!load.Exact() || (load.form.encoding == TextEncoding::Cp1251 && readsAsUtf8)) return 0;
    PoemList inForm;
    const CollectionLoad back =
        InstallPoems(CollectionBytes{EncodeCollection(list, load.form), false}, inForm);
    FUZZ_CHECK(inForm == list);
    FUZZ_CHECK(back.form == load.form);
    FUZZ_CHECK(back.Exact());
    return 0;
}
