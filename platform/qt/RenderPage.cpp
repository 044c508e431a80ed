#include "platform/qt/RenderPage.h"

#include <chrono>
#include <exception>
#include <iostream>

#include "host/BoundRenderer.h"
#include "host/PageCycle.h"
#include "host/RunContext.h"
#include "host/SaverRun.h"
#include "platform/memory/MemoryCanvas.h"
#include "platform/memory/PngFile.h"
#include "platform/memory/RecordingPacer.h"

namespace veska {

namespace {

// No events and no waiting: the page is drawn as fast as it goes.
class OffscreenApplication : public Application {
public:
    explicit OffscreenApplication(ScreenSize page) : page_(page) {}
    void ProcessPendingEvents() override {}
    void WaitForEvents(std::int64_t) override {}
    std::int64_t NowMicroseconds() override {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }
    std::uint32_t TickCount() override {
        return static_cast<std::uint32_t>(NowMicroseconds() / 1000);
    }
    ScreenSize PrimaryScreenSize() override { return page_; }

private:
    ScreenSize page_;
};

constexpr ScreenSize kDefaultPage{1024, 768};

} // namespace

int RenderPageMode(System& system, const ExtraMode& mode) {
    const ScreenSize page = mode.Size.value_or(kDefaultPage);
    OffscreenApplication app(page);
    RunContext ctx(app, system);
    if (!FormCreate(ctx)) return 1;
    try {
        // The finished page, without the wait that would follow it.
        ctx.Settings.Pause = 0;
        MemoryCanvas canvas(page.Width, page.Height, 0);
        NullPacer pacer;
        BoundRenderer renderer(ctx, canvas, pacer);
        ctx.PageWidth = page.Width;
        ctx.PageHeight = page.Height;
        PageCycle(ctx, page.Width, page.Height, canvas, renderer);
        SavePng(canvas, mode.File);
    } catch (const std::exception& e) {
        std::cerr << "veska: " << e.what() << '\n';
        return 1;
    }
    std::cout << "veska: page written to " << mode.File << '\n';
    return 0;
}

} // namespace veska
