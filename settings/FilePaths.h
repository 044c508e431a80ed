// Names of the files that sit beside the executable.
#pragma once

#include <filesystem>
#include <string_view>

namespace veska {

// `path` with the extension of its file name replaced by `extension` (".cfg",
// ".pms", ".fon"), or given it when the name has none: X.scr becomes X.cfg,
// veska becomes veska.cfg.
std::filesystem::path ReplaceExtension(const std::filesystem::path& path,
                                       std::string_view extension);

} // namespace veska
