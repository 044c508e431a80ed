// The data a saver run reads at its start and gives back at its end: the
// poems, the font and its pictures, and the settings, from where
// settings/FileLocations.h finds them.
#pragma once

#include <filesystem>

#include "host/RunContext.h"

namespace veska {

// The files a run reads beside the poems (LoadRunPoems): the font, the
// settings.
std::filesystem::path FontPath(RunContext& ctx);
std::filesystem::path SettingsPath(RunContext& ctx);

// Reseeds the random source, loads the poem list, the font polyline and the
// number of pictures in it. Errors pass to the caller.
void LoadSharedData(RunContext& ctx);

// The poems of a run: the collection named on the command line, read as it is
// and never written (LoadChosenPoemList), else the user's or the bundled one
// (FileLocations::CollectionToRead).
void LoadRunPoems(const SettingsOverrides& overrides, System& system, PoemList& list);

// Tells before a run starts whether the collection named on the command line
// (if any) can be read: raises as LoadChosenPoemList does.
void CheckChosenPoems(const SettingsOverrides& overrides);

// Gives `to` the poems and the font `from` loaded, without reading the files
// again: a copy of the poem list and the same font, which nobody changes
// while a run shares it.
void ShareData(const RunContext& from, RunContext& to);

// Drops the poems and the font.
void FreeSharedData(RunContext& ctx);

// Reads the settings (needs the poem count). A file that cannot be written
// is reported once on stderr and the run goes on; otherwise the run may store
// its poem number back.
void LoadSaverSettings(RunContext& ctx);

// Stores PoemNumber at the end of a run that read it; nothing in a preview run
// or after a start that failed. A failure is reported on stderr and the run
// ends normally.
void SavePoemNumber(RunContext& ctx);

} // namespace veska
