// Measures the real saver on a running X server (the run script starts Xvfb
// at 1280 x 1024): the CPU it uses over two whole page cycles at the
// default settings, its peak resident memory, the time from start to the
// first stroke on the screen, from a key press to the process's end, and
// from the destruction of a preview's parent window to the preview's end.
//
// The first stroke is watched for with the X server's DAMAGE extension: the
// bench sleeps until the server reports a changed area and reads back only
// that area. Reading the whole screen over and over (as this bench once did)
// kept one of the machine's two processors and the X server busy with
// copies of 5 MB while the saver started, and the saver's own requests
// waited behind them.
//   saver-bench FOLDER/veska [quick]
// FOLDER holds veska with its font and poems; the settings file is removed
// first so that the saver's defaults apply. "quick" skips the page cycles.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

pid_t Start(const std::string& veska, const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<std::string> all = {veska};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(veska.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// Waits for the child's end, checking every 0.2 ms; -1 after `timeout`.
int WaitExit(pid_t pid, Clock::duration timeout) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(200us);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// CPU time of the whole process (all threads), in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string f;
    long utime = 0;
    long stime = 0;
    for (int i = 3; i <= 15; ++i) {
        fields >> f;
        if (i == 14) utime = std::stol(f);
        if (i == 15) stime = std::stol(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakRssKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

class ScreenProbe {
public:
    ScreenProbe() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr) {
            std::fprintf(stderr, "saver-bench: no display\n");
            std::exit(1);
        }
        root_ = DefaultRootWindow(display_);
        width_ = DisplayWidth(display_, DefaultScreen(display_));
        height_ = DisplayHeight(display_, DefaultScreen(display_));
    }
    ~ScreenProbe() { XCloseDisplay(display_); }
    Display* display() { return display_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Pixels that are neither black nor `ground` (RGB).
    long Inked(unsigned long ground) {
        return Count([ground](std::uint32_t p) { return p != 0 && p != ground; });
    }
    long Inked(unsigned long ground, int x, int y, int width, int height) {
        return Count([ground](std::uint32_t p) { return p != 0 && p != ground; }, x, y, width,
                     height);
    }
    // Pixels of `ground`.
    long Ground(unsigned long ground) {
        return Count([ground](std::uint32_t p) { return p == ground; });
    }

    void PressKey() {
        const KeyCode key = XKeysymToKeycode(display_, XK_space);
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
        XFlush(display_);
    }

private:
    // Reads the pixels straight from the image: XGetPixel per pixel made one
    // look at the screen take tens of milliseconds, which blurred the
    // latencies measured with it and took processor time from the saver.
    template <typename Test> long Count(Test test) { return Count(test, 0, 0, width_, height_); }
    template <typename Test> long Count(Test test, int left, int top, int width, int height) {
        const int right = std::min(left + width, width_);
        const int bottom = std::min(top + height, height_);
        left = std::max(left, 0);
        top = std::max(top, 0);
        if (left >= right || top >= bottom) return 0;
        width = right - left;
        height = bottom - top;
        XImage* image =
            XGetImage(display_, root_, left, top, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image == nullptr) return 0;
        long n = 0;
        if (image->bits_per_pixel == 32) {
            for (int y = 0; y < height; ++y) {
                const char* row =
                    image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
                for (int x = 0; x < width; ++x) {
                    std::uint32_t p;
                    std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
                    n += test(p & 0xFFFFFF);
                }
            }
        } else {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    n += test(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
            }
        }
        XDestroyImage(image);
        return n;
    }

    Display* display_;
    Window root_;
    int width_;
    int height_;
};

// The saver's default page colour, 0x00630000 as RGB.
constexpr unsigned long kGround = 0x000063;

struct Stats {
    double median;
    double max;
};

Stats Summary(std::vector<double> v) {
    if (v.empty()) return {-1, -1};
    std::sort(v.begin(), v.end());
    // The median of an even count is the mean of the middle two.
    const std::size_t n = v.size();
    const double median = n % 2 != 0 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.back()};
}

// The screen's changes as the X server reports them (DAMAGE on the root
// window, which takes in the drawing into every window on it).
class DamageWatch {
public:
    explicit DamageWatch(Display* display) : display_(display) {
        int error = 0;
        if (!XDamageQueryExtension(display_, &event_, &error)) {
            std::fprintf(stderr, "saver-bench: the X server has no DAMAGE extension\n");
            std::exit(1);
        }
        damage_ = XDamageCreate(display_, DefaultRootWindow(display_), XDamageReportRawRectangles);
        XSync(display_, False);
    }
    ~DamageWatch() {
        XDamageDestroy(display_, damage_);
        XSync(display_, False);
    }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    // Sleeps until the server reports a change or `deadline` passes; calls
    // `changed` with each area reported, until it returns true (then true).
    template <typename Changed> bool Wait(Clock::time_point deadline, Changed changed) {
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type != event_ + XDamageNotify) continue;
                const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (changed(notify.area)) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        }
    }

private:
    Display* display_;
    int event_ = 0;
    Damage damage_ = 0;
};

