/*
 * Checks how pictures for screens are fetched, shared, shown and dropped, against the App's local
 * server. The first tests drive the storage downloader and count requests to the token endpoint.
 * The later ones put encoded pictures into ScreenTextureBase and watch the screens and movie
 * surfaces that wait for them. Work runs as coroutines, so a test either runs one to its end or
 * steps frames until a condition holds. The App is a fixture member and is made anew for each
 * test.
 */
#include <algorithm>
#include <array>

#include <gmock/gmock.h>

#include "platform/device/settings.h"
#include "presentation/screens/tv_screen_object.h"
#include "presentation/storage/json_web_token.h"
#include "presentation/storage/storage_downloader.h"
#include "support/app.h"
#include "support/concert.h"
#include "support/log_capture.h"
#include "support/run_to_end.h"

namespace selvik {
namespace {

constexpr char TOKEN[] = "/oauth2/v4/token";

struct CloudStoreThread : testing::Test {
    // Blocks the test until the download has ended. The result carries either the bytes or an
    // error text, and the tests tell success by one or the other.
    static StepResult<std::string> Download() {
        return RunToEnd(GCPStorageDownloader::Instance().DownloadAsync("selvik/images/icon-1.png"));
    }

    App app{"cloud_store"};
};

TEST_F(CloudStoreThread, ReusesItsTokenAndKeepsItWhenAnExchangeFails) {
    // Never started, it makes no exchange of its own, whose late reply would renew the token behind the test's back.
    GCPStorageDownloader::Instance().SetEnabled(false);
    ASSERT_TRUE(Download().content.starts_with("\x89PNG"));
    app.server.ClearRequests();
    // A token of this age is still reused, so the request list cleared above must stay empty.
    Clock::Advance(2900);
    EXPECT_TRUE(Download().Success());
    EXPECT_TRUE(app.server.Requests(TOKEN).empty());

    // Brings the token's age to about 3001, where a renewal is due.
    Clock::Advance(101);
    app.server.Malform(TOKEN, "/access_token", {});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Download().Success());
    // A failed renewal does not fail the download, which goes on with the old token. Three
    // downloads make two exchanges, so the renewal is not tried anew for each of them either.
    EXPECT_EQ(app.server.Requests(TOKEN).size(), 2u);
}

TEST_F(CloudStoreThread, PicturesAskedForTogetherShareAnExchangeAndTheNextAsksAgain) {
    GCPStorageDownloader::Instance().SetEnabled(false);
    // The fault stays until ClearFaults, so the first two rounds below both meet it.
    app.server.Fail({TOKEN, DevServer::ALWAYS}, 500);
    struct Together {
        // The coroutine keeps a pointer to its object and writes to its own place in results, so
        // the object must outlive the running routines.
        Routine Fetch(std::size_t index) { results.at(index) = co_await RunDownload(); }
        static Task<StepResult<std::string>> RunDownload() {
            return GCPStorageDownloader::Instance().DownloadAsync("selvik/images/icon-1.png");
        }
        std::array<StepResult<std::string>, 3> results;
    } together;
    std::vector<RoutineHandle> running;
    // All three are started before a frame is stepped, so they wait for a token at the same time.
    for (std::size_t i = 0; i < together.results.size(); ++i) running.push_back(Routines::Start(together.Fetch(i)));
    ASSERT_TRUE(StepUntil([&] { return std::ranges::all_of(running, &RoutineHandle::IsDone); }));
    for (const auto& result : together.results) EXPECT_EQ(result.error, "Get Token Error");
    EXPECT_EQ(app.server.Requests(TOKEN).size(), 1u);

    // The failure is handed to those who were waiting but is not remembered: the next download
    // makes an exchange of its own, and a third one succeeds as soon as the server answers
    // properly.
    EXPECT_EQ(Download().error, "Get Token Error");
    EXPECT_EQ(app.server.Requests(TOKEN).size(), 2u);

    app.server.ClearFaults();
    EXPECT_TRUE(Download().content.starts_with("\x89PNG"));
    EXPECT_EQ(app.server.Requests(TOKEN).size(), 3u);
}

TEST_F(CloudStoreThread, RefusesWhatTheAccountDidNotSignAndLogsNoSecret) {
    const LogCapture log;
    const Settings good = Settings::Current();
    for (const auto field : {&Settings::storageKeyFile, &Settings::storageKeyPassword, &Settings::storageAccount,
                             &Settings::storageScopeBaseUrl}) {
        // Goes back to the good settings first, so that exactly one field is wrong per round.
        Settings::Current() = good;
        Settings::Current().*field += "x";
        EXPECT_EQ(Download().error, "Get Token Error");
    }
    EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr("Key/reader is not read")));
    // A JSON Web Token starts with eyJ, so the second entry finds an assertion or its header in
    // the log, beside the key's password.
    for (const auto& secret : {good.storageKeyPassword, std::string("eyJ")})
        EXPECT_THAT(log.Lines(), testing::Not(testing::Contains(testing::HasSubstr(secret))));

    Settings::Current() = good;
    auto assertion = GoogleJsonWebToken::Create(good.storageAccount, good.storageKeyFile, good.storageKeyPassword);
    // Reads assertion by reference, so the second call sends the changed text.
    const auto exchange = [&] {
        return app.server
            .SubmitForm(TOKEN,
                        {{"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"}, {"assertion", assertion}})
            .status;
    };
    EXPECT_EQ(exchange(), 200);
    // Lies in the signature, the last part of the token. The very last letter would be a poor
    // choice, since unpadded Base64 can end in bits that decoding drops, and the change might then
    // go unnoticed.
    char& letter = assertion[assertion.size() - 9];
    letter = letter == 'A' ? 'B' : 'A';
    EXPECT_EQ(exchange(), 400);
    // The request carries no token. The slashes in the object's name are sent as %2F to keep it
    // one segment of the path.
    EXPECT_EQ(app.server.Get("/storage/v1/b/selvik-screens/o/selvik%2Fimages%2Ficon-1.png?alt=media").status, 401);
}

