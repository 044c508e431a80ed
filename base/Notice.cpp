#include "base/Notice.h"

#include <cstdio>
#include <utility>

namespace veska {
namespace {

void PrintNotice(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

NoticeHandler& Handler() {
    static NoticeHandler handler = PrintNotice;
    return handler;
}

void PrintWarning(const std::string& text) {
    std::fprintf(stderr, "veska: %s\n", text.c_str());
}

WarningHandler& Warnings() {
    static WarningHandler handler = PrintWarning;
    return handler;
}

} // namespace

void ReportWarning(const std::string& text) {
    Warnings()(text);
}

WarningHandler SetWarningHandler(WarningHandler handler) {
    WarningHandler previous = std::move(Warnings());
    Warnings() = handler ? std::move(handler) : WarningHandler(PrintWarning);
    return previous;
}

void ShowNotice(const std::string& text, const std::string& caption) {
    Handler()(text, caption);
}

NoticeHandler SetNoticeHandler(NoticeHandler handler) {
    NoticeHandler previous = std::move(Handler());
    Handler() = handler ? std::move(handler) : NoticeHandler(PrintNotice);
    return previous;
}

} // namespace veska
