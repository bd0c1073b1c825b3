/*
 * Keeps one process-wide list of role types, sorted by class name, and builds the manager's role
 * objects from it. `AddRole` only stores a factory, so a role entered after `Initialize` has no
 * object until `Initialize` runs again. An index means the same place in the registered list, in
 * `roles` and in `Params`.
 */
#include "realtime/roles/role_manager.h"

#include <algorithm>

#include "platform/base/immortal.h"
#include "platform/base/type_name.h"

namespace selvik {
namespace {

struct RegisteredRole {
    std::string name;
    const std::type_info* type;
    RoleManager::RoleFactory make;
};

std::vector<RegisteredRole>& RegisteredRoles() { return Immortal<std::vector<RegisteredRole>>(); }

}  // namespace

void RoleManager::AddRole(const std::type_info& type, RoleFactory make) {
    auto& registered = RegisteredRoles();
    // A type entered twice keeps its first factory, so a repeated `RegisterRoles` moves no index.
    if (std::ranges::any_of(registered, [&](const auto& role) { return *role.type == type; })) return;
    // The index is the place in the order of class names, whatever the order of registration.
    auto name = ShortTypeName(type);
    const auto place = std::ranges::upper_bound(registered, name, {}, &RegisteredRole::name);
    registered.insert(place, {std::move(name), &type, std::move(make)});
}

RoleManager::Initializers& RoleManager::RegisteredInitializers() { return Immortal<Initializers>(); }

void RoleManager::Initialize(const Initializers& initializers) {
    roles.clear();
    Params.clear();
    for (const auto& registered : RegisteredRoles()) {
        auto role = registered.make();
        const Role& made = *role;
        // Pushed in the same pass as the role itself, so that `Params[i]` belongs to `roles[i]`.
        Params.push_back(&role->Param());
        for (const auto& make : initializers) {
            auto initializer = make();
            // `typeid` of a reference gives the object's own class, not `Role`. An initializer
            // that does not match is thrown away.
            if (!initializer->IsMatchedType(typeid(made))) continue;
            role->initializer = std::move(initializer);
            break;
        }
        roles.push_back(std::move(role));
    }
}

void RoleManager::SetCurrentRole(const std::type_info& roleType) {
    const auto found = std::ranges::find_if(roles, [&](const auto& role) {
        const Role& played = *role;
        return typeid(played) == roleType;
    });
    if (found != roles.end()) CurrentIndex = static_cast<int>(found - roles.begin());
}

}  // namespace selvik
