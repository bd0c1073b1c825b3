/*
 * Builds a strip of buttons from the event's stamp asset and sends a tapped stamp by its code.
 * Init fills the strip while it is hidden, and the first showing afterwards aligns it. Taps reach
 * the list as global messages; the list starts the cool time, sends, and turns the reply into a
 * log row announced through LiveCommentInputUI.
 */
#include "live/comments/live_stamp_list_ui.h"

#include <fmt/format.h>

#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/comments/send_error_controllers.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void LiveStampNode::Init(LiveStampData value, bool interactable) {
    data = std::move(value);
    // Ends the subscriptions of an earlier Init before new ones are made, so a tap is published
    // once.
    disposables.Dispose();
    stampImage->SetSprite(data.Sprite);
    buttonStamp->SetInteractable(interactable);
    buttonStamp->Clicks().Subscribe([this] { OnClickedEvent::Instance(data).PublishGlobal(); }).AddTo(disposables);
    FollowCoolTime(buttonStamp, disposables);
}

std::string LiveStampListUI::AssetPath(int contentCode) { return LiveUIAssetPath(PATH_FORMAT_ASSET, contentCode); }

std::shared_ptr<StampSetting> LiveStampListUI::LoadStampSetting() {
    // Can run before the option object exists; the content code is then 0.
    const auto* option = InGameOptionObject::Instance ? InGameOptionObject::Option() : nullptr;
    auto setting = AssetLoadManager::LoadAssetBundleOrDefaultObject<StampSetting>(
        AssetPath(option ? option->ContentCode : 0), DEFAULT_ASSET);
    // A content file that cannot be read is no reason to go without stamps.
    return setting ? setting : AssetStore::BuiltIn().Load<StampSetting>(DEFAULT_ASSET);
}

void LiveStampListUI::OnCreate() {
    sendStampUseCase = ImplementsFactory::Create<ISendStampUseCase>();
    addStampDataUseCase = ImplementsFactory::Create<IAddStampDataUseCase>();
}

void LiveStampListUI::Init() {
    BaseLiveButtonListUI::Init();
    LiveStampNode::OnClickedEvent::ReceiveGlobal([this](const auto& message) {
        OnClickedStamp(message.param1);
    }).AddTo(disposables);

    dataList.clear();
    const auto setting = LoadStampSetting();
    // The position in the asset is the code that gets sent: the third sprite goes out as 2.
    // Reordering the asset's sprites therefore changes which picture a code stands for.
    for (std::size_t i = 0; i < setting->sprites.size(); ++i)
        dataList.push_back({setting->sprites[i], static_cast<int>(i)});

    // Hidden while it is filled; alignment waits for OnEnable.
    Owner().SetActive(false);
    // Stops the old buttons from following the cool time and empties nodeList before they are
    // destroyed, so Nodes() lists only the new ones.
    Dispose();
    // A second set-up replaces the buttons of the first.
    for (const auto& child : scrollContentParentTransform->Owner().Children()) child->Destroy();
    for (const auto& stamp : dataList) {
        auto& button = SceneObjectUtil::Instantiate(*liveStampNode, {.parent = &scrollContentParentTransform->Owner()});
        auto* node = button.GetComponent<LiveStampNode>();
        node->Init(stamp, !ShouldBlockInput());
        nodeList.emplace_back(node);
    }
    isInitialized = true;
    // Makes the next showing align the new buttons, even if an earlier set was aligned already.
    isAligned = false;
}

void LiveStampListUI::OnEnable() {
    // Passes over a showing before the first Init, when there are no buttons, and later showings
    // of a strip that is already aligned.
    if (!isInitialized || isAligned) return;
    isAligned = true;
    ApplyAlignmentNextFrame();
}

void LiveStampListUI::Dispose() {
    for (const auto& node : nodeList)
        if (node) node->Dispose();
    nodeList.clear();
}

void LiveStampListUI::OnDestroy() {
    BaseLiveButtonListUI::OnDestroy();
    Dispose();
}

void LiveStampListUI::OnClickedStamp(const LiveStampData& stamp) {
    if (ShouldBlockInput()) return;
    EnterCoolTime();
    const auto* option = InGameOptionObject::Option();
    sendStampUseCase->Execute({option ? option->EventID : 0, stamp.StampCode})
        .Subscribe(
            [this](StampReply reply) {
                LiveCommentInputUI::OnSendComment::Instance(addStampDataUseCase->Execute(std::move(reply)))
                    .PublishGlobal();
            },
            [this](const std::exception_ptr& error) {
                StampSendErrorController::StartErrorHandle(error);
                // Reopens input early after a failure, except under the operator's lock, which the
                // exit message would otherwise lift for the phrases and the comment bar too.
                if (!shouldBlockInputByOperator) LiveCommentInputUI::OnExitCoolTimeMessage::Instance().PublishGlobal();
            })
        .AddTo(*this);
}

}  // namespace selvik
