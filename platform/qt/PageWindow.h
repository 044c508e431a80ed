// The window that shows the page: full screen for the saver, an ordinary
// window for trying it out, or a child inside a foreign window (a preview,
// XScreenSaver's window). The page's pixels go to it straight from memory;
// it repaints them whenever it is exposed, and reports its input to the
// host's listener.
#pragma once

#include <QWindow>
#include <functional>

#include "ports/Windows.h"

namespace veska {

class PageWindow : public QWindow {
public:
    enum class Kind {
        FullScreen, // keyboard and pointer grabbed, no cursor, on top
        Window,     // an ordinary window
        Embedded,   // a child of a foreign window, taking no input
    };

    PageWindow(Kind kind, WindowListener& listener);

    Kind WindowKind() const { return kind_; }
    // Called with the window exposed, to put the whole page in it.
    void OnExposed(std::function<void()> repaint) { repaint_ = std::move(repaint); }

    // Takes the keyboard and the pointer. False while the window cannot have
    // them yet (not viewable, or another client holds a grab).
    bool Grab();

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool TakesInput() const { return kind_ != Kind::Embedded; }

    Kind kind_;
    WindowListener& listener_;
    std::function<void()> repaint_;
    bool keyboardGrabbed_ = false;
    bool pointerGrabbed_ = false;
};

} // namespace veska
