#include "host/cli/RenderMode.h"

#include <exception>
#include <iostream>

#include "host/cli/ConsoleSystem.h"

namespace veska {

int RenderPageMode(System& system, const ExtraMode& mode, const PageFileWriter& write,
                   const OffscreenPageMaker& ink) {
    ConsoleSystem console(system);
    try {
        const std::optional<MemoryCanvas> canvas =
            DrawOnePage(console, mode.Size.value_or(kDefaultRenderPage), mode.Overrides, ink);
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
