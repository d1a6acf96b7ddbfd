/*
 * Decodes JPEG bytes into tightly packed RGB rows with libjpeg. The library's fatal errors come
 * back as a false return: onError longjmps to the setjmp point in decodeJpeg, which frees the
 * decompressor. The library's warnings are silenced.
 */
#include "app/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace zor::ui {

namespace {

struct ErrorManager {
    // Must stay the first member: onError casts the library's error pointer back to the whole
    // ErrorManager to reach the jump buffer.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr) {}

}  // namespace

bool decodeJpeg(const unsigned char* data, std::size_t size, DecodedImage& out) {
    out = DecodedImage{};
    if (!data || size == 0) return false;
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.output_message = onMessage;
    DecodedImage result;
    // Set before the first libjpeg call, so a fatal error in any later call lands here and frees
    // the decompressor.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // RGB output gives three bytes per pixel, even for greyscale input.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    result.width = static_cast<int>(info.output_width);
    result.height = static_cast<int>(info.output_height);
    // A 100-pixel-wide image gives 300 bytes per row.
    const std::size_t stride = static_cast<std::size_t>(result.width) * 3;
    result.rgb.resize(stride * static_cast<std::size_t>(result.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result.rgb.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // On any failure, out keeps the empty value it was given at the start.
    out = std::move(result);
    return true;
}

}  // namespace zor::ui
