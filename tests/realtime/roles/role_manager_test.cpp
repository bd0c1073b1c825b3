/*
 * Checks how RoleManager numbers the roles, which capabilities it reports for them and which
 * initializer it pairs with them. The manager is one shared instance, so the tests register the
 * roles and initialize it again before using it. Most of them pass the initializers as an explicit
 * list, and the last one uses those registered through AddInitializer.
 */
#include "realtime/roles/role_manager.h"

#include <gmock/gmock.h>

#include "realtime/roles/roles.h"

namespace selvik {
namespace {

/// Starts the audience role the way the event's own layer does.
class AudienceInitializer final : public RoleInitializer {
public:
    Task<> Initialize() override { co_return; }
    // Compares the exact type, so RoleGreetingAudience is not matched by this initializer.
    bool IsMatchedType(const std::type_info& roleType) const override { return roleType == typeid(RoleAudience); }
    // Choosing a role must not create a setupper, so a call here would fail the test.
    IRoomSetupper& CreateRoomSetupper() override { throw std::logic_error("not in this test"); }
};

// The list is passed even when it is empty, so initializers registered through AddInitializer by
// another test have no influence on the result.
RoleManager& Roles(const RoleManager::Initializers& initializers = {}) {
    RegisterRoles();
    auto& manager = RoleManager::Instance();
    manager.Initialize(initializers);
    return manager;
}

TEST(RoleManager, NumbersTheRolesAsEveryClientOfTheRoomDoes) {
    auto& manager = Roles();
    struct Row {
        int index;
        const char* name;
        ClientType client;
    };
    // The samples include the first index, 0, and the last, 21. Together with the size of 22
    // below, they reveal a role inserted or removed along the way.
    for (const auto& row :
         {Row{0, "観客", ClientType::Mobile}, Row{1, "アバター", ClientType::Operator},
          Row{8, "グリーティング観客", ClientType::Mobile}, Row{12, "ライブビューイング", ClientType::Operator},
          Row{15, "360カメラ", ClientType::Operator}, Row{21, "声の出演", ClientType::Operator}}) {
        EXPECT_EQ(manager.GetParam(row.index).DisplayName(), row.name) << row.index;
        EXPECT_EQ(manager.GetParam(row.index).ClientType(), row.client) << row.index;
    }
    EXPECT_EQ(manager.Roles().size(), 22);
    EXPECT_EQ(manager.Params.size(), 22);

    manager.SetCurrentRole<RoleGreetingAudience>();
    EXPECT_EQ(manager.CurrentIndex, 8);
    manager.SetCurrentRole<RoleVoiceOnly>();
    EXPECT_EQ(manager.CurrentIndex, 21);
    // A type that is not a role leaves the current index as it was.
    manager.SetCurrentRole(typeid(int));
    EXPECT_EQ(manager.CurrentIndex, 21);
}

TEST(RoleManager, MarksWhatEachRoleCanDo) {
    auto& manager = Roles();
    struct Row {
        int index;
        bool sync, switcher, fromMobile, fromOperator, timelineSound;
    };
    // The flags are spelled out for false as well as true, so a role that gains a capability fails
    // just as one that loses it. Index 12 has two at once, and 21 has none.
    for (const auto& row : {Row{0, true, false, false, false, false}, Row{4, false, true, false, false, false},
                            Row{9, false, false, true, false, false}, Row{10, false, false, true, true, false},
                            Row{12, true, true, false, false, false}, Row{18, false, false, false, false, true},
                            Row{21, false, false, false, false, false}}) {
        const auto& param = manager.GetParam(row.index);
        EXPECT_EQ(param.Has<ISyncTransmission>(), row.sync) << row.index;
        EXPECT_EQ(param.Has<ISwitchCamera>(), row.switcher) << row.index;
        EXPECT_EQ(param.Has<IReceiveVoiceFromMobile>(), row.fromMobile) << row.index;
        EXPECT_EQ(param.Has<IReceiveVoiceFromOperator>(), row.fromOperator) << row.index;
        EXPECT_EQ(param.Has<IPlayTimelineSound>(), row.timelineSound) << row.index;
    }
}

TEST(RoleManager, PairsEachRoleWithAFreshInitializerOfItsOwn) {
    // The list holds factories instead of objects, so the manager can make a separate initializer
    // for each role it pairs.
    auto& manager = Roles({[] { return std::make_unique<AudienceInitializer>(); }});
    manager.SetCurrentRole<RoleAudience>();
    const auto* initializer = manager.CurrentRoleInitializer();
    EXPECT_NE(dynamic_cast<const AudienceInitializer*>(initializer), nullptr);
    manager.SetCurrentRole<RoleGreetingAudience>();
    EXPECT_EQ(manager.CurrentRoleInitializer(), nullptr);

    // Without the event's layer no role has one.
    manager.Initialize({});
    for (const auto& role : manager.Roles()) EXPECT_EQ(role->Initializer(), nullptr);
}

TEST(RoleManager, TakesInitializersRegisteredByALaterLayer) {
    // Registration has to come before Initialize, which without an argument uses what has been
    // registered.
    RoleManager::AddInitializer<AudienceInitializer>();
    RegisterRoles();
    auto& manager = RoleManager::Instance();
    manager.Initialize();
    EXPECT_NE(manager.Roles()[0]->Initializer(), nullptr);
    // Valid indices run from 0 to 21. GetParam throws beyond them, while Contains just answers
    // false and so can be asked first.
    EXPECT_THROW(manager.GetParam(22), std::out_of_range);
    EXPECT_FALSE(manager.Contains(-1));
    EXPECT_FALSE(manager.Contains(22));
}

}  // namespace
}  // namespace selvik
