#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/broker/broker_message.h"
#include "core/content/content_assets.h"
#include "live/comments/base_live_button_list_ui.h"
#include "live/comments/comment_use_cases.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// One stamp of the event's content.
struct LiveStampData {
    std::shared_ptr<selvik::Sprite> Sprite;
    /// The sprite's index in the stamp asset.
    int StampCode = 0;
};

/// The button of one stamp.
class LiveStampNode : public Component {
public:
    /// A tap on a stamp button.
    struct OnClickedEvent : BrokerMessage<OnClickedEvent, LiveStampData> {};

    /// Shows the stamp, and follows the cool time from `interactable` on.
    void Init(LiveStampData value, bool interactable);
    /// Ends what it follows.
    void Dispose() { disposables.Dispose(); }
    bool IsInteractable() const { return buttonStamp->IsInteractable(); }

private:
    void OnDestroy() override { Dispose(); }

    Ref<Button> buttonStamp;
    Ref<Image> stampImage;
    LiveStampData data;
    CompositeDisposable disposables;

    SELVIK_FIELDS(LiveStampNode, Component, buttonStamp, stampImage)
};

/// The strip of stamp buttons under the comment bar.
class LiveStampListUI : public BaseLiveButtonListUI {
public:
    static constexpr const char* PATH_FORMAT_ASSET = "stampsetting{:04}";
    static constexpr const char* DEFAULT_ASSET = "UI/LiveUI/DefaultStampSetting";

    /// The running event's stamps, or the built-in "UI/LiveUI/DefaultStampSetting".
    static std::shared_ptr<StampSetting> LoadStampSetting();
    /// The content's own stamp asset for that content code.
    static std::string AssetPath(int contentCode);

    void Init() override;
    /// Ends what each button follows, and forgets the buttons.
    void Dispose();
    const std::vector<Ref<LiveStampNode>>& Nodes() const { return nodeList; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnClickedStamp(const LiveStampData& stamp);

    std::shared_ptr<Template> liveStampNode;
    std::vector<LiveStampData> dataList;
    std::shared_ptr<ISendStampUseCase> sendStampUseCase;
    std::shared_ptr<IAddStampDataUseCase> addStampDataUseCase;
    std::vector<Ref<LiveStampNode>> nodeList;
    bool isInitialized = false;
    bool isAligned = false;

    SELVIK_FIELDS(LiveStampListUI, BaseLiveButtonListUI, liveStampNode)
};

}  // namespace selvik
