#pragma once

#include "platform/scene/component.h"

namespace selvik {

class Box;

/// The base of the interface's components. Nothing is laid out or drawn again until one of them reports a change.
class UiElement : public Component {
public:
    /// Its object's box, which is added when there is none.
    Box& GetBox() const;

    /// These grow with every reported change.
    static std::uint64_t LayoutRevision() { return layoutRevision; }
    static std::uint64_t LookRevision() { return lookRevision; }

protected:
    /// Also makes it repaint.
    static void NoteLayoutChange() { ++layoutRevision; }
    static void NoteLookChange() { ++lookRevision; }

    // Both set a field, and give whether that was a change.
    template <class T>
    static bool ChangeLayout(T& field, std::type_identity_t<T> value) {
        return Change(field, std::move(value), layoutRevision);
    }
    template <class T>
    static bool ChangeLook(T& field, std::type_identity_t<T> value) {
        return Change(field, std::move(value), lookRevision);
    }

private:
    template <class T>
    static bool Change(T& field, T value, std::uint64_t& revision) {
        if (field == value) return false;
        field = std::move(value);
        ++revision;
        return true;
    }

    static inline std::uint64_t layoutRevision = 1;
    static inline std::uint64_t lookRevision = 1;
};

/// A component that works with the results of the layout.
class ILayoutListener {
public:
    /// Ahead of drawing, whenever its canvas has been laid out anew. What it changes is laid out in the same frame.
    virtual void OnLaidOut() = 0;

protected:
    ~ILayoutListener() = default;
};

}  // namespace selvik
