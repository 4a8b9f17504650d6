/*
 * Fills the kernel's table list from the factory and user folders, keeps it sorted, and loads a
 * table into the kernel by list position, marking the preset modified when the table changes.
 * Names from presets and states are turned into positions with NameResolution, with fallbacks for
 * a table moved between folders, and the last name asked for is kept for display. Every method
 * does nothing or returns a default until initKernel gives a kernel of the product's type.
 */
#include "Brantor2PresetManager.h"

#include "DrawnTableStore.h"
#include "Preset/ResourcesManager.h"

#include <algorithm>

Brantor2PresetManager::Brantor2PresetManager(PresetsBinData factoryArchive,
                                             Brantor2PresetParser* presetParser)
    : PresetManager("tlprs", factoryArchive, "Default", presetParser), productParser(*presetParser)
{
}

void Brantor2PresetManager::initKernel(DSPKernel* kernel)
{
    // dynamic_cast gives null for any other kernel type, which leaves every method inert.
    productKernel = dynamic_cast<Brantor2DSPKernel*>(kernel);
    productParser.kernel = productKernel;
    // The parser calls back here to load the tables named in presets and states.
    productParser.delegate = this;
}

void Brantor2PresetManager::addTable(const std::string& folder, const juce::File& file, bool isUser)
{
    if (productKernel == nullptr)
        return;
    auto table = std::make_unique<TableData>();
    table->folder = folder;
    table->name = file.getFileNameWithoutExtension().toStdString();
    table->path = file.getFullPathName().toStdString();
    table->isUser = isUser;
    productKernel->tableList.push_back(std::move(table));
}

void Brantor2PresetManager::sortTables()
{
    if (productKernel == nullptr)
        return;
    // The sort is stable, so tables that compare equal keep the order they were found in.
    std::stable_sort(productKernel->tableList.begin(), productKernel->tableList.end(),
                     [](const auto& a, const auto& b) { return TableData::compareTables(*a, *b); });
}

int Brantor2PresetManager::findOrAddUserTable(const std::string& folder, const juce::File& file)
{
    if (productKernel == nullptr)
        return -1;
    const std::string path = file.getFullPathName().toStdString();
    auto& tables = productKernel->tableList;
    const auto isThat = [&path](const auto& t) { return t->path == path; };
    // A new table goes to the end: the undo history refers to tables by position.
    if (std::find_if(tables.begin(), tables.end(), isThat) == tables.end())
        addTable(folder, file, true);
    // The second search finds the entry just appended, at the last position.
    return static_cast<int>(std::find_if(tables.begin(), tables.end(), isThat) - tables.begin());
}

void Brantor2PresetManager::addTablesIn(const juce::File& folder, const std::string& folderName, bool isUser)
{
    // Only files directly in the folder with the table extension are added; subfolders are not
    // entered.
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, juce::String("*.") + tableExtension,
                                                           juce::File::findFiles))
        addTable(folderName, entry.getFile(), isUser);
}

void Brantor2PresetManager::retrieveExtraFactoryResources()
{
    const juce::File factory = ResourcesManager::getResourcesDirectory("Tables");
    if (factory == juce::File() || !factory.isDirectory())
        return;
    // Each subfolder's name becomes its tables' folder; files at the top level are not listed.
    for (const auto& entry : juce::RangedDirectoryIterator(factory, false, "*", juce::File::findDirectories))
        addTablesIn(entry.getFile(), entry.getFile().getFileName().toStdString(), false);
    sortTables();
}

void Brantor2PresetManager::retrieveExtraUserResources()
{
    const juce::File user = ResourcesManager::getUserDirectory("Tables");
    if (user == juce::File() || !user.isDirectory())
        return;
    addTablesIn(user, "User", true);
    // Loose user files go under User, and drawn tables under their own folder name.
    addTablesIn(user.getChildFile(DrawnTableStore::folderName), DrawnTableStore::folderName, true);
    sortTables();
}

