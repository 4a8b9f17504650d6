#pragma once
// What the chain after the shaper needs for one call, at the host rate: the Post filters (their modes,
// types and settings), the output gain, the dry/wet mix, and whether the DC blocker and the clip are on.

#include "BiFilterStage.h"
#include "Common/ProcessBlock/BlockParameter.h"

struct PostChain
{
    const BiFilterStage* filters; // the host-rate filters, whose modes, types and orders apply
    BiFilterStageParameters filter1, filter2;
    BlockParameter outputGain, wetness;
    bool dcBlockerOn = true, clipOn = true;
};
