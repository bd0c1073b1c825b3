/*
 * Sends comments and stamps through the repository and hides the service's rate limit from the
 * sender. When the limit refuses a send, the error is replaced by a locally built reply with the
 * cached user's id and nickname, which callers handle like a real one.
 */
#include "live/comments/comment_use_cases.h"

#include "live/comments/comment_repository.h"

namespace selvik {
namespace {

/// The signed-in user's id and nickname, or empty ones when nobody is cached.
std::pair<std::string, std::string> OwnIdAndNickname(IUserRepository& users) {
    const auto user = users.GetCachedUser().Get();
    if (!user) return {};
    return {user->SelvikId, user->Nickname};
}

}  // namespace

Observable<api::SelvikComment> SendCommentUseCase::Execute(std::pair<int, std::string> input) {
    auto [eventId, text] = std::move(input);
    // The text is copied, not moved, because the handler may need it again. The handler also holds
    // its own pointer to the users, so it does not depend on this object's lifetime.
    return comments->SendComment(eventId, text)
        .Catch<SelvikException>([users = users, text](const SelvikException& error) {
            if (!error.IsApiLimitError())
                return Observable<api::SelvikComment>::Fail(SendCommentExceptionMapper().Map(error));
            auto [id, nickname] = OwnIdAndNickname(*users);
            api::SelvikComment local;
            local.Body = text;
            local.Nickname = std::move(nickname);
            local.SelvikId = std::move(id);
            local.IconUrl = "";
            local.Price = 0;
            return Observable<api::SelvikComment>::Just(std::move(local));
        });
}

Observable<StampReply> SendStampUseCase::Execute(std::pair<int, int> input) {
    const auto [eventId, stampCode] = input;
    return comments->SendStamp(eventId, stampCode).Catch([users = users, stampCode](const std::exception_ptr& error) {
        // Errors of another type give null here and pass on unchanged, as do refusals for reasons
        // other than the limit.
        const auto* refusal = ErrorAs<SelvikException>(error);
        if (!refusal || !refusal->IsApiLimitError()) return Observable<StampReply>::Fail(error);
        auto [id, nickname] = OwnIdAndNickname(*users);
        return Observable<StampReply>::Just(StampReply(stampCode, std::move(id), std::move(nickname)));
    });
}

}  // namespace selvik
