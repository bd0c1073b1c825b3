#pragma once

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/singletons/singleton_component.h"
#include "realtime/roles/role.h"
#include "realtime/roles/role_initializer.h"

namespace selvik {

/// Knows every role of an event room by its index, pairs each with the initializer that this app has for it, and
/// holds the role that this client plays.
///
/// Roles and initializers are entered by the layers' registration; `Initialize` then builds the lists once. A role's
/// index is its place among all roles ordered by class name, which every other program of the room agrees on.
class RoleManager final : public SingletonComponent<RoleManager> {
public:
    using RoleFactory = std::function<std::unique_ptr<Role>()>;
    using InitializerFactory = std::function<std::unique_ptr<RoleInitializer>()>;
    using Initializers = std::vector<InitializerFactory>;

    template <std::derived_from<Role> T>
    static void AddRole() {
        AddRole(typeid(T), [] { return std::make_unique<T>(); });
    }
    static void AddRole(const std::type_info& type, RoleFactory make);
    /// For a layer above this one, whose roles it starts.
    template <std::derived_from<RoleInitializer> T>
    static void AddInitializer() {
        RegisteredInitializers().push_back([] { return std::make_unique<T>(); });
    }
    static Initializers& RegisteredInitializers();

    /// Each role gets a fresh instance of the first initializer that matches it, or none.
    void Initialize() { Initialize(RegisteredInitializers()); }
    void Initialize(const Initializers& initializers);

    /// Leaves the index as it was when `roleType` is not a role.
    void SetCurrentRole(const std::type_info& roleType);
    template <std::derived_from<Role> T>
    void SetCurrentRole() {
        SetCurrentRole(typeid(T));
    }
    /// Unchecked.
    void SetCurrentRole(int index) { CurrentIndex = index; }

    /// The three throw `std::out_of_range` for an index outside the roles.
    const Role::BaseParam& CurrentParam() { return GetParam(CurrentIndex); }
    RoleInitializer* CurrentRoleInitializer() const { return roles.at(CurrentIndex)->Initializer(); }
    const Role::BaseParam& GetParam(int index) const { return *Params.at(index); }
    /// Whether `index` names a role.
    bool Contains(int index) const { return index >= 0 && static_cast<std::size_t>(index) < roles.size(); }
    const std::vector<std::unique_ptr<Role>>& Roles() const { return roles; }

    int CurrentIndex = 0;
    std::vector<const Role::BaseParam*> Params;

private:
    std::vector<std::unique_ptr<Role>> roles;
};

}  // namespace selvik
