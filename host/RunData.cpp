#include "host/RunData.h"

#include <iostream>

#include "base/Checked.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "render/Font.h"
#include "settings/FileLocations.h"
#include "settings/PenChoice.h"
#include "settings/PoemFile.h"
#include "settings/SettingsFile.h"

namespace veska {

std::filesystem::path FontPath(RunContext& ctx) {
    return ProgramLocations(ctx.Sys).FontFile();
}

std::filesystem::path SettingsPath(RunContext& ctx) {
    return ProgramLocations(ctx.Sys).SettingsFile();
}

void LoadSharedData(RunContext& ctx) {
    Rng().Randomize();
    FreeSharedData(ctx);
    LoadRunPoems(ctx.Overrides, ctx.Sys, ctx.PoemList);
    const FileLocations places = ProgramLocations(ctx.Sys);
    auto font = std::make_shared<TPline>(2);
    font->LoadFromFile(places.FontToRead().string());
    ctx.PictureCount = CountPictures(*font);
    ctx.FontPline = std::move(font);
}

void LoadRunPoems(const SettingsOverrides& overrides, System& system, PoemList& list) {
    if (overrides.poems) {
        LoadChosenPoemList(list, *overrides.poems);
        return;
    }
    const FileLocations places = ProgramLocations(system);
    LoadPoemList(list, places.CollectionToRead(), places.Portable());
}

void CheckChosenPoems(const SettingsOverrides& overrides) {
    if (!overrides.poems) return;
    PoemList poems;
    LoadChosenPoemList(poems, *overrides.poems);
}

void ShareData(const RunContext& from, RunContext& to) {
    to.CurrentPoem = nullptr;
    // A copy of the list costs a fraction of reading and splitting the file
    // again, which would be done on the window's thread before the primary's
    // first stroke.
    to.PoemList = from.PoemList;
    to.FontPline = from.FontPline;
    to.PictureCount = from.PictureCount;
}

void FreeSharedData(RunContext& ctx) {
    ctx.CurrentPoem = nullptr;
    ctx.PoemList.clear();
    ctx.FontPline.reset();
}

void LoadSaverSettings(RunContext& ctx) {
    const std::int32_t count = CheckedNarrow(static_cast<std::int64_t>(ctx.PoemList.size()));
    const FileLocations places = ProgramLocations(ctx.Sys);
    const std::filesystem::path file = places.SettingsFile();
    PrepareFolderFor(file);
    const SettingsLoad load = LoadSaverSettings(ctx.Settings, file, count, ctx.PreviewMode);
    const PenChoice pen = ReadPenChoice(PenChoiceFile(file));
    ctx.Pen = pen.Pen;
    ctx.Hand = pen.Hand;
    // Said once: the end of the run then does not try again.
    if (!load.RepairError.empty()) {
        std::cerr << "veska: the settings cannot be stored (" << load.RepairError
                  << "); this run uses what it read and the defaults, and keeps the poem "
                     "number in memory\n";
    }
    ctx.SettingsLoaded = load.Storable;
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
