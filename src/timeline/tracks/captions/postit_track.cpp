#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/captions/caption_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct PostitBehaviour {
    std::string text = "Post it";
    Color color = Color::White();

    SELVIK_DATA(PostitBehaviour, text, color)
};

class PostitMixerBehaviour : public TrackMixer {
    void ProcessFrame(const MixFrame& frame) override {
        auto* label = BoundAs<Label>(frame.bound);
        if (!label) return;
        // What the label shows that this track did not write was set by someone else, and fills the weight that the
        // clips leave.
        if (label->StoredText() != m_AssignedText) m_DefaultText = label->StoredText();
        if (label->GetColor() != m_AssignedColor) m_DefaultColor = label->GetColor();

        float total = 0;
        float greatest = 0;
        int weighted = 0;
        for (const auto& input : frame.inputs) {
            total += input.weight;
            if (!IsApproximatelyZero(input.weight)) ++weighted;
            if (input.weight > greatest) {
                m_AssignedText = input.clip->Data<PostitBehaviour>().text;
                greatest = input.weight;
            }
        }
        m_AssignedColor = WeightedSumWithDefault(frame.inputs, m_DefaultColor, [](const ClipInput& input) {
            return input.clip->Data<PostitBehaviour>().color;
        });
        label->SetColor(m_AssignedColor);
        // A lone clip shows its text however faint it is; light clips together give way to the label's own.
        if (weighted != 1 && 1 - total > greatest)
            Show(*label, m_DefaultText);
        else if (greatest > 0)
            Show(*label, m_AssignedText);
    }

    /// Copies the text only when it changes, so that a steady frame allocates nothing.
    static void Show(Label& label, const std::string& text) {
        if (label.StoredText() != text) label.SetText(text);
    }

    std::string m_DefaultText;
    std::string m_AssignedText;
    Color m_DefaultColor = Color::Clear();
    Color m_AssignedColor = Color::Clear();
};

}  // namespace

const TrackKind& PostitTrack() {
    static constexpr auto KIND =
        TrackKindOf<PostitBehaviour, PostitMixerBehaviour>("PostitTrack", true, BindingOn<Label>);
    return KIND;
}

}  // namespace selvik
