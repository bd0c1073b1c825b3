/*
 * Makes the comment feature known to the program: which class implements each interface, which
 * components can be created, and which receiver methods the room can call. The use cases share
 * ICommentRepository as a dependency.
 */
#include "live/registry.h"

#include "live/comments/comment_repository.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/comments/live_comment_receiver.h"
#include "platform/room/remote_calls.h"
#include "platform/scene/template.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterComments() {
    ImplementsFactory::Add<CommentRepository, ICommentRepository>();
    // The types after the interface are what the constructor is given. IUserRepository is not
    // added in this function, so it needs its own registration before a send use case is created.
    ImplementsFactory::Add<SendCommentUseCase, ISendCommentUseCase, ICommentRepository, IUserRepository>();
    ImplementsFactory::Add<SendStampUseCase, ISendStampUseCase, ICommentRepository, IUserRepository>();
    ImplementsFactory::Add<AddCommentDataUseCase, IAddCommentDataUseCase, ICommentRepository>();
    ImplementsFactory::Add<AddStampDataUseCase, IAddStampDataUseCase, ICommentRepository>();
    ImplementsFactory::Add<GetCommentDataUseCase, IGetCommentDataUseCase, ICommentRepository>();
    ComponentRegistry::Add<LiveCommentReceiver, LiveCommentInputUI, LiveFixedPhraseListUI, LiveFixedPhraseNode,
                           LiveStampListUI, LiveStampNode>();
    // The string is the name callers use, so renaming the method is harmless while changing the
    // string cuts off the senders.
    RemoteCalls::Add<&LiveCommentReceiver::ReceiveComment>("ReceiveComment", RpcMarker::Plain);
    RemoteCalls::Add<&LiveCommentReceiver::ReceiveGiftComment>("ReceiveGiftComment", RpcMarker::Plain);
    RemoteCalls::Add<&LiveCommentReceiver::ReceiveStamp>("ReceiveStamp", RpcMarker::Plain);
    RemoteCalls::Add<&LiveCommentReceiver::ReceiveGiftCommentRanking>("ReceiveGiftCommentRanking", RpcMarker::Plain);
    RemoteCalls::Add<&LiveCommentReceiver::ReceiveHeart>("ReceiveHeart", RpcMarker::Plain);
}

}  // namespace selvik
