// render-page: one finished page of the saver, drawn offscreen into a PNG.
#include "base/Errors.h"
#include "base/Random.h"
#include "platform/memory/MemoryCanvas.h"
#include "platform/memory/PngFile.h"
#include "pline/Plines.h"
#include "settings/PoemFile.h"
#include "settings/SaverSettings.h"
#include "tools/render-page/DrawPage.h"
#include "tools/render-page/PageRequest.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

// Turns the command line into a request, loads the font and poems, draws one page into memory and
// saves it. The exit status is 0 on success, 2 for bad arguments and 1 for a later failure.
int main(int argc, char** argv) {
    using namespace veska;
    PageRequest request;
    try {
        request = ParsePageRequest(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Exception& e) {
        // Only this failure prints the usage text, since a bad font or poem file isn't cured by
        // retyping the command.
        std::cerr << "render-page: " << e.what() << "\n" << kRenderPageUsage;
        return 2;
    }
    try {
        // Seeded from the request, so choices drawn from it can be repeated with the same --seed.
        DefaultRandom random(request.Seed);
        TPline font(2);
        font.LoadFromFile(request.FontFile);
        // The saver would create a missing collection; a tool should not.
        if (!std::filesystem::is_regular_file(request.PoemFile)) {
            throw EFOpenError("Cannot open file \"" + request.PoemFile + "\".");
        }
        PoemList poems;
        LoadPoemList(poems, request.PoemFile);
        const TSaverSettings settings; // the saver's defaults
        MemoryCanvas canvas(request.Width, request.Height);
        DrawPage(poems, &font, settings, {request.Poem, request.Picture}, request.Width,
                 request.Height, random, canvas);
        // Saving comes last, so an exception while loading or drawing skips it.
        SavePng(canvas, request.OutFile);
    } catch (const std::exception& e) {
        std::cerr << "render-page: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
