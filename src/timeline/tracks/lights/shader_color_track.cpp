/*
 * Recolours named scene renderers through a property block. Creation looks up the target once and
 * fills two lists that match by index, the renderers and the colours to give back. Frames write
 * one summed colour to the whole list, and the stop walks both lists to hand out the old colours.
 * Renderers added to the scene after creation are not picked up.
 */
#include "core/util/scene_object_util.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/materials/material_property_wrapper.h"
#include "timeline/tracks/lights/light_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

const PropertyId BASE_COLOR_ID = PropertyIdOf("_Color");

struct ShaderColorBehaviour {
    // The type is written with its namespace because the member has the same name.
    selvik::Color Color = selvik::Color::White();

    SELVIK_DATA(ShaderColorBehaviour, Color)
};

struct ShaderColorSettings {
    std::string targetObjectName;
    bool isApplyAllChildren = false;

    SELVIK_DATA(ShaderColorSettings, targetObjectName, isApplyAllChildren)
};

class ShaderColorMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        const auto& settings = track.Settings<ShaderColorSettings>();
        Initialize(settings.targetObjectName, settings.isApplyAllChildren);
    }

    /// Takes the mesh renderers whose material has a base colour, on the first object of that name or, with
    /// `isApplyAllChildren`, below it, and what colour each shows now.
    void Initialize(const std::string& objectName, bool isApplyAllChildren) {
        // Both lists are emptied together, so that a second call cannot pair a renderer with a
        // colour from the first.
        targetRenderers.clear();
        defaultColors.clear();
        const auto objects = SceneObjectUtil::GetHierarchyObjects();
        const auto target =
            std::ranges::find_if(objects, [&](const SceneObject* object) { return object->Name() == objectName; });
        // No object of that name leaves the lists empty, and the frame step and the stop then do
        // nothing.
        if (target == objects.end()) return;
        const auto examined =
            isApplyAllChildren ? TransformExtension::getAllChildren(**target) : std::vector<SceneObject*>{*target};
        for (auto* object : examined) {
            auto* renderer = object->GetComponent<MeshRenderer>();
            if (!renderer) continue;
            const auto material = renderer->SharedMaterial();
            // An object that fails a check is skipped before either list grows, which keeps index
            // i the same renderer in both.
            if (!material || !material->HasProperty(BASE_COLOR_ID)) continue;
            targetRenderers.emplace_back(renderer);
            defaultColors.push_back(material->GetColor(BASE_COLOR_ID));
        }
    }

    void ProcessFrame(const MixFrame& frame) override {
        if (targetRenderers.empty()) return;
        // The sum starts from black and not from the renderers' own colours, so a lone white clip
        // at weight 0.5 gives 0.5 in red, green and blue.
        const Color color = WeightedSumFromZero(frame.inputs, Color{0, 0, 0, 1}, [](const ClipInput& input) {
            return input.clip->Data<ShaderColorBehaviour>().Color;
        });
        block.SetColor(BASE_COLOR_ID, color);
        for (const auto& renderer : targetRenderers) MaterialPropertyUtil::SetPropertyBlock(renderer, block);
    }

    // The old colours differ by renderer, so the shared block is set again before it goes to the
    // next one. The renderers end with a block that holds their old colour, not with no block.
    void OnGraphStop() override {
        for (std::size_t i = 0; i < targetRenderers.size(); ++i) {
            block.SetColor(BASE_COLOR_ID, defaultColors[i]);
            MaterialPropertyUtil::SetPropertyBlock(targetRenderers[i], block);
        }
    }

    std::vector<Ref<Renderer>> targetRenderers;
    std::vector<Color> defaultColors;
    MaterialPropertyWrapper block;
};

}  // namespace

const TrackKind& ShaderColorTrack() {
    static constexpr auto KIND =
        TrackKindOf<ShaderColorBehaviour, ShaderColorMixerBehaviour, ShaderColorSettings>("ShaderColorTrack", true);
    return KIND;
}

}  // namespace selvik
