#pragma once

#include <memory>

#include "live/comments/live_comment_log_node_data.h"
#include "platform/base/subscription.h"
#include "platform/ui/box.h"
#include "platform/ui/group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

// The three kinds of row of the comment log. User texts are shown as they are: their labels never read markup.

namespace selvik {

/// The gaps of a row that has text: above the name, between its parts and below the last.
struct LiveCommentLogNodeSpacing {
    static constexpr float TEXT_AREA_MARGIN = 5;
    static constexpr float TEXT_AREA_PADDING_TOP = 5;
    static constexpr float TEXT_AREA_PADDING_BOTTOM = 5;
    static constexpr float IS_EQUAL_TOLERANCE = 0.01f;
    static constexpr float POW_TOLERANCE = IS_EQUAL_TOLERANCE * IS_EQUAL_TOLERANCE;
};

/// A comment or a fixed phrase: the name and the text, as high as the text.
class LiveCommentLogNodeComment : public Component, public LiveCommentLogNodeSpacing {
public:
    void SetCommentData(LiveCommentLogNodeData& data);

private:
    Ref<UiGroup> canvasGroup;
    Ref<Label> userNameText;
    Ref<Label> commentText;
    Ref<Box> rootRectTransform;

    SELVIK_FIELDS(LiveCommentLogNodeComment, Component, canvasGroup, userNameText, commentText, rootRectTransform)
};

/// A gift comment: the sender's icon, name and price, and the text when there is one.
class LiveCommentLogNodeGift : public Component, public LiveCommentLogNodeSpacing {
public:
    void SetCommentData(LiveCommentLogNodeData& data);

private:
    void OnCreate() override;
    void OnDestroy() override { iconDownload.Dispose(); }

    Ref<UiGroup> canvasGroup;
    Ref<Label> userNameText;
    Ref<Label> commentText;
    Ref<Box> giftPriceRectTransform;
    Ref<Box> rootRectTransform;
    Ref<Label> giftPriceText;
    Ref<Image> userIcon;
    /// Until the sender's own icon has come, and for a sender without one.
    std::shared_ptr<Sprite> defaultUserIcon;
    /// The icon's colour in the template, which stands for the icon while there is none; a picture is shown untinted.
    Color placeholderColor;
    CompositeDisposable iconDownload;

    SELVIK_FIELDS(LiveCommentLogNodeGift, Component, canvasGroup, userNameText, commentText, giftPriceRectTransform,
                  rootRectTransform, giftPriceText, userIcon, defaultUserIcon)
};

/// A stamp: the name and the stamp's picture.
class LiveCommentLogNodeStamp : public Component {
public:
    /// Without a sprite the row shows the name alone.
    void SetStampData(std::shared_ptr<Sprite> sprite, const LiveCommentLogNodeData& data);

private:
    Ref<UiGroup> canvasGroup;
    Ref<Image> stampImage;
    Ref<Label> userNameText;

    SELVIK_FIELDS(LiveCommentLogNodeStamp, Component, canvasGroup, stampImage, userNameText)
};

}  // namespace selvik
