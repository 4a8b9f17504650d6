#pragma once
// What every lane type shares: its width, arithmetic with scalar constants, and the loop that runs a
// formula over a buffer with the widest lanes first and One for the rest.

#include <cstddef>
#include <type_traits>

namespace Lanes
{
inline namespace TELOMA_LANES_TARGET
{
// The widest float lanes of this build.
#if defined(TELOMA_LANES_AVX2)
using Wide = Float8;
#else
using Wide = Float4;
#endif

template <typename V> inline constexpr size_t width = 0;
template <> inline constexpr size_t width<One> = 1;
template <> inline constexpr size_t width<Float4> = 4;
#if defined(TELOMA_LANES_AVX2)
template <> inline constexpr size_t width<Float8> = 8;
#endif

template <typename V> using IfLanes = std::enable_if_t<(width<V> > 0), V>;

// Mixed arithmetic with scalar constants.
template <typename V> IfLanes<V> operator+(V a, float b)
{
    return a + splat<V>(b);
}
template <typename V> IfLanes<V> operator+(float a, V b)
{
    return splat<V>(a) + b;
}
template <typename V> IfLanes<V> operator-(V a, float b)
{
    return a - splat<V>(b);
}
template <typename V> IfLanes<V> operator-(float a, V b)
{
    return splat<V>(a) - b;
}
template <typename V> IfLanes<V> operator*(V a, float b)
{
    return a * splat<V>(b);
}
template <typename V> IfLanes<V> operator*(float a, V b)
{
    return splat<V>(a) * b;
}
template <typename V> IfLanes<V> operator/(V a, float b)
{
    return a / splat<V>(b);
}
template <typename V> IfLanes<V> operator/(float a, V b)
{
    return splat<V>(a) / b;
}
template <typename V> IfLanes<V> min(V a, float b)
{
    return min(a, splat<V>(b));
}
template <typename V> IfLanes<V> max(V a, float b)
{
    return max(a, splat<V>(b));
}

// Runs f(lanes, i) over n elements: V at a time (Wide unless given), then One at a time for the rest.
// f does its own loads and stores at element i.
template <typename V = Wide, typename F> void forEach(size_t n, F f)
{
    size_t i = 0;
    for (; i + width<V> <= n; i += width<V>)
        f(V{}, i);
    for (; i < n; ++i)
        f(One{}, i);
}
} // namespace TELOMA_LANES_TARGET
} // namespace Lanes
