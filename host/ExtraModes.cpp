#include "host/ExtraModes.h"

#include <charconv>

#include "base/Errors.h"

namespace veska {

namespace {

// The option's name without its one or two leading hyphens; empty when the
// argument is not an option.
std::string OptionName(const std::string& arg) {
    if (arg.size() >= 3 && arg[0] == '-' && arg[1] == '-') return arg.substr(2);
    if (arg.size() >= 2 && arg[0] == '-') return arg.substr(1);
    return {};
}

std::uint64_t ParseUnsigned(const std::string& text, int base, const std::string& what) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw EConvertError("'" + text + "' is not a valid " + what);
    }
    return value;
}

ScreenSize ParseSize(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    const auto invalid = [&] {
        return EConvertError("'" + text + "' is not a valid size (WIDTHxHEIGHT, 1 to " +
                             std::to_string(kMaxPageSide) + " each)");
    };
    if (x == std::string::npos) throw invalid();
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    try {
        w = ParseUnsigned(text.substr(0, x), 10, "size");
        h = ParseUnsigned(text.substr(x + 1), 10, "size");
    } catch (const EConvertError&) {
        throw invalid();
    }
    if (w < 1 || h < 1 || w > kMaxPageSide || h > kMaxPageSide) throw invalid();
    return {static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
}

} // namespace

NativeHandle ParseXWindowId(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::uint64_t id = ParseUnsigned(hex ? text.substr(2) : text, hex ? 16 : 10, "window id");
    if (id == 0 || id > 0xFFFFFFFFu) throw EConvertError("'" + text + "' is not a valid window id");
    return static_cast<NativeHandle>(id);
}

ExtraMode ParseExtraMode(const std::vector<std::string>& args) {
    ExtraMode mode;
    if (args.empty()) return mode;
    const std::string first = OptionName(args[0]);
    std::size_t i = 1;
    const auto value = [&](const std::string& option) -> const std::string& {
        if (i >= args.size()) throw EConvertError("--" + option + " needs a value");
        return args[i++];
    };
    if (first == "window") {
        mode.Kind = ExtraModeKind::Window;
    } else if (first == "render") {
        mode.Kind = ExtraModeKind::Render;
        mode.File = value("render");
    } else if (first == "root") {
        mode.Kind = ExtraModeKind::Root;
    } else if (first == "window-id") {
        mode.Kind = ExtraModeKind::WindowId;
        mode.WindowId = ParseXWindowId(value("window-id"));
    } else {
        return mode;
    }
    while (i < args.size()) {
        const std::string option = OptionName(args[i++]);
        const bool sized = mode.Kind == ExtraModeKind::Render || mode.Kind == ExtraModeKind::Window;
        if (option == "size" && sized) {
            mode.Size = ParseSize(value(option));
        } else if (option == "seed") {
            mode.Seed = ParseUnsigned(value(option), 10, "seed");
        } else {
            throw EConvertError("unexpected argument '" + args[i - 1] + "'");
        }
    }
    return mode;
}

} // namespace veska
