/*
 * Checks what becomes of an avatar model that a user brings as a guest performer. Unfit models go
 * both to CheckGuestModel() and to the real server program, which must give the same reason and
 * exit. Good models are staged beside the sample, and the bones the host derives are compared with
 * those the client loads and with the size of the motion packets sent in a room. These last tests
 * need models from a shared folder and are skipped where it is absent.
 */
#include "devserver/guest.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

#include "app/registry.h"
#include "core/content/asset_load_manager.h"
#include "core/master/avatar_records.h"
#include "devserver/show_host.h"
#include "platform/base/files.h"
#include "platform/scene/template.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "sample_content/output.h"
#include "support/content.h"
#include "support/dev_server.h"
#include "support/room_wire_client.h"
#include "support/temp_folder.h"

namespace selvik::devserver {
namespace {

namespace fs = std::filesystem;

// Found from the program's own folder, so the tests do not depend on the working directory.
fs::path SampleFolder() { return ProgramFolder() / "../share/selvik/sample"; }

/// The development server's exit status and what it printed, for these flags.
std::pair<int, std::string> RunServer(const TempFolder& folder, std::vector<std::string> arguments) {
    // The path serves both as the file to run and as argv[0]. It is inserted before the pointers
    // are collected, since inserting can move the strings they point into.
    arguments.insert(arguments.begin(), ProgramFolder() / "selvik-devserver");
    std::vector<char*> pointers;
    for (auto& argument : arguments) pointers.push_back(argument.data());
    // posix_spawn finds the end of the arguments by this null.
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Standard output is made a duplicate of the opened standard error, so both write to one file
    // at one shared offset and neither overwrites the other. O_TRUNC clears the text of an earlier
    // run in the same folder.
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (folder / "output").c_str(), O_CREAT | O_WRONLY | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&files, STDERR_FILENO, STDOUT_FILENO);
    pid_t process = 0;
    const int error = posix_spawn(&process, pointers[0], &files, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns its error number and does not report it through errno.
    if (error) throw std::system_error(error, std::generic_category(), arguments[0]);
    int status = 0;
    // Waits without a limit, so this helper suits flags that make the server exit by itself. An
    // end by signal is reported as -1.
    waitpid(process, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder / "output").value_or("")};
}

TEST(GuestModel, RefusesWhatIsNoHumanoidWithOneLineThatNamesTheFile) {
    const TempFolder folder;
    // A glTF file of its own, valid but without a humanoid.
    const std::string json = R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"name":"Box"}]})";
    std::string glb = "glTF";
    // Appends the four bytes as they lie in memory, which matches glTF's byte order on a
    // little-endian machine.
    const auto word = [&](std::uint32_t value) { glb.append(reinterpret_cast<const char*>(&value), 4); };
    // After the magic come the version and the length of the whole file: 12 bytes of header, 8 for
    // the chunk's length and type, and the JSON itself. The last word is the chunk's own length,
    // without those 20 bytes.
    word(2), word(static_cast<std::uint32_t>(12 + 8 + json.size())), word(static_cast<std::uint32_t>(json.size()));
    word(0x4E4F534A);
    glb += json;
    struct Case {
        const char* file;
        // Empty for a file that is not to be written at all, as opposed to one with no content.
        std::optional<std::string> bytes;
        const char* reason;
    };
    // Each case gets one check further than the one before: the file exists, has the right ending,
    // loads, and has a humanoid.
    const Case cases[] = {
        {"missing.vrm", {}, "there is no such file"},
        {"notes.txt", "a text", "it is not a .vrm file"},
        {"garbage.vrm", "not a model at all", "it cannot be loaded"},
        {"bare.vrm", glb, "it has no VRM humanoid with hips"},
    };
    for (const auto& [file, bytes, reason] : cases) {
        SCOPED_TRACE(file);
        const auto path = folder / file;
        if (bytes) sample_content::Save(path, *bytes);
        try {
            CheckGuestModel(path);
            ADD_FAILURE() << "taken";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(reason));
        }
        // The same file through the program, to show that the reason reaches the user behind the
        // flag and path.
        const auto [status, output] =
            RunServer(folder, {"--data-dir", (folder / "data").string(), "--avatar", path.string()});
        EXPECT_EQ(status, 2);
        EXPECT_THAT(output, testing::StartsWith("selvik-devserver: --avatar " + path.string() + ": " + reason));
        EXPECT_THAT(output, testing::EndsWith("Name a readable VRM 0.x humanoid model.\n"));
        // Together with the ending above, this shows that the whole output is a single line.
        EXPECT_EQ(std::ranges::count(output, '\n'), 1);
    }
    // Nothing was served from the data folder.
    EXPECT_FALSE(fs::exists(folder / "data/settings.yaml"));
}

/// Models from outside writers, which are not kept in the repository.
class OutsideGuests : public testing::TestWithParam<std::string> {
protected:
    // Skips instead of failing, since the models are optional. A skip in SetUp() also keeps the
    // test's body from running with an empty path.
    void SetUp() override {
        const auto shared = ProgramFolder() / "../../../../shared/data";
        if (!exists(shared)) GTEST_SKIP() << "there is no " << shared;
        model = shared / GetParam();
        if (!exists(model)) GTEST_SKIP() << "there is no " << model;
    }

    fs::path model;
    TempFolder folder;
};

