#pragma once
// The product's preset format: the parameters plus the table in use, "Wavetable" = "folder/name". The
// host state also carries the quality settings by name, "Quality" (Off to 16x) and "RenderQuality"
// (Same to 16x); a preset does not.

#include "Brantor2DSPKernel.h"
#include "Brantor2PresetParserDelegate.h"
#include "Preset/PresetParser.h"
#include "QualityStateDelegate.h"

class Brantor2PresetParser : public PresetParser
{
public:
    static constexpr const char* tableKey = "Wavetable";
    static constexpr const char* qualityKey = "Quality";
    static constexpr const char* renderQualityKey = "RenderQuality";

    Brantor2PresetParser();

    void addExtraElementsToPreset(juce::XmlElement* dict) override;
    void getExtraStateInformation(juce::ValueTree* state) override;
    void setExtraStateInformation(juce::XmlElement* stateXml) override;
    void loadTableWithName(const juce::String& tableName, const juce::String& folderName);
    // "folder/name" splits into both; anything else is a table name alone.
    void loadTableFromText(const juce::String& text);

    Brantor2DSPKernel* kernel = nullptr;
    Brantor2PresetParserDelegate* delegate = nullptr;
    QualityStateDelegate* qualities = nullptr; // not owned

private:
    juce::String currentTableText() const;
};
