#pragma once

#include <optional>
#include <vector>

#include "platform/scene/component.h"

namespace selvik {

/// Keeps an interface object floating `distance` ahead of the main camera, catching up at `lerpSpeed`, and facing it.
class VRFowardTracker : public Component {
private:
    void OnUpdate() override;

    float distance = 5;
    float lerpSpeed = 2;

    SELVIK_FIELDS(VRFowardTracker, Component, distance, lerpSpeed)
};

/// As `VRFowardTracker`, but level: looking up or down does not lift or lower it.
class VRFowardLimitTracker : public Component {
private:
    void OnUpdate() override;

    float distance = 5;
    float lerpSpeed = 2;

    SELVIK_FIELDS(VRFowardLimitTracker, Component, distance, lerpSpeed)
};

/// What a headset tracks.
enum class VRNode { Head, LeftHand, RightHand };
SELVIK_ENUM(VRNode, Head, LeftHand, RightHand)

/// What is known of one tracked node now; a node that is not tracked gives neither.
struct VRNodeState {
    VRNode nodeType = VRNode::Head;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};

/// Fills `states` with the nodes that are tracked now. The phone knows only where the head is turned.
void GetVRNodeStates(std::vector<VRNodeState>& states);

/// Mirrors a tracked node's local pose onto its object.
class TrackingObject : public Component {
private:
    void OnUpdate() override;

    VRNode node = VRNode::Head;
    /// Kept between frames, so that reading the states costs nothing.
    std::vector<VRNodeState> nodeStates;

    SELVIK_FIELDS(TrackingObject, Component, node)
};

/// Spins its object at a constant rate, in degrees per second about its local axes.
class TargetRotater : public Component {
private:
    void OnUpdate() override;

    Vec3 rotationSpeed{0};

    SELVIK_FIELDS(TargetRotater, Component, rotationSpeed)
};

}  // namespace selvik
