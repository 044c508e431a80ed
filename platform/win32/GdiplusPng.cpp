#include "platform/win32/GdiplusPng.h"

#include "platform/win32/GdiplusHeaders.h"
#include "platform/win32/GdiplusSession.h"

#include <vector>

#include "base/Errors.h"
#include "platform/win32/WideText.h"

namespace veska::win32 {

namespace {

// GDI+'s PNG encoder, as every version of the library names it.
const CLSID kPngEncoder = {
    0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

} // namespace

void SavePngWithGdiplus(const MemoryCanvas& page, const std::string& fileName) {
    const std::wstring target = Utf8ToWide(fileName);
    const std::wstring partial = target + L".part";
    const auto fail = [&](const std::string& why) {
        DeleteFileW(partial.c_str());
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
    const Gdiplus::Status saved =
        Gdiplus::DllExports::GdipSaveImageToFile(bitmap, partial.c_str(), &kPngEncoder, nullptr);
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    if (saved != Gdiplus::Ok) throw fail("The PNG encoder failed.");
    if (!MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        throw fail("The finished file could not take its name.");
    }
}

} // namespace veska::win32
