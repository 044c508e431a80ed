// What one saver run's parts share: the run's data (settings, poems, font,
// page) apart from the framework's state (stop, input, windows, hooks,
// monitors). The host owns one for the life of a mode and passes it down;
// tests make their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "host/PasswordHooks.h"
#include "host/SettingsOverrides.h"
#include "pline/Plines.h"
#include "ports/Application.h"
#include "ports/Screen.h"
#include "ports/System.h"
#include "render/PenPace.h"
#include "settings/PenChoice.h"
#include "settings/Poems.h"
#include "settings/SaverSettings.h"

namespace veska {

class PoemSharing;
class RandomSource;

// What the full-screen window keeps for its stop rules.
struct SaverInputState {
    // The reference pointer position has been recorded.
    bool StartPosKnown = false;
    // The next key, button or close message requests a stop.
    bool InputArmed = false;
    std::int32_t StartX = 0;
    std::int32_t StartY = 0;
};

// What a run reads and writes with, given once: the settings, the pen, the
// poems, the font and the page. Nothing here changes under the run's feet but
// what the run itself sets (the poem number, the next poem, a new page size).
struct RunData {
    TSaverSettings Settings;
    // The pen that writes the poems: the choice stored beside the settings
    // file, or the command line's.
    PenKind Pen = kDefaultPen;
    // The hand that lays the poems out, chosen likewise.
    HandKind Hand = kDefaultHand;
    // Given on the command line; laid over the settings file's values.
    SettingsOverrides Overrides;
    // The settings were read at the start of this run from a file that may be
    // written, so PoemNumber may be stored back at its end.
    bool SettingsLoaded = false;
    ::veska::PoemList PoemList;
    // Read once a run and never changed after: the pages of further monitors
    // share the primary's.
    std::shared_ptr<const TPline> FontPline;
    std::int32_t PictureCount = 0;
    // The element of PoemList at PoemNumber, set by NextPoem.
    const Poem* CurrentPoem = nullptr;
    // The page, in device pixels, and the device pixels per logical pixel of
    // its screen (Surface).
    std::int32_t PageWidth = 0;
    std::int32_t PageHeight = 0;
    double PixelRatio = 1;
};

// What the framework keeps for a run: the stop request, the input, the
// windows, the password hooks and the sharing between monitors.
struct RunControl {
    bool StopRequested = false;
    // Set for the preview run only, before it starts; never cleared.
    bool PreviewMode = false;
    // The window changed size: the page being drawn is given up, and the
    // next one is this size. Never a stop, never a password check.
    std::optional<ScreenSize> NewPageSize;
    // The full-screen window: its stop-rule fields and its handle, which the
    // password check is given.
    SaverInputState Input;
    NativeHandle SaverWindow = 0;
    PasswordHooks Hooks;
    // The display server went away under the run: it ended with its poem
    // number stored, and the program ends with exit code 1.
    bool DisplayLost = false;
    // Several monitors (FurtherMonitors.h): the table of shown poems, this
    // page's monitor (0: the primary), and a random stream of its own for a
    // page on a worker thread (null: the process-wide one).
    PoemSharing* Sharing = nullptr;
    std::int32_t Monitor = 0;
    RandomSource* OwnRandom = nullptr;
};

class RunContext {
public:
    RunContext(Application& app, System& system) : App(app), Sys(system) {}
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    Application& App;
    System& Sys;
    RunData Data;
    RunControl Control;
};

} // namespace veska
