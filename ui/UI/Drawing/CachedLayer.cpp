/*
 * Paints a seldom-changing drawing once into an image sized in physical pixels, then only copies
 * it; it paints again when invalidated or when the logical size or the context's pixel scale
 * changes.
 */
#include "CachedLayer.h"

#include <algorithm>

void CachedLayer::draw(juce::Graphics& g, int width, int height,
                       const std::function<void(juce::Graphics&)>& paint)
{
    // An empty area draws nothing and leaves the cached image untouched.
    if (width <= 0 || height <= 0)
        return;
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // For example 200 by 100 at scale 1.5 gives a 300 by 150 image, never under 1 pixel either
    // way.
    const int w = std::max(1, juce::roundToInt(static_cast<float>(width) * pixelScale));
    const int h = std::max(1, juce::roundToInt(static_cast<float>(height) * pixelScale));
    if (image.getWidth() != w || image.getHeight() != h)
    {
        image = juce::Image(format, w, h, true);
        valid = false;
    }
    if (!valid || pixelScale != scale)
    {
        image.clear(image.getBounds());
        juce::Graphics layer(image);
        // The callback paints in logical coordinates and the transform scales them up, so it needs
        // no knowledge of the pixel scale.
        layer.addTransform(juce::AffineTransform::scale(pixelScale));
        paint(layer);
        scale = pixelScale;
        valid = true;
    }
    // The physical-sized image is drawn back into the logical rectangle, one image pixel per
    // screen pixel.
    g.drawImage(image, juce::Rectangle<float>(static_cast<float>(width), static_cast<float>(height)));
}
