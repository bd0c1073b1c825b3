#include <gtest/gtest.h>

#include "live/comments/base_live_button_list_ui.h"
#include "support/canvas_from_yaml.h"
#include "support/frames.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

/// A list over a strip of plain chips, which needs no content or service.
struct StripUnderTest final : BaseLiveButtonListUI {
    void Wire(SceneObject& strip) {
        auto& content = *strip.Find("Content");
        scrollContentParentTransform = content.GetComponent<Box>();
        contentLayoutGroup = content.GetComponent<Row>();
        viewPortRectTransform = strip.GetComponent<Box>();
        contentRectTransform = content.GetComponent<Box>();
        scrollRect = strip.GetComponent<ScrollView>();
    }
};

using LiveButtonListAlignment = WithLayers;

TEST_F(LiveButtonListAlignment, AFewButtonsAreCentredAndManyStartAtTheLeft) {
    for (const int count : {5, 20}) {
        std::string chips;
        for (int i = 0; i < count; ++i) chips += "          - {template: UI/Pieces/Chip, Label: {text: 最高！}}\n";
        auto& root = CanvasFromYaml(R"(
Canvas: {referenceSize: [2790, 1500]}
children:
  - template: UI/Pieces/ScrollStrip
    name: Strip
    overrides:
      Content:
        children:
)" + chips);
        auto& strip = *root.Find("Strip");
        auto& list = strip.AddComponent<StripUnderTest>();
        list.Wire(strip);
        auto* scroll = strip.GetComponent<ScrollView>();
        scroll->SetNormalizedPosition(1);
        StepFrames();
        list.ApplyAlignment();
        StepFrames();
        const bool many = count == 20;
        EXPECT_EQ(list.Alignment(), many ? Anchor::Left : Anchor::Center) << count;
        EXPECT_EQ(scroll->CanScroll(), many) << count;
        // A chip cut at the edge is not enough of a sign that the strip goes on.
        EXPECT_EQ(strip.Find("ScrollIndicator")->IsActive(), many) << count;
        if (many) EXPECT_EQ(scroll->NormalizedPosition(), 0);
        // The middle of the buttons is the middle of the strip only when they are centred.
        const Rect content = strip.Find("Content")->GetComponent<Box>()->ScreenRect();
        const Rect view = strip.GetComponent<Box>()->ScreenRect();
        if (!many) EXPECT_NEAR(content.Center().x, view.Center().x, 1) << count;
        if (many) EXPECT_NEAR(content.min.x, view.min.x, 1) << count;
        root.Destroy();
        StepFrames();
    }
}

}  // namespace
}  // namespace selvik
