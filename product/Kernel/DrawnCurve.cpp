/*
 * Keeps a curve as points sorted by x, with the ends at -1 and +1, neighbouring points at least
 * minGap apart and tensions within ±maxTension. normalise establishes this from any input, and the
 * edit methods preserve it. evaluate finds the segment for an input with segmentAt and shapes it
 * with bend. With symmetry on, the right half is the master: edits aimed at the left half become
 * the matching right-half edit, and mirror then rebuilds the left. fromSamples reduces a densely
 * sampled curve to a few editable points.
 */
#include "DrawnCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
// Tension 1 bends a segment as e^(12 t): it passes its middle at 0.25 % of its rise.
constexpr double bendScale = 12.0;
// Points closer than this in x would make a step: one table sample apart at least.
constexpr float minGap = 2.0f / 2047.0f;

float clampUnit(float v)
{
    return std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f);
}
} // namespace

DrawnCurve::DrawnCurve() : points{{-1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}} {}

// normalise must run first, because mirror relies on sorted points with their ends at ±1.
DrawnCurve::DrawnCurve(std::vector<Point> list, bool symmetricCurve)
    : points(std::move(list)), symmetric(symmetricCurve)
{
    normalise();
    if (symmetric)
        mirror();
}

// Computes (e^(k t) - 1) / (e^k - 1) with k = 12 × tension, which runs from 0 at t = 0 to 1 at t =
// 1. At t = 0.5, tension 1 gives about 0.0025 and tension -1 about 0.9975. Near k = 0 the formula
// becomes 0/0, so the straight line is used instead.
float DrawnCurve::bend(float t, float tension)
{
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    const double k = bendScale * static_cast<double>(tension);
    if (std::abs(k) < 1e-9)
        return t;
    return std::clamp(static_cast<float>(std::expm1(k * t) / std::expm1(k)), 0.0f, 1.0f);
}

// Solves bend(0.5, tension) = share. At the middle the curve equals 1 / (e^(k/2) + 1), so k = 2
// ln(1/share - 1). Share 0.5 gives 0, and share 0.25 gives k ≈ 2.197 and tension ≈ 0.183. Shares
// beyond about 0.0025 or 0.9975 saturate at the tension limit.
float DrawnCurve::tensionThrough(float share)
{
    const double s = std::clamp(static_cast<double>(share), 1e-6, 1.0 - 1e-6);
    const double k = 2.0 * std::log(1.0 / s - 1.0);
    return std::clamp(static_cast<float>(k / bendScale), -maxTension, maxTension);
}

float DrawnCurve::snap(float v)
{
    return std::round(v / gridStep) * gridStep;
}

// Binary search over the interior points only, for the first whose x exceeds the input; the result
// is the index before it, always 0 to size - 2. With x values -1, 0, 0.5, 1, input 0.2 gives 1,
// inputs below 0 give 0, and 1 gives 2. An input equal to an interior x belongs to the segment
// starting there.
int DrawnCurve::segmentAt(float x) const
{
    const auto after = std::upper_bound(points.begin() + 1, points.end() - 1, x,
                                        [](float value, const Point& p) { return value < p.x; });
    return static_cast<int>(after - points.begin()) - 1;
}

float DrawnCurve::evaluate(float x) const
{
    x = std::clamp(x, -1.0f, 1.0f);
    if (symmetric && x < 0.0f)
        return -evaluate(-x);
    if (x >= points.back().x)
        return points.back().y;
    const Point& a = points[static_cast<size_t>(segmentAt(x))];
    const Point& b = points[static_cast<size_t>(segmentAt(x)) + 1];
    // b.x - a.x is never below minGap after normalise, so this never divides by zero.
    const float u = bend((x - a.x) / (b.x - a.x), a.tension);
    if (u <= 0.0f)
        return a.y;
    if (u >= 1.0f)
        return b.y;
    return std::clamp(a.y + (b.y - a.y) * u, std::min(a.y, b.y), std::max(a.y, b.y));
}

