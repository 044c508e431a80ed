// File names travel through the program as UTF-8 strings; this turns one
// into the path the operating system expects (wide characters on Windows,
// the same bytes elsewhere).
#pragma once

#include <filesystem>
#include <string>

namespace veska {

inline std::filesystem::path FilePath(const std::string& utf8Name) {
    return std::filesystem::path(std::u8string(utf8Name.begin(), utf8Name.end()));
}

// True when a file (not a folder) of that name exists.
inline bool FileExists(const std::string& utf8Name) {
    std::error_code ec;
    const auto status = std::filesystem::status(FilePath(utf8Name), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

} // namespace veska
