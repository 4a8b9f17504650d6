/*
 * Keeps the presets: factory ones read from an embedded zip archive, user ones scanned from the
 * user folders, and a built-in default, each placed in a directory. It tracks the current preset,
 * a detached name when the sound's preset is gone, and reference values that decide whether the
 * sound differs from that preset. Loads run through the delegate as undoable PresetLoadAction
 * steps built on takeSnapshot and restoreSnapshot. init must run first: it fills the lists, then
 * starts a background thread that reads user-preset categories and a timer that merges them and
 * performs requested sorts on the message thread.
 */
#include "PresetManager.h"

#include "PresetLoadAction.h"
#include "ResourcesManager.h"
#include "SafeText.h"

#include <algorithm>
#include <chrono>

namespace
{
// Period of timerCallback, which picks up requested sorts and the categories found by the
// background pass.
constexpr int pendingWorkIntervalMs = 50;
}

PresetManager::PresetManager(std::string presetExtension, PresetsBinData factoryArchive,
                             std::string defaultName, PresetParser* presetParser)
    : extension(presetExtension), defaultPresetName(defaultName), archive(factoryArchive), parser(presetParser)
{
    // allDirectory and userDirectory point at the owned objects, not at vector slots, so they stay
    // valid when init sorts the vector.
    allDirectory = directories.emplace_back(std::make_unique<PresetDirectory>("ALL", PackInfo::All)).get();
    directories.emplace_back(std::make_unique<PresetDirectory>("FAVOURITES", PackInfo::Favourites));
    userDirectory = directories.emplace_back(std::make_unique<PresetDirectory>("USER", PackInfo::User)).get();
}

PresetManager::~PresetManager()
{
    // The timer stops first so that no tick touches the lists, then the thread is joined so that
    // it no longer writes foundCategories while members are destroyed.
    stopPendingWork();
    stopCategoryPass();
}

// delegate and defaultTree are set before anything is read, because readPreset and applyPreset use
// both.
void PresetManager::init(PresetManagerDelegate* d, DSPKernel* kernel, juce::ValueTree tree)
{
    delegate = d;
    defaultTree = tree;
    initKernel(kernel);
    readFactoryArchive();

    // Directories are ordered by type, then by name; the archive folders are already added at this
    // point.
    std::stable_sort(directories.begin(), directories.end(), [](const auto& a, const auto& b) {
        if (a->getType() != b->getType())
            return a->getType() < b->getType();
        return a->name.compare(b->name) < 0;
    });
    sortPresetList();
    // The default preset is inserted at the front after the first sort; its only list is "ALL".
    auto defaultPreset = std::make_unique<Preset>("DEFAULT", Preset::DefaultPreset, allDirectory);
    defaultPreset->lists = {"ALL"};
    presets.insert(presets.begin(), std::move(defaultPreset));

    retrieveUserPresets();
    retrieveExtraFactoryResources();
    retrieveExtraUserResources();
    // No pack info is read for the user directory from any archive, so its texts are set here.
    userDirectory->info.packName = "User Presets";
    userDirectory->info.packDescription = "Your own amazing presets!";
    // A new instance starts on the default preset with an empty history.
    if (const auto found = findPreset(defaultPresetName); defaultPresetName.isNotEmpty() && found.found())
        applyPreset(presets[static_cast<size_t>(found.index)].get());
    // The category pass copies the user preset paths when it starts, so it must start after every
    // user preset is listed.
    startCategoryPass();
    startTimer(pendingWorkIntervalMs);
}

