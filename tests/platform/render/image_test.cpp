/*
 * Builds PNG and JPEG files in memory, sound ones and ones with a chosen defect, and checks that
 * decoding gives the right pixels or an error naming the problem. The two constant files are
 * encoded once at startup; the helpers copy and alter them or write a picture through libpng
 * directly. DecodeImage is tested on its own, then behind the asset store, and at last through
 * Texture::Decode in a routine that steps along with the frames.
 */
#include <csetjmp>

#include <boost/crc.hpp>
#include <gmock/gmock.h>
#include <png.h>
#include <stb/stb_image_write.h>

#include "platform/render/texture.h"
#include "platform/tasks/routine.h"
#include "support/frames.h"

namespace selvik {
namespace {

// These channel values are whole steps of 1/255 (0.2 is 51, 0.4 is 102), so they come back from
// eight bits without loss and can be compared exactly.
const std::string PNG = EncodePng(Pixels::Filled(3, 2, {1, 0, 0.2f, 0.4f}));

const std::string JPEG = [] {
    const auto pixels = Pixels::Filled(24, 16, {1, 0, 0});
    std::string file;
    // The encoder hands over its output in pieces, and each is appended to the string passed as
    // context.
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<char*>(data), size);
    };
    stbi_write_jpg_to_func(append, &file, pixels.width, pixels.height, Pixels::CHANNELS, pixels.rgba.data(), 95);
    return file;
}();

// Marker FF C4 opens a Huffman table. Two bytes of marker, two of length and one for the table's
// id come before 16 counts, one for each code length. Setting them all to 254 asks for 254 codes
// of one bit, where only two exist.
std::string WithOverfullCodeTable(std::string jpeg) { return jpeg.replace(jpeg.find("\xff\xc4") + 5, 16, 16, '\xfe'); }

/// The PNG file, with a header that claims another size.
std::string Claiming(std::uint32_t width, std::uint32_t height) {
    // The size follows the 8-byte signature and the length and type of the first chunk, 4 bytes
    // each.
    constexpr std::size_t SIZE_OFFSET = 16;
    std::string file = PNG;
    // Big-endian, first width and then height: 200 is written as 0, 0, 0, 200.
    for (int i = 0; i < 8; ++i) file[SIZE_OFFSET + i] = static_cast<char>((i < 4 ? width : height) >> (24 - i % 4 * 8));
    // The checksum covers the chunk's type and its 13 data bytes, 17 in all from offset 12, and is
    // stored right behind them at 29. Without a matching one the file would be refused for its
    // checksum and the claimed size would go untested.
    boost::crc_32_type check;
    check.process_bytes(&file[12], 17);
    for (int i = 0; i < 4; ++i) file[29 + i] = static_cast<char>(check.checksum() >> (24 - i * 8));
    return file;
}

// Neither side is a multiple of 8, so the passes of an interlaced picture end in incomplete
// blocks.
constexpr int SIDE_X = 13, SIDE_Y = 9;

