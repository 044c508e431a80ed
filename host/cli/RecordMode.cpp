#include "host/cli/RecordMode.h"

#include <exception>
#include <iostream>

#include "base/SafeFile.h"
#include "host/AnimatedSvg.h"
#include "host/InkmlFile.h"
#include "host/cli/ConsoleSystem.h"

namespace veska {

int RecordPageMode(System& system, const CommandLine& mode, const OffscreenInkMaker& ink) {
    ConsoleSystem console(system);
    try {
        const std::optional<RecordFormat> format = RecordFormatOf(mode.File);
        if (!format) throw Exception("--record writes FILE.inkml or FILE.svg");
        const ScreenSize size = mode.Size.value_or(kDefaultRenderPage);
        PageRecorder recorder(size);
        if (!DrawOffscreenPage(console, size, mode.Overrides, ink, &recorder)) return 1;
        const PageRecord& page = recorder.Record();
        WriteFileSafely(mode.File,
                        *format == RecordFormat::Inkml ? InkmlText(page) : AnimatedSvgText(page));
    } catch (const std::exception& e) {
        console.ShowMessage(e.what());
        return 1;
    }
    std::cout << "veska: page recorded to " << mode.File << std::endl;
    return 0;
}

} // namespace veska
