// teloma: the plug-in's processor on the command line.

#include "Arguments.h"
#include "Commands.h"
#include "Interruption.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <iostream>
#include <map>

namespace
{
const char* const usage = R"(usage: teloma COMMAND ...

  render IN OUT [--preset NAME] [--table FOLDER/NAME] [--set ID=VALUE ...] [--state FILE]
                [--quality off|2x|4x|8x] [--tempo BPM] [--block N] [--bits 16|24|32]
                [--allow-truncated]
                    render a WAV, AIFF or FLAC file (mono or stereo) into OUT: a .wav, .aiff or
                    .flac file, or - for standard output (WAV); --quality oversamples the shaper
                    and the clip against aliasing (default: the state's, else off), and the
                    output stays aligned with the input
  demo FOLDER       render the bundled demo clip through DEFAULT and three factory presets
  presets [--category C] [--search TEXT]
                    list the presets
  tables            list the waveshaper tables
  params            list every parameter with its range, default and unit
  state save FILE [--preset NAME] [--table FOLDER/NAME] [--set ID=VALUE ...]
                  [--quality off|2x|4x|8x] [--force]
                    save a host state, for --state or a DAW project
  gallery FOLDER    draw every table and factory preset into PNGs with an index page
  screenshot FOLDER [--scale S] [--preset NAME] [--set ID=VALUE ...] [--quality Q]
                    draw the plug-in's window (every page, browser, about, control editor) into PNGs
  --help, --version
)";
} // namespace

int main(int argc, char** argv)
{
    const std::map<juce::String, std::function<void(const juce::StringArray&)>> commands{
        {"render", Commands::render},   {"demo", Commands::demo},
        {"presets", Commands::presets}, {"tables", Commands::tables},
        {"params", Commands::params},   {"state", Commands::state},
        {"gallery", Commands::gallery}, {"screenshot", Commands::screenshot}};
    if (argc < 2)
    {
        std::cerr << usage;
        return 2;
    }
    const juce::String name = juce::CharPointer_UTF8(argv[1]);
    if (name == "--help" || name == "-h")
    {
        std::cout << usage;
        return 0;
    }
    if (name == "--version")
    {
        std::cout << "teloma " << JucePlugin_VersionString << "\n";
        return 0;
    }
    const auto command = commands.find(name);
    if (command == commands.end())
    {
        std::cerr << "teloma: unknown command \"" << name << "\" (teloma --help lists the commands)\n";
        return 2;
    }
    juce::StringArray words;
    for (int i = 2; i < argc; ++i)
        words.add(juce::CharPointer_UTF8(argv[i]));
    Interruption::install();
    const juce::ScopedJuceInitialiser_GUI juce;
    try
    {
        command->second(words);
    }
    catch (const CommandError& error)
    {
        std::cerr << "teloma: " << error.what() << "\n";
        return error.code;
    }
    return 0;
}
