/*
 * Writes the loaded table as "folder/name" into presets and the host state, and the two quality
 * settings into the state only. It reads them back by splitting the table text and handing it to
 * the delegate, which does the loading.
 */
#include "Brantor2PresetParser.h"

#include "QualityNames.h"

Brantor2PresetParser::Brantor2PresetParser()
{
    // The table key is the one extra key that presets carry.
    extraKeys = {tableKey};
}

juce::String Brantor2PresetParser::currentTableText() const
{
    if (kernel == nullptr || kernel->currentTable == nullptr)
        return {};
    return juce::String(kernel->currentTable->folder) + "/" + juce::String(kernel->currentTable->name);
}

void Brantor2PresetParser::addExtraElementsToPreset(juce::XmlElement* dict)
{
    // Nothing is written when no table is loaded, so such a preset has no table entry.
    if (const juce::String table = currentTableText(); table.isNotEmpty())
    {
        dict->createNewChildElement("key")->addTextElement(tableKey);
        dict->createNewChildElement("string")->addTextElement(table);
    }
}

void Brantor2PresetParser::getExtraStateInformation(juce::ValueTree* state)
{
    if (const juce::String table = currentTableText(); table.isNotEmpty())
        state->setProperty(tableKey, table, nullptr);
    if (qualities != nullptr)
    {
        state->setProperty(qualityKey, QualityNames::name(qualities->getQuality()), nullptr);
        state->setProperty(renderQualityKey, QualityNames::name(qualities->getRenderQuality()), nullptr);
    }
}

void Brantor2PresetParser::setExtraStateInformation(juce::XmlElement* stateXml)
{
    // A state without the attribute gives empty text.
    loadTableFromText(stateXml->getStringAttribute(tableKey));
    if (delegate != nullptr)
        delegate->setIndexFromParser();
    // A state saved before a setting existed, or naming no known choice, plays Off and renders the Same.
    if (qualities != nullptr)
        qualities->setQualities(
            QualityNames::fromName<Quality>(stateXml->getStringAttribute(qualityKey)).value_or(Quality::off),
            QualityNames::fromName<RenderQuality>(stateXml->getStringAttribute(renderQualityKey))
                .value_or(RenderQuality::same));
}

void Brantor2PresetParser::loadTableFromText(const juce::String& text)
{
    juce::StringArray tokens;
    // Quotes keep a slash inside them from splitting. "Basics/Soft Clip 1" gives two tokens, while
    // "a/b/c" gives three and is taken whole as a name.
    tokens.addTokens(text, "/", "\"");
    if (tokens.size() == 2)
        loadTableWithName(tokens[1], tokens[0]);
    else
        loadTableWithName(text, {});
}

void Brantor2PresetParser::loadTableWithName(const juce::String& tableName, const juce::String& folderName)
{
    if (delegate == nullptr)
        return;
    delegate->loadTableNamed(tableName, folderName);
}