// Walks the archive in entry order. A directory entry opens a new folder, and later files attach
// to the most recent one; a file before any folder is skipped. With extension "preset",
// "Presets/Pads/Warm Air.preset" becomes "WARM AIR" in folder "PADS".
void PresetManager::readFactoryArchive()
{
    // Without archive data zip stays null, so parseArchiveEntry returns null and there are no
    // factory presets.
    if (archive.data == nullptr || archive.size == 0)
        return;
    // The stream and zip are kept because presets are re-read from the archive when loaded; the
    // stream does not copy the data, so archive.data must outlive the manager.
    archiveStream = std::make_unique<juce::MemoryInputStream>(archive.data, archive.size, false);
    zip = std::make_unique<juce::ZipFile>(*archiveStream);
    PresetDirectory* folder = nullptr;
    for (int i = 0; i < zip->getNumEntries(); ++i)
    {
        const juce::String path = zip->getEntry(i)->filename;
        // The root entry would otherwise become a folder of its own.
        if (path == "Presets/")
            continue;
        if (path.endsWithChar('/'))
        {
            // "Presets/Pads/" loses its slash, then everything up to the first "/", giving "PADS".
            const juce::String name = path.dropLastCharacters(1).fromFirstOccurrenceOf("/", false, false).toUpperCase();
            folder = directories.emplace_back(std::make_unique<PresetDirectory>(name, PackInfo::Generic)).get();
        }
        else if (path.contains("." + extension) && folder != nullptr)
        {
            const juce::String name = path.dropLastCharacters(extension.length() + 1)
                                          .fromFirstOccurrenceOf("/", false, false)
                                          .fromFirstOccurrenceOf("/", false, false)
                                          .toUpperCase();
            auto preset = std::make_unique<Preset>(name, Preset::ArchivePreset, folder);
            // Only the entry index is stored; readPreset parses the entry again on load, while the
            // categories are taken now.
            preset->archiveEntry = i;
            preset->lists = {"ALL", folder->name};
            if (auto xml = parseArchiveEntry(i))
            {
                // The element is turned back into text because the parser takes an XmlDocument.
                juce::XmlDocument document(xml->toString());
                preset->categories = parser->categoriesFromPreset(&document);
            }
            presets.push_back(std::move(preset));
        }
        else if (path.contains("packInfo.plist") && folder != nullptr)
        {
            if (std::unique_ptr<juce::InputStream> stream{zip->createStreamForEntry(i)})
            {
                juce::XmlDocument document(SafeText::readStream(*stream));
                folder->info = parser->packInfoFromPlist(&document);
            }
        }
        else if (path.contains("packImage.png") && folder != nullptr)
        {
            if (std::unique_ptr<juce::InputStream> stream{zip->createStreamForEntry(i)})
                folder->image = juce::ImageFileFormat::loadFrom(*stream);
        }
    }
}

// Null when there is no archive, the entry's stream cannot be made, or its text does not parse as
// XML.
std::unique_ptr<juce::XmlElement> PresetManager::parseArchiveEntry(int index) const
{
    if (zip == nullptr)
        return nullptr;
    std::unique_ptr<juce::InputStream> stream{zip->createStreamForEntry(index)};
    return stream != nullptr ? juce::parseXML(SafeText::readStream(*stream)) : nullptr;
}

// A stable sort keeps the existing order of presets that comparePresets ranks as equal.
void PresetManager::sortPresetList()
{
    std::stable_sort(presets.begin(), presets.end(),
                     [](const auto& a, const auto& b) { return Preset::comparePresets(a.get(), b.get()); });
}

// Returns an empty File when the folder is missing or nothing matches; among files that differ
// only by case, the first one iterated wins.
juce::File PresetManager::findPresetFile(const juce::File& folder, const juce::String& name) const
{
    // The user's folder may live on a case-sensitive file system: match names without regard to case.
    if (folder == juce::File() || !folder.isDirectory())
        return {};
    const juce::String wanted = name + "." + extension;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*", juce::File::findFiles))
        if (entry.getFile().getFileName().equalsIgnoreCase(wanted))
            return entry.getFile();
    return {};
}

// seen holds upper-cased names, so the folder scanned first wins: a preset in "Presets" hides one
// of the same name in the root user folder, and names that differ only by case count once.
void PresetManager::addUserPresetsIn(const juce::File& folder, std::vector<juce::String>& seen)
{
    if (folder == juce::File() || !folder.isDirectory())
        return;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*." + extension, juce::File::findFiles))
    {
        const juce::File file = entry.getFile();
        const juce::String name = file.getFileNameWithoutExtension().toUpperCase();
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            continue;
        seen.push_back(name);
        juce::XmlDocument document(SafeText::readFile(file));
        presets.emplace_back(Preset::MakeUserPreset(file, name, userDirectory, parser->categoriesFromPreset(&document)));
    }
}

