// The saver's two windows on Windows: the full-screen window of /s and the
// preview child of /p inside a window of the display settings.
#pragma once

#include "platform/win32/Win32Application.h"
#include "ports/Windows.h"

#include <memory>
#include <vector>

namespace veska::win32 {

// Borderless, topmost, covering the primary screen, black, without cursor.
// Every message the application takes from the queue goes through the
// listener's rule while the window lives; pointer moves over it too.
std::unique_ptr<Surface> OpenSaverWindow(Win32Application& app, WindowListener& listener);

// One more such window for every monitor besides the primary (Monitors.h).
std::vector<std::unique_ptr<Surface>> OpenExtraSaverWindows(Win32Application& app,
                                                            WindowListener& listener);

// A disabled child window of class "Veska" filling `parent`'s window
// rectangle. It hears only its own closing and destruction. Null when the
// class cannot be registered or the parent is no window.
std::unique_ptr<Surface> OpenPreviewWindow(HWND parent, WindowListener& listener);

// The preview class's window procedure.
LRESULT CALLBACK PreviewWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace veska::win32
