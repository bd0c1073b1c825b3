#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/broker/broker_message.h"
#include "live/comments/base_live_button_list_ui.h"
#include "live/comments/comment_use_cases.h"
#include "platform/scene/template.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// One phrase of the event's content.
struct LiveFixedPhraseData {
    std::string Comment;
};

/// The button of one phrase, as wide as its text.
class LiveFixedPhraseNode : public Component {
public:
    /// A tap on a phrase button.
    struct OnClickedEvent : BrokerMessage<OnClickedEvent, LiveFixedPhraseData> {};

    /// Shows the phrase, and follows the cool time from `interactable` on.
    void Init(LiveFixedPhraseData value, bool interactable);
    bool IsInteractable() const { return buttonStamp->IsInteractable(); }

private:
    void OnDestroy() override { disposables.Dispose(); }

    Ref<Label> textComment;
    Ref<Button> buttonStamp;
    /// Fits the text.
    Ref<Box> textContentSizeFitter;
    LiveFixedPhraseData data;
    CompositeDisposable disposables;

    SELVIK_FIELDS(LiveFixedPhraseNode, Component, textComment, buttonStamp, textContentSizeFitter)
};

/// The strip of the event's fixed phrases under the comment bar. A tap sends the phrase as a comment.
class LiveFixedPhraseListUI : public BaseLiveButtonListUI {
public:
    static constexpr const char* PATH_FORMAT_ASSET = "fixedphrasesetting{:04}";
    static constexpr const char* DEFAULT_ASSET = "UI/LiveUI/DefaultFixedPhrase";

    /// The content's own phrase asset for that content code.
    static std::string AssetPath(int contentCode);

    void Init() override;

private:
    void OnCreate() override;
    void OnClickedPhrase(const LiveFixedPhraseData& phrase);

    std::shared_ptr<Template> liveFixedPhraseNode;
    std::vector<LiveFixedPhraseData> dataList;
    std::shared_ptr<ISendCommentUseCase> sendCommentUseCase;
    std::shared_ptr<IAddCommentDataUseCase> addCommentDataUseCase;

    SELVIK_FIELDS(LiveFixedPhraseListUI, BaseLiveButtonListUI, liveFixedPhraseNode)
};

}  // namespace selvik
