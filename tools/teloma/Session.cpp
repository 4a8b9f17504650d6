#include "Session.h"

#include "Preset/ResourcesManager.h"
#include "Preset/SafeText.h"
#include "Processors/ParameterText.h"
#include "QualityNames.h"

#include <functional>

namespace Session
{
namespace
{
// " (did you mean A, B?)" for the candidates closest to `name`, shown as their listed forms.
juce::String suggestion(const juce::StringArray& candidates, const juce::StringArray& shown,
                        const juce::String& name)
{
    const juce::StringArray near = ParameterText::closest(candidates, name);
    juce::StringArray listed;
    for (const auto& n : near)
        listed.add(shown[candidates.indexOf(n)]);
    return listed.isEmpty() ? juce::String() : " (did you mean " + listed.joinIntoString(", ") + "?)";
}

juce::String folderOf(const juce::String& name)
{
    return name.containsChar('/') ? name.upToLastOccurrenceOf("/", false, false).trim() : juce::String();
}

juce::String nameOf(const juce::String& name)
{
    return name.containsChar('/') ? name.fromLastOccurrenceOf("/", false, false).trim() : name.trim();
}

void loadState(Brantor2Processor& processor, const juce::String& path)
{
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    juce::MemoryBlock blob;
    if (!file.existsAsFile() || !file.loadFileAsData(blob))
        throw CommandError("cannot read state file " + file.getFullPathName());
    auto xml = SafeText::xmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    // A JUCE host stores a VST3's state as its component state in base64: the plug-in's own blob.
    if (xml != nullptr && xml->hasTagName("VST3PluginState"))
    {
        const juce::XmlElement* component = xml->getChildByName("IComponent");
        if (component == nullptr || !blob.fromBase64Encoding(component->getAllSubText().trim()))
            throw CommandError(file.getFileName() + " holds no VST3 component state");
        xml = SafeText::xmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    }
    if (xml == nullptr || !xml->hasTagName("Parameters"))
        throw CommandError(file.getFileName() + " is not a saved state of this plug-in");
    processor.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
}

// Tables match as presets do: "Folder/Name" or the name alone, in any case.
void loadTable(Brantor2Processor& processor, const juce::String& name)
{
    auto& kernel = processor.getProductKernel();
    const juce::String folder = folderOf(name), table = nameOf(name);
    juce::StringArray candidates, shown;
    for (int i = 0; i < static_cast<int>(kernel.tableList.size()); ++i)
    {
        const TableData& t = *kernel.tableList[static_cast<size_t>(i)];
        const juce::String full = juce::String(t.folder) + "/" + juce::String(t.name);
        if (juce::String(t.name).equalsIgnoreCase(table) &&
            (folder.isEmpty() || juce::String(t.folder).equalsIgnoreCase(folder)))
        {
            if (!processor.getProductPresetManager().loadTable(i))
                throw CommandError("cannot read table " + juce::String(t.path));
            return;
        }
        candidates.add(folder.isEmpty() ? juce::String(t.name) : full);
        shown.add(full);
    }
    if (kernel.tableList.empty())
        throw CommandError("unknown table \"" + name + "\": no tables are installed; " + tableFolders());
    throw CommandError("unknown table \"" + name + "\"" + suggestion(candidates, shown, name));
}

// The table a step of the setup asked for last, and who asked.
struct TableRequest
{
    juce::String user, table;
    bool loaded = true;
};
} // namespace

const juce::StringArray& settingOptions()
{
    static const juce::StringArray options{"state", "preset", "table", "set", "quality"};
    return options;
}

juce::String tableFolders()
{
    return "tables are looked for in " +
           ResourcesManager::getResourcesDirectory("Tables").getChildFile("<folder>").getFullPathName() +
           " and " + ResourcesManager::getUserDirectory("Tables").getFullPathName();
}

void loadPreset(Brantor2Processor& processor, const juce::String& name)
{
    auto& manager = processor.getPresetManager();
    const juce::String folder = folderOf(name), preset = nameOf(name);
    juce::StringArray candidates, shown;
    for (const auto& p : manager.getPresets())
    {
        const juce::String directory = p->directory != nullptr ? p->directory->name : juce::String();
        if (p->name.equalsIgnoreCase(preset) && (folder.isEmpty() || directory.equalsIgnoreCase(folder)))
        {
            manager.setPreset(p.get());
            return;
        }
        const juce::String listed = directory.isEmpty() ? p->name : directory + "/" + p->name;
        candidates.add(folder.isEmpty() ? p->name : listed);
        shown.add(listed);
    }
    throw CommandError(
        "unknown preset \"" + name + "\"" +
        suggestion(candidates, shown, folder.isEmpty() ? preset.toUpperCase() : name.toUpperCase()));
}

void apply(Brantor2Processor& processor, const Arguments& arguments)
{
    const int quality = arguments.has("quality") ? QualityNames::fromName(arguments.value("quality")) : -1;
    if (arguments.has("quality") && quality < 0)
        throw CommandError("--quality takes off, 2x, 4x or 8x, not \"" + arguments.value("quality") + "\"",
                           2);
    auto& manager = processor.getProductPresetManager();
    // The default preset chose a table at start; a state or a preset may ask for another.
    TableRequest request{"the preset DEFAULT", manager.requestedTable, manager.requestedTableLoaded};
    const auto step = [&](const juce::String& user, const std::function<void()>& run)
    {
        manager.requestedTable = {};
        run();
        if (manager.requestedTable.isNotEmpty())
            request = {user, manager.requestedTable, manager.requestedTableLoaded};
    };
    if (arguments.has("state"))
        step("the state file " + arguments.value("state"),
             [&] { loadState(processor, arguments.value("state")); });
    if (arguments.has("preset"))
        step("the preset " + arguments.value("preset").toUpperCase(),
             [&] { loadPreset(processor, arguments.value("preset")); });
    if (arguments.has("table"))
        loadTable(processor, arguments.value("table")); // reports its own failures
    else if (!request.loaded)
        throw CommandError(request.user + " uses the table " + request.table + ", which is missing; " +
                           tableFolders());
    if (processor.getProductKernel().currentTable == nullptr)
        throw CommandError("no waveshaper table is loaded; " + tableFolders());

    for (const auto& setting : arguments.values("set"))
    {
        if (!setting.containsChar('='))
            throw CommandError("--set takes ID=VALUE, not \"" + setting + "\"", 2);
        const juce::String problem =
            ParameterText::set(processor.getTreeState(), *processor.getProductKernel().getParameters(),
                               setting.upToFirstOccurrenceOf("=", false, false).trim(),
                               setting.fromFirstOccurrenceOf("=", false, false).trim());
        if (problem.isNotEmpty())
            throw CommandError(problem);
    }
    if (quality >= 0)
        processor.setQuality(quality);
}
} // namespace Session
