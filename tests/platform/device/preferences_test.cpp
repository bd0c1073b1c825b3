/*
 * Checks that preferences survive a restart, a damaged file, a full disk, a killed process and use
 * from several threads. Values live in memory until Save writes them to the database; Load reads
 * them back and stands for a restart. Several tests work on the files themselves, to look for
 * readable values, to damage them or to watch them being overwritten.
 */
#include "platform/device/preferences.h"

#include <csignal>
#include <thread>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/files.h"
#include "platform/device/data_folder.h"
#include "platform/registry.h"
#include "platform/scene/frame.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

fs::path Database() { return DataFolder::Path() / "preferences.db"; }

// Load replaces what memory holds with what was saved, so changes that were not saved are lost. A
// missing key gives an empty string.
std::string AfterRestart(std::string_view key) {
    Preferences::Load();
    return Preferences::GetString(key);
}

TEST(Preferences, KeepWhatWasSavedWithItsType) {
    // Nine bytes: three for the character, one zero byte and five that would end a quoted SQL
    // string. The explicit length is needed to get past the zero.
    const std::string text("星\0');--", 9);
    Preferences::SetString(text, text);
    Preferences::SetString("", "");
    Preferences::SetInt("int", INT_MIN);
    Preferences::SetBool("bool", false);
    Preferences::SetInt("deleted", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Delete("deleted");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("unsaved", 1);

    EXPECT_EQ(AfterRestart(text), text);
    // An empty key and an empty value are real entries, so the fallback is not used.
    EXPECT_EQ(Preferences::GetString("", "fallback"), "");
    EXPECT_EQ(Preferences::GetInt("int"), INT_MIN);
    EXPECT_FALSE(Preferences::GetBool("bool", true));
    // The type is stored with the value: a bool read as an int counts as missing and gives the
    // fallback.
    EXPECT_EQ(Preferences::GetInt("bool", 7), 7);
    EXPECT_FALSE(Preferences::Has("deleted"));
    EXPECT_FALSE(Preferences::Has("unsaved"));
}

TEST(Preferences, SaveThemselvesOnPauseAtQuitAndAfterDeleteAll) {
    RegisterPlatform();
    // Save is not called in this test; pausing, shutting down and DeleteAll each have to write by
    // themselves.
    Preferences::SetString("key", "paused");
    Frame::SetPaused(true);
    EXPECT_EQ(AfterRestart("key"), "paused");
    Preferences::SetString("key", "quit");
    Frame::Shutdown();
    EXPECT_EQ(AfterRestart("key"), "quit");
    Preferences::DeleteAll();
    EXPECT_EQ(AfterRestart("key"), "");
}

TEST(Preferences, ArePrivateNeverInClearAndGoneOnceDeleted) {
    Preferences::SetString("TOKEN", "hunter2");
    Preferences::Save();
    EXPECT_EQ(fs::status(DataFolder::Path()).permissions(), fs::perms::owner_all);
    for (const auto& file : fs::directory_iterator(DataFolder::Path())) {
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
        EXPECT_FALSE(ReadFile(file)->find("hunter2") != std::string::npos) << file;
    }
    // Names are readable in the file while values are not. Finding the name here also gives
    // meaning to the check after DeleteAll, which shows that the bytes are gone and not merely
    // marked as free.
    ASSERT_NE(ReadFile(Database())->find("TOKEN"), std::string::npos);
    Preferences::DeleteAll();
    EXPECT_EQ(ReadFile(Database())->find("TOKEN"), std::string::npos);
}

TEST(Preferences, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // In turn: no database at all, one cut in half, a flipped bit five bytes past the end of the
    // stored name, a renamed column in the table's definition, and an intact database whose key
    // file is gone.
    const std::function<void(std::string&)> damages[] = {
        [](std::string& bytes) { bytes.assign(500, 'x'); },
        [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
        [](std::string& bytes) { bytes[bytes.find("TOKEN") + 10] ^= 1; },
        [](std::string& bytes) { bytes[bytes.find("value BLOB")] = 'w'; },
        [](std::string&) { fs::remove(DataFolder::Path() / "preferences.key"); },
    };
    const auto setAside = DataFolder::Path() / "preferences.damaged";
    for (const auto& damage : damages) {
        // From the second round on, this also shows that the store works again after the damage
        // before.
        Preferences::SetString("TOKEN", "secret");
        Preferences::Save();
        ASSERT_EQ(AfterRestart("TOKEN"), "secret");
        auto bytes = *ReadFile(Database());
        damage(bytes);
        WriteFileAtomically(Database(), bytes);

        const LogCapture log;
        EXPECT_EQ(AfterRestart("TOKEN"), "");
        // The set-aside copy holds exactly the damaged bytes and replaces the one from the round
        // before.
        EXPECT_TRUE(ReadFile(setAside) == bytes);
        EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("damaged")));
    }
    Preferences::SetInt("key", 1);
    Preferences::Save();
    Preferences::DeleteAll();
    // DeleteAll must remove the copy too, as it still holds old entries.
    EXPECT_FALSE(fs::exists(setAside));
}

