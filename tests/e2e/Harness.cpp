#include "Harness.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace veska::e2e {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This process's environment with `extra` laid over it.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra)
            replaced |= x.substr(0, x.find('=')) == name;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

std::optional<int> Reap(pid_t pid, bool block) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
    if (r != pid) return std::nullopt;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return std::nullopt;
}

} // namespace

Process::Process(Options options, const std::filesystem::path& outputFolder) {
    static std::atomic<int> serial{0};
    const std::string stem = std::to_string(serial++);
    out_ = outputFolder / ("out-" + stem + ".txt");
    err_ = outputFolder / ("err-" + stem + ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (options.pipeStdin) {
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!options.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());
    std::vector<std::string> env = MergedEnvironment(options.env);
    std::vector<char*> argv = Pointers(options.argv);
    std::vector<char*> envp = Pointers(env);
    const int rc = ::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (options.pipeStdin) {
        ::close(pipeFds[0]);
        stdin_ = pipeFds[1];
    }
    if (rc != 0) {
        throw std::runtime_error("cannot start " + options.argv[0] + ": " + std::strerror(rc));
    }
}

Process::~Process() {
    if (stdin_ >= 0) ::close(stdin_);
    if (!exit_ && pid_ > 0) {
        if (!Wait(2s)) {
            ::kill(pid_, SIGKILL);
            Reap(pid_, true);
        }
    }
}

std::optional<int> Process::Wait(std::chrono::milliseconds timeout) {
    if (exit_) return exit_;
    WaitUntil([&] { return (exit_ = Reap(pid_, false)).has_value(); }, timeout, 5ms);
    return exit_;
}

bool Process::Running() {
    return !Wait(0ms).has_value();
}

void Process::Signal(int signal) {
    if (Running()) ::kill(pid_, signal);
}

void Process::WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t n = ::write(stdin_, text.data(), text.size());
}

std::optional<std::string> Process::FirstLine(std::chrono::milliseconds timeout) {
    std::string line;
    const bool got = WaitUntil(
        [&] {
            const std::string text = ReadFile(out_);
            const std::size_t end = text.find('\n');
            if (end == std::string::npos) return false;
            line = text.substr(0, end);
            return true;
        },
        timeout, 10ms);
    if (!got) return std::nullopt;
    return line;
}

std::string Process::Stdout() const {
    return ReadFile(out_);
}

std::string Process::Stderr() const {
    return ReadFile(err_);
}

VirtualDisplay::VirtualDisplay(int width, int height, const std::filesystem::path& outputFolder) {
    int fds[2];
    // Close-on-exec: the child keeps only the copy made below. The read end
    // is the lower number, so the write end is never 3 itself.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server writes its display number to fd 3 once it accepts clients.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    const std::string log = (outputFolder / "xvfb.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // -noreset: by default the server starts afresh whenever its last client
    // leaves, and a client that connects at that moment (the next saver, the
    // next xdotool) is dropped with "could not connect to display".
    std::vector<std::string> args = {
        "Xvfb",      "-displayfd", "3",
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp",        "-noreset"};
    std::vector<char*> argv = Pointers(args);
    const int rc = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(rc));
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        Reap(pid_, true);
    }
}

int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             std::chrono::milliseconds timeout) {
    TempFolder out("tool");
    Process p({argv, env, {}, false}, out.Path());
    const std::optional<int> code = p.Wait(timeout);
    if (!code) throw std::runtime_error(argv[0] + " did not end");
    return *code;
}

TSaverSettings FastSettings() {
    TSaverSettings s;
    s.RandNumber = 0;
    s.DrawGround = 1;
    s.PoemNumber = 0;
    s.Speed = 40;
    s.SpeedDraw = 120;
    s.Pause = 1;
    s.FontSize = 30;
    s.GroundColor = 0x00400000; // blue 64
    s.FontColor = 0x0000FF00;   // green
    s.PictColor = 0x000000FF;   // red
    return s;
}

std::uint32_t ScreenColor(TColor color) {
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

std::int64_t CountColor(const QImage& image, TColor color, const QRect& area) {
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    const QRgb want = ScreenColor(color) & 0xFFFFFF;
    std::int64_t n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == want;
    }
    return n;
}

