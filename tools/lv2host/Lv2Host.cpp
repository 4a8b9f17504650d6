/*
 * Hosts one LV2 plug-in through lilv. The constructor loads the world, maps the URIDs and builds
 * the feature list. It then connects a buffer to every port according to the port's class, and
 * activates the instance. Each run copies audio into the input port buffers, writes the queued
 * parameter changes as a sequence on each atom input, runs the plug-in and copies the output
 * buffers out. URIDs are indices into the uris list plus one, and the plug-in, the state callbacks
 * and the forge all share them.
 */
#include "Lv2Host.h"

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Storage for one port: only the member that matches the port's class is used, holding audio
// samples, atom bytes or a single control value. Each PortBuffer is held by unique_ptr, so growing
// the buffers vector never moves the memory the plug-in was connected to.
struct Lv2Host::PortBuffer
{
    std::vector<float> audio;
    std::vector<uint64_t> atom; // 8-byte aligned atom storage
    float control = 0.0f;
};

// Everything the plug-in's features point at. It sits behind a unique_ptr so that map, unmap, the
// options and the option values keep the addresses handed to the plug-in for the host's whole
// life.
struct Lv2Host::Features
{
    // The forge and the URIDs every block's messages use, mapped once (mapping searches a list).
    LV2_Atom_Forge forge{};
    // URIDs of patch:Set, patch:property, patch:value and atom:Chunk, which writeControlSequence
    // uses on every block.
    uint32_t patchSet = 0, patchProperty = 0, patchValue = 0, atomChunk = 0;
    LV2_URID_Map map{};
    LV2_URID_Unmap unmap{};
    // Values the options point at: the host promises blocks of 1 to block frames, with block as
    // the nominal size.
    int32_t minBlock = 1, maxBlock = 0, nominalBlock = 0;
    float rate = 0.0f;
    int32_t sequenceSize = 0;
    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature{}, unmapFeature{}, optionsFeature{}, boundedFeature{};
    // Null-terminated feature pointers, passed to instantiate and again to state save, restore and
    // preset restore.
    std::vector<const LV2_Feature*> list;
};

namespace
{
// Byte size of every atom port buffer, also announced to the plug-in as sequenceSize; it makes
// 2048 uint64_t words.
constexpr size_t atomBufferBytes = 16384;
}

// Linear search, so a URI's URID is its index plus one and 0 never names a URI. For example, the
// first URI ever mapped gets 1, and mapping it again returns 1. The cost grows with the list,
// which is why Features keeps the URIDs it needs.
uint32_t Lv2Host::map(const char* uri)
{
    for (size_t i = 0; i < uris.size(); ++i)
        if (uris[i] == uri)
            return static_cast<uint32_t>(i + 1);
    uris.emplace_back(uri);
    return static_cast<uint32_t>(uris.size());
}

// C callback for the map feature; the handle is the Lv2Host set into f.map in the constructor.
uint32_t Lv2Host::mapCallback(void* handle, const char* uri)
{
    return static_cast<Lv2Host*>(handle)->map(uri);
}

const char* Lv2Host::unmapCallback(void* handle, uint32_t urid)
{
    auto* host = static_cast<Lv2Host*>(handle);
    // Reverses map: URID n is uris[n-1], and 0 or any number never issued gives null.
    return urid >= 1 && urid <= host->uris.size() ? host->uris[urid - 1].c_str() : nullptr;
}

