// Helpers for tests that work on real files: a fresh folder per test, whole
// files as bytes, and a write failure injected at one step of a safe save.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/SafeFile.h"

namespace veska::test {

class TempDir {
public:
    TempDir() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                ("veska-settings-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The names in the folder, to see that no temporary file was left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// Makes one step of every safe write fail while it lives.
class FaultAt {
public:
    explicit FaultAt(SafeWriteStep step) {
        SetSafeWriteFault([step](SafeWriteStep s) { return s == step; });
    }
    ~FaultAt() { SetSafeWriteFault({}); }
    FaultAt(const FaultAt&) = delete;
    FaultAt& operator=(const FaultAt&) = delete;
};

inline std::vector<SafeWriteStep> AllSafeWriteSteps() {
    std::vector<SafeWriteStep> steps;
    for (int s = 0; s <= static_cast<int>(kLastSafeWriteStep); ++s)
        steps.push_back(static_cast<SafeWriteStep>(s));
    return steps;
}

// Steps whose failure means the file could not be created at all.
inline bool IsCreateStep(SafeWriteStep step) {
    return step == SafeWriteStep::CheckTarget || step == SafeWriteStep::CreateTemp;
}

// True when the process may open a file whose permissions forbid it (an
// administrator), so a permission-based refusal cannot be staged.
inline bool PermissionsIgnored(const std::filesystem::path& protectedFile) {
    std::ifstream probe(protectedFile, std::ios::binary);
    return probe.is_open();
}

} // namespace veska::test
