#pragma once
// A drawn waveshaper table: up to 8 keyframe curves sharing one symmetry switch, turned into frames of
// 2048 samples (one frame for one keyframe, else 16 frames per gap, each a blend of the gap's two
// keyframes, and the last keyframe), and kept as a small text beside the table file.

#include "DrawnCurve.h"

#include <optional>
#include <string>
#include <vector>

class DrawnTable
{
public:
    static constexpr size_t maxKeyframes = 8;
    static constexpr size_t framesPerGap = 16;
    static constexpr size_t frameLength = 2048;

    // One straight keyframe.
    DrawnTable();
    explicit DrawnTable(DrawnCurve first);

    size_t getKeyframeCount() const { return keyframes.size(); }
    const DrawnCurve& getKeyframe(size_t index) const { return keyframes[index]; }
    DrawnCurve& getKeyframe(size_t index) { return keyframes[index]; }
    // Inserts a copy of keyframe `index` after it; false when the table has its 8 keyframes.
    bool duplicateKeyframe(size_t index);
    bool removeKeyframe(size_t index);
    bool isSymmetric() const { return symmetric; }
    void setSymmetric(bool on);

    size_t getFrameCount() const;
    // Where keyframe `index` sits among the frames (its position 0..1 is frame / (frames - 1)).
    size_t frameOfKeyframe(size_t index) const;
    // The curve sampled at input -1 + 2 i / 2047, i = 0..2047: sample i is what the shaper reads there.
    static void sampleCurve(const DrawnCurve& curve, float* frame);
    // All frames, one after the other.
    std::vector<float> render() const;

    std::string toText() const;
    // The table a text describes, or nothing with the reason in `error`.
    static std::optional<DrawnTable> fromText(const std::string& text, std::string& error);

    bool operator==(const DrawnTable& other) const;

private:
    std::vector<DrawnCurve> keyframes;
    bool symmetric = false;
};
