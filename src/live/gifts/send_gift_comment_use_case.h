#pragma once

#include <string>
#include <tuple>
#include <utility>

#include "live/comments/comment_use_cases.h"

namespace selvik {

/// A sent gift comment as the service stored it, and the balance after the charge.
using GiftCommentReply = std::pair<api::SelvikComment, api::SelvikPointBalance>;

/// (event id, text, price)
class ISendGiftCommentUseCase : public IUseCase<std::tuple<int, std::string, int>, Observable<GiftCommentReply>> {};

/// A refusal of the service arrives as a `SendCommentException`. There is no stand-in row for a gift: it is paid, so
/// the user must learn that it did not go.
class SendGiftCommentUseCase final : public UseCaseOver<ISendGiftCommentUseCase, ICommentRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<GiftCommentReply> Execute(std::tuple<int, std::string, int> input) override;
};

}  // namespace selvik
