/*
 * Builds an avatar's expressions from the clips of its VRM model and looks them up by index. Clips
 * that lip sync or gaze own are passed over, and the morphs of the others are sorted into four
 * parts of the face. While the list is empty, index 0 still works and other indices throw.
 */
#include "presentation/avatar/face/expression_setting.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/models/vrm_blend_shapes.h"

namespace selvik {
namespace {

/// Lip sync and gaze own these.
constexpr std::array<std::string_view, 9> EXCLUSION_BLENDSHAPE_NAMES{"A",      "I",        "U",        "E",        "O",
                                                                     "LookUp", "LookDown", "LookLeft", "LookRight"};

BlendShape EntryFor(const VrmBlendShapeClip::Binding& binding, const SceneObject& model) {
    BlendShape entry;
    // Without a slash `rfind` gives `npos`, and adding 1 wraps it to 0: the whole path is the
    // name.
    entry.meshName = binding.path.substr(binding.path.rfind('/') + 1);
    entry.rate = binding.weight / SkinnedMeshRenderer::FULL_WEIGHT;
    const auto* object = model.Find(binding.path);
    const auto* renderer = object ? object->GetComponent<SkinnedMeshRenderer>() : nullptr;
    // A binding whose object, renderer or morph is not found still yields an entry, with mesh and
    // rate but no morph name.
    if (renderer && binding.index >= 0 && binding.index < renderer->MorphCount())
        entry.blendShapeName = renderer->mesh->MorphName(binding.index);
    return entry;
}

}  // namespace

ExpressionSetting::Expression& ExpressionSetting::GetExpression(int index) {
    if (index == 0) return GetDafaultExpression();
    if (index < 0 || index >= std::ssize(expressions))
        throw std::out_of_range(fmt::format("{} has no expression {}", Owner().Name(), index));
    return expressions[index];
}

void VrmExpression::OnCreate() {
    const auto* model = Owner().GetComponentInChildren<VrmBlendShapes>();
    // Returns before the list is cleared, so expressions already there survive.
    if (!model) return;
    expressions.clear();
    for (const auto& clip : model->clips) {
        if (std::ranges::count(EXCLUSION_BLENDSHAPE_NAMES, clip.blendShapeName) > 0) continue;
        std::array<std::vector<BlendShape>, 4> parts;
        for (const auto& binding : clip.bindings) {
            const auto entry = EntryFor(binding, model->Owner());
            parts[PartOf(entry.blendShapeName)].push_back(entry);
        }
        // Skipped clips take no index: of the clips A, Joy and Angry, Joy becomes 0, the default,
        // and Angry 1.
        auto& expression = expressions.emplace_back();
        expression.displayName = clip.blendShapeName;
        expression.name = clip.name;
        // These subscripts must match the order of the arrays in `PartOf`.
        expression.eyelidBlendShape = BlendShapeSetting(parts[0]);
        expression.eyebrowBlendShape = BlendShapeSetting(parts[1]);
        expression.mouthBlendShape = BlendShapeSetting(parts[2]);
        expression.extraBlendShape = BlendShapeSetting(parts[3]);
    }
}

std::size_t VrmExpression::PartOf(const std::string& blendShapeName) const {
    const std::array names{&eyelidBlendShapeNames, &eyebrowBlendShapeNames, &mouthBlendShapeNames};
    const std::array hints{&eyelidBlendShapeHints, &eyebrowBlendShapeHints, &mouthBlendShapeHints};
    // Exact names of all parts go before any hint, so a morph listed for the mouth lands there
    // even if it contains an eyelid hint.
    for (std::size_t part = 0; part < names.size(); ++part)
        if (std::ranges::count(*names[part], blendShapeName) > 0) return part;
    for (std::size_t part = 0; part < hints.size(); ++part)
        for (const auto& hint : *hints[part])
            if (blendShapeName.find(hint) != std::string::npos) return part;
    return names.size();
}

}  // namespace selvik
