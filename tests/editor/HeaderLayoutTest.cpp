// The header, the open browser and its dialogs drawn headless at the window's smallest, first and
// largest scale: bounds against the layout rules, texts that fit, palette colours where they belong.

#include "HeaderRig.h"

#include <gtest/gtest.h>

namespace
{
// 1.0 is the window's first scale, and the other two are its smallest and largest.
constexpr float scales[] = {0.8f, 1.0f, 1.5f};

// Each edge may be off by 1 px, to allow for the integer bounds that fractional layout rounds to.
void expectBounds(const juce::Component& c, float x, float y, float w, float h, const char* what)
{
    const auto b = c.getBounds();
    EXPECT_NEAR(b.getX(), x, 1.0f) << what;
    EXPECT_NEAR(b.getY(), y, 1.0f) << what;
    EXPECT_NEAR(b.getWidth(), w, 1.0f) << what;
    EXPECT_NEAR(b.getHeight(), h, 1.0f) << what;
}

// The width a text button leaves for its text (JUCE's own indents around the caption).
float textRoom(juce::TextButton& button)
{
    // Repeats JUCE's text button indent: the lesser of 0.6 of the font height and 2 plus a quarter
    // of the smaller side, using integer division. For example, w = 120, h = 30 and a 15 px font
    // give min(9, 2 + 7) = 9, leaving 102 px.
    const int h = button.getHeight(), w = button.getWidth();
    const auto font = button.getLookAndFeel().getTextButtonFont(button, h);
    const int fontHeight = juce::roundToInt(font.getHeight() * 0.6f);
    const int indent = juce::jmin(fontHeight, 2 + juce::jmin(w, h) / 2 / 2);
    return static_cast<float>(w - 2 * indent);
}

// A text fits when its width is within the room the indents leave and the font is no taller than
// the button.
void expectTextFits(juce::TextButton& button, const juce::String& text)
{
    const auto font = button.getLookAndFeel().getTextButtonFont(button, button.getHeight());
    EXPECT_LE(font.getStringWidthFloat(text), textRoom(button)) << text;
    EXPECT_LE(font.getHeight(), static_cast<float>(button.getHeight())) << text;
}

void expectLabelFits(juce::Label& label)
{
    const auto font = label.getLookAndFeel().getLabelFont(label);
    const auto border = label.getBorderSize();
    // A label's usable width is its width minus its border's left and right insets.
    EXPECT_LE(font.getStringWidthFloat(label.getText()),
              static_cast<float>(label.getWidth() - border.getLeftAndRight()))
        << label.getText();
    EXPECT_LE(font.getHeight(), static_cast<float>(label.getHeight())) << label.getText();
}

void expectColour(const juce::Image& image, juce::Point<int> at, juce::Colour expected, const char* what)
{
    const juce::Colour seen = image.getPixelAt(at.x, at.y);
    // The largest of the three channel differences is used, and alpha is ignored. A difference of
    // up to 3 allows for antialiasing and blending rounding.
    const int distance = std::max({std::abs(seen.getRed() - expected.getRed()),
                                   std::abs(seen.getGreen() - expected.getGreen()),
                                   std::abs(seen.getBlue() - expected.getBlue())});
    EXPECT_LE(distance, 3) << what << " at " << at.toString() << ": " << seen.toDisplayString(false)
                           << " instead of " << expected.toDisplayString(false);
}

// Snapshots are of the whole window, so points inside a child are converted to window coordinates
// before sampling.
juce::Point<int> inWindow(juce::Component& c, juce::Point<int> local, juce::Component& window)
{
    return window.getLocalPoint(&c, local);
}

juce::Image snapshot(HeaderRig& rig)
{
    // Includes the children at scale 1, so pixels match window coordinates.
    return rig.window.createComponentSnapshot(rig.window.getLocalBounds(), true, 1.0f);
}
} // namespace

