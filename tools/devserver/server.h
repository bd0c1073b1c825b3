#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace selvik::devserver {

struct Options {
    std::filesystem::path dataFolder;
    /// The password that the sample account gets in a fresh data folder.
    std::string samplePassword = "starlight";
    /// The secret of the app as the social network's stand-in knows it, which settings.yaml hands to the app.
    std::string socialConsumerSecret = "selvik-sample-consumer-secret";
    /// PBKDF2 rounds for new passwords.
    int hashRounds = 210'000;
    /// Of the cloud store's RSA key, which the first start makes.
    int keyBits = 2048;
    /// A VRM model that joins the performers of every title, or none.
    std::filesystem::path avatarFile;
};

/// Everything outside the client, on a free loopback port. It serves from construction to destruction, and has written
/// `SettingsFile()` by the time the constructor returns.
class Server {
public:
    explicit Server(Options options);
    ~Server();

    /// "http://127.0.0.1:PORT"
    const std::string& Url() const;
    const std::map<std::string, std::string>& Settings() const;
    std::filesystem::path SettingsFile() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace selvik::devserver
