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

    void loadTableNamed(juce::String tableName, juce::String folderName) override;
    void setIndexFromParser() override;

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
