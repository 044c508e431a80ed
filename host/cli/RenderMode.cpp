#include "host/cli/RenderMode.h"

#include <exception>
#include <iostream>

#include "host/cli/ConsoleSystem.h"

namespace veska {

int RenderPageMode(System& system, const CommandLine& mode, const PageFileWriter& write,
                   const OffscreenInkMaker& ink) {
    ConsoleSystem console(system);
    try {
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
