#pragma once
// Who hears the clicks of a push button that is not tied to its parameter.

class UIContainer;

class SimpleButtonContainerDelegate
{
public:
    virtual ~SimpleButtonContainerDelegate() = default;
    virtual void onButtonClicked(UIContainer* container) = 0;
};
