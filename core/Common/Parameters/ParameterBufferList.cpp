/*
 * Keeps, for each parameter index, the block's source buffer handed in by writeAt and, for
 * modulated parameters, private copies that getBuffer fills from the source on first use in a
 * block. A block counter, advanced by beginBlock, stamps each copy; read and isModulatedNow treat
 * a copy as live only when its stamp equals the current block, so beginBlock must come before the
 * block's writeAt, getBuffer and read calls. setModulatedParameters allocates the copies and
 * decides between one shared copy and one per voice.
 */
#include "ParameterBufferList.h"

#include <algorithm>
#include <stdexcept>

ParameterBufferList::ParameterBufferList(size_t slotCount, size_t voices) : voiceCount(voices)
{
    // A slotCount of 0 is skipped because slotCount - 1 would wrap to the largest size_t.
    if (slotCount > 0)
        checkSize(slotCount - 1);
}

void ParameterBufferList::checkSize(size_t index)
{
    if (buffers.size() <= index)
        buffers.resize(index + 1);
}

void ParameterBufferList::beginBlock(size_t frames)
{
    frameCount = frames;
    ++block;
}

void ParameterBufferList::writeAt(size_t index, float* b, bool changed, bool steady)
{
    checkSize(index);
    ParameterBuffer& e = buffers[index];
    if (changed)
    {
        // Only a new pointer replaces the source; a call with changed unset keeps the earlier
        // pointer and updates only steady.
        e.source = b;
        e.valid = true;
    }
    e.steady = steady;
}

float* ParameterBufferList::getBuffer(size_t voice, size_t index, bool overwrite)
{
    checkSize(index);
    ParameterBuffer& e = buffers[index];
    if (!e.modulated)
        return e.source;
    // A voice past the copies, such as voice 3 of a parameter with copyCount 1, falls back to copy
    // 0, which all voices then share.
    const size_t k = voice < e.copyCount ? voice : 0;
    ParameterCopy& copy = e.copy(k);
    if (copy.data == nullptr || e.source == nullptr)
        return e.source;
    // A copy is made once per block, so a second modulator for the same voice in the same block
    // adds into what the first left rather than starting again from the source.
    if (copy.madeIn != block)
    {
        if (!overwrite)
            std::copy(e.source, e.source + frameCount, copy.data.get());
        copy.madeIn = block;
    }
    return copy.data.get();
}

bool ParameterBufferList::isSteady(size_t index) const
{
    return index < buffers.size() && buffers[index].steady && !isModulatedNow(index);
}

bool ParameterBufferList::isModulatedNow(size_t index) const
{
    if (index >= buffers.size())
        return false;
    const ParameterBuffer& e = buffers[index];
    if (!e.modulated)
        return false;
    for (size_t k = 0; k < e.copyCount; ++k)
        if (e.copy(k).madeIn == block)
            return true;
    return false;
}

const float* ParameterBufferList::read(size_t index, size_t voice) const
{
    if (index >= buffers.size())
        return nullptr;
    const ParameterBuffer& e = buffers[index];
    if (!e.modulated)
        return e.source;
    const size_t k = voice < e.copyCount ? voice : 0;
    const ParameterCopy& copy = e.copy(k);
    return copy.madeIn == block && copy.data != nullptr ? copy.data.get() : e.source;
}

void ParameterBufferList::setModulatedParameters(std::vector<ParameterElement> elements, size_t voices)
{
    voiceCount = voices;
    std::sort(elements.begin(), elements.end());
    for (const auto& element : elements)
    {
        checkSize(element.index);
        ParameterBuffer& e = buffers[element.index];
        e.copyCount = element.perVoice ? voices : 1;
        // Each copy holds bufferCapacity zeroed floats and the stamp 0; block starts at 1 and only
        // grows, so a fresh copy never counts as made in the current block.
        e.firstCopy = {std::unique_ptr<float[]>(new float[bufferCapacity]()), 0};
        e.otherCopies.clear();
        for (size_t k = 1; k < e.copyCount; ++k)
            e.otherCopies.push_back({std::unique_ptr<float[]>(new float[bufferCapacity]()), 0});
        e.modulated = true;
    }
}

float ParameterBufferList::getModulatedValue(ParameterElement e, size_t frame)
{
    // Per-voice parameters read the last played voice's copy and global ones read copy 0; with no
    // buffer the value is 0.
    const float* b = read(e.index, e.perVoice ? lastPlayedVoice : 0);
    return b != nullptr ? b[frame] : 0.0f;
}

bool ParameterBufferList::isParameterModulatedPerVoice(size_t index) const
{
    return index < buffers.size() && buffers[index].copyCount > 1;
}