// Steps run in order: clean every value, sort stably by x, pad to two points, pin the ends, then
// thin. Fewer than two points become a flat line at the first y, or at 0 if there are none. With x
// values -1, 0.5, 0.5004, 1, the point at 0.5004 is dropped, being under minGap (≈ 0.00098) from
// 0.5.
void DrawnCurve::normalise()
{
    for (Point& p : points)
    {
        p.x = clampUnit(p.x);
        p.y = clampUnit(p.y);
        p.tension = std::clamp(std::isfinite(p.tension) ? p.tension : 0.0f, -maxTension, maxTension);
    }
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    if (points.size() < 2)
    {
        const float y = points.empty() ? 0.0f : points.front().y;
        points = {{-1.0f, y, 0.0f}, {1.0f, y, 0.0f}};
    }
    points.front().x = -1.0f;
    points.back().x = 1.0f;
    // Points too close to the one before them (or to the right end) are dropped.
    std::vector<Point> kept{points.front()};
    for (size_t i = 1; i + 1 < points.size(); ++i)
        if (points[i].x - kept.back().x >= minGap && 1.0f - points[i].x >= minGap)
            kept.push_back(points[i]);
    kept.push_back(points.back());
    points = std::move(kept);
}

void DrawnCurve::mirror()
{
    // The right half (centre included) is the master; the left half is its image through the centre.
    // A mirrored segment runs backwards, so its bend is the opposite one.
    std::vector<Point> right;
    const int centre = segmentAt(0.0f);
    const Point& c = points[static_cast<size_t>(centre)];
    // A point already at 0 passes its tension to the new centre, which is forced to (0, 0). Points
    // in (0, minGap) are not copied. With right-half x values 0, 0.5, 1 the result is -1, -0.5, 0,
    // 0.5, 1, and point i mirrors point size - 1 - i.
    right.push_back({0.0f, 0.0f, c.x == 0.0f ? c.tension : 0.0f});
    for (const Point& p : points)
        if (p.x >= minGap)
            right.push_back(p);
    std::vector<Point> all;
    for (size_t i = right.size(); i-- > 1;)
        all.push_back({-right[i].x, -right[i].y, -right[i - 1].tension});
    all.insert(all.end(), right.begin(), right.end());
    all.back().tension = 0.0f;
    points = std::move(all);
}

void DrawnCurve::setSymmetric(bool on)
{
    symmetric = on;
    if (symmetric)
        mirror();
}

int DrawnCurve::indexNear(float x) const
{
    int best = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (std::abs(points[i].x - x) < std::abs(points[static_cast<size_t>(best)].x - x))
            best = static_cast<int>(i);
    return best;
}

int DrawnCurve::addPoint(float x, float y)
{
    x = clampUnit(x);
    y = clampUnit(y);
    // The right half is the master that mirror copies, so a left-half point is added as its
    // right-half image.
    const bool flipped = symmetric && x < 0.0f;
    if (flipped)
    {
        x = -x;
        y = -y;
    }
    const int segment = segmentAt(x);
    const Point& a = points[static_cast<size_t>(segment)];
    const Point& b = points[static_cast<size_t>(segment) + 1];
    if (x - a.x < minGap || b.x - x < minGap)
        return -1;
    // Both halves of the split segment keep its bend.
    points.insert(points.begin() + segment + 1, Point{x, y, a.tension});
    if (symmetric)
        mirror();
    // mirror renumbers the points, so the result is found again by x. Adding at -0.4 on a
    // symmetric curve inserts 0.4 and returns the index of the mirrored -0.4.
    return indexNear(flipped ? -x : x);
}

int DrawnCurve::movePoint(int index, float x, float y)
{
    if (index < 0 || index >= static_cast<int>(points.size()))
        return -1;
    const int last = static_cast<int>(points.size()) - 1;
    const bool flipped = symmetric && points[static_cast<size_t>(index)].x < 0.0f;
    if (flipped)
    {
        // Point i mirrors point last - i, so a left-half point is edited through its image with
        // negated coordinates, and the returned index is mapped back.
        index = last - index;
        x = -x;
        y = -y;
    }
    Point& p = points[static_cast<size_t>(index)];
    if (symmetric && p.x == 0.0f)
        return flipped ? last - index : index;
    p.y = clampUnit(y);
    // End points keep x = ±1. An interior x is held minGap inside its neighbours, so with
    // neighbours at 0.2 and 0.6 a drag to 0.9 stops near 0.599.
    if (index > 0 && index < last)
        p.x = std::clamp(x, points[static_cast<size_t>(index) - 1].x + minGap,
                         points[static_cast<size_t>(index) + 1].x - minGap);
    if (symmetric)
        mirror();
    return flipped ? last - index : index;
}

