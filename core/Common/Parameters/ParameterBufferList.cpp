#include "ParameterBufferList.h"

#include <algorithm>
#include <stdexcept>

ParameterBufferList::ParameterBufferList(size_t slotCount, size_t voices) : voiceCount(voices)
{
    if (slotCount > 0)
        checkSize(slotCount - 1);
}

void ParameterBufferList::checkSize(size_t index)
{
    while (buffers.size() <= index)
        buffers.push_back(std::make_unique<ParameterBuffer>());
}

void ParameterBufferList::writeAt(size_t index, float* b, bool changed, size_t frames, bool steady)
{
    frameCount = frames;
    if (changed)
    {
        checkSize(index);
        buffers[index]->source = b;
        buffers[index]->valid = true;
    }
    ParameterBuffer& e = *buffers.at(index);
    e.steady = steady;
    if (e.modulated)
        std::fill(e.copied.begin(), e.copied.end(), false);
}

float* ParameterBufferList::getBuffer(size_t voice, size_t index, bool overwrite)
{
    checkSize(index);
    ParameterBuffer& e = *buffers[index];
    if (!e.modulated)
        return e.source;
    const size_t k = voice < e.copyCount ? voice : 0;
    float* copy = e.copies[k].get();
    if (copy == nullptr || e.source == nullptr)
        return e.source;
    if (!e.copied[k])
    {
        if (!overwrite)
            std::copy(e.source, e.source + frameCount, copy);
        e.copied[k] = true;
    }
    return copy;
}

bool ParameterBufferList::isSteady(size_t index) const
{
    return index < buffers.size() && buffers[index]->steady && !isModulatedNow(index);
}

bool ParameterBufferList::isModulatedNow(size_t index) const
{
    if (index >= buffers.size())
        return false;
    const ParameterBuffer& e = *buffers[index];
    return e.modulated && std::find(e.copied.begin(), e.copied.end(), true) != e.copied.end();
}

const float* ParameterBufferList::read(size_t index, size_t voice) const
{
    if (index >= buffers.size())
        return nullptr;
    const ParameterBuffer& e = *buffers[index];
    if (!e.modulated)
        return e.source;
    const size_t k = voice < e.copyCount ? voice : 0;
    return e.copied[k] && e.copies[k] != nullptr ? e.copies[k].get() : e.source;
}

void ParameterBufferList::setModulatedParameters(std::vector<ParameterElement> elements, size_t voices)
{
    voiceCount = voices;
    std::sort(elements.begin(), elements.end());
    for (const auto& element : elements)
    {
        checkSize(element.index);
        ParameterBuffer& e = *buffers[element.index];
        e.copyCount = element.perVoice ? voices : 1;
        e.copies.clear();
        for (size_t k = 0; k < e.copyCount; ++k)
            e.copies.emplace_back(new float[bufferCapacity]());
        e.copied.assign(e.copyCount, false);
        e.modulated = true;
    }
}

float ParameterBufferList::getModulatedValue(ParameterElement e, size_t frame)
{
    const float* b = read(e.index, e.perVoice ? lastPlayedVoice : 0);
    return b != nullptr ? b[frame] : 0.0f;
}

bool ParameterBufferList::isParameterModulatedPerVoice(size_t index) const
{
    return index < buffers.size() && buffers[index]->copyCount > 1;
}