void StartToFirstStroke(ScreenProbe& screen, const std::string& veska) {
    std::vector<double> times;
    // The saver's own processor time up to then: on a busy machine the wall
    // time also holds the time spent waiting for a processor.
    std::vector<double> cpu;
    for (int run = 0; run < 10; ++run) {
        double found = -1;
        pid_t pid = -1;
        {
            DamageWatch watch(screen.display());
            const auto t0 = Clock::now();
            pid = Start(veska, {"/s"});
            watch.Wait(t0 + 10s, [&](const XRectangle& area) {
                if (screen.Inked(kGround, area.x, area.y, area.width, area.height) == 0)
                    return false;
                found = Ms(Clock::now() - t0);
                cpu.push_back(1000 * CpuSeconds(pid));
                return true;
            });
        }
        kill(pid, SIGTERM);
        WaitExit(pid, 5s);
        if (found >= 0) times.push_back(found);
        std::this_thread::sleep_for(300ms);
    }
    const Stats s = Summary(times);
    std::printf("start to first stroke: median %.0f ms, max %.0f ms (%zu runs; target <= 150 ms)\n",
                s.median, s.max, times.size());
    if (!cpu.empty()) {
        const Stats c = Summary(cpu);
        std::printf("  processor time of the saver by then: median %.0f ms, max %.0f ms\n",
                    c.median, c.max);
    }
}

void KeyToExit(ScreenProbe& screen, const std::string& veska) {
    std::vector<double> times;
    for (int run = 0; run < 10; ++run) {
        const pid_t pid = Start(veska, {"/s"});
        // Somewhere inside the drawing, not at a fixed phase of it.
        std::this_thread::sleep_for(1000ms + run * 137ms);
        const auto t0 = Clock::now();
        screen.PressKey();
        if (WaitExit(pid, 5s) == 0) times.push_back(Ms(Clock::now() - t0));
        std::this_thread::sleep_for(300ms);
    }
    const Stats s = Summary(times);
    std::printf("key press to exit: median %.1f ms, max %.1f ms (%zu runs; target <= 50 ms)\n",
                s.median, s.max, times.size());
}

void PreviewParentGone(ScreenProbe& screen, const std::string& veska) {
    std::vector<double> times;
    Display* d = screen.display();
    for (int run = 0; run < 5; ++run) {
        const Window parent = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 152, 112, 0, 0, 0);
        XMapWindow(d, parent);
        XSync(d, False);
        const pid_t pid = Start(veska, {"/p", std::to_string(parent)});
        std::this_thread::sleep_for(1500ms);
        const auto t0 = Clock::now();
        XDestroyWindow(d, parent);
        XSync(d, False);
        if (WaitExit(pid, 5s) == 0) times.push_back(Ms(Clock::now() - t0));
    }
    const Stats s = Summary(times);
    std::printf("preview end after its parent is destroyed: median %.1f ms, max %.1f ms "
                "(%zu runs; target <= 500 ms)\n",
                s.median, s.max, times.size());
}

// Page starts show as a screen that is almost all ground again.
void TwoPageCycles(ScreenProbe& screen, const std::string& veska) {
    const long pageArea = static_cast<long>(screen.width()) * screen.height();
    const auto t0 = Clock::now();
    const pid_t pid = Start(veska, {"/s"});
    std::vector<Clock::time_point> starts;
    std::vector<double> cpuAtStart;
    long lastInk = -1;
    while (starts.size() < 3 && Clock::now() - t0 < 40min) {
        const long ground = screen.Ground(kGround);
        const long ink = pageArea - ground;
        if (ground > pageArea / 2) {
            // The first sight of the page, or a written page wiped for the
            // next one: the picture starts at once, so the new page may
            // already hold some ink when it is seen.
            const bool first = lastInk < 0;
            const bool wiped = lastInk > 2000 && ink * 10 < lastInk;
            if (first || wiped) {
                starts.push_back(Clock::now());
                cpuAtStart.push_back(CpuSeconds(pid));
                std::printf("  page %zu starts at %.1f s\n", starts.size(),
                            Ms(Clock::now() - t0) / 1000);
                std::fflush(stdout);
            }
            lastInk = ink;
        }
        std::this_thread::sleep_for(250ms);
    }
    const long rss = PeakRssKiB(pid);
    const double cpuTotal = CpuSeconds(pid);
    const double wallTotal = Ms(Clock::now() - t0) / 1000;
    screen.PressKey();
    WaitExit(pid, 5s);
    if (starts.size() < 3) {
        std::printf("two page cycles: not seen within the time limit\n");
        return;
    }
    const double wall = Ms(starts[2] - starts[0]) / 1000;
    const double cpu = cpuAtStart[2] - cpuAtStart[0];
    std::printf(
        "CPU over two page cycles: %.2f s in %.1f s = %.2f %% of one core (target <= 1 %%)\n", cpu,
        wall, 100 * cpu / wall);
    std::printf("CPU over the whole run, start included: %.2f s in %.1f s = %.2f %%\n", cpuTotal,
                wallTotal, 100 * cpuTotal / wallTotal);
    std::printf("peak resident memory: %.1f MiB (target <= 40 MiB)\n", rss / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: saver-bench FOLDER/veska [quick]\n");
        return 2;
    }
    const std::string veska = std::filesystem::absolute(argv[1]).string();
    const bool quick = argc > 2 && std::string(argv[2]) == "quick";
    std::filesystem::remove(std::filesystem::path(veska).replace_extension(".cfg"));
    ScreenProbe screen;
    std::printf("screen %d x %d\n", screen.width(), screen.height());
    StartToFirstStroke(screen, veska);
    KeyToExit(screen, veska);
    PreviewParentGone(screen, veska);
    if (!quick) {
        // The defaults again: the runs above stored their poem numbers.
        std::filesystem::remove(std::filesystem::path(veska).replace_extension(".cfg"));
        TwoPageCycles(screen, veska);
    }
    return 0;
}
