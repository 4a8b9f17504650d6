/*
 * Holds a list of DrawnCurve keyframes, at most maxKeyframes, with one symmetry flag applied to
 * all of them. render samples each keyframe into frameLength values and fills the frames up to the
 * next keyframe by linear crossfade. toText and fromText write and read a line form: the header, a
 * symmetric line, then each keyframe as a keyframe line followed by one "x y tension" line per
 * point.
 */
#include "DrawnTable.h"

#include <charconv>
#include <sstream>

namespace
{
constexpr const char* header = "Teloma drawn table 1";

std::string number(float v)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), v).ptr; // shortest text that reads back exactly
    return std::string(text, end);
}

// The whole word must be a number: "0.5x" fails because parsing stops before its end.
bool readNumber(const std::string& word, float& v)
{
    const char* last = word.data() + word.size();
    const auto [end, error] = std::from_chars(word.data(), last, v);
    return error == std::errc() && end == last;
}
} // namespace

DrawnTable::DrawnTable() : keyframes{DrawnCurve()} {}

DrawnTable::DrawnTable(DrawnCurve first)
    : keyframes{std::move(first)}, symmetric(keyframes.front().isSymmetric())
{
}

bool DrawnTable::duplicateKeyframe(size_t index)
{
    if (keyframes.size() >= maxKeyframes || index >= keyframes.size())
        return false;
    keyframes.insert(keyframes.begin() + static_cast<std::ptrdiff_t>(index) + 1, keyframes[index]);
    return true;
}

// The last keyframe cannot be removed, so render always has one to sample.
bool DrawnTable::removeKeyframe(size_t index)
{
    if (keyframes.size() <= 1 || index >= keyframes.size())
        return false;
    keyframes.erase(keyframes.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void DrawnTable::setSymmetric(bool on)
{
    symmetric = on;
    for (DrawnCurve& curve : keyframes)
        curve.setSymmetric(on);
}

// Each gap between neighbouring keyframes holds framesPerGap frames, plus one frame for the first
// keyframe. A single keyframe gives 1 frame, and three give 2 × framesPerGap + 1.
size_t DrawnTable::getFrameCount() const
{
    return (keyframes.size() - 1) * framesPerGap + 1;
}

size_t DrawnTable::frameOfKeyframe(size_t index) const
{
    return index * framesPerGap;
}

void DrawnTable::sampleCurve(const DrawnCurve& curve, float* frame)
{
    // Sample i is taken at x = (2i - (frameLength - 1)) / (frameLength - 1), so sample 0 is at -1
    // and the last is at +1. frame must have room for frameLength values.
    constexpr double last = static_cast<double>(frameLength - 1);
    for (size_t i = 0; i < frameLength; ++i)
        frame[i] = curve.evaluate(static_cast<float>((2.0 * static_cast<double>(i) - last) / last));
}

std::vector<float> DrawnTable::render() const
{
    std::vector<float> frames(getFrameCount() * frameLength);
    std::vector<float> next(frameLength);
    sampleCurve(keyframes.front(), frames.data());
    for (size_t k = 1; k < keyframes.size(); ++k)
    {
        const float* from = frames.data() + frameOfKeyframe(k - 1) * frameLength;
        sampleCurve(keyframes[k], next.data());
        for (size_t j = 1; j <= framesPerGap; ++j)
        {
            // Halfway through a gap each value is the mean of the two keyframes. The final frame
            // copies next directly, so each keyframe's frame holds its exact samples for the next
            // gap to blend from.
            const float w = static_cast<float>(j) / static_cast<float>(framesPerGap);
            float* frame = frames.data() + (frameOfKeyframe(k - 1) + j) * frameLength;
            for (size_t i = 0; i < frameLength; ++i)
                frame[i] = j == framesPerGap ? next[i] : from[i] * (1.0f - w) + next[i] * w;
        }
    }
    return frames;
}

std::string DrawnTable::toText() const
{
    std::string text = std::string(header) + "\nsymmetric " + (symmetric ? "1" : "0") + "\n";
    for (const DrawnCurve& curve : keyframes)
    {
        text += "keyframe\n";
        for (const DrawnCurve::Point& p : curve.getPoints())
            text += number(p.x) + " " + number(p.y) + " " + number(p.tension) + "\n";
    }
    return text;
}

std::optional<DrawnTable> DrawnTable::fromText(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    // The header must be the whole first line exactly. Later lines have a trailing carriage return
    // removed before being split into words.
    if (!std::getline(lines, line) || line != header)
    {
        error = "not a drawn table";
        return std::nullopt;
    }
    bool isSymmetric = false;
    std::vector<std::vector<DrawnCurve::Point>> curves;
    int lineNumber = 1;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        // A symmetric line may appear anywhere, and the last one wins. A keyframe line past
        // maxKeyframes, or a point line before any keyframe line, falls to the error branch.
        if (w.size() == 2 && w[0] == "symmetric" && (w[1] == "0" || w[1] == "1"))
            isSymmetric = w[1] == "1";
        else if (w.size() == 1 && w[0] == "keyframe" && curves.size() < maxKeyframes)
            curves.emplace_back();
        else if (DrawnCurve::Point p; w.size() == 3 && !curves.empty() && readNumber(w[0], p.x) &&
                                      readNumber(w[1], p.y) && readNumber(w[2], p.tension))
            curves.back().push_back(p);
        else
        {
            error = "line " + std::to_string(lineNumber) + " cannot be read";
            return std::nullopt;
        }
    }
    for (const auto& points : curves)
        if (points.size() < 2)
        {
            error = "a keyframe has fewer than two points";
            return std::nullopt;
        }
    if (curves.empty())
    {
        error = "no keyframe";
        return std::nullopt;
    }
    // Every curve passes through DrawnCurve's constructor, so read points are clamped, sorted,
    // thinned and, with symmetry on, mirrored.
    DrawnTable table(DrawnCurve(curves.front(), isSymmetric));
    for (size_t k = 1; k < curves.size(); ++k)
        table.keyframes.emplace_back(curves[k], isSymmetric);
    return table;
}

bool DrawnTable::operator==(const DrawnTable& other) const
{
    return symmetric == other.symmetric && keyframes == other.keyframes;
}
