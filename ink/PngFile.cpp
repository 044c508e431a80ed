#include "ink/PngFile.h"

#include "base/Errors.h"

#include <png.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace veska {

namespace {

std::vector<unsigned char> EncodePng(std::int32_t width, std::int32_t height,
                                     const std::vector<TColor>& pixels) {
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels.size() * 3);
    for (const TColor c : pixels) {
        rgb.push_back(static_cast<unsigned char>(c & 0xFF));         // red
        rgb.push_back(static_cast<unsigned char>((c >> 8) & 0xFF));  // green
        rgb.push_back(static_cast<unsigned char>((c >> 16) & 0xFF)); // blue
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw EWriteError("PNG encoding failed: " + reason);
    }
    std::vector<unsigned char> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw EWriteError("PNG encoding failed: " + reason);
    }
    bytes.resize(size);
    return bytes;
}

} // namespace

void SavePng(const MemoryCanvas& canvas, const std::string& fileName) {
    const std::vector<unsigned char> bytes =
        EncodePng(canvas.Width(), canvas.Height(), canvas.Pixels());
    const std::filesystem::path target(fileName);
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw EFCreateError("Cannot create file \"" + temporary.string() + "\".");
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw EWriteError("Cannot write file \"" + temporary.string() + "\".");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw EWriteError("Cannot write file \"" + fileName + "\": " + error.message());
    }
}

} // namespace veska
