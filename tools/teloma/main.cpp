// teloma: the plug-in's processor on the command line.

#include "Arguments.h"
#include "Commands.h"
#include "Interruption.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>

namespace
{
// One entry of the command table, found by the name typed after teloma.
struct Command
{
    // Gets the words after the command name, unparsed.
    std::function<void(const juce::StringArray&)> run;
    const char* usage; // the command's synopsis and what it does
    std::string help;  // its arguments and options, for COMMAND --help
};

// What render, state save and screenshot share: the settings, and how they apply.
const char* const settingsHelp =
    R"(  --state FILE        start from a state saved by 'teloma state save', or a VST3 state as a
                      JUCE-based host stores it
  --preset NAME       a preset as 'teloma presets' lists it (FACTORY/WARMER) or its name alone
                      (default DEFAULT without --state)
  --table FOLDER/NAME a table as 'teloma tables' lists it (Basics/Soft Clip 2) or its name alone
  --set ID=VALUE      a parameter in user units or by its text, repeatable: Filter1Freq=440,
                      Filter1State=Pre, Lfo1SyncRate=1/16, Lfo1State=on ('teloma params' lists
                      them); a value lands on the knob's steps as in a host
  --quality Q         the HQ mode: off, 2x, 4x or 8x, in any case (default: the state's, else off)
)";
// Appended to the help of render, state and screenshot, after their options.
const char* const settingsOrderHelp = R"(
Settings apply in the order state, preset, table, --set. A name is taken as written first; one
that differs only by case is taken when it is the only such; otherwise teloma names the candidates.
)";

const std::map<juce::String, Command>& commands()
{
    // A function-local static, built on first use. std::map keeps the names sorted, so the listing
    // order comes from commandOrder instead.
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
)",
          std::string(R"(  IN                  a WAV, AIFF or FLAC file, mono or stereo, 8 to 384 kHz
  OUT                 .wav (32-bit float by default), .aiff, .aif or .flac (24-bit by default),
                      or - for WAV on standard output (the summary then goes to standard error)
)") + settingsHelp +
              R"(  --tempo BPM         the tempo the transport plays at from the start, 20 to 999 (default 120)
  --block N           frames per processing block, as a host's buffer size, 1 to 65536
                      (default 512)
  --bits 16|24|32     sample size of the output; 32 is floating point, for WAV only
  --allow-truncated   render what a truncated input holds instead of refusing it
)" + settingsOrderHelp}},
        {"demo",
         {Commands::demo,
          R"(demo FOLDER       render the bundled demo clip through DEFAULT and three factory presets
)",
          R"(  FOLDER              where the dry clip (demo-input.wav) and one render per preset go; each
                      render prints the peak and RMS of input and output and its speed
)"}},
        {"presets",
         {Commands::presets, R"(presets [--category C] [--search TEXT]
                    list the presets
)",
          R"(  --category C        only presets of this category (soft, hard, textured, experimental,
                      rythmic, utils, sequence)
  --search TEXT       only presets whose name holds the text, in any case
)"}},
        {"tables",
         {Commands::tables, R"(tables            list the waveshaper tables
)",
          R"(  Each table as FOLDER/NAME with the frames the plug-in uses from it, what it padded, cut
  or set to 0, or why it refuses the file.
)"}},
        {"params",
         {Commands::params, R"(params            list every parameter with its range, default and unit
)",
          R"(  One line per host parameter: the identifier --set takes, its range, the default a host
  sees and the unit or the texts it takes.
)"}},
        {"state",
         {Commands::state,
          R"(state save FILE [--preset NAME] [--table FOLDER/NAME] [--set ID=VALUE ...]
                [--quality off|2x|4x|8x] [--force]
                    save a host state, for --state or a DAW project
)",
          std::string("  FILE                where the state goes; - for standard output\n") + settingsHelp +
              "  --force             replace FILE even when it is not a saved state\n" + settingsOrderHelp}},
        {"gallery",
         {Commands::gallery,
          R"(gallery FOLDER    draw every table and factory preset into PNGs with an index page
)",
          "  FOLDER              where the pictures and their index page (index.md) go\n"}},
        {"screenshot",
         {Commands::screenshot,
          R"(screenshot FOLDER [--scale S] [--preset NAME] [--set ID=VALUE ...] [--quality Q]
                    draw the plug-in's window (every page, browser, table menu, about, control
                    editor, table editor) into PNGs
)",
          std::string(R"(  FOLDER              where the pictures and index.md go
  --scale S           one window scale from 0.8 to 1.5 (default: 0.8, 1.0 and 1.5)
)") + settingsHelp +
              settingsOrderHelp}}};
    return all;
}

// The commands in the order a user meets them.
const char* const commandOrder[] = {"render", "demo",  "presets", "tables",
                                    "params", "state", "gallery", "screenshot"};

// Builds the top-level usage text from each command's synopsis, in commandOrder. It is printed to
// standard output for --help and to standard error for a usage error.
std::string usage()
{
    std::string text = "usage: teloma COMMAND ...\n\n";
    // at() throws std::out_of_range when a name here has no entry in commands(), so the two lists
    // must agree.
    for (const char* name : commandOrder)
        text += std::string("  ") + commands().at(name).usage;
    return text + "  --help, --version   (COMMAND --help: that command's options)\n";
}

// Accepts both the long and the short help flag; it is used for the first word and, through
// std::any_of, for all later ones.
bool isHelp(const juce::String& word)
{
    return word == "--help" || word == "-h";
}
} // namespace

int main(int argc, char** argv)
{
    // No command at all is a usage error: the usage goes to standard error and the exit code is 2,
    // as for an unknown command.
    if (argc < 2)
    {
        std::cerr << usage();
        return 2;
    }
    const juce::String name = juce::CharPointer_UTF8(argv[1]);
    // Only the first word is checked here; teloma --help prints the usage to standard output and
    // succeeds.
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
    // The lookup is exact and case-sensitive, since the map's keys compare juce::String values.
    const auto command = commands().find(name);
    if (command == commands().end())
    {
        // The message goes to standard error and points to --help; exit code 2 marks a usage
        // error.
        std::cerr << "teloma: unknown command \"" << name << "\" (teloma --help lists the commands)\n";
        return 2;
    }
    // Each argument is decoded as UTF-8 into a juce::String.
    juce::StringArray words;
    for (int i = 2; i < argc; ++i)
        words.add(juce::CharPointer_UTF8(argv[i]));
    // A help flag anywhere among the words, as in render in.wav out.wav -h, prints that command's
    // usage and options and runs nothing.
    if (std::any_of(words.begin(), words.end(), isHelp))
    {
        // Each synopsis already ends with its own line break, so the extra one leaves a blank line
        // before the options.
        std::cout << "usage: teloma " << command->second.usage << "\n" << command->second.help;
        return 0;
    }
    // Installed before JUCE starts and before the command runs.
    Interruption::install();
    // JUCE's GUI subsystems, the message manager included, live until main returns; screenshot
    // draws the editor, which needs them.
    const juce::ScopedJuceInitialiser_GUI juce;
    try
    {
        // Only CommandError becomes a message and an exit code. Its code is 2 for usage mistakes
        // such as a bad --quality or --set, and any other exception leaves main uncaught.
        command->second.run(words);
    }
    catch (const CommandError& error)
    {
        std::cerr << "teloma: " << error.what() << "\n";
        return error.code;
    }
    // Reaching here means the command finished without throwing.
    return 0;
}
