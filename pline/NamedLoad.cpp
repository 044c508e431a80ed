#include "pline/NamedLoad.h"

#include "base/Errors.h"
#include "pline/Plines.h"

namespace veska {

namespace {

// Raises `error` again as its own class with `message`.
template <typename First, typename... Rest>
[[noreturn]] void RaiseAs(const Exception& error, const std::string& message) {
    if (dynamic_cast<const First*>(&error) != nullptr) throw First(message);
    if constexpr (sizeof...(Rest) > 0) RaiseAs<Rest...>(error, message);
    throw Exception(message);
}

} // namespace

void LoadNamedFile(TPline& pline, const std::string& fileName) {
    try {
        pline.LoadFromFile(fileName);
    } catch (const Exception& e) {
        const std::string message = e.what();
        if (message.find(fileName) != std::string::npos) throw;
        // The most derived classes first.
        RaiseAs<EReadError, EWriteError, EFilerError, EFOpenError, EFCreateError, EStreamError,
                EInOutError, EIntOverflow, EConvertError, EOutOfMemory>(e,
                                                                        fileName + ": " + message);
    }
}

} // namespace veska
