#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct evp_pkey_st;

namespace selvik::devserver {

/// The RSA key of the cloud store's account, in a PKCS #12 container. The first start makes it and its password.
class ServiceAccount {
public:
    ServiceAccount(const std::filesystem::path& folder, int keyBits, int rounds);

    /// RS256.
    bool HasSigned(std::string_view message, std::string_view signature) const;

    std::filesystem::path keyFile;
    std::string password;

private:
    std::shared_ptr<evp_pkey_st> key;
};

}  // namespace selvik::devserver
