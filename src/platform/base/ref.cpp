#include "platform/base/ref.h"

#include <deque>
#include <vector>

#include "platform/base/immortal.h"
#include "platform/base/type_name.h"

namespace selvik {
namespace {

/// A slot holds the id of the object that occupies it. Slots are reused but never freed, so any `Lifetime` may look.
struct Slots {
    std::deque<std::uint64_t> all;
    std::vector<std::uint64_t*> unused;
    std::uint64_t lastId = 0;
};

std::string TargetName(const std::type_info& type) {
    auto name = ShortTypeName(type);
    if (name.ends_with('*')) name.pop_back();
    return name;
}

}  // namespace

Tracked::Tracked() {
    auto& slots = Immortal<Slots>();
    if (slots.unused.empty()) slots.unused.push_back(&slots.all.emplace_back());
    life.slot = slots.unused.back();
    slots.unused.pop_back();
    *life.slot = life.id = ++slots.lastId;
}

Tracked::~Tracked() {
    Expire();
    DisposeSubscriptions();
    Immortal<Slots>().unused.push_back(life.slot);
}

MissingObjectError::MissingObjectError(const std::type_info& type)
    : std::logic_error("the " + TargetName(type) + " is missing or has been destroyed") {}

}  // namespace selvik