void Brantor2PresetManager::onPresetLoading(Preset* preset, const PresetParser::PresetData& data)
{
    if (preset->isDefault())
    {
        // The default preset always loads this fixed factory table and ignores any table text.
        loadTableNamed("Soft Clip 1", "Basics");
        return;
    }
    const auto table = data.extraValues.find(Brantor2PresetParser::tableKey);
    // A preset without a table passes empty text on.
    productParser.loadTableFromText(table != data.extraValues.end() ? table->second : juce::String());
}

NameResolution::Result Brantor2PresetManager::findTable(const juce::String& folder,
                                                        const juce::String& name) const
{
    // Entries follow list order, so the resolved index is a list position.
    std::vector<NameResolution::Entry> entries;
    if (productKernel != nullptr)
        for (const auto& t : productKernel->tableList)
            entries.push_back({juce::String(t->folder), juce::String(t->name)});
    return NameResolution::resolve(entries, folder, name);
}

juce::String Brantor2PresetManager::tableInOtherFolder(const std::string& folder,
                                                       const juce::String& name) const
{
    if (productKernel != nullptr)
        for (const auto& t : productKernel->tableList)
            if (t->folder != folder && juce::String(t->name).equalsIgnoreCase(name))
                return juce::String(t->folder) + "/" + juce::String(t->name);
    return {};
}

void Brantor2PresetManager::loadTableNamed(juce::String tableName, juce::String folderName)
{
    if (productKernel == nullptr)
        return;
    int index = findTable(folderName, tableName).index;
    if (index < 0 && folderName.isNotEmpty())
    {
        // A table moved to another folder is found by its name alone: the last of that name, as it
        // always was, else the only one that differs by case.
        const auto& tables = productKernel->tableList;
        // The loop runs from the end backwards on the exact name only, and the first hit stops it.
        for (int i = static_cast<int>(tables.size()) - 1; i >= 0 && index < 0; --i)
            if (juce::String(tables[static_cast<size_t>(i)]->name) == tableName)
                index = i;
        if (index < 0)
            index = findTable({}, tableName).index;
    }
    const bool loaded = index >= 0 && loadTable(index);
    // The request is recorded even when loading failed, so a missing table can still be named; an
    // empty name leaves the last request as it was.
    if (tableName.isNotEmpty())
    {
        requestedTable = folderName.isEmpty() ? tableName : folderName + "/" + tableName;
        requestedTableLoaded = loaded;
    }
}

void Brantor2PresetManager::setIndexFromParser()
{
    if (tableIndexCallback && productKernel != nullptr)
        tableIndexCallback(productKernel->editorOpen.load());
}

bool Brantor2PresetManager::loadTable(int index)
{
    if (productKernel == nullptr || index < 0 || index >= getTableCount())
        return false;
    TableData* table = productKernel->tableList[static_cast<size_t>(index)].get();
    const TableFileReader::Table file = tableReader.read(juce::File(table->path));
    // An unreadable file returns before the kernel is touched, so the current table keeps playing.
    if (!file.isRead())
        return false;
    productKernel->loadTableSamples(file.samples, file.length);
    // The table is part of what a preset holds: another one means the modified mark is measured again.
    if (table != productKernel->currentTable)
    {
        modified = true;
        presetChanged = true;
    }
    productKernel->tableIndex = index;
    productKernel->currentTable = table;
    return true;
}

juce::var Brantor2PresetManager::getExtraSettings() const
{
    // The result is -1 when there is no kernel or no table is loaded.
    return productKernel != nullptr && productKernel->currentTable != nullptr ? productKernel->tableIndex
                                                                              : -1;
}

void Brantor2PresetManager::setExtraSettings(const juce::var& settings)
{
    // Only a different position loads. A value of -1, or a position past the list, fails
    // loadTable's range check and keeps the current table.
    if (static_cast<int>(settings) != static_cast<int>(getExtraSettings()))
        loadTable(static_cast<int>(settings));
}

int Brantor2PresetManager::getTableCount() const
{
    return productKernel != nullptr ? static_cast<int>(productKernel->tableList.size()) : 0;
}

int Brantor2PresetManager::getCurrentTableIndex() const
{
    // Without a kernel this returns 0, the same as the first position.
    return productKernel != nullptr ? productKernel->tableIndex : 0;
}