TEST_P(OutsideGuests, JoinTheShowOfBothTitlesWithTheirOwnBones) {
    CheckGuestModel(model);
    StageGuest(SampleFolder(), model, folder / "stage");
    const std::size_t humanBones = ReadHumanBones(model).size();
    for (const char* title : {"Corvi", "Lumen"}) {
        SCOPED_TRACE(title);
        const auto source = folder / "stage/source" / title;
        // Packed for the server, with the same files as the sample and the guest's bundle.
        const std::string code = title == std::string("Corvi") ? "corvi" : "lumen";
        // A missing catalog is read as {} and counts 0 assets, so it fails the comparison below
        // and does not throw.
        const auto assets = [](const fs::path& catalog) {
            return nlohmann::json::parse(ReadFile(catalog).value_or("{}"))["assets"].size();
        };
        EXPECT_EQ(assets(folder / "stage/packed" / code / "catalog.json"),
                  assets(SampleFolder() / "packed" / code / "catalog.json") + 1);

        const Show show = ReadShow(source);
        // The guest is the third performer and stands last, which is why back() finds it here and
        // in the room test.
        ASSERT_EQ(show.performers.size(), 3);
        const auto& guest = show.performers.back();
        EXPECT_EQ(guest.modelPath, "Prefabs/AvatarCostumes/guest");
        EXPECT_EQ(guest.bones.rotations.front(), "Hips");
        // A model may have further bones besides the humanoid ones, so this is a lower bound,
        // while the slots filled in humanBones must match exactly.
        EXPECT_GE(guest.bones.rotations.size(), humanBones);
        EXPECT_EQ(std::ranges::count_if(guest.humanBones, [](const auto& bone) { return bone.has_value(); }),
                  humanBones);

        // The client finds the costume in the tables, loads it, and reads the same bones from it.
        RegisterLayers();
        // Inside the loop, so that the costume and its asset are looked up with this title
        // installed.
        InstallTitle(source);
        const auto costume = std::ranges::find_if(AvatarCostume::Records(),
                                                  [](const auto& record) { return record->fileName == "Guest"; });
        ASSERT_NE(costume, AvatarCostume::Records().end());
        EXPECT_EQ((*costume)->ModelPath(), guest.modelPath);
        ASSERT_TRUE((*costume)->Avatar());
        const auto loaded = AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(guest.modelPath);
        ASSERT_TRUE(loaded);
        auto& performer = loaded->Instantiate();
        auto* settings = performer.GetComponentInChildren<AvatarSettings>();
        ASSERT_TRUE(settings);
        // The host sizes its motion packets by these bones and the client applies them to these
        // transforms, so the two sides have to agree on all three counts.
        EXPECT_EQ(settings->PositionTransforms().size(), guest.bones.positions.size());
        EXPECT_EQ(settings->RotationTransforms().size(), guest.bones.rotations.size());
        EXPECT_EQ(settings->UnpackTransforms().size(), guest.bones.unpacked.size());
        performer.Destroy();
    }
}

TEST_P(OutsideGuests, AreServedAndDanceInTheRoomThreads) {
    DevServer server(model);
    // The catalog lists the guest's bundle beside the sample's files.
    const auto catalog = nlohmann::json::parse(server.Get("/catalog/lumen-android/selvik%2fpublic/1").body);
    const auto sample = nlohmann::json::parse(ReadFile(SampleFolder() / "packed/lumen/catalog.json").value_or("{}"));
    EXPECT_EQ(catalog["assets"].size(), sample["assets"].size() + 1);
    // Takes whichever asset is listed first, to show that the catalog's download addresses are
    // served.
    const auto bundle = server.Get(catalog["assets"][0]["downloadUrl"]);
    EXPECT_EQ(bundle.status, 200);

    const int port = nlohmann::json::parse(server.Control("set"))["room_port"];
    RoomWireClient fan(RoomWireClient::Transport::Tcp, port);
    ASSERT_TRUE(std::holds_alternative<wire::Welcome>(fan.Next().value_or(wire::Refused{})));
    const auto player = static_cast<std::uint32_t>(100 + std::stoi(server.Account()["id"]));
    ASSERT_TRUE(std::holds_alternative<wire::Joined>(fan.Join(1, player, server.RoomTicket(1, player))));
    std::uint32_t guest = 0;
    while (!guest) {
        const auto object = fan.Await<wire::Instantiate>();
        // An empty path means that no further object came; the loop then ends and the assertion
        // below reports it.
        if (object.modelPath.empty()) break;
        if (object.modelPath == "Prefabs/AvatarCostumes/guest") guest = object.objectId;
    }
    ASSERT_NE(guest, 0);
    // As the host derives them from the same model.
    StageGuest(SampleFolder(), model, folder / "stage");
    const auto expected = ReadShow(folder / "stage/source/Corvi").performers.back().bones.PacketBytes();
    for (auto call = fan.Await<wire::Call>();; call = fan.Await<wire::Call>()) {
        if (call.method.empty()) FAIL() << "no motion for the guest";
        // Other performers send motion as well, so the call is matched by object id and not by
        // method alone.
        if (call.objectId != guest || call.method != "SyncMotionData") continue;
        EXPECT_EQ(call.arguments.at(0).Get<std::vector<std::uint8_t>>()->size(), expected);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(, OutsideGuests, testing::Values("CK.vrm", "pose_rotation_scale_shape_key_skinned.vrm"),
                         [](const auto& row) { return row.param == "CK.vrm" ? "CK" : "Skinned"; });

}  // namespace
}  // namespace selvik::devserver
