#include "BiquadLanes.h"

#include "Common/Math/Lanes/Lanes.h"

namespace BiquadLanes
{
namespace TELOMA_LANES_TARGET
{
namespace
{
// The history and coefficients in lanes D (double for one channel, Double2 for two).
template <typename D> struct Lanes2
{
    D p1, p2, q1, q2, u1, u2, v1, v2;
};

// One sample through both sections. The older history is summed first and the newest values enter
// last, so that each section's recursion waits for one multiply-add per sample.
template <typename D> D step(D in, Lanes2<D>& h, const D (&c)[5])
{
    const D older1 = Lanes::negMulAdd(c[4], h.q2, Lanes::mulAdd(c[2], h.p2, c[1] * h.p1));
    const D mid = Lanes::negMulAdd(c[3], h.q1, Lanes::mulAdd(c[0], in, older1));
    const D older2 = Lanes::negMulAdd(c[4], h.v2, Lanes::mulAdd(c[2], h.u2, c[1] * h.u1));
    const D out = Lanes::negMulAdd(c[3], h.v1, Lanes::mulAdd(c[0], mid, older2));
    h.p2 = h.p1, h.p1 = in, h.q2 = h.q1, h.q1 = mid;
    h.u2 = h.u1, h.u1 = mid, h.v2 = h.v1, h.v1 = out;
    return out;
}
} // namespace

void cascade(const float* x, const double* coefficients, float* y, size_t n, History& h)
{
    const double c[5] = {coefficients[0], coefficients[1], coefficients[2], coefficients[3], coefficients[4]};
    Lanes2<double> s{h.p1, h.p2, h.q1, h.q2, h.u1, h.u2, h.v1, h.v2};
    for (size_t k = 0; k < n; ++k)
        y[k] = static_cast<float>(step(static_cast<double>(x[k]), s, c));
    h = {s.p1, s.p2, s.q1, s.q2, s.u1, s.u2, s.v1, s.v2};
}

void cascadeStereo(float* left, float* right, const double* coefficients, size_t n, History& l, History& r)
{
    using Lanes::pair;
    // Lane 0 carries the left channel, lane 1 the right one: one recursion chain for both.
    Lanes::Double2 c[5];
    for (size_t k = 0; k < 5; ++k)
        c[k] = Lanes::splat2(coefficients[k]);
    Lanes2<Lanes::Double2> s{pair(l.p1, r.p1), pair(l.p2, r.p2), pair(l.q1, r.q1), pair(l.q2, r.q2),
                             pair(l.u1, r.u1), pair(l.u2, r.u2), pair(l.v1, r.v1), pair(l.v2, r.v2)};
    for (size_t k = 0; k < n; ++k)
        Lanes::storePair(step(Lanes::loadPair(left + k, right + k), s, c), left + k, right + k);
    const auto split = [](Lanes::Double2 v, double& lo, double& hi)
    {
        lo = Lanes::low(v);
        hi = Lanes::high(v);
    };
    split(s.p1, l.p1, r.p1), split(s.p2, l.p2, r.p2), split(s.q1, l.q1, r.q1), split(s.q2, l.q2, r.q2);
    split(s.u1, l.u1, r.u1), split(s.u2, l.u2, r.u2), split(s.v1, l.v1, r.v1), split(s.v2, l.v2, r.v2);
}
} // namespace TELOMA_LANES_TARGET
} // namespace BiquadLanes