TEST(HeaderLayout, ElementsFollowTheHeaderRulesAtEveryScale)
{
    for (float scale : scales)
    {
        SCOPED_TRACE(scale);
        HeaderRig rig(scale);
        PluginHeader& header = *rig.header;
        const auto W = static_cast<float>(header.getWidth()), H = static_cast<float>(header.getHeight());
        const float mh = rig.window.metrics.getHorizontalMargin(),
                    mv = rig.window.metrics.getVerticalMargin();
        // s is the square side that fills the header's height inside the vertical margins. n is a
        // quarter of the inner width. navigatorX centres the navigator in that inner width.
        const float s = H - 2 * mv, n = (W - 2 * mh) / 4, navigatorX = mh + (W - 2 * mh - n) / 2;
        // The name starts 4 px to the right of the logo, which sits three horizontal margins in.
        const float nameX = 3 * mh + s + 4;
        // The header's height grows with the scale, from about 48.6 px at 1.0.
        EXPECT_NEAR(H, 48.61f * scale, 1.0f);

        expectBounds(header.getLogoButton(), 3 * mh, mv, s, s, "logo");
        expectBounds(header.getMakerLogoButton(), W - 3 * mh - s, mv, s, s, "maker logo");
        expectBounds(header.getNavigator(), navigatorX, mv, n, s, "navigator");
        expectBounds(header.getNameButton(), nameX, mv, navigatorX - 4 - nameX, s, "name");
        EXPECT_EQ(header.getNewVersionButton().getBounds(), header.getNameButton().getBounds());
        // These three are placed in the navigator's own coordinates. The arrows are 0.6 s squares,
        // centred vertically 0.2 s from the top.
        expectBounds(header.getPreviousButton(), 0, 0.2f * s, 0.6f * s, 0.6f * s, "previous");
        expectBounds(header.getNextButton(), n - 0.6f * s, 0.2f * s, 0.6f * s, 0.6f * s, "next");
        // The preset name fills the space between the arrows, less 6 px in all, starting 2 px
        // right of the previous arrow.
        expectBounds(header.getPresetNameButton(), 0.6f * s + 2, 0, n - 1.2f * s - 6, s, "preset name");
        // Randomise starts 0.6 s right of the navigator. Undo follows after a 0.6 s gap, and redo
        // directly after undo.
        const float randomizeX = navigatorX + n + 0.6f * s;
        expectBounds(header.getRandomizeButton(), randomizeX, mv, s, s, "randomise");
        expectBounds(header.getUndoButton(), randomizeX + 1.6f * s, mv, s, s, "undo");
        expectBounds(header.getRedoButton(), randomizeX + 2.6f * s, mv, s, s, "redo");
        EXPECT_LT(header.getRedoButton().getRight(), header.getMakerLogoButton().getX());
        QualitySelector& quality = header.getQualitySelector();
        EXPECT_FALSE(quality.isVisible()) << "hidden until the product gives it choices";
        quality.setChoices({"Off", "2x", "4x", "8x", "16x"});
        EXPECT_TRUE(quality.isVisible());
        // The quality selector starts 1.6 s right of redo's right edge and is 2.4 s wide.
        expectBounds(quality, randomizeX + 4.2f * s, mv, 2.4f * s, s, "quality");
        EXPECT_LT(quality.getRight(), header.getMakerLogoButton().getX());
        // Every choice must still fit when shown with an "HQ " prefix.
        for (const char* choice : {"HQ Off", "HQ 2x", "HQ 4x", "HQ 8x", "HQ 16x"})
            expectTextFits(quality, choice);

        expectTextFits(header.getNameButton(), header.getNameButton().getButtonText());
        expectTextFits(header.getNewVersionButton(), header.getNewVersionButton().getButtonText());
        for (const auto& preset : rig.manager().getPresets())
            expectTextFits(header.getPresetNameButton(), "*" + preset->name);

        const juce::Image image = snapshot(rig);
        juce::TextButton& presetName = header.getPresetNameButton();
        // One pixel down from the preset name's top edge is its outline. Six pixels in at
        // mid-height is its fill.
        expectColour(image, inWindow(presetName, {presetName.getWidth() / 2, 1}, rig.window), Quarne::blue,
                     "preset name outline");
        expectColour(image, inWindow(presetName, {6, presetName.getHeight() / 2}, rig.window),
                     Quarne::background.brighter(0.04f), "preset name fill");
        // The header starts at the window's origin, so header coordinates are window coordinates.
        // Two pixels into the name button's left area still shows the window's background.
        expectColour(image, {header.getNameButton().getX() + 2, 2}, Quarne::background, "header background");
    }
}

