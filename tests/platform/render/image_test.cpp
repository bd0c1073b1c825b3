#include <gmock/gmock.h>

#include "platform/render/texture.h"
#include "platform/tasks/routine.h"
#include "support/frames.h"

namespace selvik {
namespace {

const std::string PNG = EncodePng(Pixels::Filled(3, 2, {1, 0, 0.2f, 0.4f}));

/// The same file, with a header that claims another size.
std::string Claiming(std::uint32_t width, std::uint32_t height) {
    constexpr std::size_t SIZE_OFFSET = 16;
    std::string file = PNG;
    for (int i = 0; i < 8; ++i) file[SIZE_OFFSET + i] = static_cast<char>((i < 4 ? width : height) >> (24 - i % 4 * 8));
    return file;
}

TEST(ImageDecoding, RefusesWhatIsDamagedHugeOrOfAnotherFormat) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a PNG"},
        {"P6 1 1 255 abc", "not a PNG"},
        {PNG.substr(0, PNG.size() - 20), "damaged"},
        {Claiming(3, 200), "damaged"},
        {Claiming(8000, 8000), "too big"},
        {Claiming(100'000, 1), "too big"},
        {PNG + std::string(MAX_IMAGE_BYTES, '\0'), "too big"},
    };
    for (const auto& [bytes, problem] : cases)
        EXPECT_THAT([&] { DecodeImage(bytes); }, testing::ThrowsMessage<ImageError>(testing::HasSubstr(problem)));
}

TEST(ImageDecoding, LoadsSpritesWithoutAWindow) {
    AssetStore store(FilesInMemory({{"Good.png", PNG}, {"Bad.jpg", "\xff\xd8"}}));
    EXPECT_EQ(store.Load<Sprite>("Good")->texture->PendingPixels().At(2, 1), Color(1, 0, 0.2f, 0.4f));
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
