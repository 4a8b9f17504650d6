#pragma once
// The product's preset library with the waveshaper table library: factory and user tables are
// collected, loaded into the kernel by position or by folder and name, and selected by presets.

#include "Brantor2DSPKernel.h"
#include "Brantor2PresetParser.h"
#include "Preset/PresetManager.h"
#include "TableFileReader.h"

#include <functional>

class Brantor2PresetManager : public PresetManager, public Brantor2PresetParserDelegate
{
public:
    static constexpr const char* tableExtension = "wav";

    Brantor2PresetManager(PresetsBinData archive, Brantor2PresetParser* parser);

    void initKernel(DSPKernel* kernel) override;
    void retrieveExtraFactoryResources() override;
    void retrieveExtraUserResources() override;
    void onPresetLoading(Preset* preset, const PresetParser::PresetData& data) override;

    // Loads the table a preset or a state names (NameResolution's rules); a table moved to another
    // folder is found by its name alone (the last of that name). Anything else leaves the current table.
    void loadTableNamed(juce::String tableName, juce::String folderName) override;
    void setIndexFromParser() override;
    // The table `folder`/`name` names (any folder when `folder` is empty), by NameResolution's rules.
    NameResolution::Result findTable(const juce::String& folder, const juce::String& name) const;
    // A table outside `folder` whose name differs from `name` at most by case, as "Folder/Name" (the
    // first in list order), or an empty text.
    juce::String tableInOtherFolder(const std::string& folder, const juce::String& name) const;
    // The table: its position in the list.
    juce::var getExtraSettings() const override;
    void setExtraSettings(const juce::var& settings) override;

    void addTable(const std::string& folder, const juce::File& file, bool isUser);
    // The position of a user table file in the list, adding it at the end when it is new (it takes its
    // sorted place in the next instance).
    int findOrAddUserTable(const std::string& folder, const juce::File& file);
    // Loads the table at that position; an unreadable file leaves the current table as it was.
    bool loadTable(int index);
    int getTableCount() const;
    int getCurrentTableIndex() const;

    std::function<void(bool)> tableIndexCallback;
    // The table asked for by name last (by a preset, a state or a caller), as "folder/name" or the
    // name alone, and whether it was loaded: the renderer names a missing table with it.
    juce::String requestedTable;
    bool requestedTableLoaded = true;

private:
    void sortTables();
    void addTablesIn(const juce::File& folder, const std::string& folderName, bool isUser);

    Brantor2DSPKernel* productKernel = nullptr;
    Brantor2PresetParser& productParser;
    TableFileReader tableReader;
};
