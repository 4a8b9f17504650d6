#pragma once
// The per-block table of per-sample parameter buffers, with private copies for modulated
// parameters into which the modulators add their contributions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct ParameterElement
{
    size_t index = 0;
    bool perVoice = false;

    bool operator<(const ParameterElement& other) const { return index < other.index; }
};

// One voice's private copy of a modulated parameter, with the block in which it was last made (side by
// side, so that a read looks in one place).
struct ParameterCopy
{
    std::unique_ptr<float[]> data;
    uint64_t madeIn = 0;
};

// One cache line: a read of an unmodulated parameter or of the first voice's copy looks nowhere else.
struct alignas(64) ParameterBuffer
{
    float* source = nullptr;
    bool valid = false;
    bool steady = false; // the source holds one value throughout the block
    bool modulated = false;
    size_t copyCount = 1;
    ParameterCopy firstCopy;
    std::vector<ParameterCopy> otherCopies; // voices 1 .. copyCount - 1

    ParameterCopy& copy(size_t voice) { return voice == 0 ? firstCopy : otherCopies[voice - 1]; }
    const ParameterCopy& copy(size_t voice) const { return voice == 0 ? firstCopy : otherCopies[voice - 1]; }
};

class ParameterBufferList
{
public:
    static constexpr size_t bufferCapacity = 4096;

    // Creates entries for indices 0 .. slotCount - 1 up front, so that blocks never allocate.
    explicit ParameterBufferList(size_t slotCount = 0, size_t voiceCount = 1);
    virtual ~ParameterBufferList() = default;

    void checkSize(size_t index);
    // Starts a block of the given length: the copies of the last block are forgotten.
    void beginBlock(size_t frames);
    // Hands in the block's buffer of a parameter (changed: a new pointer); steady when it holds one value
    // throughout.
    void writeAt(size_t index, float* b, bool changed, bool steady = false);
    // For a modulator that adds into the parameter: the block's private copy, made on first use (left
    // for the caller to fill when it will overwrite every value).
    float* getBuffer(size_t voice, size_t index, bool overwrite = false);
    // For reading: the private copy once a modulator has written into it this block, else the
    // parameter's own buffer (so that unmodulated parameters are never copied). Null when unwritten.
    const float* read(size_t index, size_t voice = 0) const;
    const float* operator[](size_t index) const { return read(index); }
    // True when the buffer read(index) gives is known to hold one value throughout the block: a steady
    // source that no modulator has written into. False means unknown.
    bool isSteady(size_t index) const;
    // True when a modulator has written into the parameter's copy during this block.
    bool isModulatedNow(size_t index) const;
    void setModulatedParameters(std::vector<ParameterElement> elements, size_t voiceCount);
    float getModulatedValue(ParameterElement e, size_t frame);
    void setLastPlayedVoice(size_t voice) { lastPlayedVoice = voice; }
    bool isParameterModulatedPerVoice(size_t index) const;

private:
    // Kept side by side, so that a block's look at many parameters touches little memory.
    std::vector<ParameterBuffer> buffers;
    size_t voiceCount;
    size_t lastPlayedVoice = 0;
    size_t frameCount = 0;
    uint64_t block = 1;
};