TEST(HeaderLayout, BrowserFollowsItsLayoutAndPaletteAtEveryScale)
{
    for (float scale : scales)
    {
        SCOPED_TRACE(scale);
        HeaderRig rig(scale);
        PresetBrowser& browser = rig.browser();
        rig.header->onPresetClick();
        ASSERT_TRUE(browser.isVisible());
        const auto W = static_cast<float>(browser.getWidth()), H = static_cast<float>(browser.getHeight());
        // d is the gap, 3% of the height. u is the upper area, 89% of the height. A is the
        // directory list's share of u, and the search field takes another 11%.
        const float d = 0.03f * H, u = 0.89f * H, A = 0.57f, mh = rig.window.metrics.getHorizontalMargin();

        // The left column is 35% of the width and the right column 65%. Each panel is inset by
        // half a gap on its sides.
        expectBounds(browser.getDirectoryList(), d / 2, d / 2, 0.35f * W - d, A * u - d / 2, "directories");
        expectBounds(browser.getSearchField(), d / 2, A * u + d / 2, 0.35f * W - d, 0.11f * u - d / 2,
                     "search");
        expectBounds(browser.getCategoriesSelector(), d / 2, (A + 0.11f) * u + d / 2, 0.35f * W - d,
                     (1 - A - 0.11f) * u - d / 2, "categories");
        expectBounds(browser.getPresetList(), 0.35f * W + d / 2, d / 2, 0.65f * W - d, u - d / 2, "presets");
        // Four buttons and three gaps fill W - d, so the last button ends half a gap from the
        // right edge, as checked below.
        const float gap = d / 4 + mh, width = (W - d - 3 * gap) / 4;
        for (int k = 0; k < 4; ++k)
        {
            expectBounds(browser.getButton(k), d / 2 + static_cast<float>(k) * (width + gap), u + d / 2,
                         width, H - u - d, "button");
            expectTextFits(browser.getButton(k), browser.getButton(k).getButtonText());
        }
        EXPECT_NEAR(browser.getButton(3).getRight(), W - d / 2, 1.0f);
        // Preset rows are a tenth of the upper area, rounded to whole pixels.
        EXPECT_EQ(browser.getPresetList().getRowHeight(), juce::roundToInt(0.1f * u));
        EXPECT_EQ(browser.getConfirmDialog().getBounds(), browser.getLocalBounds());
        EXPECT_EQ(browser.getSaveAsDialog().getBounds(), browser.getLocalBounds());

        // Category toggles stay inside the selector, in centred rows, each caption fitting its box.
        const auto selector = browser.getCategoriesSelector().getLocalBounds();
        for (const auto& t : browser.getCategoriesSelector().getToggles())
        {
            EXPECT_TRUE(selector.contains(t->getBounds())) << t->getButtonText();
            EXPECT_LE(PresetButtonLookAndFeel::toggleFont(*t).getStringWidthFloat(t->getButtonText()),
                      PresetButtonLookAndFeel::toggleBox(*t).getWidth())
                << t->getButtonText();
        }

        // With row 1 selected, rows 0 and 3 show the even and odd colours and row 1 shows the
        // selection.
        browser.getPresetList().selectRow(1);
        const juce::Image image = snapshot(rig);
        // The panel colour is the darkened blue at 90% alpha over the background. It is sampled at
        // x = 0.35 W, in the gap between the two columns.
        const juce::Colour panel = Quarne::background.overlaidWith(Quarne::blue.darker(2.0f).withAlpha(0.9f));
        expectColour(image,
                     inWindow(browser, {juce::roundToInt(0.35f * W), juce::roundToInt(0.5f * u)}, rig.window),
                     panel, "panel between the lists");
        juce::ListBox& presets = browser.getPresetList();
        const int rowHeight = presets.getRowHeight();
        // Samples are taken three row heights in from the list's right edge.
        const int x = presets.getWidth() - 3 * rowHeight;
        expectColour(image, inWindow(presets, {x, rowHeight / 2}, rig.window),
                     BrowserListBoxModel::rowColour(0), "even row");
        expectColour(image, inWindow(presets, {x, rowHeight + rowHeight / 2}, rig.window), Quarne::blue,
                     "selected row");
        expectColour(image, inWindow(presets, {x, 3 * rowHeight + rowHeight / 2}, rig.window),
                     BrowserListBoxModel::rowColour(1), "odd row");
        juce::TextButton& done = browser.getButton(PresetBrowser::doneButton);
        expectColour(image, inWindow(done, {5, done.getHeight() / 2}, rig.window),
                     Quarne::background.brighter(0.04f), "button fill");
        juce::TextButton& remove = browser.getButton(PresetBrowser::deleteButton);
        expectColour(image, inWindow(remove, {remove.getWidth() / 2, 1}, rig.window),
                     Quarne::red.darker(0.4f), "disabled DELETE outline");
    }
}

