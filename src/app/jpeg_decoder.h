// Decodes a baseline JPEG held in memory with libjpeg.
#pragma once

#include <cstddef>
#include <vector>

namespace zor::ui {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3 bytes, rows top to bottom
};

// Returns false (and leaves out empty) when the data is not a readable JPEG.
bool decodeJpeg(const unsigned char* data, std::size_t size, DecodedImage& out);

}  // namespace zor::ui
