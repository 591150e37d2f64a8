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
    bool WritePng(const std::string& file) const;
};

}  // namespace window
