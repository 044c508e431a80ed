// One buffer of pixels shared with the compositor (XRGB8888, Qt's RGB32),
// which it reads after each commit until it releases the buffer.
//
// The saver writes rows into it and never reads them: the rows go in through
// pwritev, so the buffer's memory is mapped by the compositor alone and the
// page is held in the saver's memory once, as on X11, where the X server
// keeps the window's pixels.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>
#include <sys/uio.h>
#include <vector>

#include "platform/wayland/WaylandProtocols.h"

namespace veska {

class ShmBuffer {
public:
    // A buffer of `size` pixels; `released` is called when the compositor
    // gives it back. Raises Exception when the memory cannot be had.
    ShmBuffer(wl_shm* shm, QSize size, std::function<void()> released);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* Buffer() const { return buffer_; }
    QSize Size() const { return size_; }
    // The compositor holds it: it may not be written.
    bool Busy() const { return busy_; }
    void Attached() { busy_ = true; }

    // Copies `area` of `page` (an RGB32 image of the buffer's size) into the
    // buffer. False when the system refused the write.
    bool Write(const QImage& page, const QRect& area);

    // What the page holds and this buffer does not yet: the changes shown
    // through the other buffer since this one was last attached.
    QRect Stale;

private:
    // A rectangle at most a quarter of a row wide and this many rows high is
    // written row by row, only its own pixels.
    static constexpr std::size_t kNarrow = 4;
    static constexpr int kFewRows = 64;
    static const wl_buffer_listener kListener;

    int fd_ = -1;
    wl_buffer* buffer_ = nullptr;
    QSize size_;
    std::size_t stride_ = 0;
    bool busy_ = false;
    std::function<void()> released_;
    std::vector<iovec> rows_;
};

} // namespace veska
