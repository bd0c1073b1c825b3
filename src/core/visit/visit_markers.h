#pragma once

namespace selvik {

/// What a visit keeps of its event's state. The service layer knows what is in it.
class IEventStatus {
public:
    virtual ~IEventStatus() = default;
};

/// Marks the component that holds a visit's options: `ApplicationUtil::IsInGame` is true while one is active.
class IInGameMarker {
public:
    virtual ~IInGameMarker() = default;

    /// None for a visit without a room.
    virtual const IEventStatus* VisitStatus() const { return nullptr; }
};

}  // namespace selvik
