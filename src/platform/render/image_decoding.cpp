#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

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

/// From the header, which libpng has checked by the time that this matters.
bool IsInterlacedSixteenBit(std::string_view bytes) {
    constexpr std::size_t DEPTH_AT = 24, INTERLACE_AT = 28;
    return bytes.size() > INTERLACE_AT && bytes.substr(12, 4) == "IHDR" && bytes[DEPTH_AT] == 16 &&
           bytes[INTERLACE_AT] != 0;
}

/// libpng's row reader, for what its simplified reader gets wrong: the installed one reads interlaced 16-bit pictures
/// up to 255 off. It gives what the simplified reader gives for the same picture without interlacing. libpng leaves a
/// failed call by a long jump, so all that needs a destructor lives here rather than in `Read`.
class PngRowReader {
public:
    ~PngRowReader() { png_destroy_read_struct(&png, &info, nullptr); }

    Pixels Read(std::string_view bytes) {
        rest = bytes;
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, GiveUp, [](png_structp, png_const_charp) {});
        if (png) info = png_create_info_struct(png);
        if (!png || !info) throw ImageError("the image is damaged: out of memory");
        if (setjmp(png_jmpbuf(png))) throw ImageError(fmt::format("the image is damaged: {}", message));

        png_set_user_limits(png, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
        png_set_read_fn(png, this, ReadBytes);
        png_read_info(png, info);
        pixels = Allocate(png_get_image_width(png, info), png_get_image_height(png, info));
        // Straight alpha and sRGB, as the simplified reader makes them.
        png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
        png_set_scale_16(png);
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != static_cast<std::size_t>(pixels.width) * Pixels::CHANNELS)
            throw ImageError("the image is damaged: an unexpected row size");
        rows.resize(pixels.height);
        for (int y = 0; y < pixels.height; ++y) rows[y] = pixels.Row(y);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        return std::move(pixels);
    }

private:
    static PngRowReader& Of(png_structp png) { return *static_cast<PngRowReader*>(png_get_error_ptr(png)); }

    static void GiveUp(png_structp png, png_const_charp text) {
        Of(png).message = text;
        png_longjmp(png, 1);
    }

    static void ReadBytes(png_structp png, png_bytep data, png_size_t size) {
        auto& reader = *static_cast<PngRowReader*>(png_get_io_ptr(png));
        if (size > reader.rest.size()) png_error(png, "the file ends early");
        reader.rest.copy(reinterpret_cast<char*>(data), size);
        reader.rest.remove_prefix(size);
    }

    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string_view rest;
    std::string message;
    Pixels pixels;
    std::vector<png_bytep> rows;
};

Pixels DecodePng(std::string_view bytes) {
    if (IsInterlacedSixteenBit(bytes)) return PngRowReader().Read(bytes);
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