TEST(Preferences, ASaveThatFindsNoRoomSaysSoAndIsMadeUpForLater) {
    Preferences::SetString("key", "old");
    Preferences::Save();
    const std::string large(100'000, 'x');
    Preferences::SetString("key", large);

    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered; the hard one stays, so the process may raise it back.
    const rlimit tight{50'000, usual.rlim_max};
    // Exceeding the limit raises this signal, which would end the process. Ignored, it lets the
    // write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    const LogCapture log;
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool saved = Preferences::Save();
    // The limit goes back before anything is checked, as it applies to every file the process
    // writes.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(saved);
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("not saved")));
    // Nothing was set in between, so the failed save must have left the value marked as unsaved.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(AfterRestart("key") == large);
}

TEST(Preferences, AKillDuringSavesLeavesTheOldOrTheNewValues) {
    constexpr int KEYS = 20;
    const auto value = [](int generation) { return std::string(3000, 'x') + std::to_string(generation); };
    // All twenty values carry the number of the save that wrote them, so a mixture of two saves
    // would show. Together they come to about 60,000 bytes, which spreads the write over many
    // pages.
    const auto saveNext = [&] {
        const int generation = Preferences::GetInt("generation") + 1;
        Preferences::SetInt("generation", generation);
        for (int key = 0; key < KEYS; ++key) Preferences::SetString(std::to_string(key), value(generation));
        return Preferences::Save();
    };
    ASSERT_TRUE(saveNext());
    for (int round = 0; round < 25; ++round) {
        const int before = Preferences::GetInt("generation");
        // Taken before the fork, so a later time can only come from the child's saves.
        const auto written = fs::last_write_time(Database());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < 1000; ++i) saveNext();
            // Leaves without running the exit handlers and destructors inherited from the parent.
            _exit(0);
        }
        // The moment that matters is the one at which the database itself is being overwritten.
        while (fs::last_write_time(Database()) == written) ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        // The parent still holds its own values in memory and has to read what the child left
        // behind.
        Preferences::Load();
        const int generation = Preferences::GetInt("generation");
        // The interrupted save may or may not count, but nothing older than the last finished one
        // may come back.
        ASSERT_GE(generation, before);
        for (int key = 0; key < KEYS; ++key)
            ASSERT_TRUE(Preferences::GetString(std::to_string(key)) == value(generation)) << key;
    }
}

TEST(Preferences, ThreadsLoseNoWrite) {
    {
        // The threads join when this block ends, so Load runs after the last save.
        std::vector<std::jthread> threads;
        for (const char* key : {"a", "b", "c"})
            threads.emplace_back([key] {
                for (int i = 0; i < 5; ++i) {
                    // Reading and adding are two separate calls, which works because no two
                    // threads share a key. What they do share is the store that each Save writes
                    // out.
                    Preferences::SetInt(key, Preferences::GetInt(key) + 1);
                    Preferences::Save();
                }
            });
    }
    Preferences::Load();
    for (const char* key : {"a", "b", "c"}) EXPECT_EQ(Preferences::GetInt(key), 5);
}

}  // namespace
}  // namespace selvik
