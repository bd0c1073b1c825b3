#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/assets/describe.h"

namespace selvik {

/// A flag or a setting that cannot be used. The message is one line, which names it and the remedy.
class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What differs from one installation to the next: the keys of the `--settings` file. No host, key or password has a
/// default. A field whose name ends in "Url" takes only an https address, or an http one of a loopback host.
struct Settings {
    /// The app's settings. Start-up, or a test, sets them before anything runs; from then on any thread may read them.
    static Settings& Current();
    /// Throws `SettingError`, which never quotes a value.
    static Settings Load(const std::filesystem::path& file);

    std::string apiBaseUrl;
    std::string startupParametersUrl;
    /// Where the service's web pages are.
    std::string webBaseUrl;
    std::string supportMail;

    /// The asset catalog server.
    std::string catalogBaseUrl;
    // The content must have been packed with the same four; see docs/content.md.
    std::string contentNameKey;
    std::string contentDigitShifts;
    std::string contentKeyPiece;
    std::string contentVector;

    // The cloud store that holds the screens' pictures.
    std::string storageBaseUrl;
    std::string storageBucket;
    /// The first folder of every object's name.
    std::string companyName;
    /// The whole address of the token endpoint.
    std::string storageTokenUrl;
    /// The host in the name of the access scope.
    std::string storageScopeBaseUrl;
    /// The service account's e-mail address, and its PKCS #12 container.
    std::string storageAccount;
    std::string storageKeyFile;
    std::string storageKeyPassword;

    /// What the store sells; see docs/coins.md.
    std::string storeCatalogFile;

    /// The program that is given web, mail and store addresses.
    std::string urlOpener = "xdg-open";
    bool allowMicrophone = true;
    /// A sound file that plays in a loop in place of the machine's microphones.
    std::string microphoneFile;
    /// Lets F12 open the developer's options panel. Off in an installation for users.
    bool debugOptions = false;
    /// What the developer options offer for the test login while none is stored.
    std::string testLoginId;
    std::string testLoginPassword;

    /// The social network whose picture becomes the user's icon: where it signs in and answers, and the app's consumer
    /// key and secret with it.
    std::string twitterBaseUrl;
    std::string twitterConsumerKey;
    std::string twitterConsumerSecret;
    /// Where users' icons may come from: "host" or "host:port", split by commas. Empty is the hosts of `apiBaseUrl`,
    /// `webBaseUrl` and `twitterBaseUrl`.
    std::string iconHosts;

    // One name a line, so that additions merge.
    // clang-format off
    SELVIK_DATA(Settings,
                apiBaseUrl,
                startupParametersUrl,
                catalogBaseUrl,
                contentNameKey,
                contentDigitShifts,
                contentKeyPiece,
                contentVector,
                storageBaseUrl,
                storageBucket,
                companyName,
                storageTokenUrl,
                storageScopeBaseUrl,
                storageAccount,
                storageKeyFile,
                storageKeyPassword,
                storeCatalogFile,
                webBaseUrl,
                urlOpener,
                allowMicrophone,
                microphoneFile,
                debugOptions,
                testLoginId,
                testLoginPassword,
                supportMail,
                twitterBaseUrl,
                twitterConsumerKey,
                twitterConsumerSecret,
                iconHosts)
    // clang-format on
};

}  // namespace selvik
