// Throughput of the renderer: a 16-line poem laid out and rasterised into an
// in-memory page with no pauses, over and over. Prints pages per second for
// the layout alone, for layout and drawing, and for a page with a picture.
//   bench_render [SECONDS per measurement, default 2] [FONT.fon, default the
//                hand-made test font]
#include "base/Random.h"
#include "bench/render/BenchPoem.h"
#include "ink/MemoryCanvas.h"
#include "render/Pacer.h"
#include "render/PictureDrawer.h"
#include "render/PoemWriter.h"
#include "settings/SaverSettings.h"
#include "tests/render/FontFixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace veska;
using Clock = std::chrono::steady_clock;

using bench::kPoem;

struct Rate {
    double wall; // pages per second of wall time
    double cpu;  // pages per second of this process's processor time
};

// Runs `page` until `seconds` of wall time have passed. Processor time is
// reported too: on a shared machine it is the fairer measure of the work.
Rate Measure(double seconds, const std::function<void(std::uint64_t)>& page) {
    std::uint64_t pages = 0;
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    std::chrono::duration<double> elapsed{};
    do {
        page(pages++);
        elapsed = Clock::now() - start;
    } while (elapsed.count() < seconds);
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const auto n = static_cast<double>(pages);
    return {n / elapsed.count(), cpu > 0 ? n / cpu : 0};
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    std::unique_ptr<TPline> font = test::MakeHandFont();
    if (argc > 2) {
        font = std::make_unique<TPline>(2);
        font->LoadFromFile(argv[2]);
    }
    const WritingStyle style;     // the saver's defaults: upright, 0.7, 25 pixels
    const TSaverSettings colours; // and its colours
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        MemoryCanvas canvas(width, height);
        NullPacer pacer;
        StrokeDrawer drawer(canvas, pacer);
        TPline path(3);
        const Rate layout = Measure(seconds, [&](std::uint64_t i) {
            DefaultRandom random(i);
            BuildPoemPath(kPoem, font.get(), style, width, height, random, path);
        });
        const Rate poem = Measure(seconds, [&](std::uint64_t i) {
            DefaultRandom random(i);
            canvas.FillRect(0, 0, width, height, colours.GroundColor);
            canvas.SetPenColor(colours.FontColor);
            WritePoem(kPoem, font.get(), style, 5, width, height, random, drawer);
        });
        const Rate withPicture = Measure(seconds, [&](std::uint64_t i) {
            DefaultRandom random(i);
            canvas.FillRect(0, 0, width, height, colours.GroundColor);
            canvas.SetPenColor(colours.PictColor);
            DrawPicture(font.get(), static_cast<std::int32_t>(i % 2) + 1, 10, width, height,
                        drawer);
            canvas.SetPenColor(colours.FontColor);
            WritePoem(kPoem, font.get(), style, 5, width, height, random, drawer);
        });
        std::printf("%dx%d, 16-line poem, pages per second (wall / processor time):\n"
                    "  laid out and drawn  %8.0f / %8.0f\n"
                    "  layout alone        %8.0f / %8.0f\n"
                    "  with a picture      %8.0f / %8.0f\n",
                    width, height, poem.wall, poem.cpu, layout.wall, layout.cpu, withPicture.wall,
                    withPicture.cpu);
    }
    return 0;
}
