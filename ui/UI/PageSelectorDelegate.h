#pragma once
// How the page tabs tell the editor which page the user chose.

class PageSelectorDelegate
{
public:
    virtual ~PageSelectorDelegate() = default;
    virtual void onPageSelected(int index) = 0;
};
