/*
 * Fills the rows of the comment log from their entries and fits the height of rows with text. That
 * height is the sum of the name's fixed height, the gaps, the measured text and, for a gift, the
 * price; a stamp row keeps its height. The measured text height is stored in the entry rather than
 * in the row, so another row can use it. A row can be filled again, so a gift first drops its
 * earlier icon and download.
 */
#include "live/comment_log/live_comment_log_nodes.h"

#include <string>

#include "core/download/texture_downloader.h"

namespace selvik {
namespace {

/// The width that a label of the row has to wrap in, before the row has been laid out at its new height.
float WidthFor(const Box& root, const Box& part) {
    const auto* parent = root.Owner().Parent();
    const auto* list = parent ? parent->GetComponent<Box>() : nullptr;
    // In a list 300 wide inside, a row with margins of 10 and padding of 20 and a label with
    // padding of 8 leave 300 - 10 - 20 - 8 = 262 for the text.
    const float rowWidth = list ? list->InnerRect().Width() - root.Margin().Horizontal() : root.Size().x;
    return std::max(0.f,
                    rowWidth - root.Padding().Horizontal() - part.Margin().Horizontal() - part.Padding().Horizontal());
}

/// Each entry's text is measured once; scrolling back to it reads the stored height.
float TextHeight(LiveCommentLogNodeData& data, const Box& root, Label& text) {
    // Zero stands for a text that has not been measured yet.
    if (data.TextHeightCache > 0) return data.TextHeightCache;
    auto& box = text.GetBox();
    data.TextHeightCache = text.PreferredHeight(WidthFor(root, box)) + box.Padding().Vertical();
    return data.TextHeightCache;
}

void ApplyHeight(Box& root, float height, float tolerance) {
    // The -1 of a row without a fixed height differs from any height of zero or more by enough to
    // set it. Otherwise the squares are compared: a difference of 0.005 gives 0.000025, below
    // 0.0001, and leaves the row alone.
    const float current = root.HeightRule().kind == Length::Kind::Fixed ? root.HeightRule().value : -1;
    if ((current - height) * (current - height) >= tolerance) root.SetHeight(height);
}

float AreaHeight(const Box& area) {
    return area.HeightRule().kind == Length::Kind::Fixed ? area.HeightRule().value : 0;
}

void SetUserText(const Ref<Label>& label, const std::string& text) {
    if (!label) return;
    label->SetMarkup(false);
    label->SetText(text);
}

}  // namespace

void LiveCommentLogNodeComment::SetCommentData(LiveCommentLogNodeData& data) {
    if (!Owner().IsActive()) return;
    SetUserText(userNameText, data.UserName);
    SetUserText(commentText, data.Comment.value_or(""));
    if (!rootRectTransform || !commentText || !userNameText) return;
    // This has to come before the sum, as it fills the TextHeightCache read there. A name of 20
    // and a text of 40 make 20 + 5 + 5 + 40 + 5 = 75.
    commentText->GetBox().SetHeight(TextHeight(data, *rootRectTransform, *commentText));
    const float height = AreaHeight(userNameText->GetBox()) + TEXT_AREA_MARGIN + TEXT_AREA_PADDING_TOP +
                         data.TextHeightCache + TEXT_AREA_PADDING_BOTTOM;
    ApplyHeight(*rootRectTransform, height, POW_TOLERANCE);
}

void LiveCommentLogNodeGift::OnCreate() {
    if (userIcon) placeholderColor = userIcon->GetColor();
}

void LiveCommentLogNodeGift::SetCommentData(LiveCommentLogNodeData& data) {
    // Dropped before anything else, even for an inactive row, so that the previous sender's icon
    // cannot land on the new entry.
    iconDownload.Dispose();
    if (!Owner().IsActive()) return;
    if (userIcon) {
        userIcon->SetTexture(nullptr);
        userIcon->SetSprite(defaultUserIcon);
        userIcon->SetColor(defaultUserIcon ? Color(1, 1, 1, 1) : placeholderColor);
        if (!data.IconUrl.empty()) {
            // An icon comes from outside: only http(s), and bounded in bytes and pixels.
            TextureDownloader::DownloadIcon(data.IconUrl)
                .Subscribe(
                    [icon = userIcon](const std::shared_ptr<Texture>& texture) {
                        if (!icon || !texture) return;
                        icon->SetSprite(nullptr);
                        icon->SetTexture(texture);
                        icon->SetColor(Color(1, 1, 1, 1));
                    },
                    [](const std::exception_ptr&) {})
                .AddTo(iconDownload);
        }
    }
    SetUserText(userNameText, data.UserName);
    const std::string text = data.Comment.value_or("");
    SetUserText(commentText, text);
    if (giftPriceText) giftPriceText->SetText(std::to_string(data.GiftPrice));
    if (!rootRectTransform || !userNameText || !giftPriceRectTransform) return;

    // The height without a text: a name of 20 and a price of 30 make 65. A text of 40 then adds
    // itself and one more gap, for 110.
    float height = AreaHeight(userNameText->GetBox()) + TEXT_AREA_MARGIN + TEXT_AREA_PADDING_TOP +
                   AreaHeight(*giftPriceRectTransform) + TEXT_AREA_PADDING_BOTTOM;
    if (commentText) {
        commentText->Owner().SetActive(!text.empty());
        if (!text.empty()) {
            commentText->GetBox().SetHeight(TextHeight(data, *rootRectTransform, *commentText));
            height += data.TextHeightCache + TEXT_AREA_MARGIN;
        }
    }
    ApplyHeight(*rootRectTransform, height, POW_TOLERANCE);
}

void LiveCommentLogNodeStamp::SetStampData(std::shared_ptr<Sprite> sprite, const LiveCommentLogNodeData& data) {
    SetUserText(userNameText, data.UserName);
    if (!stampImage) return;
    // The null test has to come before the next line, which moves the sprite away.
    stampImage->Owner().SetActive(sprite != nullptr);
    stampImage->SetSprite(std::move(sprite));
}

}  // namespace selvik
