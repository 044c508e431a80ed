#include "platform/wayland/ShmBuffer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <sys/mman.h>
#include <unistd.h>

#include "base/Errors.h"

namespace veska {

const wl_buffer_listener ShmBuffer::kListener = {
    // release
    [](void* data, wl_buffer*) {
        auto* self = static_cast<ShmBuffer*>(data);
        self->busy_ = false;
        if (self->released_) self->released_();
    },
};

ShmBuffer::ShmBuffer(wl_shm* shm, QSize size, std::function<void()> released)
    : size_(std::max(size.width(), 1), std::max(size.height(), 1)), released_(std::move(released)) {
    stride_ = static_cast<std::size_t>(size_.width()) * 4;
    const auto bytes =
        static_cast<std::uint64_t>(stride_) * static_cast<std::uint64_t>(size_.height());
    if (bytes > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw Exception("A page of " + std::to_string(size_.width()) + " x " +
                        std::to_string(size_.height()) + " pixels is too large to share");
    // Memory with no name in the file system, which the compositor maps.
    fd_ = ::memfd_create("veska-page", MFD_CLOEXEC);
    if (fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) {
        const int error = errno;
        if (fd_ >= 0) ::close(fd_);
        throw Exception(std::string("Cannot make a page buffer: ") + std::strerror(error));
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd_, static_cast<std::int32_t>(bytes));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, size_.width(), size_.height(),
                                        static_cast<std::int32_t>(stride_), WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory for as long as it lives.
    wl_shm_pool_destroy(pool);
    wl_buffer_add_listener(buffer_, &kListener, this);
    Stale = QRect(QPoint(0, 0), size_);
}

ShmBuffer::~ShmBuffer() {
    if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
    if (fd_ >= 0) ::close(fd_);
}

namespace {

// Writes all of `count` bytes at `offset`; pwrite may stop short.
bool WriteAt(int fd, const uchar* bytes, std::size_t count, off_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pwrite(fd, bytes + done, count - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool ShmBuffer::Write(const QImage& page, const QRect& area) {
    const QRect r = area.intersected(QRect(QPoint(0, 0), size_)).intersected(page.rect());
    if (r.isEmpty()) return true;
    const auto span = static_cast<std::size_t>(r.width()) * 4;
    if (span * kNarrow <= stride_ && r.height() <= kFewRows) {
        // A pen's few steps: a call per row, each with only the changed
        // pixels. Whole rows would copy a frame's few hundred bytes as tens
        // of kilobytes (a tenth of the saver's processor time).
        const auto left = static_cast<std::size_t>(r.left()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto offset = static_cast<off_t>(static_cast<std::size_t>(y) * stride_ + left);
            if (!WriteAt(fd_, page.constScanLine(y) + left, span, offset)) return false;
        }
        return true;
    }
    // Whole rows: in the buffer they follow each other, so one system call
    // writes up to IOV_MAX of them; a call per row of a large rectangle
    // would cost more than the bytes saved.
    int y = r.top();
    while (y <= r.bottom()) {
        const int rows = std::min(r.bottom() + 1 - y, IOV_MAX);
        rows_.resize(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            rows_[static_cast<std::size_t>(i)] = {const_cast<uchar*>(page.constScanLine(y + i)),
                                                  stride_};
        }
        const auto offset = static_cast<off_t>(static_cast<std::size_t>(y) * stride_);
        const std::size_t total = stride_ * static_cast<std::size_t>(rows);
        std::size_t done = 0;
        while (done < total) {
            // pwritev may stop short: on from the row where it stopped.
            const std::size_t first = done / stride_;
            const std::size_t into = done % stride_;
            const iovec whole = rows_[first];
            rows_[first].iov_base = static_cast<char*>(whole.iov_base) + into;
            rows_[first].iov_len = whole.iov_len - into;
            const ssize_t n =
                ::pwritev(fd_, rows_.data() + first, static_cast<int>(rows_.size() - first),
                          offset + static_cast<off_t>(done));
            rows_[first] = whole;
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        y += rows;
    }
    return true;
}

} // namespace veska
