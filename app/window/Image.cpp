/*
 * Reads single pixels from a captured frame and encodes it to PNG in memory, which WritePng then
 * hands on to be written as a file.
 */
#include "Image.h"

#include <stb_image_write.h>

#include "engine/file.h"

namespace window {

engine::Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color::black();
    // In an image 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::string Image::EncodePng() const {
    std::string png;
    if (width <= 0 || height <= 0) return png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) png.clear();
    return png;
}

bool Image::WritePng(const std::string& file, std::string* why) const {
    std::string png = EncodePng(), reason = "the picture cannot be encoded";
    // An empty encoding skips the write, so the reason set above stands.
    bool ok = !png.empty() && engine::WriteOutputFile(file, png, reason);
    if (!ok && why) *why = reason;
    return ok;
}

}  // namespace window
