// The saver's settings start on a file of any content, and its write-back of
// the poem number. The first input byte chooses the run (bit 0: preview; the
// rest: the poem count less one), the other bytes are the settings file.
//
// Promises checked: a whole record is read and never rewritten; anything
// shorter is repaired into a whole record that a second start reads back to
// the same settings; the write-back changes only the four bytes of its field
// at offset 48.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "base/Errors.h"
#include "settings/SaverSettings.h"
#include "settings/SettingsFile.h"

namespace {

// The record a start writes over a file of fewer than 68 bytes: the fields
// the file holds whole, Booleans as 0 or 1, a first run's values for the
// rest, and 0 in place of the dialog's language.
std::string Repaired(const std::string& original) {
    const veska::SettingsBytes defaults = veska::EncodeSettings(veska::FirstRunSettings());
    std::string expected(defaults.begin(), defaults.end());
    const std::size_t whole = std::min<std::size_t>(original.size() / 4, 15);
    for (std::size_t k = 1; k < whole; ++k) {
        const bool boolean = k == 1 || k == 2 || k == 5 || k == 6;
        for (std::size_t i = 0; i < 4; ++i) {
            expected[4 * k + i] =
                boolean ? (i == 0 && original[4 * k] != 0 ? 1 : 0) : original[4 * k + i];
        }
    }
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veska;
    if (size == 0) return 0;
    static fuzz::ScratchFile file("veska.cfg");
    const bool preview = (data[0] & 1) != 0;
    const std::int32_t poemCount = (data[0] >> 1) + 1;
    const std::string original(reinterpret_cast<const char*>(data + 1), size - 1);
    file.Write(data + 1, size - 1);

    TSaverSettings first;
    try {
        LoadSaverSettings(first, file.Path(), poemCount, preview);
    } catch (const EIntOverflow&) {
        // A preview run triples Speed; beyond the 32-bit range that ends the run.
        FUZZ_CHECK(preview);
        return 0;
    }
    const std::string stored = file.Read();
    if (original.size() >= kSettingsSize) {
        FUZZ_CHECK(stored == original);
    } else {
        FUZZ_CHECK(stored == Repaired(original));
    }
    FUZZ_CHECK(first.PoemNumber >= 0);
    FUZZ_CHECK(first.RussianUI == 0);

    TSaverSettings second;
    LoadSaverSettings(second, file.Path(), poemCount, preview);
    // Compared as bytes: a WidthFactor that is NaN is never equal to itself.
    FUZZ_CHECK(EncodeSettings(second) == EncodeSettings(first));
    FUZZ_CHECK(file.Read() == stored);

    first.PoemNumber = static_cast<std::int32_t>(0x5A000000u | size);
    SavePoemNumber(first, file.Path(), preview);
    std::string expected = stored;
    if (!preview) {
        const std::size_t at = kPoemNumberOffset;
        const auto value = static_cast<std::uint32_t>(first.PoemNumber);
        for (int i = 0; i < 4; ++i)
            expected[at + i] = static_cast<char>(value >> (8 * i));
    }
    FUZZ_CHECK(file.Read() == expected);
    return 0;
}
