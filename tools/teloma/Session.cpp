/*
 * Sets up a processor from command-line options and resolves the names they give. apply runs its
 * steps in a fixed order (state, preset, table, --set overrides, quality), and each step fails
 * with a CommandError. Presets and tables are looked up through the managers' NameResolution
 * results; a miss goes through refuse, which adds the closest listed names. The product preset
 * manager's requestedTable and requestedTableLoaded are shared state: apply clears them before the
 * state and preset steps to learn which step asked for a table last and whether that table loaded.
 */
#include "Session.h"

#include "Preset/ResourcesManager.h"
#include "Preset/SafeText.h"
#include "Processors/ParameterText.h"
#include "QualityNames.h"

#include <functional>
#include <iostream>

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
    // indexOf finds the first candidate equal to n, so a bare name that several folders share
    // shows the first of their listings.
    for (const auto& n : near)
        listed.add(shown[candidates.indexOf(n)]);
    // Empty when nothing is close, so the message then ends at the quoted name.
    return listed.isEmpty() ? juce::String() : " (did you mean " + listed.joinIntoString(", ") + "?)";
}

void loadState(Brantor2Processor& processor, const juce::String& path)
{
    // A relative path is taken from the current working directory.
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    juce::MemoryBlock blob;
    if (!file.existsAsFile() || !file.loadFileAsData(blob))
        throw CommandError("cannot read state file " + file.getFullPathName());
    auto xml = SafeText::xmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    // A JUCE host stores a VST3's state as its component state in base64: the plug-in's own blob.
    if (xml != nullptr && xml->hasTagName("VST3PluginState"))
    {
        const juce::XmlElement* component = xml->getChildByName("IComponent");
        // On success the decoded component state replaces the file's bytes in blob, so the check
        // and the load below see the plug-in's own state.
        if (component == nullptr || !blob.fromBase64Encoding(component->getAllSubText().trim()))
            throw CommandError(file.getFileName() + " holds no VST3 component state");
        xml = SafeText::xmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    }
    // Only a document whose root is Parameters reaches the processor; anything else is refused
    // before setStateInformation sees it.
    if (xml == nullptr || !xml->hasTagName("Parameters"))
        throw CommandError(file.getFileName() + " is not a saved state of this plug-in");
    processor.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
}

// A name that found nothing or too much, refused with the entries it could mean.
[[noreturn]] void refuse(const juce::String& what, const juce::String& name,
                         const NameResolution::Result& found, const juce::StringArray& candidates,
                         const juce::StringArray& shown)
{
    // ambiguous means that several entries match only when case is ignored; any other failed kind
    // is reported as unknown.
    if (found.kind == NameResolution::Result::Kind::ambiguous)
        throw CommandError(what + " \"" + name + "\" is ambiguous: it differs only by case from " +
                           found.others.joinIntoString(", ") + " (write the name exactly)");
    throw CommandError("unknown " + what + " \"" + name + "\"" + suggestion(candidates, shown, name));
}

// A name alone that several folders hold exactly: the first is taken, and the user is told.
void warnOfOthers(const juce::String& what, const juce::String& taken, const NameResolution::Result& found)
{
    // Only an exact match that has others, which is a name alone held by several folders, gives a
    // warning; the load still goes on.
    if (found.kind == NameResolution::Result::Kind::exact && !found.others.isEmpty())
        std::cerr << "teloma: warning: the " << what << " name is also " << found.others.joinIntoString(", ")
                  << "; using " << taken << " (give the folder to choose)\n";
}

// Tables are found as the plug-in finds them: "Folder/Name" or the name alone (NameResolution).
void loadTable(Brantor2Processor& processor, const juce::String& name)
{
    auto& kernel = processor.getProductKernel();
    auto& manager = processor.getProductPresetManager();
    // An empty list is reported on its own, with the folders searched, rather than as an unknown
    // name with no suggestions.
    if (kernel.tableList.empty())
        throw CommandError("unknown table \"" + name + "\": no tables are installed; " + tableFolders());
    const auto [folder, table] = NameResolution::split(name);
    const NameResolution::Result found = manager.findTable(folder, table);
    if (!found.found())
    {
        juce::StringArray candidates, shown;
        for (const auto& t : kernel.tableList)
        {
            const juce::String listed = juce::String(t->folder) + "/" + juce::String(t->name);
            // Candidates take the same form as what was typed, name alone or FOLDER/NAME, so
            // closeness compares like with like; shown always keeps the full listing.
            candidates.add(folder.isEmpty() ? juce::String(t->name) : listed);
            shown.add(listed);
        }
        refuse("table", name, found, candidates, shown);
    }
    const TableData& t = *kernel.tableList[static_cast<size_t>(found.index)];
    warnOfOthers("table", juce::String(t.folder) + "/" + juce::String(t.name), found);
    // found.index is the table's place in kernel.tableList, the same index used just above.
    if (!manager.loadTable(found.index))
        throw CommandError("cannot read table " + juce::String(t.path));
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
    // Function-local static, so callers may keep the returned reference.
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
    const NameResolution::Result found = manager.findPreset(name);
    if (!found.found())
    {
        const juce::String folder = NameResolution::split(name).first;
        juce::StringArray candidates, shown;
        for (const auto& p : manager.getPresets())
        {
            // A preset without a directory is listed by its name alone.
            const juce::String directory = p->directory != nullptr ? p->directory->name : juce::String();
            const juce::String listed = directory.isEmpty() ? p->name : directory + "/" + p->name;
            candidates.add(folder.isEmpty() ? p->name : listed);
            shown.add(listed);
        }
        refuse("preset", name, found, candidates, shown);
    }
    Preset* preset = manager.getPresets()[static_cast<size_t>(found.index)].get();
    warnOfOthers("preset",
                 (preset->directory != nullptr ? preset->directory->name + "/" : juce::String()) +
                     preset->name,
                 found);
    manager.setPreset(preset);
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
        // Cleared first, so a step that asks for no table leaves the earlier request, for example
        // the DEFAULT preset's, standing.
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
    // An explicit --table replaces whatever the state or preset asked for, so their missing table
    // matters only without it.
    if (arguments.has("table"))
        loadTable(processor, arguments.value("table")); // reports its own failures
    else if (!request.loaded)
        throw CommandError(request.user + " uses the table " + request.table + ", which is missing; " +
                           tableFolders());
    // Covers the case where no step asked for a table and none is loaded.
    if (processor.getProductKernel().currentTable == nullptr)
        throw CommandError("no waveshaper table is loaded; " + tableFolders());

    for (const auto& setting : arguments.values("set"))
    {
        if (!setting.containsChar('='))
            throw CommandError("--set takes ID=VALUE, not \"" + setting + "\"", 2);
        // The split is at the first '=', so a value may itself hold '='; both sides are trimmed.
        const juce::String problem =
            ParameterText::set(processor.getTreeState(), *processor.getProductKernel().getParameters(),
                               setting.upToFirstOccurrenceOf("=", false, false).trim(),
                               setting.fromFirstOccurrenceOf("=", false, false).trim());
        if (problem.isNotEmpty())
            throw CommandError(problem);
    }
    // Quality is set last, after any state or preset has been loaded, and only when --quality was
    // given (it is -1 otherwise).
    if (quality >= 0)
        processor.setQuality(quality);
}
} // namespace Session
