/*
 * Evaluates a keyed curve span by span as a cubic Hermite, and reads such a curve from data.
 * Reading fills in the slopes that the data leaves out, so evaluation can rely on finding both
 * slopes in the keys. Both halves need the keys in the order of time.
 */
#include "platform/math/curve.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/fields.h"

namespace selvik {
namespace {

float ReadFloat(const DataNode& node) { return static_cast<float>(detail::ReadNumber(node)); }

float ReadTangent(const DataNode& node) { return node.Text() == "step" ? INFINITY : ReadFloat(node); }

// Two keys at the same time give 0 here instead of a division by zero.
float Slope(const Curve::Key& from, const Curve::Key& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

}  // namespace

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Finds the first key later than `time`. At a jump this passes both keys, so the second one's
    // value holds from that moment on, and the span below is always longer than 0.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Key& from = next[-1];
    const Key& to = *next;
    // An infinite slope would turn the sum below into infinity or NaN.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

void FieldCodec<Curve>::Read(Curve& value, const DataNode& node, const ReadContext&) {
    if (node.kind == DataNode::Kind::Text) {
        value = Curve::Constant(ReadFloat(node));
        return;
    }
    const auto& items = node.List();
    std::vector<Curve::Key> keys;
    for (const auto& item : items) {
        const auto& numbers = item.List();
        if (numbers.size() < 2 || numbers.size() > 4) item.Fail("expected a time, a value and up to two slopes");
        keys.push_back({ReadFloat(numbers[0]), ReadFloat(numbers[1])});
        if (keys.size() > 1 && keys.back().time < keys.end()[-2].time) item.Fail("expected keys in the order of time");
    }
    // A second pass, because an outgoing slope needs the key that follows.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (const auto& numbers = items[i].items; numbers.size() > 2) {
            keys[i].inTangent = ReadTangent(numbers[2]);
            // With three numbers, `back` is the same slope again, so it serves both sides.
            keys[i].outTangent = ReadTangent(numbers.back());
        } else {
            if (i > 0) keys[i].inTangent = Slope(keys[i - 1], keys[i]);
            if (i + 1 < keys.size()) keys[i].outTangent = Slope(keys[i], keys[i + 1]);
        }
    }
    value = Curve(std::move(keys));
}

}  // namespace selvik