TEST(HeaderLayout, DialogsCentreTheirBoxesAndFitTheirTexts)
{
    for (float scale : scales)
    {
        SCOPED_TRACE(scale);
        HeaderRig rig(scale);
        PresetBrowser& browser = rig.browser();
        rig.header->onPresetClick();
        const auto W = static_cast<float>(browser.getWidth()), H = static_cast<float>(browser.getHeight());

        ConfirmDialog& confirm = browser.getConfirmDialog();
        for (auto action : {ConfirmDialog::deleteAction, ConfirmDialog::saveAction})
        {
            // Both actions are checked in turn. The dialog is hidden again at the end of each pass
            // so the next pass starts from a closed dialog.
            confirm.setActionButton(action);
            confirm.setVisible(true);
            const auto inner = confirm.getInnerArea();
            // The inner area spans 0.3 to 0.7 of the width and 0.4 to 0.6 of the height.
            EXPECT_NEAR(inner.getX(), 0.3f * W, 0.5f);
            EXPECT_NEAR(inner.getRight(), 0.7f * W, 0.5f);
            EXPECT_NEAR(inner.getY(), 0.4f * H, 0.5f);
            EXPECT_NEAR(inner.getBottom(), 0.6f * H, 0.5f);
            // The message ends at the inner area's centre. The action and cancel buttons share a
            // row below it, with action to the left.
            EXPECT_NEAR(confirm.getMessage().getBottom(), inner.getCentreY(), 1.0f);
            EXPECT_GE(confirm.getActionButton().getY(), confirm.getMessage().getBottom());
            EXPECT_EQ(confirm.getActionButton().getY(), confirm.getCancelButton().getY());
            EXPECT_LT(confirm.getActionButton().getRight(), confirm.getCancelButton().getX());
            expectLabelFits(confirm.getMessage());
            expectTextFits(confirm.getActionButton(), confirm.getActionButton().getButtonText());
            expectTextFits(confirm.getCancelButton(), "CANCEL");
            const juce::Image image = snapshot(rig);
            const auto box = confirm.getBoxArea();
            // The drawn box is 1.2 times the inner width. Its fill is sampled 3 px inside its left
            // edge at mid-height.
            EXPECT_NEAR(box.getWidth(), 1.2f * inner.getWidth(), 1.0f);
            expectColour(image,
                         inWindow(confirm,
                                  {juce::roundToInt(box.getX()) + 3, juce::roundToInt(box.getCentreY())},
                                  rig.window),
                         Quarne::blue.darker(2.0f), "confirm box");
            // DELETE takes red text and save takes blue.
            const juce::Colour accent = action == ConfirmDialog::deleteAction ? Quarne::red : Quarne::blue;
            EXPECT_EQ(confirm.getActionButton().findColour(juce::TextButton::textColourOnId), accent);
            confirm.setVisible(false);
        }

        SaveAsDialog& saveAs = browser.getSaveAsDialog();
        // Opening with a problem text shows that text in place of the title.
        saveAs.open("A name cannot contain / \\ : * ? \" < > |");
        const auto inner = saveAs.getInnerArea();
        EXPECT_NEAR(inner.getX(), 0.25f * W, 0.5f);
        EXPECT_NEAR(inner.getRight(), 0.75f * W, 0.5f);
        EXPECT_NEAR(inner.getY(), 0.3f * H, 0.5f);
        EXPECT_NEAR(inner.getBottom(), 0.7f * H, 0.5f);
        // The inner area is split into four equal rows: the problem line at the top, then the name
        // field, the categories and the save button, each centred in its row.
        const float row = inner.getHeight() / 4;
        EXPECT_NEAR(saveAs.getProblemLine().getY(), inner.getY(), 1.0f);
        EXPECT_NEAR(saveAs.getNameField().getBounds().getCentreY(), inner.getY() + 1.5f * row, 1.0f);
        EXPECT_NEAR(saveAs.getCategoriesSelector().getBounds().getCentreY(), inner.getY() + 2.5f * row, 1.0f);
        EXPECT_NEAR(saveAs.getSaveButton().getBounds().getCentreY(), inner.getY() + 3.5f * row, 1.0f);
        EXPECT_FALSE(saveAs.getTitle().isVisible());
        expectLabelFits(saveAs.getProblemLine());
        for (const auto& t : saveAs.getCategoriesSelector().getToggles())
        {
            EXPECT_EQ(t->getY(), 0);
            EXPECT_LE(PresetButtonLookAndFeel::toggleFont(*t).getStringWidthFloat(t->getButtonText()),
                      PresetButtonLookAndFeel::toggleBox(*t).getWidth())
                << t->getButtonText();
        }
        // In this dialog the toggles form a single row at the top of the selector, and the last
        // one ends at its right edge.
        EXPECT_EQ(saveAs.getCategoriesSelector().getToggles().back()->getRight(),
                  saveAs.getCategoriesSelector().getWidth());
        // Opening with no problem text shows the title again.
        saveAs.open();
        EXPECT_TRUE(saveAs.getTitle().isVisible());
        expectLabelFits(saveAs.getTitle());
    }
}

