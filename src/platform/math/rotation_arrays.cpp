#include "platform/math/rotation_arrays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace selvik {
namespace {

static_assert(sizeof(Quat) == 4 * sizeof(float) && offsetof(Quat, x) == 0 && offsetof(Quat, w) == 3 * sizeof(float),
              "the arrays are read as x, y, z, w floats");

constexpr float TINY_LENGTH = 1e-5f;

/// The weight of the end at `t` of a spherical interpolation, sin(tθ) / sin θ, as a series in (cos θ - 1) with this
/// many terms after the first. Each term is positive, so nothing cancels, and the last is stretched a little to stand
/// for the ones left out. With fifteen the interpolation is within 2.5e-7 of the exact one for every θ up to a right
/// angle, which is as far apart as the shorter way round can take two rotations (half a turn), and so near unit length
/// that it needs no normalising.
constexpr int TERMS = 15;
constexpr double LAST_TERM_STRETCH = 1.91;

/// The series' coefficients at one `t`: `weight(t, c) = Σ coefficients[k] (c - 1)^k`.
using Series = std::array<float, TERMS + 1>;

Series SeriesAt(float t) {
    Series coefficients{};
    const float square = t * t;
    coefficients[0] = t;
    for (int k = 1; k <= TERMS; ++k) {
        const double stretch = k == TERMS ? LAST_TERM_STRETCH : 1.0;
        const auto u = static_cast<float>(stretch / (k * (2.0 * k + 1)));
        const auto v = static_cast<float>(stretch * k / (2.0 * k + 1));
        coefficients[k] = coefficients[k - 1] * (u * square - v);
    }
    return coefficients;
}

#if defined(__SSE2__)

struct Lanes {
    __m128 x, y, z, w;
};

Lanes Load(const Quat* rotations) {
    Lanes lanes{_mm_loadu_ps(&rotations[0].x), _mm_loadu_ps(&rotations[1].x), _mm_loadu_ps(&rotations[2].x),
                _mm_loadu_ps(&rotations[3].x)};
    _MM_TRANSPOSE4_PS(lanes.x, lanes.y, lanes.z, lanes.w);
    return lanes;
}

void Store(Lanes lanes, Quat* rotations) {
    _MM_TRANSPOSE4_PS(lanes.x, lanes.y, lanes.z, lanes.w);
    _mm_storeu_ps(&rotations[0].x, lanes.x);
    _mm_storeu_ps(&rotations[1].x, lanes.y);
    _mm_storeu_ps(&rotations[2].x, lanes.z);
    _mm_storeu_ps(&rotations[3].x, lanes.w);
}

__m128 Dot(const Lanes& a, const Lanes& b) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.x, b.x), _mm_mul_ps(a.y, b.y)),
                      _mm_add_ps(_mm_mul_ps(a.z, b.z), _mm_mul_ps(a.w, b.w)));
}

Lanes Normalize4(const Lanes& q) {
    const __m128 length = _mm_sqrt_ps(Dot(q, q));
    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1), length);
    const __m128 long_enough = _mm_cmpgt_ps(length, _mm_set1_ps(TINY_LENGTH));
    const auto scaled = [&](__m128 value, __m128 otherwise) {
        return _mm_or_ps(_mm_and_ps(long_enough, _mm_mul_ps(value, inverse)), _mm_andnot_ps(long_enough, otherwise));
    };
    const __m128 zero = _mm_setzero_ps();
    return {scaled(q.x, zero), scaled(q.y, zero), scaled(q.z, zero), scaled(q.w, _mm_set1_ps(1))};
}

void Normalize4(Quat* rotations) { Store(Normalize4(Load(rotations)), rotations); }

/// A series' coefficients, each in all four lanes.
using WideSeries = std::array<__m128, TERMS + 1>;

WideSeries Widen(const Series& series) {
    WideSeries wide;
    for (int k = 0; k <= TERMS; ++k) wide[k] = _mm_set1_ps(series[k]);
    return wide;
}

