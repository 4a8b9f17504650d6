/*
 * Assembles the waveshaper display from a table window, a vertical position slider, a horizontal
 * fold slider, a fold mode switch, a 2D/3D toggle and the pen button, and keeps their colours and
 * layout in step. attach links each child to the tree and gives the window the position and fold
 * parameters plus the kernel's position feedback. update passes the editor's tick on to each
 * child. The toggle's state is copied into a shared atomic flag, so the stored view mode follows
 * it.
 */
#include "TableWaveshaperViewContainer.h"

#include "UI/Controls/KernelFeedback.h"
#include "UI/Controls/ViewBounds.h"

TableWaveshaperViewContainer::TableWaveshaperViewContainer(Parameter* position, Parameter* fold,
                                                           Parameter* foldMode, std::string caption)
    : UIContainer(position, std::move(caption)), positionParameter(position), foldParameter(fold),
      positionSlider(position, "", false, {}), foldSlider(fold, "", false, {}),
      foldModeSwitch(foldMode, "", {"Asym", "Sym"})
{
    // Each child's caption is hidden; this container's caption names the whole group.
    for (UIContainer* child :
         {static_cast<UIContainer*>(&positionSlider), static_cast<UIContainer*>(&foldSlider),
          static_cast<UIContainer*>(&foldModeSwitch)})
        child->setDisplayTitle(false);
    // The position slider keeps only a left margin, so it sits flush against the window.
    positionSlider.setUseMargins(true, false, false, false);
    foldSlider.setUseMargins(false, false);
    // The fold slider is horizontal and filled from its centre.
    foldSlider.setIsHorizontal(true, true);
    foldModeSwitch.setUseMargins(false, false);
    toggleLookAndFeel.setTexts("3D", "2D");
    viewToggle.setLookAndFeel(&toggleLookAndFeel);
    // The toggle starts in 2D until setTableData reads the stored mode.
    viewToggle.setToggleState(false, juce::dontSendNotification);
    viewToggle.onClick = [this] { updateVisualisationMode(); };
    addAndMakeVisible(window);
    addAndMakeVisible(positionSlider);
    addAndMakeVisible(foldSlider);
    addAndMakeVisible(foldModeSwitch);
    addAndMakeVisible(viewToggle);
    penButton.onClick = [this]
    {
        // The pen does nothing while onDraw is unset.
        if (onDraw)
            onDraw();
    };
    addAndMakeVisible(penButton);
    // The editor's timer then calls update, which drives the window and all three controls.
    periodicUpdate = true;
    // The starting accent colour is pushed down to every child.
    setMainColor(mainColour);
}

TableWaveshaperViewContainer::~TableWaveshaperViewContainer()
{
    // The toggle is detached before its look-and-feel member is destroyed.
    viewToggle.setLookAndFeel(nullptr);
}

void TableWaveshaperViewContainer::setTableData(const std::atomic<float>* display,
                                                const std::atomic<int>* frameCount,
                                                std::atomic<bool>* tableChanged, std::atomic<bool>* viewMode)
{
    viewModeFlag = viewMode;
    window.setTableData(display, frameCount, tableChanged);
    // A null flag means the flat 2D view.
    const bool stacked = viewModeFlag != nullptr && viewModeFlag->load();
    viewToggle.setToggleState(stacked, juce::dontSendNotification);
    window.setVisualisationMode(stacked);
}

void TableWaveshaperViewContainer::setDisplayRefresh(std::function<bool(const std::vector<int>&)> refresh)
{
    window.setDisplayRefresh(std::move(refresh));
}

void TableWaveshaperViewContainer::updateVisualisationMode()
{
    const bool stacked = viewToggle.getToggleState();
    if (viewModeFlag != nullptr)
        viewModeFlag->store(stacked);
    window.setVisualisationMode(stacked);
}

void TableWaveshaperViewContainer::attach(juce::AudioProcessorValueTreeState& tree)
{
    positionSlider.attach(tree);
    foldSlider.attach(tree);
    foldModeSwitch.attach(tree);
    // The window gets the tree parameters for direct mouse edits, and the kernel's feedback for
    // the position parameter's index so its curve follows modulation.
    window.attach(tree, tree.getParameter(positionParameter->name), tree.getParameter(foldParameter->name),
                  kernelFeedback(tree, positionParameter->index));
}

void TableWaveshaperViewContainer::update()
{
    window.update();
    positionSlider.update();
    foldSlider.update();
    foldModeSwitch.update();
}

void TableWaveshaperViewContainer::setMainColor(juce::Colour colour)
{
    UIContainer::setMainColor(colour);
    window.setMainColor(colour);
    positionSlider.setMainColor(colour);
    foldSlider.setMainColor(colour);
    foldModeSwitch.setMainColor(colour);
    toggleLookAndFeel.setMainColour(colour);
    penButton.setMainColour(colour);
    viewToggle.repaint();
}

void TableWaveshaperViewContainer::resized()
{
    UIContainer::resized();
    const auto inner = viewBoundsOf(*this).toFloat();
    const float l = getLeftMargin();
    const float t = inner.getWidth();
    const float v = inner.getHeight();
    // With an inner area of 500 by 300, the window is 470 wide and 300 − 25 = 275 high, the
    // position slider takes the 30-pixel column to its right, and the fold slider is 25 high, one
    // left margin below the window.
    const float windowWidth = 0.94f * t;
    const float windowHeight = v - 0.05f * t;
    const float below = inner.getY() + windowHeight + l;
    auto place = [](juce::Component& c, float x, float y, float w, float h)
    { c.setBounds(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)); };
    place(window, inner.getX(), inner.getY(), windowWidth, windowHeight);
    place(positionSlider, inner.getX() + windowWidth, inner.getY(), 0.06f * t, windowHeight);
    place(foldSlider, inner.getX(), below, windowWidth, 0.05f * t);
    // The toggle is the column width less one margin, offset by half a margin, which centres it
    // under the position slider.
    place(viewToggle, inner.getX() + windowWidth + 0.5f * l, below, 0.06f * t - l, 0.05f * t);
    // The switch is inset from the top-left by a fraction of the height; for v = 300 it sits 12 in
    // and 15 down and is 40 by 36.
    place(foldModeSwitch, inner.getX() + 0.04f * v, inner.getY() + 0.05f * v, 0.08f * t, 0.12f * v);
    // The pen in the opposite corner, as high as the switch and square.
    place(penButton, inner.getX() + windowWidth - 0.04f * v - 0.12f * v, inner.getY() + 0.05f * v, 0.12f * v,
          0.12f * v);
}

std::vector<ControlParameter> TableWaveshaperViewContainer::getControlParameters()
{
    // A right click offers position and fold, but not the fold mode.
    return {
        ControlParameter(juce::String(convertStringForDisplay(positionParameter->name)), positionParameter),
        ControlParameter(juce::String(convertStringForDisplay(foldParameter->name)), foldParameter)};
}
