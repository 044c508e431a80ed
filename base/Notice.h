// A modal notice to the user (an error box in a GUI, a line on stderr in a
// command-line tool). Portable code calls ShowNotice; a front end installs
// its own handler at start (a message box in its windowed modes). Texts are
// UTF-8.
#pragma once

#include <functional>
#include <string>

namespace veska {

using NoticeHandler = std::function<void(const std::string& text, const std::string& caption)>;

// Shows the notice and returns when the user has dismissed it. The default
// handler writes "caption: text" as one line on stderr.
void ShowNotice(const std::string& text, const std::string& caption);

// Installs a handler and returns the previous one; an empty handler restores
// the default.
NoticeHandler SetNoticeHandler(NoticeHandler handler);

// A warning that needs no answer and must not stop a run (a collection read
// with losses, a file refused): the saver is full-screen or inside a preview
// when it reads, so no box can open. The default handler writes
// "veska: text" as one line on stderr, the program's way of telling what it
// did not do; a front end may send it elsewhere.
using WarningHandler = std::function<void(const std::string& text)>;

void ReportWarning(const std::string& text);

// Installs a handler and returns the previous one; an empty handler restores
// the default.
WarningHandler SetWarningHandler(WarningHandler handler);

} // namespace veska
