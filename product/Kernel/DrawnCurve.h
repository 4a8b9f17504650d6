#pragma once
// A hand-drawn transfer curve: a chain of points from input -1 to +1, each segment bent by its own
// tension without leaving the range of its two end values; optionally odd-symmetric about the centre.

#include <cstddef>
#include <vector>

class DrawnCurve
{
public:
    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
        float tension = 0.0f; // of the segment to the next point: 0 straight, -1..1 bending
    };

    static constexpr float maxTension = 1.0f;
    static constexpr float gridStep = 0.125f; // the snapping grid: 16 steps across -1..1

    // A straight line from (-1, -1) to (1, 1).
    DrawnCurve();
    // The points as given, sorted by x, the ends moved to x = -1 and x = 1, values and tensions held
    // in range; with symmetry on, the left half is rebuilt from the right one.
    DrawnCurve(std::vector<Point> points, bool symmetric);
    // A curve through a few points of the sampled curve (`count` samples over -1..1), within `tolerance`.
    static DrawnCurve fromSamples(const float* samples, size_t count, float tolerance = 0.004f);

    float evaluate(float x) const;
    // The segment's value at t (0..1 from its left point to its right one).
    static float bend(float t, float tension);
    // The tension that makes a segment pass through `share` (0..1 of the way up) at its middle.
    static float tensionThrough(float share);
    static float snap(float v);

    const std::vector<Point>& getPoints() const { return points; }
    bool isSymmetric() const { return symmetric; }
    void setSymmetric(bool on);

    // Editing, by index into getPoints(). With symmetry on, a point and its mirror move together and
    // the centre point stays at (0, 0). Each returns the index of the edited point (or -1 if refused).
    int addPoint(float x, float y);
    int movePoint(int index, float x, float y);
    bool removePoint(int index);
    void setTension(int segment, float tension);
    // The segment holding input x.
    int segmentAt(float x) const;

    bool operator==(const DrawnCurve& other) const;

private:
    void normalise();
    void mirror();
    int indexNear(float x) const;

    std::vector<Point> points;
    bool symmetric = false;
};
