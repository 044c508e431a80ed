#include "host/cli/Modes.h"

#include <cctype>
#include <cstdint>
#include <exception>
#include <limits>

#include "base/Errors.h"
#include "host/PasswordHooks.h"
#include "host/Preview.h"
#include "host/RunContext.h"
#include "host/SaverRun.h"

#ifndef VESKA_SUPPORT_EMAIL
#error "VESKA_SUPPORT_EMAIL must name the support address"
#endif

namespace veska {

std::optional<char> ModeLetter(const std::vector<std::string>& args) {
    if (args.empty() || args[0].size() < 2) return std::nullopt;
    const unsigned char c = static_cast<unsigned char>(args[0][1]);
    return static_cast<char>(std::toupper(c));
}

NativeHandle ParseWindowHandle(const std::string& text) {
    const auto invalid = [&] {
        return EConvertError("'" + text + "' is not a valid integer value");
    };
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) throw invalid();
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') throw invalid();
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) throw invalid();
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) throw invalid();
    if (value < 0) throw EConvertError("'" + text + "' is not a valid window handle");
    return static_cast<NativeHandle>(value);
}

std::string EntryErrorText(const std::string& message) {
    return std::string("Unknown Error!\rPlease e-mail to ") + VESKA_SUPPORT_EMAIL +
           " the message: \r\"" + message + "\"";
}

namespace {

void ChangePassword(const std::vector<std::string>& args, System& system) {
    PasswordHooks hooks;
    const PasswordHooksScope loaded(hooks, system);
    if (args.size() >= 2 && hooks.PwdChangePasswordA != nullptr) {
        try {
            const NativeHandle parent = ParseWindowHandle(args[1]);
            hooks.PwdChangePasswordA(kPasswordProviderKey, WindowPointer(parent), 0, 0);
        } catch (const EConvertError&) {
            // Without a usable parent window there is nothing to show.
        }
    }
}

} // namespace

int EntryPoint(const std::vector<std::string>& args, Application& app, System& system,
               FrontEnd& front) {
    const std::optional<char> mode = ModeLetter(args);
    if (mode == 'A') ChangePassword(args, system);
    if (mode == 'C') {
        front.SetApplicationTitle(kApplicationTitle);
        front.ShowSettingsDialog();
        return kExitSettingsOrBusy;
    }

    std::unique_ptr<InstanceLock> lock = system.LockInstance(kInstanceMutexName);
    if (!lock) return kExitSettingsOrBusy;

    RunContext ctx(app, system);
    try {
        if (mode == 'P' && args.size() >= 2) {
            const PasswordHooksScope hooks(ctx.Hooks, system);
            ctx.PreviewMode = true;
            RunPreview(ctx, ParseWindowHandle(args[1]), front);
        }
        if (mode == 'S') {
            const PasswordHooksScope hooks(ctx.Hooks, system);
            RunSaverMode(ctx, front);
        }
    } catch (const std::exception& e) {
        system.ShowMessage(EntryErrorText(e.what()));
    }
    lock.reset();
    return kExitNormal;
}

} // namespace veska
