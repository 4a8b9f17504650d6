// Writes the sound references into a folder (normally tests/references/data), for when a change of
// sound is intended. Usage: teloma_write_references FOLDER  (TELOMA_FACTORY_FOLDER set or tables installed)

#include "SoundReferences.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: teloma_write_references FOLDER\n";
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    folder.createDirectory();
    for (const auto& c : SoundReferences::cases())
    {
        juce::AudioBuffer<float> kept;
        if (!SoundReferences::render(c, kept) ||
            !SoundReferences::write(SoundReferences::fileFor(folder, c), kept))
        {
            std::cerr << "failed: " << c.name << "\n";
            return 1;
        }
        std::cout << c.name << "\n";
    }
    return 0;
}
