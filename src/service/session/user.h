#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "core/singletons/clearable_singleton.h"
#include "platform/base/guid.h"
#include "platform/streams/observable_value.h"
#include "service/wiring/use_case.h"

namespace selvik {

struct User {
    bool IsIconUploaded() const { return !IconUrlLarge.empty(); }

    /// The public id.
    std::string SelvikId;
    std::string Email;
    std::string Nickname;
    std::string NicknameKana;
    std::string IconUrlSmall;
    std::string IconUrlLarge;
};

/// Absent until the first latest-info reply.
using UserValue = ReadOnlyValue<std::optional<User>>;

/// The signed-in user. It is cleared at logout.
class UserCache : public ClearableBaseSingleton<UserCache> {
public:
    UserValue UserProperty() const { return user; }
    void UpdateUser(User value) { user.SetAndNotify(std::move(value)); }

    /// Of the gift comment that was sent and is not yet confirmed.
    Guid GiftCommentRequestGUID;
    /// What that gift was: its event, text and price. Only a resend of the same gift may carry its token.
    std::tuple<int, std::string, int> GiftCommentRequestContent;

private:
    ObservableValue<std::optional<User>> user;
};

class IUserRepository {
public:
    virtual ~IUserRepository() = default;

    virtual UserValue GetCachedUser() = 0;
};

class UserRepository final : public IUserRepository {
public:
    UserValue GetCachedUser() override { return UserCache::Instance().UserProperty(); }
};

class IGetUserUseCase : public IUseCase<Unit, UserValue> {};

class GetUserUseCase final : public RepositoryCall<IGetUserUseCase, IUserRepository, &IUserRepository::GetCachedUser> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
