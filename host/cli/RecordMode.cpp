#include "host/cli/RecordMode.h"

#include <exception>
#include <filesystem>
#include <iostream>

#include "base/FilePath.h"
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
        // A file that cannot be written is said before the page is drawn.
        const std::filesystem::path file = FilePath(mode.File);
        CheckWriteTarget(file);
        const ScreenSize size = mode.Size.value_or(kDefaultRenderPage);
        PageRecorder recorder(size);
        if (!DrawOffscreenPage(console, size, mode.Overrides, ink, &recorder)) return 1;
        const PageRecord& page = recorder.Record();
        WriteFileSafely(file,
                        *format == RecordFormat::Inkml ? InkmlText(page) : AnimatedSvgText(page));
    } catch (const std::exception& e) {
        console.ShowMessage(e.what());
        return 1;
    }
    std::cout << "veska: page recorded to " << mode.File << std::endl;
    return 0;
}

} // namespace veska
