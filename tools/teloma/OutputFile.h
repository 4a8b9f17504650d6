#pragma once
// Writing an output without harm to anything else. A regular file (symbolic links followed to the
// file they name) is replaced whole: a temporary file beside it is written, given the replaced
// file's permissions and renamed over it only when complete. Standard output ("-"), a character
// device or a FIFO is written in place, never replaced.

#include <juce_core/juce_core.h>

#include <sys/stat.h>

class OutputTarget
{
public:
    // `name` is relative to the working folder. Throws CommandError for a folder, a block device,
    // a missing folder, a read-only file or a folder where no temporary file can be made.
    explicit OutputTarget(const juce::String& name);

    // Standard output, a character device or a FIFO.
    bool isStream() const { return stream; }
    bool isStandardOutput() const { return standardOutput; }
    // The file that is written or replaced: the end of any chain of symbolic links.
    const juce::File& getFile() const { return file; }
    // A regular file that exists now (and will be replaced).
    bool replacesFile() const { return existing; }
    // The output as the user named it, for messages.
    const juce::String& describe() const { return shown; }
    // Throws CommandError when the output is `input` under any name (a link, another path).
    void refuseSameFileAs(const juce::File& input, const juce::String& what) const;

private:
    juce::String shown;
    juce::File file;
    bool stream = false, standardOutput = false, existing = false;
    struct stat status = {};
};

class OutputFile
{
public:
    // Opens the output: a new temporary file beside the target (guarded against interruption),
    // or the stream itself. Throws CommandError when it cannot be opened.
    explicit OutputFile(const OutputTarget& target);
    // Removes the temporary file unless commit() succeeded.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // A stream onto the output. The stream object may be owned by a writer (JUCE's writers delete
    // theirs); the file itself stays with this object. Streams cannot seek.
    std::unique_ptr<juce::OutputStream> createStream();
    // Finishes the output: a temporary file takes the replaced file's permissions and owner and is
    // renamed over it. Throws CommandError naming the first failed write.
    void commit();
    // Why the first failed write failed (empty while none has).
    const juce::String& getFailure() const { return failure; }

private:
    const OutputTarget& target;
    int descriptor = -1;
    juce::String temporaryPath;
    juce::String failure;
    bool committed = false;
};
