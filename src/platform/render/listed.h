#pragma once

#include <vector>

#include "platform/base/immortal.h"
#include "platform/scene/component.h"

namespace selvik {

/// A component that is in a list of its kind while it is active and enabled, so that drawing searches for nothing.
template <class Kind>
class Listed : public Component {
public:
    /// In the order in which they were enabled. Those that are being destroyed are among them until the frame ends.
    static const std::vector<Kind*>& Enabled() { return Immortal<List>().members; }

    /// The one that was enabled last, if any.
    static Kind* Newest() {
        for (auto member = Enabled().rbegin(); member != Enabled().rend(); ++member)
            if (!(*member)->IsBeingDestroyed()) return *member;
        return nullptr;
    }

protected:
    void OnEnable() override { Immortal<List>().members.push_back(static_cast<Kind*>(this)); }
    void OnDisable() override { std::erase(Immortal<List>().members, this); }

private:
    struct List {
        std::vector<Kind*> members;
    };
};

}  // namespace selvik
