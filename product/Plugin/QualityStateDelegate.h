#pragma once
// How the product's preset parser reads the quality settings into the host state and gives them back
// when the host restores it.

#include "Quality.h"

class QualityStateDelegate
{
public:
    virtual ~QualityStateDelegate() = default;

    virtual Quality getQuality() const = 0;
    virtual RenderQuality getRenderQuality() const = 0;
    virtual void setQualities(Quality quality, RenderQuality render) = 0;
};
