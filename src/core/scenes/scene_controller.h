#pragma once

#include "core/scenes/param.h"
#include "platform/scene/component.h"

namespace selvik {

namespace CoreSceneDefine::Name {
/// Has no content; it is the passage between two scenes.
constexpr char Empty[] = "Empty";
constexpr char InGameCommon[] = "InGameCommon";
}  // namespace CoreSceneDefine::Name

/// The one component that runs a screen. A class that is to be changed to also has
/// `static std::string SceneName(const IParam&)`.
class BaseSceneController : public Component {
public:
    /// The interface takes no input until it has ended.
    virtual Routine Initialize(IParam) { co_await NextFrame(); }
    virtual Routine AfterInitialize(IParam) { co_await NextFrame(); }
};

class UserBaseSceneController : public BaseSceneController {};

}  // namespace selvik