TEST_F(CloudStoreThread, HoldsOnePictureForTheKindsOfScreenThatShowTheSameFile) {
    // Returns the bare pointer, so that the comparisons below ask for the same texture object and
    // not for equal pixels.
    const auto picture = [](TextureKind kind, const char* name) {
        return ScreenTextureBase::GetTexture(kind, name).get();
    };
    const auto add = [](TextureKind kind, const char* name, Color color) {
        return ScreenTextureBase::AddTextureInfo(kind, name, EncodePng(Pixels::Filled(8, 8, color)));
    };
    // Two screens of different kinds ask for one file at once, so both are decoding together.
    const auto tv = Routines::Start(add(TextureKind::TvScreen, "one.png", Color::Black()));
    const auto slot = Routines::Start(add(TextureKind::ImageSlot, "one.png", Color::Black()));
    ASSERT_TRUE(StepUntil([&] { return tv.IsDone() && slot.IsDone(); }));
    RunToEnd(add(TextureKind::ImageTimeline, "one.png", Color::Black()));
    const auto black = picture(TextureKind::TvScreen, "one.png");
    // Without this check, lookups that all found nothing would compare as equal.
    ASSERT_TRUE(black);
    EXPECT_EQ(picture(TextureKind::ImageSlot, "one.png"), black);
    EXPECT_EQ(picture(TextureKind::ImageTimeline, "one.png"), black);

    // The file changed since, and another file, are other pictures.
    RunToEnd(add(TextureKind::TvDefault, "one.png", Color::White()));
    RunToEnd(add(TextureKind::CoverScreen, "two.png", Color::Black()));
    const auto white = picture(TextureKind::TvDefault, "one.png");
    ASSERT_TRUE(white);
    EXPECT_NE(white, black);
    EXPECT_NE(picture(TextureKind::CoverScreen, "two.png"), black);
    // White was added for another kind, and the older black picture of this name must not be taken
    // in its place.
    RunToEnd(add(TextureKind::ImageOekaki, "one.png", Color::White()));
    EXPECT_EQ(picture(TextureKind::ImageOekaki, "one.png"), white);
}

