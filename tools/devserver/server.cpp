#include "devserver/server.h"

#include "devserver/groups.h"
#include "devserver/guest.h"
#include "devserver/listener.h"
#include "devserver/room_server.h"
#include "devserver/service.h"
#include "devserver/traffic.h"
#include "platform/base/files.h"

namespace selvik::devserver {

struct Server::Parts {
    explicit Parts(Options options) : service(std::move(options)) {}

    Service service;
    Traffic traffic;
    RoomServer rooms;
    // Last, so that no request is running by the time the others go.
    Listener listener;
};

Server::Server(Options options) {
    std::filesystem::create_directories(options.dataFolder);
    parts = std::make_unique<Parts>(std::move(options));
    Service& service = parts->service;
    service.port = parts->listener.Port();
    service.url = fmt::format("http://{}:{}", LOOPBACK, service.port);
    service.settings["apiBaseUrl"] = service.url;
    // Every user's icon is a picture of the development server.
    service.settings["iconHosts"] = fmt::format("{}:{}", LOOPBACK, service.port);
    // Samples for the developer options' test login, which nothing signs in with.
    service.settings["testLoginId"] = "tester@selvik.example";
    service.settings["testLoginPassword"] = "5f4c0a7e9b2d41c88e3f6a1d0b7c2e94";
    service.contentFolder = ProgramFolder() / "../share/selvik/sample";
    if (!service.options.avatarFile.empty()) {
        // Packed afresh at each start, in the data folder, so that the build's own content stays as it was.
        StageGuest(service.contentFolder, service.options.avatarFile, service.options.dataFolder / "stage");
        service.contentFolder = service.options.dataFolder / "stage";
    }

    Seed(service);
    for (const auto add : {AddAccounts, AddMailFlows, AddInformation, AddEvents, AddVenue, AddCommerce, AddContent,
                           AddCloudStore, AddPages, AddSocial})
        add(service);
    parts->traffic.AddControls(service);
    parts->rooms.Start(service);

    parts->listener.Start([&service, &traffic = parts->traffic](const Request& request) {
        const auto answer = [&](const Request& passed) { return service.Answer(passed); };
        return request.path.starts_with("/control/") ? answer(request) : traffic.Pass(request, answer);
    });

    // A JSON string is also a YAML string.
    std::string yaml;
    for (const auto& [key, value] : service.settings) yaml += fmt::format("{}: {}\n", key, Dump(value));
    WriteFileAtomically(SettingsFile(), yaml);
}

Server::~Server() = default;

const std::string& Server::Url() const { return parts->service.url; }
const std::map<std::string, std::string>& Server::Settings() const { return parts->service.settings; }
std::filesystem::path Server::SettingsFile() const { return parts->service.options.dataFolder / "settings.yaml"; }

}  // namespace selvik::devserver
