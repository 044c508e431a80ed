#include "host/RunData.h"

#include <iostream>

#include "base/Checked.h"
#include "base/Errors.h"
#include "base/Random.h"
#include "pline/NamedLoad.h"
#include "render/Font.h"
#include "settings/FileLocations.h"
#include "settings/PenChoice.h"
#include "settings/PoemFile.h"
#include "settings/SettingsFile.h"
#include "settings/UiLanguage.h"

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
    LoadRunPoems(ctx.Data.Overrides, ctx.Sys, ctx.Data.PoemList);
    const FileLocations places = ProgramLocations(ctx.Sys);
    auto font = std::make_shared<TPline>(2);
    LoadNamedFile(*font, places.FontToRead().string());
    ctx.Data.PictureCount = CountPictures(*font);
    ctx.Data.FontPline = std::move(font);
}

void LoadRunPoems(const SettingsOverrides& overrides, System& system, PoemList& list) {
    if (overrides.poems) {
        ReportCollectionWarnings(LoadChosenPoemList(list, *overrides.poems), *overrides.poems,
                                 list);
        return;
    }
    const FileLocations places = ProgramLocations(system);
    const std::filesystem::path file = places.CollectionToRead();
    ReportCollectionWarnings(LoadPoemList(list, file, places.Portable()), file, list);
}

void CheckChosenPoems(const SettingsOverrides& overrides) {
    if (!overrides.poems) return;
    PoemList poems;
    LoadChosenPoemList(poems, *overrides.poems);
}

void ShareData(const RunContext& from, RunContext& to) {
    to.Data.CurrentPoem = nullptr;
    // A copy of the list costs a fraction of reading and splitting the file
    // again, which would be done on the window's thread before the primary's
    // first stroke.
    to.Data.PoemList = from.Data.PoemList;
    to.Data.FontPline = from.Data.FontPline;
    to.Data.PictureCount = from.Data.PictureCount;
}

void FreeSharedData(RunContext& ctx) {
    ctx.Data.CurrentPoem = nullptr;
    ctx.Data.PoemList.clear();
    ctx.Data.FontPline.reset();
}

void LoadSaverSettings(RunContext& ctx) {
    const std::int32_t count = CheckedNarrow(static_cast<std::int64_t>(ctx.Data.PoemList.size()));
    const FileLocations places = ProgramLocations(ctx.Sys);
    const std::filesystem::path file = places.SettingsFile();
    PrepareFolderFor(file);
    const SettingsLoad load =
        LoadSaverSettings(ctx.Data.Settings, file, count, ctx.Control.PreviewMode,
                          FirstRunRussianUI(ctx.Sys.UserLanguage()));
    const PenChoice pen = ReadPenChoice(PenChoiceFile(file));
    ctx.Data.Pen = pen.Pen;
    ctx.Data.Hand = pen.Hand;
    // Said once: the end of the run then does not try again.
    if (!load.RepairError.empty()) {
        std::cerr << "veska: the settings cannot be stored (" << load.RepairError
                  << "); this run uses what it read and the defaults, and keeps the poem "
                     "number in memory\n";
    }
    ctx.Data.SettingsLoaded = load.Storable;
}

void SavePoemNumber(RunContext& ctx) {
    if (!ctx.Data.SettingsLoaded) return;
    try {
        SavePoemNumber(ctx.Data.Settings, SettingsPath(ctx), ctx.Control.PreviewMode);
    } catch (const Exception& e) {
        std::cerr << "veska: the poem number could not be stored in " << SettingsPath(ctx).string()
                  << ": " << e.Message() << '\n';
    }
}

} // namespace veska