Lv2Host::Lv2Host(const std::string& bundlePath, const std::string& pluginUri, double sampleRate,
                 uint32_t block)
    : blockSize(block), features(std::make_unique<Features>())
{
    world = lilv_world_new();
    // An empty path loads every installed bundle instead of one.
    if (bundlePath.empty())
        lilv_world_load_all(world);
    else
    {
        std::string path = bundlePath;
        // The bundle is a directory, so its file URI is given a trailing slash before loading.
        if (path.back() != '/')
            path += '/';
        LilvNode* bundle = lilv_new_file_uri(world, nullptr, path.c_str());
        lilv_world_load_bundle(world, bundle);
        lilv_node_free(bundle);
    }
    LilvNode* uri = lilv_new_uri(world, pluginUri.c_str());
    plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
    lilv_node_free(uri);
    // On failure the host stays built with error set and instance null. isReady reports this, and
    // the destructor then frees only the world.
    if (plugin == nullptr)
    {
        error = "plug-in not found: " + pluginUri;
        return;
    }

    Features& f = *features;
    f.map = {this, mapCallback};
    f.unmap = {this, unmapCallback};
    f.maxBlock = f.nominalBlock = static_cast<int32_t>(block);
    f.rate = static_cast<float>(sampleRate);
    f.sequenceSize = static_cast<int32_t>(atomBufferBytes);
    // The forge is initialised once with the map here; writeControlSequence copies it for each
    // buffer.
    lv2_atom_forge_init(&f.forge, &f.map);
    f.patchSet = map(LV2_PATCH__Set), f.patchProperty = map(LV2_PATCH__property);
    f.patchValue = map(LV2_PATCH__value), f.atomChunk = map(LV2_ATOM__Chunk);
    const uint32_t intType = map(LV2_ATOM__Int), floatType = map(LV2_ATOM__Float);
    // The list ends in a zeroed entry, the end marker of an LV2 options array; each value pointer
    // targets a field of f.
    f.options = {
        {LV2_OPTIONS_INSTANCE, 0, map(LV2_BUF_SIZE__minBlockLength), sizeof(int32_t), intType, &f.minBlock},
        {LV2_OPTIONS_INSTANCE, 0, map(LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t), intType, &f.maxBlock},
        {LV2_OPTIONS_INSTANCE, 0, map(LV2_BUF_SIZE__nominalBlockLength), sizeof(int32_t), intType,
         &f.nominalBlock},
        {LV2_OPTIONS_INSTANCE, 0, map(LV2_BUF_SIZE__sequenceSize), sizeof(int32_t), intType, &f.sequenceSize},
        {LV2_OPTIONS_INSTANCE, 0, map(LV2_PARAMETERS__sampleRate), sizeof(float), floatType, &f.rate},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    f.mapFeature = {LV2_URID__map, &f.map};
    f.unmapFeature = {LV2_URID__unmap, &f.unmap};
    f.optionsFeature = {LV2_OPTIONS__options, f.options.data()};
    // boundedBlockLength carries no data: its presence tells the plug-in that blocks stay within
    // the min and max options.
    f.boundedFeature = {LV2_BUF_SIZE__boundedBlockLength, nullptr};
    f.list = {&f.mapFeature, &f.unmapFeature, &f.optionsFeature, &f.boundedFeature, nullptr};

    // Instantiation must come after the options and feature list point into f, because the plug-in
    // reads them here.
    instance = lilv_plugin_instantiate(plugin, sampleRate, f.list.data());
    if (instance == nullptr)
    {
        error = "instantiation failed: " + pluginUri;
        return;
    }

    LilvNode* audioClass = lilv_new_uri(world, LV2_CORE__AudioPort);
    LilvNode* controlClass = lilv_new_uri(world, LV2_CORE__ControlPort);
    LilvNode* atomClass = lilv_new_uri(world, LV2_ATOM__AtomPort);
    LilvNode* inputClass = lilv_new_uri(world, LV2_CORE__InputPort);
    const uint32_t portCount = lilv_plugin_get_num_ports(plugin);
    std::vector<float> defaults(portCount, 0.0f);
    // Ports with no default in the description come back as NaN, which is replaced by 0 below.
    lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
    for (uint32_t i = 0; i < portCount; ++i)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        const bool isInput = lilv_port_is_a(plugin, port, inputClass);
        auto& b = *buffers.emplace_back(std::make_unique<PortBuffer>());
        // Audio ports get block floats; run clamps frames to blockSize, so copies never pass the
        // buffer's end.
        if (lilv_port_is_a(plugin, port, audioClass))
        {
            b.audio.assign(block, 0.0f);
            lilv_instance_connect_port(instance, i, b.audio.data());
            (isInput ? audioInputs : audioOutputs).push_back(&b);
        }
        else if (lilv_port_is_a(plugin, port, atomClass))
        {
            // Atom storage is held as uint64_t words to keep the 8-byte alignment that atoms need.
            b.atom.assign(atomBufferBytes / sizeof(uint64_t), 0);
            lilv_instance_connect_port(instance, i, b.atom.data());
            (isInput ? atomInputs : atomOutputs).push_back(&b);
        }
        else
        {
            // Any port that is neither audio nor atom is connected to its control float. Only
            // control-class ports are listed by symbol, so setControl and getControl cannot reach
            // other kinds.
            b.control = std::isnan(defaults[i]) ? 0.0f : defaults[i];
            lilv_instance_connect_port(instance, i, &b.control);
            if (lilv_port_is_a(plugin, port, controlClass))
                controls.emplace_back(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), &b.control);
        }
    }
    for (LilvNode* n : {audioClass, controlClass, atomClass, inputClass})
        lilv_node_free(n);
    // Activation follows the connection of every port.
    lilv_instance_activate(instance);
}

