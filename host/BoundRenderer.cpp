#include "host/BoundRenderer.h"

#include "base/Errors.h"
#include "base/Random.h"
#include "render/PictureDrawer.h"
#include "render/PoemWriter.h"

namespace veska {

void BoundRenderer::DrawPicture(std::int32_t pictureNumber, std::int32_t width,
                                std::int32_t height) {
    drawer_.SetPace(PaceOf(ctx_.Data.Hand), DevicePixels(ctx_, ctx_.Data.Settings.FontSize));
    veska::DrawPicture(ctx_.Data.FontPline.get(), pictureNumber,
                       DevicePixels(ctx_, ctx_.Data.Settings.SpeedDraw), width, height, drawer_);
}

void BoundRenderer::WritePoem(std::int32_t width, std::int32_t height) {
    if (ctx_.Data.CurrentPoem == nullptr) throw Exception("No poem to write");
    const TSaverSettings& s = ctx_.Data.Settings;
    // Sizes and the pen's speed grow with the screen's scale, so the page
    // looks and moves the same at any scale.
    const WritingStyle style{s.Italic != 0, s.WidthFactor, DevicePixels(ctx_, s.FontSize),
                             ctx_.Data.Hand};
    drawer_.SetPace(PaceOf(ctx_.Data.Hand), style.FontSize);
    veska::WritePoem(*ctx_.Data.CurrentPoem, ctx_.Data.FontPline.get(), style,
                     DevicePixels(ctx_, s.Speed), width, height, RunRandom(ctx_), drawer_);
}

} // namespace veska