// Every user preset object is destroyed and rebuilt from the folders.
void PresetManager::retrieveUserPresets()
{
    // The current preset is found again by name, so that no pointer to a destroyed preset survives.
    const bool currentIsUser = currentPreset != nullptr && currentPreset->isUser();
    const juce::String currentName = currentIsUser ? currentPreset->name : juce::String();
    presets.erase(std::remove_if(presets.begin(), presets.end(), [](const auto& p) { return p->isUser(); }),
                  presets.end());
    // Cleared right after the erase so it never points at a destroyed preset, even if the search
    // below fails.
    if (currentIsUser)
        currentPreset = nullptr;

    std::vector<juce::String> seen;
    addUserPresetsIn(ResourcesManager::getUserDirectory("Presets"), seen);
    addUserPresetsIn(ResourcesManager::getUserDirectory(""), seen);
    sortPresetList();
    if (currentIsUser)
    {
        // The directory name is "USER", as the three fixed directories are created in the
        // constructor.
        currentPreset = findPresetIn(userDirectory->name, currentName);
        // Its file went away behind the library's back: the sound is now saved nowhere.
        if (currentPreset == nullptr)
        {
            detachedName = currentName;
            referenceValues = {};
            modified = true;
            presetChanged = true;
        }
    }
    // The rebuilt preset objects get their favourite marks again from what the delegate holds.
    if (delegate != nullptr)
        delegate->retrieveFavoritePresets();
}

// The default preset copies defaultTree; an unreadable archive entry is handed to the parser as an
// empty document.
PresetParser::PresetData PresetManager::readPreset(Preset* preset) const
{
    PresetParser::PresetData data;
    ParameterList* parameters = delegate != nullptr ? delegate->getParameters() : nullptr;
    if (preset->isDefault())
        data.tree = defaultTree.createCopy();
    else if (preset->kind == Preset::ArchivePreset)
    {
        auto xml = parseArchiveEntry(preset->archiveEntry);
        juce::XmlDocument document(xml != nullptr ? xml->toString() : juce::String());
        data = parser->valueTreeFromPreset(defaultTree, &document, parameters);
    }
    else
    {
        juce::XmlDocument document(SafeText::readFile(preset->file));
        data = parser->valueTreeFromPreset(defaultTree, &document, parameters);
    }
    return data;
}

// Returns false for null or for the current preset, so reselecting the current one adds no undo
// step. With a delegate, the action's perform calls applyPreset.
bool PresetManager::setPreset(Preset* preset)
{
    if (preset == nullptr || preset == currentPreset)
        return false;
    if (delegate != nullptr)
        delegate->performAsUndoStep(new PresetLoadAction(*this, *preset), "Load " + preset->name);
    else
        applyPreset(preset);
    return true;
}

// The tree is replaced before takeAsReference reads it back, so the reference is the loaded state;
// swapping these steps would mark the fresh load as modified.
void PresetManager::applyPreset(Preset* preset)
{
    const PresetParser::PresetData data = readPreset(preset);
    if (delegate != nullptr)
        delegate->replaceTreeState(data.tree);
    onPresetLoading(preset, data);
    currentPreset = preset;
    detachedName.clear();
    takeAsReference();
}

// Takes the sound as it now is as the current preset's content, clearing the modified mark.
void PresetManager::takeAsReference()
{
    referenceValues = delegate != nullptr ? delegate->getCurrentTreeState() : juce::ValueTree();
    referenceExtras = getExtraSettings();
    modified = false;
    presetChanged = true;
}

// The preset is stored by directory and name, not by pointer, because a re-scan may replace the
// objects before the snapshot is restored.
PresetManager::Snapshot PresetManager::takeSnapshot() const
{
    Snapshot s;
    s.values = delegate != nullptr ? delegate->getCurrentTreeState() : juce::ValueTree();
    s.extras = getExtraSettings();
    if (currentPreset != nullptr)
    {
        s.directoryName =
            currentPreset->directory != nullptr ? currentPreset->directory->name : juce::String();
        s.presetName = currentPreset->name;
    }
    s.detachedName = detachedName;
    s.referenceValues = referenceValues;
    s.referenceExtras = referenceExtras;
    s.modified = modified;
    return s;
}

// An invalid values tree, taken without a delegate, leaves the parameters as they are.
// refreshModified then recomputes the mark from the restored reference when the preset is found.
void PresetManager::restoreSnapshot(const Snapshot& s)
{
    if (delegate != nullptr && s.values.isValid())
        delegate->replaceTreeState(s.values);
    setExtraSettings(s.extras);
    currentPreset = s.presetName.isNotEmpty() ? findPresetIn(s.directoryName, s.presetName) : nullptr;
    referenceValues = s.referenceValues;
    referenceExtras = s.referenceExtras;
    modified = s.modified;
    if (currentPreset != nullptr)
        detachedName.clear();
    else
    {
        // Deleted since (or none then): its sound is saved nowhere.
        detachedName = s.presetName.isNotEmpty() ? s.presetName : s.detachedName;
        referenceValues = {};
        modified = true;
    }
    presetChanged = true;
    refreshModified();
}