Lv2Host::~Lv2Host()
{
    if (instance != nullptr)
    {
        // Deactivate precedes free, and the world goes last because plugin belongs to it.
        lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }
    lilv_world_free(world);
}

void Lv2Host::setParameter(const std::string& propertyUri, float value)
{
    // The URI is mapped now, and the pair waits in pending until the next run sends and clears it.
    // Repeated calls queue one message each, in call order.
    pending.emplace_back(map(propertyUri.c_str()), value);
}

bool Lv2Host::setControl(const std::string& symbol, float value)
{
    for (auto& [name, port] : controls)
        if (name == symbol)
        {
            *port = value;
            return true;
        }
    return false;
}

float Lv2Host::getControl(const std::string& symbol) const
{
    for (const auto& [name, port] : controls)
        if (name == symbol)
            return *port;
    // NaN stands for "no such control port"; a caller tests it with std::isnan.
    return std::numeric_limits<float>::quiet_NaN();
}

namespace
{
// What the store and retrieve callbacks reach through their handle.
struct StateAccess
{
    std::vector<Lv2Host::StateProperty>* properties;
    const LV2_URID_Map* map;
    const LV2_URID_Unmap* unmap;
};

// Called by the plug-in's save for each property. Key and type are stored as URI strings through
// unmap, and retrieveProperty maps them back, so the saved list does not hold this host's URID
// numbers. A URID that cannot be unmapped refuses the property. The flags argument is ignored.
LV2_State_Status storeProperty(LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                               uint32_t type, uint32_t)
{
    auto& access = *static_cast<StateAccess*>(handle);
    const char* keyUri = access.unmap->unmap(access.unmap->handle, key);
    const char* typeUri = access.unmap->unmap(access.unmap->handle, type);
    if (keyUri == nullptr || typeUri == nullptr)
        return LV2_STATE_ERR_UNKNOWN;
    access.properties->push_back({keyUri, typeUri, std::string(static_cast<const char*>(value), size)});
    return LV2_STATE_SUCCESS;
}

// Returns the first property whose key URI matches, with its type remapped to a URID and flagged
// POD and portable. The pointer points into the property's string, which lives as long as the
// vector being read. An unknown key gives null.
const void* retrieveProperty(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                             uint32_t* flags)
{
    auto& access = *static_cast<StateAccess*>(handle);
    const char* keyUri = access.unmap->unmap(access.unmap->handle, key);
    for (const auto& property : *access.properties)
        if (keyUri != nullptr && property.key == keyUri)
        {
            *size = property.value.size();
            *type = access.map->map(access.map->handle, property.type.c_str());
            *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
            return property.value.data();
        }
    return nullptr;
}
} // namespace

// Both a missing instance and a plug-in without a state interface or save give an empty list, the
// same as a plug-in that stored nothing.
std::vector<Lv2Host::StateProperty> Lv2Host::saveState()
{
    std::vector<StateProperty> state;
    const auto* interface = instance != nullptr
                                ? static_cast<const LV2_State_Interface*>(
                                      lilv_instance_get_extension_data(instance, LV2_STATE__interface))
                                : nullptr;
    if (interface == nullptr || interface->save == nullptr)
        return state;
    StateAccess access{&state, &features->map, &features->unmap};
    interface->save(lilv_instance_get_handle(instance), storeProperty, &access, LV2_STATE_IS_POD,
                    features->list.data());
    return state;
}

bool Lv2Host::restoreState(const std::vector<StateProperty>& state)
{
    const auto* interface = instance != nullptr
                                ? static_cast<const LV2_State_Interface*>(
                                      lilv_instance_get_extension_data(instance, LV2_STATE__interface))
                                : nullptr;
    if (interface == nullptr || interface->restore == nullptr)
        return false;
    // StateAccess holds a non-const pointer, so restore reads a local copy, which also keeps the
    // returned value bytes alive for the whole call.
    std::vector<StateProperty> copy(state);
    StateAccess access{&copy, &features->map, &features->unmap};
    return interface->restore(lilv_instance_get_handle(instance), retrieveProperty, &access, 0,
                              features->list.data()) == LV2_STATE_SUCCESS;
}

