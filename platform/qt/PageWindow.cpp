#include "platform/qt/PageWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QExposeEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace veska {

namespace {

// Keys Windows reports as system keys: anything with Alt held, Alt itself
// and F10.
bool IsSystemKey(const QKeyEvent* event) {
    return (event->modifiers() & Qt::AltModifier) != 0 || event->key() == Qt::Key_Alt ||
           event->key() == Qt::Key_F10;
}

} // namespace

PageWindow::PageWindow(Kind kind, WindowListener& listener) : kind_(kind), listener_(listener) {
    setTitle(QStringLiteral("Veska"));
    switch (kind) {
    case Kind::FullScreen:
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setCursor(Qt::BlankCursor);
        break;
    case Kind::Window:
        setFlags(Qt::Window);
        break;
    case Kind::Embedded:
        // Override-redirect matters only when the parent is the root window:
        // no window manager then frames or moves the page.
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                 Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
        break;
    }
}

bool PageWindow::Grab() {
    if (!isExposed()) return false;
    if (!keyboardGrabbed_) keyboardGrabbed_ = setKeyboardGrabEnabled(true);
    if (!pointerGrabbed_) pointerGrabbed_ = setMouseGrabEnabled(true);
    return keyboardGrabbed_ && pointerGrabbed_;
}

bool PageWindow::event(QEvent* event) {
    // Qt tells assistive technology of every window that gains or loses the
    // focus, and its first such notice starts the accessibility bridge, which
    // connects to the session bus (or launches one) and asks it questions
    // before the first stroke. The page has nothing to read out: it has no
    // accessible interface, and any input ends it.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        event->accept();
        return true;
    }
    return QWindow::event(event);
}

void PageWindow::exposeEvent(QExposeEvent*) {
    if (isExposed() && repaint_) repaint_();
}

void PageWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (!TakesInput()) return;
    listener_.OnMessage(IsSystemKey(event) ? WindowMessage::SysKeyDown : WindowMessage::KeyDown);
}

void PageWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // A held key repeats as presses only, as on Windows.
    if (!TakesInput() || event->isAutoRepeat()) return;
    listener_.OnMessage(IsSystemKey(event) ? WindowMessage::SysKeyUp : WindowMessage::KeyUp);
}

void PageWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!TakesInput()) return;
    switch (event->button()) {
    case Qt::LeftButton:
        listener_.OnMessage(WindowMessage::LeftButtonDown);
        break;
    case Qt::RightButton:
        listener_.OnMessage(WindowMessage::RightButtonDown);
        break;
    case Qt::MiddleButton:
        listener_.OnMessage(WindowMessage::MiddleButtonDown);
        break;
    default:
        listener_.OnMessage(WindowMessage::Other);
        break;
    }
}

void PageWindow::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (TakesInput()) listener_.OnMessage(WindowMessage::ButtonUp);
}

void PageWindow::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!TakesInput()) return;
    const QPoint p = event->position().toPoint();
    listener_.OnMouseMove(p.x(), p.y());
}

void PageWindow::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (TakesInput()) listener_.OnMessage(WindowMessage::Other);
}

void PageWindow::closeEvent(QCloseEvent* event) {
    // The run decides when the window goes.
    event->ignore();
    listener_.OnMessage(WindowMessage::Close);
}

} // namespace veska