/// The series at `x` by pairs, then pairs of pairs, so that the sums do not wait on each other in a long chain as they
/// do by Horner's rule.
__m128 Sum(const WideSeries& c, __m128 x, __m128 x2, __m128 x4, __m128 x8) {
    static_assert(TERMS == 15);
    const auto pair = [&](int k) { return _mm_add_ps(c[k], _mm_mul_ps(c[k + 1], x)); };
    const __m128 q0 = _mm_add_ps(pair(0), _mm_mul_ps(pair(2), x2));
    const __m128 q1 = _mm_add_ps(pair(4), _mm_mul_ps(pair(6), x2));
    const __m128 q2 = _mm_add_ps(pair(8), _mm_mul_ps(pair(10), x2));
    const __m128 q3 = _mm_add_ps(pair(12), _mm_mul_ps(pair(14), x2));
    return _mm_add_ps(_mm_add_ps(q0, _mm_mul_ps(q1, x4)), _mm_mul_ps(_mm_add_ps(q2, _mm_mul_ps(q3, x4)), x8));
}

void Slerp4(const Quat* from, const Quat* to, const WideSeries& toward, const WideSeries& away, Quat* out) {
    const Lanes a = Load(from);
    Lanes b = Load(to);
    __m128 cosine = Dot(a, b);
    // The shorter way round: where the two lie more than a right angle apart, the other end's opposite.
    const __m128 sign = _mm_and_ps(cosine, _mm_set1_ps(-0.0f));
    cosine = _mm_xor_ps(cosine, sign);
    b = {_mm_xor_ps(b.x, sign), _mm_xor_ps(b.y, sign), _mm_xor_ps(b.z, sign), _mm_xor_ps(b.w, sign)};

    const __m128 x = _mm_sub_ps(cosine, _mm_set1_ps(1));
    const __m128 x2 = _mm_mul_ps(x, x);
    const __m128 x4 = _mm_mul_ps(x2, x2);
    const __m128 x8 = _mm_mul_ps(x4, x4);
    const __m128 weightB = Sum(toward, x, x2, x4, x8);
    const __m128 weightA = Sum(away, x, x2, x4, x8);
    const auto mix = [&](__m128 ea, __m128 eb) { return _mm_add_ps(_mm_mul_ps(weightA, ea), _mm_mul_ps(weightB, eb)); };
    Store({mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z), mix(a.w, b.w)}, out);
}

#else

void Normalize4(Quat* rotations) {
    for (int i = 0; i < 4; ++i) rotations[i] = Normalized(rotations[i]);
}

void Slerp4(const Quat* from, const Quat* to, const Series& toward, const Series& away, Quat* out) {
    for (int i = 0; i < 4; ++i) {
        const Quat a = from[i];
        Quat b = to[i];
        float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        if (std::signbit(cosine)) {
            cosine = -cosine;
            b = -b;
        }
        const float offset = cosine - 1;
        float weightB = toward[TERMS], weightA = away[TERMS];
        for (int k = TERMS - 1; k >= 0; --k) {
            weightB = weightB * offset + toward[k];
            weightA = weightA * offset + away[k];
        }
        out[i] = a * weightA + b * weightB;
    }
}

#endif

}  // namespace

void NormalizeEach(std::span<Quat> rotations) {
    std::size_t i = 0;
    for (; i + 4 <= rotations.size(); i += 4) Normalize4(&rotations[i]);
    if (i == rotations.size()) return;
    std::array<Quat, 4> rest{};
    std::copy(rotations.begin() + static_cast<std::ptrdiff_t>(i), rotations.end(), rest.begin());
    Normalize4(rest.data());
    std::copy_n(rest.begin(), rotations.size() - i, rotations.begin() + static_cast<std::ptrdiff_t>(i));
}

void SlerpEach(std::span<const Quat> from, std::span<const Quat> to, float t, std::span<Quat> out) {
    t = Clamp01(t);
#if defined(__SSE2__)
    const WideSeries toward = Widen(SeriesAt(t)), away = Widen(SeriesAt(1 - t));
#else
    const Series toward = SeriesAt(t), away = SeriesAt(1 - t);
#endif
    const std::size_t count = out.size();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) Slerp4(&from[i], &to[i], toward, away, &out[i]);
    if (i == count) return;
    std::array<Quat, 4> a{}, b{}, result{};
    for (std::size_t j = 0; i + j < count; ++j) {
        a[j] = from[i + j];
        b[j] = to[i + j];
    }
    Slerp4(a.data(), b.data(), toward, away, result.data());
    for (std::size_t j = 0; i + j < count; ++j) out[i + j] = result[j];
}

}  // namespace selvik
