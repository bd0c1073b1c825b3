#pragma once

#include <vector>

namespace selvik {

struct DataNode;
struct ReadContext;
template <class T>
struct FieldCodec;

/// A cubic through keys, level before the first and after the last. Without keys it is 0 everywhere.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        /// Slopes, in value per unit of time. Where either side of a span is infinite, the span holds its first value.
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    /// The keys are in the order of their times. Two at the same time make a jump.
    explicit Curve(std::vector<Key> keys) : keys(std::move(keys)) {}

    // Each from time 0 to time 1.
    static Curve Constant(float value) { return Line(value, value); }
    static Curve Line(float from, float to) { return Curve({{0, from, 0, to - from}, {1, to, to - from, 0}}); }
    static Curve EaseInOut(float from = 0, float to = 1) { return Curve({{0, from}, {1, to}}); }

    float Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return keys; }
    bool IsEmpty() const { return keys.empty(); }

private:
    std::vector<Key> keys;
};

/// One number, or a list of keys as docs/templates.md describes them.
template <>
struct FieldCodec<Curve> {
    static void Read(Curve& value, const DataNode& node, const ReadContext&);
};

}  // namespace selvik
