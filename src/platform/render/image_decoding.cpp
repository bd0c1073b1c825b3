#include <csetjmp>
#include <cstdio>
#include <memory>

#include <fmt/format.h>
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include "platform/render/pixels.h"

// Pictures come from other users, so these are read by libpng and libjpeg: the packaged stb writes out of bounds on a
// damaged JPEG file.

namespace selvik {
namespace {

/// Each scan of a progressive JPEG file is a pass over the whole picture, and takes only a few bytes to ask for.
constexpr int MAX_SCANS = 100;

Pixels Allocate(std::uint64_t width, std::uint64_t height) {
    if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE || width * height > MAX_IMAGE_PIXELS)
        throw ImageError(fmt::format("an image of {}x{} pixels is too big", width, height));
    return {static_cast<int>(width), static_cast<int>(height),
            std::vector<std::uint8_t>(width * height * Pixels::CHANNELS)};
}

Pixels DecodePng(std::string_view bytes) {
    png_image image{.version = PNG_IMAGE_VERSION};
    const std::unique_ptr<png_image, decltype(&png_image_free)> owner(&image, png_image_free);
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        image.format = PNG_FORMAT_RGBA;
        image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        Pixels pixels = Allocate(image.width, image.height);
        if (png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) return pixels;
    }
    throw ImageError(fmt::format("the image is damaged: {}", image.message));
}

/// libjpeg leaves a failed call by a long jump, so all that needs a destructor lives here rather than in `Read`.
class JpegReader {
public:
    ~JpegReader() { jpeg_destroy_decompress(&decoder); }

    Pixels Read(std::string_view bytes) {
        decoder.err = jpeg_std_error(&errors);
        decoder.client_data = this;
        errors.error_exit = GiveUp;
        errors.emit_message = [](j_common_ptr common, int) {
            // Other warnings are about flaws that many real photos have.
            if (common->err->msg_code == JWRN_JPEG_EOF) GiveUp(common);
        };
        progress.progress_monitor = [](j_common_ptr common) {
            if (static_cast<JpegReader*>(common->client_data)->decoder.input_scan_number > MAX_SCANS) GiveUp(common);
        };
        if (setjmp(failure)) throw ImageError("the image is damaged");

        jpeg_create_decompress(&decoder);
        decoder.progress = &progress;
        jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&decoder, TRUE);
        pixels = Allocate(decoder.image_width, decoder.image_height);
        decoder.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&decoder);
        for (int y = 0; y < pixels.height; ++y) {
            JSAMPROW row = pixels.Row(y);
            jpeg_read_scanlines(&decoder, &row, 1);
        }
        return std::move(pixels);
    }

private:
    static void GiveUp(j_common_ptr common) { std::longjmp(static_cast<JpegReader*>(common->client_data)->failure, 1); }

    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failure;
    Pixels pixels;
};

}  // namespace

Pixels DecodeImage(std::string_view bytes) {
    if (bytes.size() > MAX_IMAGE_BYTES) throw ImageError(fmt::format("an image of {} bytes is too big", bytes.size()));
    if (bytes.starts_with("\x89PNG")) return DecodePng(bytes);
    if (bytes.starts_with("\xff\xd8")) return JpegReader().Read(bytes);
    throw ImageError("not a PNG or JPEG image");
}

}  // namespace selvik
