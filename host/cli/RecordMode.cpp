#include "host/cli/RecordMode.h"

#include <exception>
#include <filesystem>
#include <iostream>

#include "base/FilePath.h"
#include "base/SafeFile.h"
#include "host/AnimatedSvg.h"
#include "host/InkmlFile.h"
#include "host/cli/ConsoleSystem.h"
#include "settings/FileLocations.h"

namespace veska {

int RecordPageMode(System& system, const CommandLine& mode, const OffscreenInkMaker& ink) {
    ConsoleSystem console(system);
    try {
        const std::optional<RecordFormat> format = RecordFormatOf(mode.File);
        if (!format) throw Exception("--record writes FILE.inkml or FILE.svg");
        // Before anything is drawn: a target that is one of the saver's own
        // files, or that no file may replace, is refused untouched.
        const std::filesystem::path file = FilePath(mode.File);
        CheckOutputFile(ProgramLocations(console), file);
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
