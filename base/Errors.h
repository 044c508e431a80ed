// Exception classes shared by every layer. Every error the system raises
// derives from Exception, which carries the message shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace veska {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    const std::string Message() const { return what(); }
};

#define VESKA_EXCEPTION(Name, Base)                                                                \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    }

VESKA_EXCEPTION(EStreamError, Exception);
VESKA_EXCEPTION(EFilerError, EStreamError);
VESKA_EXCEPTION(EReadError, EFilerError);
VESKA_EXCEPTION(EWriteError, EFilerError);
VESKA_EXCEPTION(EFOpenError, EStreamError);
VESKA_EXCEPTION(EFCreateError, EStreamError);
VESKA_EXCEPTION(EInOutError, Exception);
VESKA_EXCEPTION(EIntOverflow, Exception);
VESKA_EXCEPTION(EConvertError, Exception);
VESKA_EXCEPTION(EOutOfMemory, Exception);

#undef VESKA_EXCEPTION

} // namespace veska
