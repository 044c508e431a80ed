#include "host/SharedData.h"

#include <iostream>

#include "base/Checked.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "render/Font.h"
#include "settings/FilePaths.h"
#include "settings/PoemFile.h"
#include "settings/SettingsFile.h"

namespace veska {

std::filesystem::path PoemsPath(RunContext& ctx) {
    if (ctx.Overrides.poems) return *ctx.Overrides.poems;
    return ReplaceExtension(ctx.Sys.ExecutablePath(), ".pms");
}

std::filesystem::path FontPath(RunContext& ctx) {
    return ReplaceExtension(ctx.Sys.ExecutablePath(), ".fon");
}

std::filesystem::path SettingsPath(RunContext& ctx) {
    return ReplaceExtension(ctx.Sys.ExecutablePath(), ".cfg");
}

void LoadSharedData(RunContext& ctx) {
    Rng().Randomize();
    ctx.PoemList.clear();
    LoadPoemList(ctx.PoemList, PoemsPath(ctx));
    ctx.FontPline = std::make_unique<TPline>(2);
    ctx.FontPline->LoadFromFile(FontPath(ctx).string());
    ctx.PictureCount = CountPictures(*ctx.FontPline);
}

void FreeSharedData(RunContext& ctx) {
    ctx.CurrentPoem = nullptr;
    ctx.PoemList.clear();
    ctx.FontPline.reset();
}

void LoadSaverSettings(RunContext& ctx) {
    const std::int32_t count = CheckedNarrow(static_cast<std::int64_t>(ctx.PoemList.size()));
    LoadSaverSettings(ctx.Settings, SettingsPath(ctx), count, ctx.PreviewMode);
    ctx.SettingsLoaded = true;
}

void SavePoemNumber(RunContext& ctx) {
    if (!ctx.SettingsLoaded) return;
    try {
        SavePoemNumber(ctx.Settings, SettingsPath(ctx), ctx.PreviewMode);
    } catch (const Exception& e) {
        std::cerr << "veska: the poem number could not be stored in " << SettingsPath(ctx).string()
                  << ": " << e.Message() << '\n';
    }
}

} // namespace veska
