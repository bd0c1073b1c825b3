#pragma once

#include "devserver/service.h"

namespace selvik::devserver {

/// The row of the user whose access token the request carries. Refuses with 401.
Json Authenticate(const Call& call);
/// Null when no account has the address.
Json FindUser(Database& database, const std::string& email);
/// The new row. An empty hash makes an account that nobody can sign in to.
Json CreateUser(Database& database, const std::string& selvikId, const std::string& email,
                const std::string& passwordHash, const std::string& nickname, const std::string& nicknameKana);

// These read the body's member and refuse a value that an account cannot have.
std::string ValidEmail(const Call& call);
std::string ValidName(const Call& call, const char* member);
std::string HashOfValidPassword(const Call& call);

}  // namespace selvik::devserver
