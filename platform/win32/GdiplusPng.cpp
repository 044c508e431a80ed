#include "platform/win32/GdiplusPng.h"

#include "platform/win32/GdiplusHeaders.h"
#include "platform/win32/GdiplusSession.h"

#include <objidl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/FilePath.h"
#include "base/SafeFile.h"

namespace veska::win32 {

namespace {

// GDI+'s PNG encoder, as every version of the library names it.
const CLSID kPngEncoder = {
    0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

} // namespace

// The encoder writes into memory; the one safe-write rule of every writer
// (base/SafeFile.h) puts the bytes in place, so that a device, a pipe or a
// folder is never replaced and no temporary file has a name anyone could
// guess.
void SavePngWithGdiplus(const MemoryCanvas& page, const std::string& fileName) {
    const auto fail = [&](const std::string& why) {
        return EFCreateError("Cannot create file \"" + fileName + "\". " + why);
    };
    GdiplusSession session;
    if (!session.Ok()) throw fail("GDI+ is not available.");

    // The canvas holds 0x00BBGGRR; GDI+'s 32-bit RGB rows hold 0x00RRGGBB.
    std::vector<std::uint32_t> rows(page.Pixels().size());
    std::transform(page.Pixels().begin(), page.Pixels().end(), rows.begin(), [](TColor c) {
        return (c & 0x0000FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
    });
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(
            page.Width(), page.Height(), page.Width() * 4, PixelFormat32bppRGB,
            reinterpret_cast<BYTE*>(rows.data()), &bitmap) != Gdiplus::Ok) {
        throw fail("The page does not fit in memory.");
    }
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK) {
        Gdiplus::DllExports::GdipDisposeImage(bitmap);
        throw fail("The page does not fit in memory.");
    }
    const Gdiplus::Status saved =
        Gdiplus::DllExports::GdipSaveImageToStream(bitmap, stream, &kPngEncoder, nullptr);
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    std::string bytes;
    HGLOBAL memory = nullptr;
    if (saved == Gdiplus::Ok && GetHGlobalFromStream(stream, &memory) == S_OK) {
        STATSTG info{};
        const void* data = GlobalLock(memory);
        if (data != nullptr && stream->Stat(&info, STATFLAG_NONAME) == S_OK)
            bytes.assign(static_cast<const char*>(data),
                         static_cast<std::size_t>(info.cbSize.QuadPart));
        if (data != nullptr) GlobalUnlock(memory);
    }
    stream->Release();
    if (saved != Gdiplus::Ok || bytes.empty()) throw fail("The PNG encoder failed.");
    try {
        WriteFileSafely(FilePath(fileName), bytes);
    } catch (const ECreateFileError& e) {
        throw EFCreateError(e.what());
    } catch (const EInOutError& e) {
        throw EWriteError(e.what());
    }
}

} // namespace veska::win32
