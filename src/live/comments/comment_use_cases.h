#pragma once

#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "api/models/interaction.h"
#include "live/comments/live_comment_log_node_data.h"
#include "platform/streams/observable.h"
#include "service/errors/selvik_exception.h"
#include "service/session/user.h"
#include "service/wiring/mapper.h"
#include "service/wiring/use_case.h"

namespace selvik {

/// A comment, fixed phrase or gift comment that the service refused.
class SendCommentException : public SelvikException {
public:
    using SelvikException::SelvikException;

    /// The service's validation refused it.
    bool IsValidationCheckError() const { return RPCErrorCode == 3; }
};

/// A stamp as the log takes it: its code, the sender's id and nickname.
using StampReply = std::tuple<int, std::string, std::string>;
using CommentLog = std::deque<std::shared_ptr<LiveCommentLogNodeData>>;

/// Everything the audience sends in a live, and the scene's comment log.
class ICommentRepository {
public:
    virtual ~ICommentRepository() = default;

    virtual Observable<api::SelvikComment> SendComment(int eventId, std::string text) = 0;
    virtual Observable<std::pair<api::SelvikComment, api::SelvikPointBalance>> SendGiftComment(int eventId,
                                                                                               std::string text,
                                                                                               int price) = 0;
    virtual Observable<StampReply> SendStamp(int eventId, int stampCode) = 0;
    virtual Observable<> ReloadPointBalance() = 0;
    virtual std::shared_ptr<LiveCommentLogNodeData> AddCommentData(const api::SelvikComment& comment) = 0;
    /// The log itself, not a copy.
    virtual CommentLog& GetCommentData() = 0;
    virtual std::shared_ptr<LiveCommentLogNodeData> AddStampData(int stampCode, std::string userUuid,
                                                                 std::string nickname) = 0;
};

class ISendCommentUseCase : public IUseCase<std::pair<int, std::string>, Observable<api::SelvikComment>> {};
class ISendStampUseCase : public IUseCase<std::pair<int, int>, Observable<StampReply>> {};
class IAddCommentDataUseCase : public IUseCase<api::SelvikComment, std::shared_ptr<LiveCommentLogNodeData>> {};
class IAddStampDataUseCase : public IUseCase<StampReply, std::shared_ptr<LiveCommentLogNodeData>> {};
class IGetCommentDataUseCase : public IUseCase<Unit, CommentLog&> {};

/// A free comment or a fixed phrase. A refusal by the rate limit gives the user's own comment made here, so that it
/// shows as sent; any other refusal by the service is a `SendCommentException`.
class SendCommentUseCase final : public ISendCommentUseCase {
public:
    SendCommentUseCase(std::shared_ptr<ICommentRepository> comments, std::shared_ptr<IUserRepository> users)
        : comments(std::move(comments)), users(std::move(users)) {}
    Observable<api::SelvikComment> Execute(std::pair<int, std::string> input) override;

private:
    const std::shared_ptr<ICommentRepository> comments;
    const std::shared_ptr<IUserRepository> users;
};

/// A stamp. A refusal by the rate limit gives the sent stamp as the user's own; other errors pass unchanged.
class SendStampUseCase final : public ISendStampUseCase {
public:
    SendStampUseCase(std::shared_ptr<ICommentRepository> comments, std::shared_ptr<IUserRepository> users)
        : comments(std::move(comments)), users(std::move(users)) {}
    Observable<StampReply> Execute(std::pair<int, int> input) override;

private:
    const std::shared_ptr<ICommentRepository> comments;
    const std::shared_ptr<IUserRepository> users;
};

class AddCommentDataUseCase final
    : public RepositoryCall<IAddCommentDataUseCase, ICommentRepository, &ICommentRepository::AddCommentData> {
    using RepositoryCall::RepositoryCall;
};

class AddStampDataUseCase final : public UseCaseOver<IAddStampDataUseCase, ICommentRepository> {
public:
    using UseCaseOver::UseCaseOver;
    std::shared_ptr<LiveCommentLogNodeData> Execute(StampReply input) override {
        auto& [code, userUuid, nickname] = input;
        return repository->AddStampData(code, std::move(userUuid), std::move(nickname));
    }
};

class GetCommentDataUseCase final
    : public RepositoryCall<IGetCommentDataUseCase, ICommentRepository, &ICommentRepository::GetCommentData> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
