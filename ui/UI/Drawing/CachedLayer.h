#pragma once
// A part of a component's drawing that changes seldom, kept in an image at the screen's pixel scale:
// painted again only when invalidated or when the size or scale changed, otherwise only copied.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class CachedLayer
{
public:
    // An opaque layer is kept without an alpha channel and copied rather than blended.
    explicit CachedLayer(bool opaque = false) : format(opaque ? juce::Image::RGB : juce::Image::ARGB) {}

    void invalidate() { valid = false; }
    bool isValid() const { return valid; }

    // Draws the layer over (0, 0, width, height), first painting it with `paint` (in the same
    // coordinates) when it is invalid or its size or pixel scale changed.
    void draw(juce::Graphics& g, int width, int height, const std::function<void(juce::Graphics&)>& paint);

private:
    const juce::Image::PixelFormat format;
    juce::Image image;
    float scale = 0.0f;
    bool valid = false;
};
