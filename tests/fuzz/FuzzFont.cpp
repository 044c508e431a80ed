// The font's way in: LoadFromFile on a .fon file, the picture count, the
// strokes of every character code, as the saver's start and its writer ask
// for them, and the table of further forms. A lookup outside the font raises
// the bounds error, which the page cycle catches; anything else must hold.
#include "FuzzSupport.h"
#include "base/Errors.h"
#include "base/Rounding.h"
#include "pline/Plines.h"
#include "render/Font.h"
#include "render/FontForms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veska;
    static fuzz::ScratchFile file("veska.fon");
    TPline font(2);
    if (!file.LoadInto(data, size, font)) return 0;
    try {
        std::int32_t pictures = CountPictures(font);
        FUZZ_CHECK(pictures >= 0 && pictures <= 32);
    } catch (const Exception&) {
        // A font shorter than its run of pictures.
    }
    TPline glyph(2);
    for (std::int32_t code = 0; code < 256; ++code) {
        glyph.Clear();
        bool fromFont = false;
        try {
            fromFont = FetchStrokes(&font, code, glyph);
        } catch (const Exception&) {
            continue;
        }
        if (!fromFont) {
            FUZZ_CHECK(glyph.Count() == 3);
            continue;
        }
        // The file decides the dimension; a missing y counts as 0.
        const double* entry = font.GetVertex(code);
        std::int64_t first = RoundToInt32(entry[0]);
        std::int64_t last = font.Dimension() >= 2 ? RoundToInt32(entry[1]) : 0;
        FUZZ_CHECK(glyph.Count() == (last < first ? 0 : last - first + 1));
    }
    // Whatever the table says, the forms read from it lie in the stroke data
    // in their order; a table that does not hold together leaves each code
    // its directory form.
    const FontForms forms = FontForms::Read(&font);
    for (std::int32_t code = 0; code < 256; ++code) {
        for (const GlyphForm& f : forms.Of(code)) {
            FUZZ_CHECK(f.Code == code);
            if (!forms.HasTable() || f.Place == FormPlace::Main) {
                const double* entry = font.GetVertex(code);
                FUZZ_CHECK(f.First == RoundToInt32(entry[0]));
            }
            if (!forms.HasTable()) {
                FUZZ_CHECK(f.Place == FormPlace::Main && f.BodyFrom == f.First &&
                           f.BodyTo == f.Last && f.MarksFrom > f.MarksTo);
                continue;
            }
            FUZZ_CHECK(f.First >= 256 && f.First <= f.BodyFrom && f.BodyFrom <= f.BodyTo &&
                       f.BodyTo <= f.Last && f.Last < font.Count());
            FUZZ_CHECK(f.MarksFrom > f.MarksTo || (f.MarksFrom > f.BodyTo && f.MarksTo <= f.Last));
            for (std::int32_t i = f.First; i <= f.Last; ++i)
                font.GetVertex(i);
        }
        FUZZ_CHECK(forms.Of(code).empty() || forms.Of(code)[0].Place == FormPlace::Main);
    }
    return 0;
}
