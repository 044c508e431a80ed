// What the fuzz targets share: a scratch file for the readers that take a
// file name, and a check that aborts (libFuzzer then keeps the input) when a
// reader breaks a promise without crashing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "base/Errors.h"
#include "tests/support/TempFolder.h"

namespace veska::fuzz {

// A file in a folder of its own, removed with the folder when the process
// ends normally. One per target process, so targets and test runs in parallel
// never share one. The folder is in TMPDIR when that is set, else in memory
// (/dev/shm) where there is one: the savers force their files onto the disk,
// which a disk-backed folder would make thousands of times slower.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& fileName)
        : folder_("fuzz", Base()), path_(folder_ / fileName) {}

    const std::filesystem::path& Path() const { return path_; }

    // Replaces the file's content.
    void Write(const std::uint8_t* data, std::size_t size) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", path_.c_str());
            std::abort();
        }
    }

    // Writes the input into the file and loads it into `pline` the way users
    // load files, by name; false when the reader refused it with an error.
    template <typename Pline>
    bool LoadInto(const std::uint8_t* data, std::size_t size, Pline& pline) const {
        Write(data, size);
        try {
            pline.LoadFromFile(path_.string());
        } catch (const Exception&) {
            return false;
        }
        return true;
    }

    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    static std::filesystem::path Base() {
        std::error_code ec;
        if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", ec)) {
            return "/dev/shm";
        }
        return std::filesystem::temp_directory_path();
    }

    test::TempFolder folder_;
    std::filesystem::path path_;
};

// A little-endian reader over the fuzz input, for targets that split it into
// parameters and payloads. Reading past the end yields zeros.
class InputCursor {
public:
    InputCursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return v;
    }
    std::uint64_t U64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        return v;
    }
    // Up to `count` bytes, fewer at the end of the input.
    std::string Bytes(std::size_t count) {
        std::size_t n = count < size_ - pos_ ? count : size_ - pos_;
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }
    std::string Rest() { return Bytes(size_ - pos_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace veska::fuzz

// A broken promise of the code under test: report it and abort, which
// libFuzzer and the replay driver both treat as a failure.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);          \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
