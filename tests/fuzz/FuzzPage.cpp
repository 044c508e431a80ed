// A whole page as the page cycle makes it, from a fuzzed font and poem
// collection and fuzzed settings: the picture and the poem laid out and drawn
// onto a canvas that only counts.
//
// Input: a 31-byte header, then the font file (its length in the header),
// then the collection file.
//   0..3   font length          14..21 WidthFactor (double bits)
//   4      bit 0 Italic,         22..25 Speed
//          bit 1 DrawGround      26..29 SpeedDraw
//          bit 2 the classic hand
//   5      poem number          30     random seed
//   6..9   page width, height (16 bits each)
//   10..13 FontSize
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "pline/Plines.h"
#include "pline/Streams.h"
#include "ports/Canvas.h"
#include "render/Font.h"
#include "render/Pacer.h"
#include "render/PictureDrawer.h"
#include "render/PoemWriter.h"
#include "render/StrokeDrawer.h"
#include "settings/Poems.h"

namespace {

class CountingCanvas : public veska::Canvas {
public:
    void FillRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, veska::TColor) override {}
    void SetPenColor(veska::TColor) override {}
    void SetPenWidth(std::int32_t) override {}
    void MoveTo(std::int32_t, std::int32_t) override { ++moves; }
    void LineTo(std::int32_t, std::int32_t) override { ++lines; }
    std::int64_t moves = 0;
    std::int64_t lines = 0;
};

// Pauses take no time. After a number of them the user "presses a key":
// an absurd size or a far-away point may make a page that takes hours to
// draw, which is fine as long as the pauses keep coming.
class ImpatientPacer : public veska::Pacer {
public:
    void Pause(std::int64_t pumpRuns) override {
        FUZZ_CHECK(pumpRuns >= 2);
        ++pauses_;
    }
    bool StopRequested() const override { return pauses_ >= kPatience; }
    bool ConfirmStop() override { return true; }

private:
    static constexpr int kPatience = 2000;
    int pauses_ = 0;
};

// A pen path ends with a lift and has three coordinates per vertex.
void CheckPath(const veska::TPline& path) {
    FUZZ_CHECK(path.Dimension() == 3);
    if (path.Count() > 0) FUZZ_CHECK(!(path.GetVertex(path.Count() - 1)[2] >= 0.5));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veska;
    fuzz::InputCursor in(data, size);
    const std::uint32_t fontLength = in.U32();
    const std::uint8_t flags = in.Byte();
    const std::uint8_t poemNumber = in.Byte();
    const auto width = static_cast<std::int32_t>(in.Byte() | in.Byte() << 8);
    const auto height = static_cast<std::int32_t>(in.Byte() | in.Byte() << 8);
    WritingStyle style;
    style.FontSize = static_cast<std::int32_t>(in.U32());
    const std::uint64_t widthBits = in.U64();
    std::memcpy(&style.WidthFactor, &widthBits, sizeof widthBits);
    style.Italic = (flags & 1) != 0;
    style.Hand = (flags & 4) != 0 ? HandKind::Classic : HandKind::Natural;
    const auto speed = static_cast<std::int32_t>(in.U32());
    const auto speedDraw = static_cast<std::int32_t>(in.U32());
    DefaultRandom random(in.Byte());
    const std::string fontBytes = in.Bytes(fontLength);
    const std::string collection = in.Rest();

    TPline font(2);
    TMemoryStream fontStream(std::vector<std::uint8_t>(fontBytes.begin(), fontBytes.end()));
    std::int32_t pictures = 0;
    try {
        font.LoadFromStream(fontStream);
        pictures = CountPictures(font);
    } catch (const Exception&) {
        return 0; // the saver's start fails on such a font
    }

    PoemList poems;
    PoemLineReader reader(collection);
    ReadPoems(reader, poems, EmptyLines::AsSpace);
    if (poems.empty()) poems.push_back(Poem{std::string(kEmptyListLine)});
    const Poem& poem = poems[poemNumber % poems.size()];

    CountingCanvas canvas;
    ImpatientPacer picturePacer;
    ImpatientPacer poemPacer;
    StrokeDrawer pictureDrawer(canvas, picturePacer);
    StrokeDrawer poemDrawer(canvas, poemPacer);
    TPline path(3);
    try {
        if ((flags & 2) != 0 && pictures > 0) {
            BuildPicturePath(&font, poemNumber % pictures + 1, width, height, path);
            CheckPath(path);
            pictureDrawer.DrawPenPath(path, speedDraw);
        }
        BuildPoemPath(poem, &font, style, width, height, random, path);
        CheckPath(path);
        poemDrawer.DrawPenPath(path, speed);
    } catch (const EOutOfMemory&) {
        FUZZ_CHECK(!"a page must not run out of memory");
    } catch (const Exception&) {
        // A lookup outside the font: the page cycle ends the page.
    }
    FUZZ_CHECK(canvas.lines >= canvas.moves);
    return 0;
}