// Presets are the plug-in's related resources of class pset:Preset. Each one is loaded before its
// rdfs:label is read, and a preset without a label gets an empty one.
std::vector<Lv2Host::Preset> Lv2Host::getPresets() const
{
    std::vector<Preset> presets;
    if (plugin == nullptr)
        return presets;
    LilvNode* presetClass = lilv_new_uri(world, LV2_PRESETS__Preset);
    LilvNode* label = lilv_new_uri(world, LILV_NS_RDFS "label");
    LilvNodes* related = lilv_plugin_get_related(plugin, presetClass);
    LILV_FOREACH(nodes, i, related)
    {
        const LilvNode* preset = lilv_nodes_get(related, i);
        lilv_world_load_resource(world, preset);
        LilvNode* name = lilv_world_get(world, preset, label, nullptr);
        presets.push_back({lilv_node_as_uri(preset), name != nullptr ? lilv_node_as_string(name) : ""});
        lilv_node_free(name);
    }
    lilv_nodes_free(related);
    lilv_node_free(label);
    lilv_node_free(presetClass);
    return presets;
}

bool Lv2Host::applyPreset(const std::string& presetUri)
{
    if (instance == nullptr)
        return false;
    LilvNode* preset = lilv_new_uri(world, presetUri.c_str());
    lilv_world_load_resource(world, preset);
    // lilv builds the preset's state from the loaded data using this host's map, so URIDs in it
    // match the plug-in's.
    LilvState* state = lilv_state_new_from_world(world, &features->map, preset);
    lilv_node_free(preset);
    if (state == nullptr)
        return false;
    lilv_state_restore(state, instance, nullptr, nullptr, 0, features->list.data());
    lilv_state_free(state);
    return true;
}

// Every atom input gets a fresh sequence holding every pending patch:Set at frame 0, or an empty
// sequence when nothing is pending. The forge is copied from Features so each buffer starts from
// the beginning. pending is cleared only after all inputs are written, so each input receives the
// same messages.
void Lv2Host::writeControlSequence()
{
    const Features& f = *features;
    for (PortBuffer* b : atomInputs)
    {
        LV2_Atom_Forge forge = f.forge;
        lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(b->atom.data()), atomBufferBytes);
        LV2_Atom_Forge_Frame sequence;
        lv2_atom_forge_sequence_head(&forge, &sequence, 0);
        for (const auto& [property, value] : pending)
        {
            LV2_Atom_Forge_Frame object;
            lv2_atom_forge_frame_time(&forge, 0);
            lv2_atom_forge_object(&forge, &object, 0, f.patchSet);
            lv2_atom_forge_key(&forge, f.patchProperty);
            lv2_atom_forge_urid(&forge, property);
            lv2_atom_forge_key(&forge, f.patchValue);
            lv2_atom_forge_float(&forge, value);
            lv2_atom_forge_pop(&forge, &object);
        }
        lv2_atom_forge_pop(&forge, &sequence);
    }
    pending.clear();
    for (PortBuffer* b : atomOutputs)
    {
        // Each atom output is reset to an empty Chunk whose size is the buffer's room after the
        // header, which tells the plug-in how much it may write.
        auto* atom = reinterpret_cast<LV2_Atom*>(b->atom.data());
        atom->size = static_cast<uint32_t>(atomBufferBytes - sizeof(LV2_Atom));
        atom->type = f.atomChunk;
    }
}

void Lv2Host::run(const float* const* in, size_t inChannels, float* const* out, size_t outChannels,
                  uint32_t frames)
{
    // Input channel c reads in[min(c, inChannels-1)], so a mono input feeds both inputs of a
    // stereo plug-in. With zero inChannels the inputs keep the previous block's samples. Output
    // channel c likewise copies plug-in output min(c, count-1), and a plug-in without audio
    // outputs leaves out untouched.
    frames = std::min(frames, blockSize);
    for (size_t c = 0; c < audioInputs.size() && inChannels > 0; ++c)
        std::memcpy(audioInputs[c]->audio.data(), in[std::min(c, inChannels - 1)], frames * sizeof(float));
    writeControlSequence();
    lilv_instance_run(instance, frames);
    for (size_t c = 0; c < outChannels && !audioOutputs.empty(); ++c)
        std::memcpy(out[c], audioOutputs[std::min(c, audioOutputs.size() - 1)]->audio.data(),
                    frames * sizeof(float));
}