/// A 16-bit picture of that PNG colour type, each sample unlike its neighbours, as libpng writes it.
std::string SixteenBitPng(int colorType, bool isInterlaced) {
    const int channels = colorType == PNG_COLOR_TYPE_GRAY         ? 1
                         : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : colorType == PNG_COLOR_TYPE_RGB        ? 3
                                                                  : 4;
    std::vector<std::vector<png_byte>> rows(SIDE_Y, std::vector<png_byte>(SIDE_X * channels * 2));
    for (int y = 0; y < SIDE_Y; ++y)
        for (int x = 0; x < SIDE_X * channels; ++x) {
            const int sample = (y * 7919 + x * 104729 + 12345) % 65536;
            // PNG stores 16-bit samples with the high byte first.
            rows[y][x * 2] = static_cast<png_byte>(sample >> 8);
            rows[y][x * 2 + 1] = static_cast<png_byte>(sample);
        }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());

    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so it has to be set before the
    // writing calls below.
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng could not write the picture");
    png_set_write_fn(
        png, &file,
        [](png_structp to, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(to))->append(reinterpret_cast<char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, SIDE_X, SIDE_Y, 16, colorType, isInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

TEST(ImageDecoding, ReadsInterlacedSixteenBitPicturesAsTheirPlainCopies) {
    for (const int colorType :
         {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGBA}) {
        const auto plain = DecodeImage(SixteenBitPng(colorType, false));
        const auto interlaced = DecodeImage(SixteenBitPng(colorType, true));
        ASSERT_EQ(interlaced.width, SIDE_X);
        ASSERT_EQ(interlaced.height, SIDE_Y);
        EXPECT_TRUE(interlaced.rgba == plain.rgba) << "colour type " << colorType;
        // The first red sample, 12345 of 65535.
        EXPECT_NEAR(plain.rgba[0], 48, 1) << "colour type " << colorType;
    }
}

TEST(ImageDecoding, RefusesWhatIsDamagedHugeOrOfAnotherFormat) {
    // A shortened file loses real data: the closing chunk of a PNG takes 12 bytes, so cutting 24
    // reaches into the one before it. Claiming 200 rows passes the size limits but leaves too
    // little data. The picture of 100,000 by 1 has few pixels and is refused for its width, and
    // the padded PNG for the length of the file although its picture is tiny.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a PNG"},
        {JPEG.substr(0, JPEG.size() - 8), "damaged"},
        {WithOverfullCodeTable(JPEG), "damaged"},
        {"P6 1 1 255 abc", "not a PNG"},
        {PNG.substr(0, PNG.size() - 24), "damaged"},
        {Claiming(3, 200), "damaged"},
        {Claiming(8000, 8000), "too big"},
        {Claiming(100'000, 1), "too big"},
        {PNG + std::string(MAX_IMAGE_BYTES, '\0'), "too big"},
        {SixteenBitPng(PNG_COLOR_TYPE_RGBA, true).substr(0, 200), "damaged"},
    };
    for (const auto& [bytes, problem] : cases)
        EXPECT_THAT([&] { DecodeImage(bytes); }, testing::ThrowsMessage<ImageError>(testing::HasSubstr(problem)));
}

TEST(ImageDecoding, LoadsSpritesWithoutAWindow) {
    AssetStore store(FilesInMemory({{"Good.png", PNG}, {"Photo.jpg", JPEG}, {"Bad.jpg", "\xff\xd8"}}));
    EXPECT_EQ(store.Load<Sprite>("Good")->texture->PendingPixels().At(2, 1), Color(1, 0, 0.2f, 0.4f));
    // The last pixel of the picture. JPEG is lossy, so the colour is compared with some room.
    const Color photo = store.Load<Texture>("Photo")->PendingPixels().At(23, 15);
    EXPECT_TRUE(photo.r > 0.95f && photo.b < 0.05f && photo.a == 1);
    // A missing file gives null, whereas one that is there but cannot be decoded throws.
    EXPECT_EQ(store.Load<Sprite>("Missing"), nullptr);
    EXPECT_THROW(store.Load<Sprite>("Bad"), AssetError);
}

// The bytes are taken by value so that the coroutine keeps its own copy while it is suspended. The
// outcome must outlive the routine; it stays empty until decoding has ended one way or the other.
Routine DecodeInto(std::string bytes, std::string* outcome) {
    try {
        *outcome = std::to_string((co_await Texture::Decode(bytes))->Width());
    } catch (const ImageError&) {
        *outcome = "error";
    }
}

TEST(ImageDecoding, GivesTheTextureOrTheErrorFromAnotherThread) {
    std::string good;
    std::string bad;
    Routines::Start(DecodeInto(PNG, &good));
    Routines::Start(DecodeInto("junk", &bad));
    // The routines finish only while frames are being stepped, so the test steps until both have
    // written a result.
    ASSERT_TRUE(StepUntil([&] { return !good.empty() && !bad.empty(); }));
    EXPECT_EQ(good, "3");
    EXPECT_EQ(bad, "error");
}

}  // namespace
}  // namespace selvik
