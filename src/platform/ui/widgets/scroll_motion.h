#pragma once

namespace selvik {

/// How far something is scrolled along one axis, and how that changes under a finger and after it has let go.
class ScrollMotion {
public:
    /// From 0 to `Range`, and a little beyond while it is pulled or bounces.
    float Offset() const { return offset; }
    float Range() const { return range; }
    bool IsHeld() const { return isHeld; }
    bool IsAtRest() const;

    /// At rest, it stays within the new range.
    void Resize(float viewLength, float contentLength);
    /// Stops it there, within the range.
    void JumpTo(float value);
    /// For content that has moved under the view. The movement goes on undisturbed.
    void Shift(float distance);
    /// Eases over a distance, added to what is left of an earlier one.
    void GlideBy(float distance);

    /// Ends a fling or a glide where it is.
    void Stop() { velocity = glideLeft = 0; }

    void Hold();
    void Pull(float distance);
    void Release();

    void Step(float seconds);

private:
    float Clamped(float value) const;
    void Coast(float seconds);

    float offset = 0;
    float range = 0;
    float view = 0;
    float velocity = 0;
    float glideLeft = 0;
    bool isHeld = false;
    /// Where the finger would have it if the ends gave no resistance.
    float pulledTo = 0;
    float pulledThisStep = 0;
};

}  // namespace selvik
