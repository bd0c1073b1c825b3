/*
 * Reads a state machine from a data file, checks the state names that it refers to, and makes
 * variants with other clips. `FindState` hands out pointers into `states`, so they hold only while
 * that controller lives and its list is unchanged.
 */
#include "platform/animation/animator_controller.h"

#include <fmt/format.h>

namespace selvik {

std::shared_ptr<AnimatorController> AnimatorController::Load(AssetStore& store, const std::string& path) {
    const auto file = store.ReadData(path);
    if (!file) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    ReadValue(*controller, *file, {store});
    // An `initialState` that is present but empty stays empty; only a missing key selects the
    // first state.
    if (!file->Find("initialState") && !controller->states.empty())
        controller->initialState = controller->states.front().name;

    // `Find(key)` has a node to report on, because a defaulted initial state always exists and so
    // never fails here.
    const auto require = [&](const char* key, const std::string& state) {
        if (!controller->FindState(state)) file->Find(key)->Fail(fmt::format("there is no state \"{}\"", state));
    };
    if (!controller->initialState.empty()) require("initialState", controller->initialState);
    for (const auto& transition : controller->transitions) {
        if (!transition.from.empty()) require("transitions", transition.from);
        require("transitions", transition.to);
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::WithClip(
    std::string_view slot, const std::shared_ptr<const AnimationClip>& clip) const {
    auto copy = std::make_shared<AnimatorController>(*this);
    for (auto& state : copy->states) {
        // The slot is noted before the clip changes, so a state whose "Wave" was replaced by "Bow"
        // still answers to "Wave" next time.
        if (state.slot.empty() && state.clip) state.slot = state.clip->name;
        if (state.slot == slot) state.clip = clip;
    }
    return copy;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    // Of states with the same name, the first is found.
    const auto found = std::ranges::find(states, name, &State::name);
    return found == states.end() ? nullptr : &*found;
}

}  // namespace selvik
