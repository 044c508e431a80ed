#include "platform/win32/SystemLibrary.h"

namespace veska::win32 {

SystemLibrary::SystemLibrary(const char* fileName)
    : module_(LoadLibraryExA(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}

SystemLibrary::~SystemLibrary() {
    if (module_) FreeLibrary(module_);
}

} // namespace veska::win32
