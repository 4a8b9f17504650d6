#pragma once
// Who hears the choices of a dropdown list that has no parameter of its own.

#include <string>

class UIContainer;

class DropdownListContainerDelegate
{
public:
    virtual ~DropdownListContainerDelegate() = default;
    virtual void onDropdownValueChanged(UIContainer* container, int index, std::string title) = 0;
};
