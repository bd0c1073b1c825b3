/*
 * Builds a strip of buttons from the event's phrase asset and sends a tapped phrase as a comment.
 * A button only publishes its tap globally; the list, subscribed in Init, starts the cool time and
 * sends the request. The reply becomes a log row, which is then announced through
 * LiveCommentInputUI's message.
 */
#include "live/comments/live_fixed_phrase_list_ui.h"

#include <fmt/format.h>

#include "core/content/asset_load_manager.h"
#include "core/content/content_assets.h"
#include "core/content/path_define.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/comments/send_error_controllers.h"
#include "service/analytics/analytics.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void LiveFixedPhraseNode::Init(LiveFixedPhraseData value, bool interactable) {
    data = std::move(value);
    // Drops the subscriptions of an earlier Init; otherwise one tap would publish the event twice.
    disposables.Dispose();
    textComment->SetText(data.Comment);
    buttonStamp->SetInteractable(interactable);
    buttonStamp->Clicks().Subscribe([this] { OnClickedEvent::Instance(data).PublishGlobal(); }).AddTo(disposables);
    FollowCoolTime(buttonStamp, disposables);
}

// The pattern pads the code to four digits, so 7 gives "fixedphrasesetting0007".
std::string LiveFixedPhraseListUI::AssetPath(int contentCode) {
    return LiveUIAssetPath(PATH_FORMAT_ASSET, contentCode);
}

void LiveFixedPhraseListUI::OnCreate() {
    sendCommentUseCase = ImplementsFactory::Create<ISendCommentUseCase>();
    addCommentDataUseCase = ImplementsFactory::Create<IAddCommentDataUseCase>();
}

void LiveFixedPhraseListUI::Init() {
    BaseLiveButtonListUI::Init();
    LiveFixedPhraseNode::OnClickedEvent::ReceiveGlobal([this](const auto& message) {
        OnClickedPhrase(message.param1);
    }).AddTo(disposables);

    const auto* option = InGameOptionObject::Option();
    auto setting = AssetLoadManager::LoadAssetBundleOrDefaultObject<FixedPhraseSetting>(
        AssetPath(option ? option->ContentCode : 0), DEFAULT_ASSET);
    // A content file that cannot be read is no reason to go without phrases.
    if (!setting) setting = AssetStore::BuiltIn().Load<FixedPhraseSetting>(DEFAULT_ASSET);
    dataList.clear();
    for (const auto& text : setting->texts) dataList.push_back({text});

    // A second set-up replaces the buttons of the first.
    for (const auto& child : scrollContentParentTransform->Owner().Children()) child->Destroy();
    for (const auto& phrase : dataList) {
        auto& button =
            SceneObjectUtil::Instantiate(*liveFixedPhraseNode, {.parent = &scrollContentParentTransform->Owner()});
        // A button built during a block has to start disabled, since the message that began the
        // block has already gone out.
        button.GetComponent<LiveFixedPhraseNode>()->Init(phrase, !ShouldBlockInput());
    }
    contentRectTransform->LayOutNow();
    ApplyAlignmentNextFrame();
}

void LiveFixedPhraseListUI::OnClickedPhrase(const LiveFixedPhraseData& phrase) {
    if (ShouldBlockInput()) return;
    // Comes before the request, so that a second tap is refused while the reply is still on its
    // way.
    EnterCoolTime();
    const auto* option = InGameOptionObject::Option();
    const int eventId = option ? option->EventID : 0;
    Analytics::LogComment(eventId, Analytics::CommentType::Fixed);
    sendCommentUseCase->Execute({eventId, phrase.Comment})
        .Subscribe(
            [this](const api::SelvikComment& comment) {
                LiveCommentInputUI::OnSendComment::Instance(addCommentDataUseCase->Execute(comment)).PublishGlobal();
            },
            [this](const std::exception_ptr& error) {
                FixedPhraseSendErrorController::StartErrorHandle(error);
                // A failed send need not wait out the cool time, so input reopens at once. Under
                // the operator's lock it must stay closed, because this message would unblock the
                // whole bar. A successful send publishes no exit here.
                if (!shouldBlockInputByOperator) LiveCommentInputUI::OnExitCoolTimeMessage::Instance().PublishGlobal();
            })
        .AddTo(*this);
}

}  // namespace selvik
