#include "tests/support/TempFolder.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace veska::test {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view tag) : TempFolder(tag, fs::temp_directory_path()) {}

TempFolder::TempFolder(std::string_view tag, const fs::path& base) {
    // A random name that no folder has yet: creating it is the test, so two
    // tests, or two runs at once, never share a folder.
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = base / ("veska-" + std::string(tag) + "-" + std::to_string(device()) +
                                     std::to_string(device()));
        if (fs::create_directory(candidate)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder under " + base.string());
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace veska::test