// Leaves the mark untouched without a current preset, a delegate or a reference. Otherwise the
// sound is modified when either the parameters or the extra settings differ from the reference.
void PresetManager::refreshModified()
{
    if (currentPreset == nullptr || delegate == nullptr || !referenceValues.isValid())
        return;
    modified = !(delegate->holdsValues(referenceValues) && getExtraSettings() == referenceExtras);
}

// A name that resolves makes that preset current. A non-empty name that does not resolve becomes
// the upper-cased detached name.
void PresetManager::restoreCurrentPreset(const juce::String& name, bool wasModified)
{
    if (const auto found = findPreset(name); found.found())
    {
        currentPreset = presets[static_cast<size_t>(found.index)].get();
        detachedName.clear();
    }
    else if (name.isNotEmpty())
    {
        currentPreset = nullptr;
        detachedName = name.toUpperCase();
    }
    // Only a found, unmodified preset takes the current sound as its reference; otherwise the
    // reference is cleared so refreshModified keeps the stored mark.
    if (currentPreset != nullptr && !wasModified)
    {
        takeAsReference();
        return;
    }
    // What the preset held is not known here: the mark stays as the state said.
    referenceValues = {};
    referenceExtras = juce::var();
    modified = wasModified || currentPreset == nullptr;
    presetChanged = true;
}

// "Default" is shown when no preset is current and no detached name is kept.
juce::String PresetManager::getCurrentName() const
{
    if (currentPreset != nullptr)
        return currentPreset->name;
    return detachedName.isNotEmpty() ? detachedName : juce::String("Default");
}

// Compares both names case-sensitively and returns the first match in list order, or null.
Preset* PresetManager::findPresetIn(const juce::String& directoryName, const juce::String& name) const
{
    for (const auto& p : presets)
        if (p->name == name &&
            (p->directory != nullptr ? p->directory->name : juce::String()) == directoryName)
            return p.get();
    return nullptr;
}

// Both parts are upper-cased first, so "pads/warm" looks for "WARM" in "PADS". The default preset
// is reachable as "ALL/DEFAULT".
NameResolution::Result PresetManager::findPreset(const juce::String& name) const
{
    std::vector<NameResolution::Entry> entries;
    entries.reserve(presets.size());
    for (const auto& p : presets)
        entries.push_back({p->directory != nullptr ? p->directory->name : juce::String(), p->name});
    const auto [directory, preset] = NameResolution::split(name);
    return NameResolution::resolve(entries, directory.toUpperCase(), preset.toUpperCase());
}

// False when the name finds nothing, is ambiguous, or differs only by case from several presets.
bool PresetManager::setPreset(const juce::String& name, bool load)
{
    const auto found = findPreset(name);
    if (!found.found())
        return false;
    Preset* preset = presets[static_cast<size_t>(found.index)].get();
    if (load)
        setPreset(preset);
    else
    {
        // Made current without loading: what it holds is not known, the mark stays as it is.
        currentPreset = preset;
        detachedName.clear();
        referenceValues = {};
        presetChanged = true;
    }
    return true;
}

// Covers the default and the archive presets.
std::vector<Preset*> PresetManager::getBuiltInPresets() const
{
    std::vector<Preset*> result;
    for (const auto& p : presets)
        if (!p->isUser())
            result.push_back(p.get());
    return result;
}

// A preset passes when its lists hold the selected directory's name ("ALL" with none selected),
// its categories share one with the selection (or none is selected), and its lower-cased name
// contains the lower-cased search text.
std::vector<Preset*> PresetManager::filterPresets() const
{
    const juce::String directory = selectedDirectory != nullptr ? selectedDirectory->name : juce::String("ALL");
    const juce::String search = searchText.toLowerCase();
    std::vector<Preset*> result;
    for (const auto& p : presets)
    {
        if (std::find(p->lists.begin(), p->lists.end(), directory) == p->lists.end())
            continue;
        const bool categoryMatch =
            selectedCategories.empty() ||
            std::any_of(selectedCategories.begin(), selectedCategories.end(), [&](const juce::String& c) {
                return std::find(p->categories.begin(), p->categories.end(), c) != p->categories.end();
            });
        if (categoryMatch && (search.isEmpty() || p->name.toLowerCase().contains(search)))
            result.push_back(p.get());
    }
    return result;
}

