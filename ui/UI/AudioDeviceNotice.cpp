/*
 * Shows the notice only in the Standalone, and only once the processed-block count has stopped
 * moving for silenceSeconds. update remembers when the count last changed, and paint draws a
 * framed caption that shrinks to fit the width.
 */
#include "AudioDeviceNotice.h"

#include "LookAndFeel/Quarne.h"

AudioDeviceNotice::AudioDeviceNotice()
{
    setInterceptsMouseClicks(false, false);
}

void AudioDeviceNotice::update(bool standalone, std::uint64_t blocks, double now)
{
    // A negative lastChange means update has not run yet, so the first call starts the silence
    // clock instead of showing the notice at once. For example, if blocks stays at 500 from now =
    // 10.0, the notice appears at 11.0.
    if (lastChange < 0.0 || blocks != lastBlocks)
    {
        lastBlocks = blocks;
        lastChange = now;
    }
    const bool show = standalone && now - lastChange >= silenceSeconds;
    if (show != isVisible())
    {
        setVisible(show);
        if (show)
            toFront(false);
    }
}

void AudioDeviceNotice::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced(1.0f);
    const float corner = 0.2f * area.getHeight();
    g.setColour(Quarne::background.withAlpha(0.95f));
    g.fillRoundedRectangle(area, corner);
    g.setColour(Quarne::yellow);
    g.drawRoundedRectangle(area, corner, juce::jmax(1.0f, 0.05f * area.getHeight()));
    juce::Font font = Quarne::getFontRegular().withHeight(0.5f * area.getHeight());
    const float room = 0.94f * area.getWidth();
    // The font shrinks in proportion so the text fills at most 94% of the width.
    if (const float width = font.getStringWidthFloat(text); width > room)
        font = font.withHeight(font.getHeight() * room / width);
    g.setFont(font);
    g.drawText(text, area, juce::Justification::centred, false);
}