TEST(HeaderLayout, AboutPanelStacksLogoNameVersionAndLink)
{
    for (float scale : scales)
    {
        SCOPED_TRACE(scale);
        HeaderRig rig(scale);
        rig.header->onAboutClick();
        AboutOverlay& about = rig.header->getOverlaysManager().getAbout();
        const auto W = static_cast<float>(about.getWidth()), H = static_cast<float>(about.getHeight());
        // E is 18% of the height. The logo is an E-sided square centred at the top, and the name
        // runs the full width below it, an eighth of the height tall.
        const float E = 0.18f * H;
        expectBounds(about.getLogo(), (W - E) / 2, 0, E, E, "logo");
        expectBounds(about.getName(), 0, E, W, H / 8, "name");
        // The version label starts 8 px above the name's bottom, overlapping it.
        EXPECT_EQ(about.getVersion().getY(), about.getName().getBottom() - 8);
        EXPECT_EQ(about.getName().getText(), JucePlugin_Name);
        EXPECT_EQ(about.getVersion().getText(), juce::String("version ") + JucePlugin_VersionString);
        expectLabelFits(about.getName());
        EXPECT_EQ(about.getLink().getBottom(), about.getHeight());
        // The link sits at the bottom, its height a ninth of the panel's, using integer division.
        EXPECT_EQ(about.getLink().getHeight(), about.getHeight() / 9);
        EXPECT_FALSE(about.getLink().getButtonText().contains("://"));
    }
}
