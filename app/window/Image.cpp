#include "Image.h"

#include <stb_image_write.h>

namespace window {

engine::Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color::black();
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Image::WritePng(const std::string& file) const {
    if (width <= 0 || height <= 0) return false;
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace window
