#pragma once

#include "platform/room/sync_action.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "presentation/avatar/look/avatar_colors.h"

namespace selvik {

/// Switches a performer's automatic blinking. It stands aside, disabled, while the face is controlled detail by
/// detail; the room's calls reach it all the same.
class ExpressionReceiver : public ZrkBehaviour {
public:
    void Initialize(ExpressionPresenter& presenter) { expressionPresenter = presenter; }

    void changeAutoEyeBlink(bool shouldAutoEyeBlink);

private:
    void OnStart() override;

    Ref<ExpressionPresenter> expressionPresenter;
};

/// Picks one of a performer's colour presets.
class AvatarShaderColorReceiver : public ZrkBehaviour {
public:
    void Initialize(AvatarShaderColorChanger& colorChanger) { changer = colorChanger; }

    /// An index outside the presets is dropped.
    void ChangeShaderColor(std::int32_t index);

private:
    Ref<AvatarShaderColorChanger> changer;
};

/// The host's expression command, for one performer: its parameters are the view id of the performer it is meant for
/// and the expression's index.
class SyncActionFace : public SyncAction {
public:
    /// The expression presenter is looked for below `avatar` until it is found.
    SyncActionFace(Ref<SceneObject> avatar, std::uint32_t viewID) : avatar(std::move(avatar)), viewID(viewID) {}

    void DoAction(float current, const std::vector<RoomValue>& parameters) override;

private:
    Ref<SceneObject> avatar;
    Ref<ExpressionPresenter> expressionPresenter;
    std::uint32_t viewID;
};

/// Plays the host's expression commands on the performer it is on.
class SyncActionFaceControl : public SyncActionBehaviour {
private:
    void OnStart() override;
};

}  // namespace selvik