TEST_F(CloudStoreThread, ALateDownloadDoesNotReplaceANewerPicture) {
    app.Start();
    auto& screen = *SpawnYaml(
                        "{scale: [2, 1, 2], TvScreenObject: {tvScreen: ., imageRenderer: .},"
                        " MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: Unlit/Texture}]}}")
                        .GetComponent<TvScreenObject>();
    screen.Owner().MakePersistent();
    constexpr auto KIND = TextureKind::TvDefault;
    // Stored beforehand, so the second ShowTvScreen can use it at once while icon-1.png still has
    // to be downloaded.
    RunToEnd(ScreenTextureBase::AddTextureInfo(KIND, "tall_loop.png", EncodePng(Pixels::Filled(8, 16, {}))));
    screen.ShowTvScreen("icon-1.png", KIND);
    screen.ShowTvScreen("tall_loop.png", KIND);
    // Waits for the late picture to arrive, since checking earlier would prove nothing.
    ASSERT_TRUE(StepUntil([] { return ScreenTextureBase::IsFileDownloaded(KIND, "icon-1.png"); }));

    const auto material = screen.imageRenderer->SharedMaterial();
    EXPECT_EQ(material->MainTexture(), ScreenTextureBase::GetTexture(KIND, "tall_loop.png"));
    EXPECT_EQ(material->GetShader().name, "Unlit/UVAnimator");
    // The picture is 8 wide and 16 high. The screen keeps its z of 2 and its x becomes 2 * 8 / 16
    // = 1.
    EXPECT_EQ(screen.GetTransform().LocalScale(), Vec3(1, 1, 2));
}

TEST_F(CloudStoreThread, AMovieSurfaceRetriesOnceForEachArrivalOfItsKind) {
    app.Start();
    auto& movie = *SpawnYaml(
                       "{LoopMovieController: {targetRenderer: .},"
                       " MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: Unlit/UVAnimator}]}}")
                       .GetComponent<LoopMovieController>();
    movie.Owner().MakePersistent();
    constexpr auto KIND = TextureKind::ImageTimeline;
    const auto add = [](TextureKind kind, const char* name) {
        RunToEnd(ScreenTextureBase::AddTextureInfo(kind, name, EncodePng(Pixels::Filled(8, 8, {}))));
    };
    const LogCapture log;
    // Counts the log lines with a 404, one for each download that the server could not serve.
    const auto failures = [&] {
        return std::ranges::count_if(log.Lines(), [](const auto& line) { return line.find("404") != line.npos; });
    };
    movie.SetParameter("late.png", KIND);
    ASSERT_TRUE(StepUntil([&] { return failures() == 1; }));
    // Has the right name but belongs to another kind, so it neither fills the surface nor counts
    // as an arrival for it. The next picture is of the right kind, and that one sets off the
    // retry.
    add(TextureKind::TvScreen, "late.png");
    add(KIND, "other.png");
    ASSERT_TRUE(StepUntil([&] { return failures() == 2; }));
    EXPECT_FALSE(movie.targetRenderer->IsEnabled());

    // The awaited picture itself shows without another download, and the renderer, off until now,
    // is switched on.
    add(KIND, "late.png");
    const auto material = movie.targetRenderer->SharedMaterial();
    EXPECT_TRUE(movie.targetRenderer->IsEnabled());
    EXPECT_EQ(material->MainTexture(), ScreenTextureBase::GetTexture(KIND, "late.png"));
    EXPECT_EQ(material->GetShader().name, "Unlit/UVAnimator");
    // An empty name switches the surface off.
    movie.SetParameter("", KIND);
    EXPECT_FALSE(movie.targetRenderer->IsEnabled());
}

