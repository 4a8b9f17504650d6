#pragma once
// One processor set up from the command line: a host state, a preset, a table, parameter overrides and
// the quality settings, applied in that order.

#include "Arguments.h"
#include "Brantor2Processor.h"

namespace Session
{
// The options that shape the processor's settings.
const juce::StringArray& settingOptions();

// Applies --state FILE (this plug-in's state, or a VST3 state as a JUCE host saves it), --preset NAME
// (default "DEFAULT" without a state), --table FOLDER/NAME, each --set ID=VALUE, --quality
// off|2x|4x|8x|16x and --render-quality same|2x|4x|8x|16x (else the state's settings, else Off and
// Same; --quality alone sets the render quality to Same, so that renders use it too). Throws
// CommandError naming what is unknown or out of range (exit 2 for a quality that is none of those),
// and when the table that the state or preset uses is missing or no table is loaded at all (the
// shaper would be a straight line).
void apply(Brantor2Processor& processor, const Arguments& arguments);

// Loads a preset by name, as "NAME" or as listed ("FACTORY/NAME"), in any case; throws with the
// closest names when there is none.
void loadPreset(Brantor2Processor& processor, const juce::String& name);

// "tables are looked for in ... and ...": the factory and user table folders.
juce::String tableFolders();
} // namespace Session
