#include "platform/room/internal/room_objects.h"

#include <tuple>
#include <typeinfo>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/debug/reach.h"
#include "platform/room/internal/room_callbacks.h"
#include "platform/room/internal/room_connection.h"
#include "platform/scene/template.h"

namespace selvik {
namespace {

/// Of a room. A server that reports more is dropped.
constexpr std::size_t MAX_OBJECTS = 4096;
constexpr std::size_t MAX_OBJECTS_OF_AN_OWNER = 512;

}  // namespace

void RoomObjects::Make(const wire::Instantiate& message) {
    auto& connection = TheConnection();
    if (const auto known = connection.objects.find(message.objectId);
        known != connection.objects.end() && known->second.root) {
        Log::Warning("The room made object " + std::to_string(message.objectId) + " twice");
        return;
    }
    // The path comes from the network, and must not lead out of the templates.
    if (!IsSafeRelativePath(message.modelPath)) {
        Log::Warning("The room asked for an object from a path outside the templates");
        return;
    }
    // An object that a fan owns runs the calls that the fan sends, so it may only be one that a fan may have.
    if (message.owner != 0 && !connection.IsOperator(message.owner) &&
        (message.type != InstantiateType::Resources || !connection.audienceTemplates.contains(message.modelPath))) {
        Log::Warning("The room made object " + std::to_string(message.objectId) + " of player " +
                     std::to_string(message.owner) + " from \"" + message.modelPath +
                     "\", which an audience's object may not be; it is refused");
        return;
    }
    if (connection.objects.size() >= MAX_OBJECTS) return connection.Overrun("more objects than a room holds");
    if (connection.objectsOf[message.owner] >= MAX_OBJECTS_OF_AN_OWNER)
        return connection.Overrun("more objects of player " + std::to_string(message.owner) + " than one may own");
    SceneObject* root = nullptr;
    Guarded("Room object \"" + message.modelPath + "\"", [&] {
        if (connection.pool) {
            root = connection.pool->Instantiate(message.type, message.modelPath, message.position, message.rotation);
        } else if (const auto original = AssetStore::BuiltIn().Load<Template>(message.modelPath)) {
            root = &original->Instantiate();
            root->transform.SetPosition(message.position);
            root->transform.SetRotation(message.rotation);
        }
    });
    if (!root) {
        Log::Warning("No template for the room object \"" + message.modelPath + "\"");
        return;
    }
    auto& identity = root->GetOrAddComponent<ZrkIdentity>();
    identity.owner = message.owner;
    identity.instantiationData = message.data;
    identity.SetCustomId(message.objectId);
    connection.objects[message.objectId] = {root, message.owner};
    ++connection.objectsOf[message.owner];
    for (auto* behaviour : root->GetComponentsInChildren<ZrkBehaviour>(Inactive::Include)) {
        const Ref<ZrkBehaviour> live(behaviour);
        if (live) RoomCallbacks::Instantiate(*behaviour);
    }
}

void RoomObjects::Remove(std::uint32_t objectId) {
    auto& connection = TheConnection();
    const auto found = connection.objects.find(objectId);
    if (found == connection.objects.end()) return;
    const auto [object, owner] = found->second;
    connection.objects.erase(found);
    if (const auto count = connection.objectsOf.find(owner);
        count != connection.objectsOf.end() && --count->second == 0)
        connection.objectsOf.erase(count);
    connection.routes.erase(objectId);
    if (!object || object->IsBeingDestroyed()) return;
    Guarded("Room object", [&] {
        if (connection.pool) {
            connection.pool->Destroy(*object);
        } else {
            object->Destroy();
        }
    });
}

void RoomObjects::RemoveAll() {
    while (!TheConnection().objects.empty()) Remove(TheConnection().objects.begin()->first);
}

namespace {

/// The components of the object and of its children, but not those of a room object below it, which has its own.
void CollectReachable(SceneObject& object, const ZrkIdentity& identity, std::vector<Ref<Component>>& found) {
    const auto* own = object.GetComponent<ZrkIdentity>();
    if (own && own != &identity) return;
    for (const auto& component : object.Components()) found.emplace_back(component.get());
    for (int i = 0; i < object.ChildCount(); ++i) CollectReachable(object.Child(i), identity, found);
}

/// The handlers on the identity's object, in the order of their registration and then of the components. They are
/// found again only when anything in the scenes has changed since, and without allocating once the lists have grown.
const std::vector<Route>& RoutesOf(ZrkIdentity& identity) {
    auto& connection = TheConnection();
    const auto handlers = RemoteCalls::All();
    auto& entry = connection.routes[identity.CustomId()];
    if (entry.identity.Get() == &identity && entry.revision == SceneObject::Revision() &&
        entry.handlers == handlers.size())
        return entry.routes;
    entry.identity = identity;
    entry.revision = SceneObject::Revision();
    entry.handlers = handlers.size();
    entry.routes.clear();
    auto& components = connection.routeComponents;
    components.clear();
    CollectReachable(identity.Component::Owner(), identity, components);
    for (std::size_t handler = 0; handler < handlers.size(); ++handler)
        for (const auto& component : components)
            if (auto* live = component.Get(); live && typeid(*live) == handlers[handler].component)
                entry.routes.push_back({component, handler});
    return entry.routes;
}

bool Matches(const RemoteCalls::Handler& handler, const wire::Call& call) {
    if (handler.name != call.method || handler.marker != call.marker) return false;
    if (handler.parameters.size() != call.arguments.size()) return false;
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        const auto wanted = handler.parameters[i];
        if (wanted != RoomValue::Kind::Null && wanted != call.arguments[i].GetKind()) return false;
    }
    return true;
}

}  // namespace

void RoomObjects::Dispatch(const wire::Call& call) {
    auto& connection = TheConnection();
    const Ref<ZrkIdentity> identity = ZrkNetworkCore::FindIdentity(call.objectId);
    if (!identity) return;
    // Copied, as a handler may leave the room, which forgets the routes; the copy keeps its room between calls.
    auto& routes = connection.dispatching;
    routes = RoutesOf(*identity);
    for (const auto& [component, index] : routes) {
        const auto& handler = RemoteCalls::All()[index];
        auto* live = component.Get();
        if (!live || !Matches(handler, call)) continue;
        if (!connection.MaySend(handler, call.sender, identity->Owner())) {
            if (connection.refusedSenders.insert(call.sender).second)
                Log::Warning("Player " + std::to_string(call.sender) + " may not call " + call.method + " on object " +
                             std::to_string(call.objectId) + "; such calls of it are dropped");
            continue;
        }
        auto& target = *identity;
        const auto previous = std::pair(target.receiveTime, target.receiveSender);
        target.receiveTime = call.time;
        target.receiveSender = call.sender;
        // The key is a string of its own, which a call that no test looks at should not have to make.
        if (Reach::Noting())
            Reach::Note(Reach::Kind::RemoteCall,
                        Reach::RemoteCallKey(handler.component.name(), handler.name, static_cast<int>(handler.marker)));
        try {
            handler.invoke(*live, call.arguments);
        } catch (...) {
            Log::Error("Remote call " + call.method + ": " + ErrorText(std::current_exception()));
        }
        if (!identity) return;
        std::tie(target.receiveTime, target.receiveSender) = previous;
    }
}

}  // namespace selvik
