#include "tools/render-page/DrawPage.h"

#include "base/Errors.h"
#include "render/Font.h"
#include "render/PictureDrawer.h"
#include "render/PoemWriter.h"
#include "render/StrokeDrawer.h"

#include <string>

namespace veska {

namespace {

// Offscreen there is nobody to wait for.
class NoPauses : public Pacer {
public:
    void Pause(std::int64_t) override {}
    bool StopRequested() const override { return false; }
    bool ConfirmStop() override { return false; }
};

std::int32_t NextPoem(const TSaverSettings& settings, std::int32_t count, RandomSource& random) {
    if (settings.RandNumber) return random.Random(count - 1);
    // The settings load sets the number one back, the cycle one forward.
    std::int32_t number = settings.PoemNumber - 1;
    if (number < 0) number = count - 1;
    return static_cast<std::int32_t>((static_cast<std::int64_t>(number) + 1) % count);
}

} // namespace

void DrawPage(const PoemList& poems, const TPline* font, const TSaverSettings& settings,
              const PageChoice& choice, std::int32_t width, std::int32_t height,
              RandomSource& random, Canvas& canvas) {
    const auto count = static_cast<std::int32_t>(poems.size());
    if (count == 0) throw EConvertError("the collection holds no poem");
    const std::int32_t poem = choice.Poem ? *choice.Poem : NextPoem(settings, count, random);
    if (poem < 0 || poem >= count) {
        throw EConvertError("poem index " + std::to_string(poem) + " is not below the " +
                            std::to_string(count) + " poems of the collection");
    }
    std::int32_t picture = 0;
    if (choice.Picture) {
        picture = *choice.Picture;
    } else if (settings.DrawGround && font != nullptr) {
        const std::int32_t pictures = CountPictures(*font);
        if (pictures > 0) picture = poem % pictures + 1;
    }

    NoPauses pacer;
    StrokeDrawer drawer(canvas, pacer);
    canvas.FillRect(0, 0, width, height, settings.GroundColor);
    canvas.SetPenWidth(settings.Bold + 1);
    if (picture > 0) {
        canvas.SetPenColor(settings.PictColor);
        DrawPicture(font, picture, settings.SpeedDraw, width, height, drawer);
    }
    canvas.SetPenColor(settings.FontColor);
    const WritingStyle style{settings.Italic != 0, settings.WidthFactor, settings.FontSize};
    WritePoem(poems[static_cast<std::size_t>(poem)], font, style, settings.Speed, width, height,
              random, drawer);
}

} // namespace veska
