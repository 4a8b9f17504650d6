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

void cascade(const float* x, const double* coefficients, float* y, size_t n, BiquadState* first,
             BiquadState* second)
{
    const double c[5] = {coefficients[0], coefficients[1], coefficients[2], coefficients[3], coefficients[4]};
    Lanes2<double> s{first->x1,  first->x2,  first->y1,  first->y2,
                     second->x1, second->x2, second->y1, second->y2};
    for (size_t k = 0; k < n; ++k)
        y[k] = static_cast<float>(step(static_cast<double>(x[k]), s, c));
    first->x1 = s.p1, first->x2 = s.p2, first->y1 = s.q1, first->y2 = s.q2;
    second->x1 = s.u1, second->x2 = s.u2, second->y1 = s.v1, second->y2 = s.v2;
}

void cascadeStereo(float* left, float* right, const double* coefficients, size_t n, BiquadState* left1,
                   BiquadState* left2, BiquadState* right1, BiquadState* right2)
{
    using Lanes::pair;
    // Lane 0 carries the left channel, lane 1 the right one: one recursion chain for both.
    Lanes::Double2 c[5];
    for (size_t k = 0; k < 5; ++k)
        c[k] = Lanes::splat2(coefficients[k]);
    Lanes2<Lanes::Double2> s{pair(left1->x1, right1->x1), pair(left1->x2, right1->x2),
                             pair(left1->y1, right1->y1), pair(left1->y2, right1->y2),
                             pair(left2->x1, right2->x1), pair(left2->x2, right2->x2),
                             pair(left2->y1, right2->y1), pair(left2->y2, right2->y2)};
    for (size_t k = 0; k < n; ++k)
        Lanes::storePair(step(Lanes::loadPair(left + k, right + k), s, c), left + k, right + k);
    const auto split = [](Lanes::Double2 v, double& lo, double& hi)
    {
        lo = Lanes::low(v);
        hi = Lanes::high(v);
    };
    split(s.p1, left1->x1, right1->x1), split(s.p2, left1->x2, right1->x2);
    split(s.q1, left1->y1, right1->y1), split(s.q2, left1->y2, right1->y2);
    split(s.u1, left2->x1, right2->x1), split(s.u2, left2->x2, right2->x2);
    split(s.v1, left2->y1, right2->y1), split(s.v2, left2->y2, right2->y2);
}
} // namespace TELOMA_LANES_TARGET
} // namespace BiquadLanes