TEST_F(CloudStoreThread, AScreenThatCannotShowAPictureKeepsItFromNoOther) {
    app.Start();
    // No renderer to show it with.
    auto& broken = *SpawnYaml("{TvScreenObject: {}}").GetComponent<TvScreenObject>();
    auto& movie = *SpawnYaml(
                       "{LoopMovieController: {targetRenderer: .},"
                       " MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: Unlit/Texture}]}}")
                       .GetComponent<LoopMovieController>();
    for (auto* object : {&broken.Owner(), &movie.Owner()}) object->MakePersistent();
    constexpr auto KIND = TextureKind::ImageSlot;
    const LogCapture log;
    // The broken screen asks first, so its failure comes up while the movie is still waiting for
    // the same picture. It must be logged and must not escape from AddTextureInfo or end the round
    // early.
    broken.ShowTvScreen("shared.png", KIND);
    movie.SetParameter("shared.png", KIND);

    EXPECT_NO_THROW(RunToEnd(
        ScreenTextureBase::AddTextureInfo(KIND, "shared.png", EncodePng(Pixels::Filled(8, 8, Color::White())))));
    EXPECT_TRUE(movie.targetRenderer->IsEnabled());
    EXPECT_EQ(movie.targetRenderer->SharedMaterial()->MainTexture(), ScreenTextureBase::GetTexture(KIND, "shared.png"));
    EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr("A screen's picture")));
}

TEST_F(CloudStoreThread, ScreensThatWaitForOnePictureShareOneDownloadOfIt) {
    app.Start();
    std::vector<LoopMovieController*> movies;
    for (int i = 0; i < 3; ++i) {
        movies.push_back(SpawnYaml("{LoopMovieController: {targetRenderer: .},"
                                   " MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: Unlit/Texture}]}}")
                             .GetComponent<LoopMovieController>());
        movies.back()->Owner().MakePersistent();
    }
    constexpr auto KIND = TextureKind::ImageWipe;
    const LogCapture log;
    const auto failures = [&] {
        return std::ranges::count_if(log.Lines(), [](const auto& line) { return line.find("404") != line.npos; });
    };
    for (auto* movie : movies) movie->SetParameter("absent.png", KIND);
    // Three surfaces ask but one 404 is logged, so they share the download.
    ASSERT_TRUE(StepUntil([&] { return failures() == 1; }));
    // Each arrival of the kind is one more try for all of them, not one for each.
    for (const char* other : {"first.png", "second.png"}) {
        const auto before = failures();
        RunToEnd(ScreenTextureBase::AddTextureInfo(KIND, other, EncodePng(Pixels::Filled(8, 8, {}))));
        ASSERT_TRUE(StepUntil([&] { return failures() == before + 1; }));
        // Leaves time for a surplus retry to reach the log, which the wait above would not notice.
        StepFrames(30);
        EXPECT_EQ(failures(), before + 1);
    }
}

TEST_F(CloudStoreThread, KeepsNoMoreScreenPicturesThanTheirBytesAllow) {
    constexpr int SIDE = 2048;
    // Ties the numbers of the test to the limit: a picture takes 2048 * 2048 * 4 = 16777216 bytes,
    // and four of them fill it exactly. If the limit changes, the build stops here.
    static_assert(ScreenTextureBase::MAX_SCREEN_BYTES == 4 * (SIDE * SIDE * 4));
    const auto add = [&](TextureKind kind, const std::string& name, Color color) {
        RunToEnd(ScreenTextureBase::AddTextureInfo(kind, name, EncodePng(Pixels::Filled(SIDE, SIDE, color))));
    };
    add(TextureKind::TvScreen, "0.png", Color::White());
    // The same file for another kind of screen shares its pixels, and goes with it.
    add(TextureKind::ImageSlot, "0.png", Color::White());
    // The fourth of these is the fifth picture in all and goes over the limit. The oldest, 0.png,
    // has to make way under both of its kinds, while 1 to 4 fit exactly and stay.
    for (int i = 1; i <= 4; ++i) add(TextureKind::TvScreen, std::to_string(i) + ".png", Color(0, 0, 0.2f * i, 1));
    EXPECT_FALSE(ScreenTextureBase::IsFileDownloaded(TextureKind::TvScreen, "0.png"));
    EXPECT_FALSE(ScreenTextureBase::IsFileDownloaded(TextureKind::ImageSlot, "0.png"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(ScreenTextureBase::IsFileDownloaded(TextureKind::TvScreen, std::to_string(i) + ".png")) << i;
}

}  // namespace
}  // namespace selvik
