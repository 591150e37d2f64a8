#pragma once
// A captured frame: RGBA pixels, rows from the top, and writing it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace window {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, row 0 at the top

    engine::Color At(int x, int y) const;  // 0..1 channels; black outside the image
    // The PNG file's bytes; empty when it cannot be encoded (an empty image).
    std::string EncodePng() const;
    // Written as a regular file (engine::WriteOutputFile): false with the reason in `why`.
    bool WritePng(const std::string& file, std::string* why = nullptr) const;
};

}  // namespace window
