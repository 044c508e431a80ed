// The tests' one temporary folder: a fresh, empty folder of the test's own
// under the system's temporary folder ($TMPDIR where set), removed with all
// it holds when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veska::test {

class TempFolder {
public:
    // `tag` goes into the folder's name, to tell whose folder a leftover is.
    explicit TempFolder(std::string_view tag = "test");
    // The same under `base` instead of the system's temporary folder.
    TempFolder(std::string_view tag, const std::filesystem::path& base);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    // The names in the folder, sorted: to see that nothing was left behind.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path path_;
};

} // namespace veska::test
