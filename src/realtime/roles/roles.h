/*
 * Declares the roles as plain types that carry no behaviour here: each class passes itself to
 * `RoleOf`, and its nested `RoleParam` passes itself to `RoleParamOf` with a client type and, for
 * some, a few interfaces. `RegisterRoles` hands the classes to `RoleManager`, which makes the
 * objects and derives each index from the class name. Renaming a class or adding one can therefore
 * move the indices of others, while a change of `DISPLAY_NAME` moves none. A class that is
 * declared here but not entered in `RegisterRoles` gets no index at all.
 */
#pragma once

#include "realtime/roles/role.h"

// Every role of an event room. The audience roles are played on phones; the others by operator and studio programs,
// which this app only needs to recognise. Their indices follow the order of the class names (see `RoleManager`).

namespace selvik {

/// Enters every role with `RoleManager::AddRole`.
void RegisterRoles();

// Index 0, as the first name in the order. `RoleManager::CurrentIndex` also starts at 0, so once
// the roles are built this is the current one until another is set.
class RoleAudience final : public RoleOf<RoleAudience> {
public:
    // The client type is `Mobile` here and in `RoleGreetingAudience`, and `Operator` in the rest.
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Mobile, ISyncTransmission> {
        static constexpr char DISPLAY_NAME[] = "観客";
    };
};

// Index 1. A name that is the beginning of another sorts before it, so this comes ahead of
// `RoleAvatarChanger` at 2 and `RoleAvatarCreator` at 3.
class RoleAvatar final : public RoleOf<RoleAvatar> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "アバター";
    };
};

class RoleAvatarChanger final : public RoleOf<RoleAvatarChanger> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "アバターチェンジャー";
    };
};

class RoleAvatarCreator final : public RoleOf<RoleAvatarCreator> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "アバター生成";
    };
};

class RoleBroadcaster final : public RoleOf<RoleBroadcaster> {
public:
    // `ISwitchCamera` is listed by five roles: this one, `RoleCapturer`, `RoleLiveViewing`,
    // `RoleLoopCamera` and `RoleSwitcher`. The other roles named after cameras do not have it.
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator, ISwitchCamera> {
        static constexpr char DISPLAY_NAME[] = "配信";
    };
};

class RoleCameraman final : public RoleOf<RoleCameraman> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "手動カメラ";
    };
};

class RoleCapturer final : public RoleOf<RoleCapturer> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator, ISwitchCamera> {
        static constexpr char DISPLAY_NAME[] = "録画";
    };
};

// Index 7. A new class whose name fell between `RoleCapturer` and this one would take 7 and push
// this and each later role up by one, out of step with programs that lack the class.
class RoleExperiencer final : public RoleOf<RoleExperiencer> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "体験者";
    };
};

// A separate type from `RoleAudience`, not derived from it: `SetCurrentRole` compares exact types,
// so selecting one never selects the other.
class RoleGreetingAudience final : public RoleOf<RoleGreetingAudience> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Mobile> {
        static constexpr char DISPLAY_NAME[] = "グリーティング観客";
    };
};

class RoleGreetingAvatar final : public RoleOf<RoleGreetingAvatar> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator, IReceiveVoiceFromMobile> {
        static constexpr char DISPLAY_NAME[] = "グリーティングアバター";
    };
};

class RoleGreetingMonitor final : public RoleOf<RoleGreetingMonitor> {
public:
    // The one role that lists both voice interfaces; `RoleGreetingAvatar` has just the one for
    // mobile voices.
    struct RoleParam final
        : RoleParamOf<RoleParam, ClientType::Operator, IReceiveVoiceFromMobile, IReceiveVoiceFromOperator> {
        static constexpr char DISPLAY_NAME[] = "グリーティングモニター";
    };
};

class RoleLiveRoomManager final : public RoleOf<RoleLiveRoomManager> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "ライブルーム管理者";
    };
};

// Shares `ISyncTransmission` with `RoleAudience` but is an `Operator` role, so the interface does
// not tell the client type.
class RoleLiveViewing final : public RoleOf<RoleLiveViewing> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator, ISyncTransmission, ISwitchCamera> {
        static constexpr char DISPLAY_NAME[] = "ライブビューイング";
    };
};

class RoleLoopCamera final : public RoleOf<RoleLoopCamera> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator, ISwitchCamera> {
        static constexpr char DISPLAY_NAME[] = "ループカメラ";
    };
};

class RoleMusicBroadcaster final : public RoleOf<RoleMusicBroadcaster> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "音楽配信";
    };
};

class RoleOmnidirectionalCamera final : public RoleOf<RoleOmnidirectionalCamera> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "360カメラ";
    };
};

class RoleRoomManager final : public RoleOf<RoleRoomManager> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "放送ルーム管理者";
    };
};

class RoleScreenShot final : public RoleOf<RoleScreenShot> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "スクショ君";
    };
};

class RoleStageEffect final : public RoleOf<RoleStageEffect> {
public:
    // The only role with `IPlayTimelineSound`.
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator, IPlayTimelineSound> {
        static constexpr char DISPLAY_NAME[] = "ライブ演出";
    };
};

class RoleSwitcher final : public RoleOf<RoleSwitcher> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator, ISwitchCamera> {
        static constexpr char DISPLAY_NAME[] = "スイッチャー";
    };
};

class RoleVirtualCamera final : public RoleOf<RoleVirtualCamera> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "仮想カメラ";
    };
};

// Index 21, the last of the 22 roles, so `RoleManager::Contains(22)` is false when just these are
// entered.
class RoleVoiceOnly final : public RoleOf<RoleVoiceOnly> {
public:
    struct RoleParam final : RoleParamOf<RoleParam, ClientType::Operator> {
        static constexpr char DISPLAY_NAME[] = "声の出演";
    };
};

}  // namespace selvik