bool DrawnCurve::removePoint(int index)
{
    const int last = static_cast<int>(points.size()) - 1;
    if (index <= 0 || index >= last)
        return false;
    if (symmetric && points[static_cast<size_t>(index)].x < 0.0f)
        index = last - index;
    if (symmetric && points[static_cast<size_t>(index)].x == 0.0f)
        return false;
    points.erase(points.begin() + index);
    if (symmetric)
        mirror();
    return true;
}

void DrawnCurve::setTension(int segment, float tension)
{
    const int last = static_cast<int>(points.size()) - 1;
    if (segment < 0 || segment >= last)
        return;
    tension = std::clamp(std::isfinite(tension) ? tension : 0.0f, -maxTension, maxTension);
    if (symmetric && points[static_cast<size_t>(segment)].x < 0.0f)
    {
        // With 5 points, left segment 0 (from -1) maps to segment 3 (ending at 1). mirror negates
        // tensions, so the value is negated here.
        segment = last - 1 - segment;
        tension = -tension;
    }
    points[static_cast<size_t>(segment)].tension = tension;
    if (symmetric)
        mirror();
}

DrawnCurve DrawnCurve::fromSamples(const float* samples, size_t count, float tolerance)
{
    // Through normalise's padding, one sample becomes a flat line at its value and none a flat
    // line at 0. samples is not read when count is 0.
    if (count < 2)
        return DrawnCurve({{-1.0f, count == 1 ? samples[0] : 0.0f, 0.0f}}, false);
    const auto xAt = [count](size_t i)
    {
        return static_cast<float>((2.0 * static_cast<double>(i) - static_cast<double>(count - 1)) /
                                  static_cast<double>(count - 1));
    };
    // Douglas-Peucker: keep the sample farthest from the chord while it is farther than the tolerance;
    // a coarser tolerance is tried while the result has too many points to edit.
    constexpr size_t maxPoints = 48;
    for (float tol = tolerance;; tol *= 2.0f)
    {
        std::vector<bool> keep(count, false);
        keep.front() = keep.back() = true;
        std::vector<std::pair<size_t, size_t>> spans{{0, count - 1}};
        size_t kept = 2;
        // Each split keeps the farthest interior sample and pushes two smaller spans, so spans
        // always shrink. Passing 48 points abandons the pass, and the next one doubles the
        // tolerance: 0.004, 0.008, 0.016 and so on.
        while (!spans.empty() && kept <= maxPoints)
        {
            const auto [from, to] = spans.back();
            spans.pop_back();
            float worst = 0.0f;
            size_t at = from;
            for (size_t i = from + 1; i < to; ++i)
            {
                const float share = static_cast<float>(i - from) / static_cast<float>(to - from);
                // The distance is vertical, measured from the chord between the span's end
                // samples.
                const float d =
                    std::abs(samples[i] - (samples[from] + (samples[to] - samples[from]) * share));
                if (d > worst)
                {
                    worst = d;
                    at = i;
                }
            }
            if (worst > tol)
            {
                keep[at] = true;
                ++kept;
                spans.push_back({from, at});
                spans.push_back({at, to});
            }
        }
        if (kept > maxPoints)
            continue;
        std::vector<Point> list;
        for (size_t i = 0; i < count; ++i)
            if (keep[i])
                list.push_back({xAt(i), samples[i], 0.0f});
        return DrawnCurve(std::move(list), false);
    }
}

bool DrawnCurve::operator==(const DrawnCurve& other) const
{
    if (symmetric != other.symmetric || points.size() != other.points.size())
        return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].x != other.points[i].x || points[i].y != other.points[i].y ||
            points[i].tension != other.points[i].tension)
            return false;
    return true;
}
