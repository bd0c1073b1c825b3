#pragma once

#include "platform/timeline/timeline.h"
#include "platform/ui/label.h"

namespace selvik {

/// Writes on the bound label the text of its heaviest clip, in the clips' colours blended with the label's own for
/// the weight they leave. Between clips, or while several light clips leave more weight than the heaviest has, the
/// label shows its own text. Whatever others set on the label becomes its own text and colour.
const TrackKind& PostitTrack();

/// The caption settings of a rich-text clip, each also read through the property of its name.
class RichTextBehaviour {
public:
    struct RichTextData {
        std::string Text;
        bool Customized = false;
        selvik::Color Color = selvik::Color::White();
        float FontSize = 14;
        selvik::FontStyle FontStyle = selvik::FontStyle::Normal;
        float CharSpacing = 0;
        float LineSpacing = 0;

        SELVIK_DATA(RichTextData, Text, Customized, Color, FontSize, FontStyle, CharSpacing, LineSpacing)
    };

    const std::string& Text() const { return richTextData.Text; }
    bool Customized() const { return richTextData.Customized; }
    selvik::Color Color() const { return richTextData.Color; }
    float FontSize() const { return richTextData.FontSize; }
    selvik::FontStyle FontStyle() const { return richTextData.FontStyle; }
    float CharSpacing() const { return richTextData.CharSpacing; }
    float LineSpacing() const { return richTextData.LineSpacing; }

    RichTextData richTextData;

    SELVIK_DATA(RichTextBehaviour, richTextData)
};

/// Rich-text clips, which blend. Shows carry them, but they drive nothing: their track takes no label and its mixer
/// writes nothing, neither while it plays nor when it stops.
const TrackKind& RichTextTrack();

}  // namespace selvik
