#include "host/cli/RenderMode.h"

#include <exception>
#include <iostream>

#include "base/FilePath.h"
#include "host/cli/ConsoleSystem.h"
#include "settings/FileLocations.h"

namespace veska {

int RenderPageMode(System& system, const CommandLine& mode, const PageFileWriter& write,
                   const OffscreenInkMaker& ink) {
    ConsoleSystem console(system);
    try {
        // Before anything is drawn: a target that is one of the saver's own
        // files, or that no file may replace, is refused untouched.
        CheckOutputFile(ProgramLocations(console), FilePath(mode.File));
        const std::optional<MemoryCanvas> canvas =
            DrawOffscreenPage(console, mode.Size.value_or(kDefaultRenderPage), mode.Overrides, ink);
        if (!canvas) return 1;
        write(*canvas, mode.File);
    } catch (const std::exception& e) {
        console.ShowMessage(e.what());
        return 1;
    }
    std::cout << "veska: page written to " << mode.File << std::endl;
    return 0;
}

} // namespace veska
