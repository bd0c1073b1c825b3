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
    void NoteLayoutChange() const { Note(layoutRevision); }
    void NoteLookChange() const { Note(lookRevision); }

    // Both set a field, and give whether that was a change.
    template <class T>
    bool ChangeLayout(T& field, std::type_identity_t<T> value) const {
        return Change(field, std::move(value), layoutRevision);
    }
    template <class T>
    bool ChangeLook(T& field, std::type_identity_t<T> value) const {
        return Change(field, std::move(value), lookRevision);
    }

private:
    template <class T>
    bool Change(T& field, T value, std::uint64_t& revision) const {
        if (field == value) return false;
        field = std::move(value);
        Note(revision);
        return true;
    }
    /// Counts the change, and tells the canvases that hold this element, so that the others stay as they are.
    void Note(std::uint64_t& revision) const;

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
