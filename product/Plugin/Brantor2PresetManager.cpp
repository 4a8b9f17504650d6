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
    productKernel = dynamic_cast<Brantor2DSPKernel*>(kernel);
    productParser.kernel = productKernel;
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
    return static_cast<int>(std::find_if(tables.begin(), tables.end(), isThat) - tables.begin());
}

void Brantor2PresetManager::addTablesIn(const juce::File& folder, const std::string& folderName, bool isUser)
{
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, juce::String("*.") + tableExtension,
                                                           juce::File::findFiles))
        addTable(folderName, entry.getFile(), isUser);
}

void Brantor2PresetManager::retrieveExtraFactoryResources()
{
    const juce::File factory = ResourcesManager::getResourcesDirectory("Tables");
    if (factory == juce::File() || !factory.isDirectory())
        return;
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
    addTablesIn(user.getChildFile(DrawnTableStore::folderName), DrawnTableStore::folderName, true);
    sortTables();
}

void Brantor2PresetManager::onPresetLoading(Preset* preset, const PresetParser::PresetData& data)
{
    if (preset->isDefault())
    {
        loadTableNamed("Soft Clip 1", "Basics");
        return;
    }
    const auto table = data.extraValues.find(Brantor2PresetParser::tableKey);
    productParser.loadTableFromText(table != data.extraValues.end() ? table->second : juce::String());
}

void Brantor2PresetManager::loadTableNamed(juce::String tableName, juce::String folderName)
{
    if (productKernel == nullptr)
        return;
    const std::string name = tableName.toStdString(), folder = folderName.toStdString();
    const auto& tables = productKernel->tableList;
    int found = -1, fallback = -1;
    for (size_t i = 0; i < tables.size() && found < 0; ++i)
    {
        if (tables[i]->name != name)
            continue;
        if (folder.empty() || tables[i]->folder == folder)
            found = static_cast<int>(i);
        else
            fallback = static_cast<int>(i);
    }
    const bool loaded = loadTable(found >= 0      ? found
                                  : fallback >= 0 ? fallback
                                                  : static_cast<int>(tables.size()));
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
    if (!file.isRead())
        return false;
    productKernel->loadTableSamples(file.samples, file.length);
    productKernel->tableIndex = index;
    productKernel->currentTable = table;
    return true;
}

int Brantor2PresetManager::getTableCount() const
{
    return productKernel != nullptr ? static_cast<int>(productKernel->tableList.size()) : 0;
}

int Brantor2PresetManager::getCurrentTableIndex() const
{
    return productKernel != nullptr ? productKernel->tableIndex : 0;
}
