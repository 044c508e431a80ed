#include "settings/FilePaths.h"

namespace veska {

std::filesystem::path ReplaceExtension(const std::filesystem::path& path,
                                       std::string_view extension) {
    std::filesystem::path result = path;
    result.replace_extension(std::filesystem::path(extension));
    return result;
}

} // namespace veska
