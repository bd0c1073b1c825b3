#pragma once

#include "platform/streams/subject.h"
#include "platform/ui/widgets/control.h"

namespace selvik {

/// Takes taps anywhere in its box, whether or not anything is drawn there.
class Button : public Control {
public:
    Observable<> Clicks() const { return clicks; }

private:
    void OnClick(const PointerEvent&) override { clicks.Emit(); }

    Subject<> clicks;
};

}  // namespace selvik
