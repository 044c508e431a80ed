// Helpers for tests that work on real files: a fresh folder per test (the
// shared TempFolder), whole files as bytes, and a write failure injected at
// one step of a safe save.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/SafeFile.h"
#include "tests/support/TempFolder.h"

namespace veska::test {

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
