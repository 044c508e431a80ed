#include "host/OnePage.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "host/BoundRenderer.h"
#include "host/PageCycle.h"
#include "host/RunContext.h"
#include "host/SaverRun.h"
#include "host/SharedData.h"
#include "platform/memory/OffscreenApplication.h"
#include "platform/memory/RecordingPacer.h"

namespace veska {

namespace {

// The system of a run without windows: messages go to stderr instead of a
// box that nobody may be there to close.
class ConsoleSystem : public System {
public:
    explicit ConsoleSystem(System& inner) : inner_(inner) {}
    std::unique_ptr<InstanceLock> LockInstance(const std::string& name) override {
        return inner_.LockInstance(name);
    }
    std::unique_ptr<OptionalLibrary> LoadSystemLibrary(const std::string& fileName) override {
        return inner_.LoadSystemLibrary(fileName);
    }
    void OpenUrl(const std::string& url) override { inner_.OpenUrl(url); }
    void ShowMessage(const std::string& text) override { std::cerr << "veska: " << text << '\n'; }
    std::string ExecutablePath() override { return inner_.ExecutablePath(); }

private:
    System& inner_;
};

} // namespace

std::optional<MemoryCanvas> DrawOnePage(System& system, ScreenSize page,
                                        const OffscreenPageMaker& ink) {
    OffscreenApplication app(page);
    RunContext ctx(app, system);
    if (!FormCreate(ctx)) return std::nullopt;
    // The finished page, without the wait that would follow it.
    ctx.Settings.Pause = 0;
    std::optional<MemoryCanvas> exact;
    std::unique_ptr<OffscreenPage> smooth;
    if (ink) {
        smooth = ink(page);
    } else {
        exact.emplace(page.Width, page.Height, 0);
    }
    Canvas& canvas = smooth ? smooth->PageCanvas() : *exact;
    NullPacer pacer;
    BoundRenderer renderer(ctx, canvas, pacer);
    ctx.PageWidth = page.Width;
    ctx.PageHeight = page.Height;
    PageCycle(ctx, page.Width, page.Height, canvas, renderer);
    FreeSharedData(ctx);
    if (smooth) return smooth->Pixels();
    return exact;
}

bool TakePixelExact(std::vector<std::string>& args) {
    const auto end = std::remove(args.begin(), args.end(), std::string("--pixel-exact"));
    const bool found = end != args.end();
    args.erase(end, args.end());
    return found;
}

int RenderPageMode(System& system, const ExtraMode& mode, const PageFileWriter& write,
                   const OffscreenPageMaker& ink) {
    ConsoleSystem console(system);
    try {
        const std::optional<MemoryCanvas> canvas =
            DrawOnePage(console, mode.Size.value_or(kDefaultRenderPage), ink);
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
