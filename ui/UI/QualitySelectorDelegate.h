#pragma once
// What the header's quality selector asks of the editor: apply the choice the user picked.

class QualitySelectorDelegate
{
public:
    virtual ~QualitySelectorDelegate() = default;
    // index into the selector's choices, or into its render choices.
    virtual void onQualityChosen(int index) = 0;
    virtual void onRenderQualityChosen(int index) = 0;
};
