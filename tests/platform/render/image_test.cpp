#include <boost/crc.hpp>
#include <gmock/gmock.h>
#include <stb/stb_image_write.h>

#include "platform/render/texture.h"
#include "platform/tasks/routine.h"
#include "support/frames.h"

namespace selvik {
namespace {

const std::string PNG = EncodePng(Pixels::Filled(3, 2, {1, 0, 0.2f, 0.4f}));

const std::string JPEG = [] {
    const auto pixels = Pixels::Filled(24, 16, {1, 0, 0});
    std::string file;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<char*>(data), size);
    };
    stbi_write_jpg_to_func(append, &file, pixels.width, pixels.height, Pixels::CHANNELS, pixels.rgba.data(), 95);
    return file;
}();

std::string WithOverfullCodeTable(std::string jpeg) { return jpeg.replace(jpeg.find("\xff\xc4") + 5, 16, 16, '\xfe'); }

/// The PNG file, with a header that claims another size.
std::string Claiming(std::uint32_t width, std::uint32_t height) {
    constexpr std::size_t SIZE_OFFSET = 16;
    std::string file = PNG;
    for (int i = 0; i < 8; ++i) file[SIZE_OFFSET + i] = static_cast<char>((i < 4 ? width : height) >> (24 - i % 4 * 8));
    boost::crc_32_type check;
    check.process_bytes(&file[12], 17);
    for (int i = 0; i < 4; ++i) file[29 + i] = static_cast<char>(check.checksum() >> (24 - i * 8));
    return file;
}

TEST(ImageDecoding, RefusesWhatIsDamagedHugeOrOfAnotherFormat) {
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
    };
    for (const auto& [bytes, problem] : cases)
        EXPECT_THAT([&] { DecodeImage(bytes); }, testing::ThrowsMessage<ImageError>(testing::HasSubstr(problem)));
}

TEST(ImageDecoding, LoadsSpritesWithoutAWindow) {
    AssetStore store(FilesInMemory({{"Good.png", PNG}, {"Photo.jpg", JPEG}, {"Bad.jpg", "\xff\xd8"}}));
    EXPECT_EQ(store.Load<Sprite>("Good")->texture->PendingPixels().At(2, 1), Color(1, 0, 0.2f, 0.4f));
    const Color photo = store.Load<Texture>("Photo")->PendingPixels().At(23, 15);
    EXPECT_TRUE(photo.r > 0.95f && photo.b < 0.05f && photo.a == 1);
    EXPECT_EQ(store.Load<Sprite>("Missing"), nullptr);
    EXPECT_THROW(store.Load<Sprite>("Bad"), AssetError);
}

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
    ASSERT_TRUE(StepUntil([&] { return !good.empty() && !bad.empty(); }));
    EXPECT_EQ(good, "3");
    EXPECT_EQ(bad, "error");
}

}  // namespace
}  // namespace selvik