std::int64_t CountNearColor(const QImage& image, TColor color, int difference) {
    const QRgb want = ScreenColor(color);
    std::int64_t n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(want)) <= difference &&
                 std::abs(qGreen(p) - qGreen(want)) <= difference &&
                 std::abs(qBlue(p) - qBlue(want)) <= difference;
        }
    }
    return n;
}

Session::Session() : folder_("session"), display_(kWidth, kHeight, folder_.Path()) {
    runtime_ = folder_.Path() / "runtime";
    std::filesystem::create_directories(runtime_);
    std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
    std::filesystem::create_directories(Folder());
    std::filesystem::copy_file(VESKA_BINARY, Folder() / "veska");
    if (RunToEnd({MAKE_TEST_FONT, (Folder() / "veska.fon").string()}, {}) != 0) {
        throw std::runtime_error("make-test-font failed");
    }
    std::ofstream poems(Folder() / "veska.pms", std::ios::binary);
    poems << "Roses are red\r\nviolets are blue\r\nsugar is sweet\r\n~next part~\r\n"
             "The second poem\r\nhas two lines\r\n~next part~\r\n"
             "Third\r\n~next part~\r\n";
    poems.close();
    WriteSettings(FastSettings());
}

std::vector<std::string> Session::Env() const {
    // No data of a copy installed on this machine: a missing font is missing.
    const std::string none = (runtime_ / "no-data").string();
    return {"DISPLAY=" + display_.Name(), "XDG_RUNTIME_DIR=" + runtime_.string(),
            "QT_QPA_PLATFORM=xcb", "XDG_DATA_HOME=" + none, "XDG_DATA_DIRS=" + none};
}

void Session::WriteSettings(const TSaverSettings& settings) {
    const veska::SettingsBytes bytes = EncodeSettings(settings);
    std::ofstream out(Settings(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Session::SettingsBytes() const {
    const std::string text = ReadFile(Settings());
    return {text.begin(), text.end()};
}

std::int32_t Session::StoredPoemNumber() const {
    const std::vector<std::uint8_t> bytes = SettingsBytes();
    if (bytes.size() < 52) return -1;
    std::int32_t n = 0;
    std::memcpy(&n, bytes.data() + 48, 4);
    return n;
}

std::unique_ptr<Process> Session::Start(const std::vector<std::string>& args,
                                        const std::vector<std::string>& extraEnv) {
    std::vector<std::string> argv = {(Folder() / "veska").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // The extra entries replace the session's own of the same name.
    std::vector<std::string> env;
    for (const std::string& entry : Env()) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced =
            std::any_of(extraEnv.begin(), extraEnv.end(),
                        [&](const std::string& x) { return x.starts_with(name); });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return std::make_unique<Process>(Process::Options{argv, env, Folder(), false}, folder_.Path());
}

std::unique_ptr<Process> Session::StartParentWindow(int width, int height, int x, int y,
                                                    unsigned long* id) {
    auto p = std::make_unique<Process>(
        Process::Options{{X_PARENT_WINDOW, std::to_string(width), std::to_string(height),
                          std::to_string(x), std::to_string(y)},
                         Env(),
                         {},
                         true},
        folder_.Path());
    const std::optional<std::string> line = p->FirstLine(10s);
    if (!line) throw std::runtime_error("the parent window did not appear");
    *id = std::stoul(*line);
    return p;
}

void Session::XDoTool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    if (RunToEnd(argv, Env()) != 0) throw std::runtime_error("xdotool " + args.at(0) + " failed");
}

QImage Session::Screenshot(const std::string& name, unsigned long window) {
    const std::filesystem::path file = folder_.Path() / "shot.png";
    const std::string target = window == 0 ? "root" : std::to_string(window);
    if (RunToEnd({"import", "-window", target, file.string()}, Env()) != 0) {
        throw std::runtime_error("import failed");
    }
    QImage image(QString::fromStdString(file.string()));
    if (!name.empty()) {
        const std::filesystem::path screens = std::filesystem::path(SCREENS_DIR);
        std::filesystem::create_directories(screens);
        std::filesystem::copy_file(file, screens / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace veska::e2e