// The mark is set without comparing; refreshModified can clear it when the values match the
// reference again.
void PresetManager::parameterHasChanged()
{
    modified = true;
    presetChanged = true;
}

// Returns an empty string for an acceptable name, else the first problem in the order checked.
juce::String PresetManager::presetNameProblem(const juce::String& name)
{
    const juce::String trimmed = name.trim();
    if (trimmed.isEmpty())
        return "Enter a name.";
    if (trimmed == "." || trimmed == "..")
        return "\"" + trimmed + "\" cannot be a name.";
    // Separators of every system the presets travel to, and the quote that groups favourites lines.
    if (name.containsAnyOf("/\\:*?\"<>|"))
        return "A name cannot contain / \\ : * ? \" < > |";
    for (auto c : name)
        if (c < 0x20 || c == 0x7f)
            return "A name cannot contain control characters.";
    if (name.length() > maxPresetNameLength)
        return "A name has at most " + juce::String(maxPresetNameLength) + " characters.";
    // Device names that no Windows file can take, with or without an extension; and the built-in
    // preset's name, which would hide the user preset from loading by name.
    static const juce::StringArray devices{"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                           "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                           "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    // The device check ignores case and takes the part before the first dot, so "nul.backup" and
    // "com1" are refused.
    if (devices.contains(trimmed.upToFirstOccurrenceOf(".", false, false).trim(), true) ||
        trimmed.equalsIgnoreCase("DEFAULT"))
        return "\"" + trimmed + "\" is a reserved name.";
    return {};
}

// Gives only success or failure; trySavePresetAs gives the message.
bool PresetManager::savePresetAs(const juce::String& name, const std::vector<juce::String>& categories)
{
    return trySavePresetAs(name, categories).isEmpty();
}

// Returns the problem as a message, or an empty string once the preset is written.
juce::String PresetManager::trySavePresetAs(const juce::String& name,
                                            const std::vector<juce::String>& categories)
{
    if (const juce::String problem = presetNameProblem(name); problem.isNotEmpty())
        return problem;
    // Two rows that differ only by their directory would look the same wherever the name stands alone.
    if (!wouldReplaceUserPreset(name))
        for (const auto& p : presets)
            if (p->kind == Preset::ArchivePreset && p->name == name.trim().toUpperCase())
                return "\"" + p->name + "\" is a factory preset: choose another name.";
    const juce::File folder = ResourcesManager::getUserDirectory("Presets");
    if (folder == juce::File())
        return "The user preset folder cannot be created.";
    if (delegate == nullptr)
        return "Nothing to save.";
    // An existing file that matches without regard to case is overwritten, keeping its own
    // spelling.
    juce::File file = findPresetFile(folder, name);
    if (file == juce::File())
    {
        file = folder.getChildFile(name + "." + extension);
        if (!file.create().wasOk())
            return "The preset file cannot be created.";
    }
    // The copy in the root user folder goes, so only the file in "Presets" holds this name.
    if (const juce::File legacy = findPresetFile(ResourcesManager::getUserDirectory(""), name);
        legacy.existsAsFile())
        legacy.deleteFile();

    const auto xml =
        parser->presetFromValueTree(delegate->getCurrentTreeState(), delegate->getParameters(), categories);
    // The re-scan runs before the result is checked, so a newly created file is listed either way.
    const bool written = file.replaceWithText(PresetParser::toFileText(*xml), false, false, "\r\n");
    retrieveUserPresets();
    if (!written)
        return "The preset file cannot be written.";
    // The saved preset holds the settings as they are: it becomes the current one, unmodified, without
    // loading anything (the undo history stays as it is).
    if (Preset* saved = findPresetIn(userDirectory->name, name.toUpperCase()))
    {
        currentPreset = saved;
        detachedName.clear();
        takeAsReference();
    }
    return {};
}

bool PresetManager::wouldReplaceUserPreset(const juce::String& name) const
{
    return isValidPresetName(name) && findPresetIn(userDirectory->name, name.toUpperCase()) != nullptr;
}

// Returns false for null, a non-user preset, a missing folder or a missing file. After the
// re-scan, preset points at a destroyed object.
bool PresetManager::deletePreset(Preset* preset)
{
    const juce::File folder = ResourcesManager::getUserDirectory("Presets");
    if (preset == nullptr || !preset->isUser() || folder == juce::File())
        return false;
    const juce::File file = findPresetFile(folder, preset->name);
    if (!file.existsAsFile())
        return false;
    file.deleteFile();
    if (const juce::File legacy = findPresetFile(ResourcesManager::getUserDirectory(""), preset->name);
        legacy.existsAsFile())
        legacy.deleteFile();
    // The sound of a deleted current preset is kept, now saved nowhere: its name stays, marked.
    if (preset == currentPreset)
    {
        // The current preset is detached before the re-scan destroys its object.
        detachedName = preset->name;
        currentPreset = nullptr;
        referenceValues = {};
        modified = true;
        presetChanged = true;
    }
    retrieveUserPresets();
    // Saved after the re-scan, so the deleted preset no longer appears in the favourites text.
    saveFavoritePresets();
    return true;
}

// One "DIRECTORY/NAME" line per favourite, such as "USER/WARM", handed to the delegate to store.
void PresetManager::saveFavoritePresets()
{
    juce::String text;
    for (const auto& p : presets)
        if (p->favourite)
            text << (p->directory != nullptr ? p->directory->name : juce::String()) << "/" << p->name << "\n";
    if (delegate != nullptr)
        delegate->saveFavoritePresets(text);
}

// Lines split at "\n" and then at "/"; only lines with exactly two parts count. Every preset is
// cleared first, then marked where its directory and name both match.
void PresetManager::retrieveFavoritePresets(const juce::String& text)
{
    if (!SafeText::isValid(text))
        return;
    juce::StringArray lines;
    lines.addTokens(text, "\n", "\"");
    std::vector<std::pair<juce::String, juce::String>> marks;
    for (const auto& line : lines)
    {
        juce::StringArray parts;
        parts.addTokens(line, "/", "\"");
        if (parts.size() == 2)
            marks.emplace_back(parts[0], parts[1]);
    }
    for (const auto& p : presets)
    {
        p->setIsFavorite(false);
        const juce::String directory = p->directory != nullptr ? p->directory->name : juce::String();
        for (const auto& [dir, name] : marks)
            if (name == p->name && dir == directory)
                p->setIsFavorite(true);
    }
}

// Turns the atomic request into pending work for the next timer tick, so the list is sorted on the
// message thread.
void PresetManager::sortPresets()
{
    if (sortRequested.exchange(false))
        sortPending = true;
}

void PresetManager::timerCallback()
{
    // The lock is shared with stopPendingWork: once that returns, no tick is running and none
    // starts its work.
    const std::lock_guard<std::mutex> lock(timerLock);
    if (!timerStopped)
        handlePendingWork();
}

void PresetManager::stopPendingWork()
{
    {
        const std::lock_guard<std::mutex> lock(timerLock);
        timerStopped = true;
    }
    stopTimer();
}

// A pending sort also re-reads favourites and raises listChanged.
void PresetManager::handlePendingWork()
{
    if (sortPending.exchange(false))
    {
        sortPresetList();
        if (delegate != nullptr)
            delegate->retrieveFavoritePresets();
        listChanged = true;
    }
    std::map<juce::String, std::vector<juce::String>> found;
    {
        const std::lock_guard<std::mutex> lock(foundCategoriesLock);
        // Swapping holds the lock only briefly. Paths of presets no longer listed are dropped with
        // the swapped map.
        found.swap(foundCategories);
    }
    for (const auto& p : presets)
        if (auto it = found.find(p->file.getFullPathName()); p->isUser() && it != found.end())
            p->categories = it->second;
}

void PresetManager::startCategoryPass()
{
    // The pass reads files only: it works on its own copy of the paths and hands the categories it
    // finds to the message thread, so re-scans and destruction never pull presets from under it.
    std::vector<juce::File> files;
    for (const auto& p : presets)
        if (p->isUser())
            files.push_back(p->file);
    // keepRunning is checked before each file, so stopping waits for at most the file being read.
    keepRunning = true;
    categoryPass = std::thread([this, files] {
        PresetParser reader;
        for (const auto& file : files)
        {
            if (!keepRunning)
                return;
            juce::XmlDocument document(SafeText::readFile(file));
            auto categories = reader.categoriesFromPreset(&document);
            {
                const std::lock_guard<std::mutex> lock(foundCategoriesLock);
                foundCategories[file.getFullPathName()] = std::move(categories);
            }
            // The short pause spreads the reading over time.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    });
}

// Cleared before the join so the loop returns at its next check.
void PresetManager::stopCategoryPass()
{
    keepRunning = false;
    if (categoryPass.joinable())
        categoryPass.join();
}
