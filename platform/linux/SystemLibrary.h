// Optional libraries on Linux. Only the system's own library folders are
// searched, by full path: never the program's folder, the current folder or
// LD_LIBRARY_PATH, so a file planted beside the program is never loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ports/System.h"

namespace veska {

// The folders searched, in order.
const std::vector<std::string>& SystemLibraryFolders();

// Null when `fileName` is not a plain file name, or no system folder holds
// it, or it cannot be loaded.
std::unique_ptr<OptionalLibrary> LoadLibraryFromSystemFolders(const std::string& fileName);

} // namespace veska
