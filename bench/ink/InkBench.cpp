// Processor time of the screen's ink: a page of the saver at its default
// settings (picture 1, then a 16-line poem) drawn onto Qt's
// antialiased ink as the screen sees it, the steps put on the page once per
// frame of the pacer's quantum, page after page, with the even pen and with
// the shaded one. Prints the processor time per page and per frame, next to
// the same page on the one-pixel memory canvas.
//   bench_ink FONT.fon [PAGES, default 20] [memory|ink|shaded: only the one]
//   bench_ink FONT.fon cold [memory|ink|shaded]
// "cold" sleeps a quantum before each frame, as the saver's frames come, and
// prints the processor time of one page (some 2000 frames, a minute) per
// frame and as a share of a core over the frames' time: on a small machine
// several times the hot figure, as the painter's code and data leave the
// caches between frames.
#include "bench/render/BenchPoem.h"
#include "host/HostPacer.h"
#include "ink/MemoryCanvas.h"
#include "platform/qt/PainterInk.h"
#include "render/PictureDrawer.h"
#include "render/PoemWriter.h"
#include "settings/PenWidth.h"
#include "settings/SaverSettings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace veska;

using bench::kPoem;

// Calls `frame` whenever the pauses since the last call add up to a quantum
// of the saver's pacer: where the screen would show a frame.
class FramePacer : public Pacer {
public:
    explicit FramePacer(std::function<void()> frame) : frame_(std::move(frame)) {}
    void Pause(std::int64_t pumpRuns) override {
        owed_ += pumpRuns;
        if (owed_ < HostPacer::kQuantumMicroseconds) return;
        owed_ = 0;
        ++frames;
        frame_();
    }
    bool StopRequested() const override { return false; }
    bool ConfirmStop() override { return false; }
    std::int64_t frames = 0;

private:
    std::function<void()> frame_;
    std::int64_t owed_ = 0;
};

void DrawPage(Canvas& canvas, Pacer& pacer, const TPline& font, std::uint64_t seed,
              bool shaded = false) {
    // What the saver runs with when no settings file is there.
    const TSaverSettings s;
    const std::int32_t width = 1280, height = 1024;
    StrokeDrawer drawer(canvas, pacer);
    canvas.FillRect(0, 0, width, height, s.GroundColor);
    canvas.SetPenWidth(PoemPenWidth(s.Bold, s.FontSize));
    canvas.SetPenShade(0, 0);
    canvas.SetPenColor(s.PictColor);
    DrawPicture(&font, 1, s.SpeedDraw, width, height, drawer);
    canvas.SetPenColor(s.FontColor);
    if (shaded) {
        const ShadedPen pen = PoemShadedPen(s.Bold, s.FontSize);
        canvas.SetPenShade(pen.Hair, pen.Full);
    }
    DefaultRandom random(seed);
    const WritingStyle style{s.Italic != 0, s.WidthFactor, s.FontSize};
    WritePoem(kPoem, &font, style, s.Speed, width, height, random, drawer);
}

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_ink FONT.fon [PAGES|cold] [memory|ink]\n");
        return 2;
    }
    TPline font(2);
    font.LoadFromFile(argv[1]);
    if (argc > 2 && std::string(argv[2]) == "cold") {
        // Everything the page costs, the strokes' painting as well as the
        // frames' commits, with a quantum's sleep before each frame.
        const std::string only = argc > 3 ? argv[3] : "";
        const auto cold = [&](const char* name, Canvas& canvas, const std::function<void()>& show,
                              bool shaded) {
            FramePacer pacer([&] {
                std::this_thread::sleep_for(
                    std::chrono::microseconds(HostPacer::kQuantumMicroseconds));
                show();
            });
            const double start = CpuSeconds();
            DrawPage(canvas, pacer, font, 0, shaded);
            show();
            const double cpu = CpuSeconds() - start;
            std::printf("%-28s cold: %6.1f us per frame, %.3f %% of a core (%lld frames)\n", name,
                        1e6 * cpu / static_cast<double>(pacer.frames + 1),
                        100 * cpu /
                            (1e-6 * HostPacer::kQuantumMicroseconds *
                             static_cast<double>(pacer.frames + 1)),
                        static_cast<long long>(pacer.frames));
        };
        for (const bool shaded : {false, true}) {
            if (!only.empty() && only != (shaded ? "shaded" : "ink")) continue;
            PainterInk ink(1280, 1024);
            InkCanvas canvas(ink, 1280, 1024);
            cold(
                shaded ? "antialiased ink, shaded" : "antialiased ink, even", canvas,
                [&] {
                    canvas.Commit();
                    ink.TakeChanged();
                },
                shaded);
        }
        if (only.empty() || only == "memory") {
            MemoryCanvas memory(1280, 1024);
            cold(
                "one-pixel memory canvas", memory, [] {}, false);
        }
        return 0;
    }
    const int pages = argc > 2 ? std::atoi(argv[2]) : 20;
    const std::string only = argc > 3 ? argv[3] : "";

    const auto run = [&](const char* name, Canvas& canvas, const std::function<void()>& frame,
                         bool shaded) {
        FramePacer pacer(frame);
        const double start = CpuSeconds();
        for (int page = 0; page < pages; ++page) {
            DrawPage(canvas, pacer, font, static_cast<std::uint64_t>(page), shaded);
            frame();
        }
        const double cpu = CpuSeconds() - start;
        std::printf("%-28s %7.2f ms per page, %6.1f us per frame (%lld frames a page)\n", name,
                    1000 * cpu / pages, 1e6 * cpu / static_cast<double>(pacer.frames + pages),
                    static_cast<long long>(pacer.frames / pages));
    };

    if (only.empty() || only == "memory") {
        MemoryCanvas memory(1280, 1024);
        run(
            "one-pixel memory canvas", memory, [] {}, false);
    }
    for (const bool shaded : {false, true}) {
        if (!only.empty() && only != (shaded ? "shaded" : "ink")) continue;
        PainterInk ink(1280, 1024);
        InkCanvas canvas(ink, 1280, 1024);
        run(
            shaded ? "antialiased ink, shaded" : "antialiased ink, even", canvas,
            [&] {
                canvas.Commit();
                ink.TakeChanged();
            },
            shaded);
    }
    return 0;
}
