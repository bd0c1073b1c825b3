#pragma once

#include <memory>
#include <string>

namespace selvik {

class RoleInitializer;

/// Which kind of program plays a role in the room.
enum class ClientType : std::int32_t { Operator = 0, Mobile = 1 };

// What a role can do, as the other clients of the room test it on the role's parameter object.

/// Plays relayed motion on the clock that the room's host keeps; a client without it is that clock's host.
class ISyncTransmission {
public:
    virtual ~ISyncTransmission() = default;
};
/// Switches cameras.
class ISwitchCamera {
public:
    virtual ~ISwitchCamera() = default;
};
/// Hears the voice of mobile users: the targets of a greeting's voice chat.
class IReceiveVoiceFromMobile {
public:
    virtual ~IReceiveVoiceFromMobile() = default;
};
class IReceiveVoiceFromOperator {
public:
    virtual ~IReceiveVoiceFromOperator() = default;
};
/// Plays the sound of the show's timelines.
class IPlayTimelineSound {
public:
    virtual ~IPlayTimelineSound() = default;
};

/// One part that a client plays in an event room. Its index among all roles is what the client writes as "rl" when
/// it joins, so the vocabulary is shared with every other program in the room.
class Role {
public:
    /// What a role is, for people and for the other clients.
    class BaseParam {
    public:
        virtual ~BaseParam() = default;
        virtual std::string DisplayName() const = 0;
        virtual selvik::ClientType ClientType() const { return ClientType::Operator; }

        template <class Marker>
        bool Has() const {
            return dynamic_cast<const Marker*>(this) != nullptr;
        }
    };

    virtual ~Role() = default;

    /// Made on first use and kept.
    const BaseParam& Param() {
        if (!param) param = createParam();
        return *param;
    }
    /// How this client starts the role; none for a role that only other programs play.
    RoleInitializer* Initializer() const { return initializer.get(); }

protected:
    virtual std::unique_ptr<BaseParam> createParam() const = 0;

private:
    friend class RoleManager;

    std::unique_ptr<BaseParam> param;
    std::unique_ptr<RoleInitializer> initializer;
};

/// The base of a role whose parameter class is its nested `RoleParam`.
template <class Self>
class RoleOf : public Role {
protected:
    std::unique_ptr<BaseParam> createParam() const override { return std::make_unique<typename Self::RoleParam>(); }
};

/// The base of a role's parameter class, which names itself in `DISPLAY_NAME` and carries its markers.
template <class Self, ClientType Type, class... Markers>
class RoleParamOf : public Role::BaseParam, public Markers... {
public:
    std::string DisplayName() const override { return Self::DISPLAY_NAME; }
    selvik::ClientType ClientType() const override { return Type; }
};

}  // namespace selvik
