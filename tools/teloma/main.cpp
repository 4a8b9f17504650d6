// teloma: the plug-in's processor on the command line.

#include "Arguments.h"
#include "Commands.h"
#include "Interruption.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>

namespace
{
struct Command
{
    std::function<void(const juce::StringArray&)> run;
    const char* usage; // the command's synopsis and what it does
};

const std::map<juce::String, Command>& commands()
{
    static const std::map<juce::String, Command> all{
        {"render",
         {Commands::render,
          R"(render IN OUT [--preset NAME] [--table FOLDER/NAME] [--set ID=VALUE ...] [--state FILE]
                [--quality off|2x|4x|8x] [--tempo BPM] [--block N] [--bits 16|24|32]
                [--allow-truncated]
                    render a WAV, AIFF or FLAC file (mono or stereo) into OUT: a .wav, .aiff or
                    .flac file, or - for standard output (WAV); --quality oversamples the shaper
                    and the clip against aliasing (default: the state's, else off), and the
                    output stays aligned with the input
)"}},
        {"demo",
         {Commands::demo,
          R"(demo FOLDER       render the bundled demo clip through DEFAULT and three factory presets
)"}},
        {"presets", {Commands::presets, R"(presets [--category C] [--search TEXT]
                    list the presets
)"}},
        {"tables", {Commands::tables, R"(tables            list the waveshaper tables
)"}},
        {"params",
         {Commands::params, R"(params            list every parameter with its range, default and unit
)"}},
        {"state",
         {Commands::state,
          R"(state save FILE [--preset NAME] [--table FOLDER/NAME] [--set ID=VALUE ...]
                [--quality off|2x|4x|8x] [--force]
                    save a host state, for --state or a DAW project
)"}},
        {"gallery",
         {Commands::gallery,
          R"(gallery FOLDER    draw every table and factory preset into PNGs with an index page
)"}},
        {"screenshot",
         {Commands::screenshot,
          R"(screenshot FOLDER [--scale S] [--preset NAME] [--set ID=VALUE ...] [--quality Q]
                    draw the plug-in's window (every page, browser, table menu, about, control
                    editor, table editor) into PNGs
)"}}};
    return all;
}

// The commands in the order a user meets them.
const char* const commandOrder[] = {"render", "demo",  "presets", "tables",
                                    "params", "state", "gallery", "screenshot"};

std::string usage()
{
    std::string text = "usage: teloma COMMAND ...\n\n";
    for (const char* name : commandOrder)
        text += std::string("  ") + commands().at(name).usage;
    return text + "  --help, --version   (COMMAND --help: that command's usage)\n";
}

bool isHelp(const juce::String& word)
{
    return word == "--help" || word == "-h";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << usage();
        return 2;
    }
    const juce::String name = juce::CharPointer_UTF8(argv[1]);
    if (isHelp(name))
    {
        std::cout << usage();
        return 0;
    }
    if (name == "--version")
    {
        std::cout << "teloma " << JucePlugin_VersionString << "\n";
        return 0;
    }
    const auto command = commands().find(name);
    if (command == commands().end())
    {
        std::cerr << "teloma: unknown command \"" << name << "\" (teloma --help lists the commands)\n";
        return 2;
    }
    juce::StringArray words;
    for (int i = 2; i < argc; ++i)
        words.add(juce::CharPointer_UTF8(argv[i]));
    if (std::any_of(words.begin(), words.end(), isHelp))
    {
        std::cout << "usage: teloma " << command->second.usage;
        return 0;
    }
    Interruption::install();
    const juce::ScopedJuceInitialiser_GUI juce;
    try
    {
        command->second.run(words);
    }
    catch (const CommandError& error)
    {
        std::cerr << "teloma: " << error.what() << "\n";
        return error.code;
    }
    return 0;
}
