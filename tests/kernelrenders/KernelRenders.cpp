// Renders the product kernel through the heavy and the full benchmark patch in every quality and
// writes each render as raw 32-bit floats (interleaved stereo), or compares two folders of such
// renders, so that builds for different processors (x86-64 and aarch64) can be held against each other:
//   teloma_kernel_renders write FOLDER [baseline]
//   teloma_kernel_renders compare FOLDER_A FOLDER_B
// `baseline` renders on the baseline instruction set (SSE2 on x86-64) where the processor has AVX2.
// The input and the table are made here without any multiply-add the compiler could fuse (this file
// is compiled without contraction), so that both builds feed the kernel the same bits.

#include "../common/BenchPatches.h"
#include "Brantor2DSPKernel.h"
#include "Common/Math/Lanes/InstructionSet.h"
#include "OversampledStages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr size_t frames = 96000;
// Call lengths that every block path and leftover meets, repeated.
constexpr size_t blocks[] = {512, 37, 256, 1, 129, 64, 480, 7};

// The largest difference a sample may show between two builds' renders (-80 dBFS). Measured: aarch64
// against x86-64 with AVX2 up to 4e-6 (the C library's last place: its x86-64 version has variants of
// its own for processors with FMA), against x86-64 with SSE2 up to 1.4e-5 (the half-band stages fuse
// their multiply-adds with AVX2 and NEON, not with SSE2). A fault (a stage or channel lost, a wrong
// coefficient, a sample out of step) is far beyond it.
constexpr double tolerance = 1e-4;

struct Patch
{
    const char* name;
    bool full;
};
constexpr Patch patches[] = {{"heavy", false}, {"full", true}};

std::string qualityName(int quality)
{
    return quality == 0 ? "Off" : std::to_string(1 << quality) + "x";
}

std::string fileOf(const std::string& folder, const Patch& patch, int quality)
{
    return folder + "/" + patch.name + "-" + qualityName(quality) + ".f32";
}

// Noise from an integer generator plus a 110 Hz triangle, as whole numbers below 2^23 scaled by a
// power of two: every sample is exact on any processor. Peak about 0.7.
std::vector<float> input(uint32_t seed)
{
    std::vector<float> x(frames);
    uint32_t state = seed;
    for (size_t i = 0; i < frames; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const int32_t noise = static_cast<int32_t>(state >> 10) - (1 << 21);          // [-2^21, 2^21)
        const int32_t phase = static_cast<int32_t>(i % 436);                          // 48000 / 436 Hz
        const int32_t triangle = ((phase < 218 ? phase : 436 - phase) - 109) * 32768; // [-2^21.8, 2^21.8]
        x[i] = static_cast<float>(noise + triangle) * (1.0f / 8388608.0f);
    }
    return x;
}

// Interleaved stereo output of one patch in one quality: the whole input as one host buffer from the
// start of the song, processed in calls of the lengths above with the host's automation before each.
std::vector<float> render(const Patch& patch, int quality)
{
    Brantor2DSPKernel kernel;
    const BenchPatches::Setter set = [&kernel](const std::string& id, float value) {
        kernel.setParameter(static_cast<size_t>(kernel.getProductParameters().findParameter(id)->index),
                            value);
    };
    const auto table = BenchPatches::morphingTable();
    kernel.loadTableSamples(table.data(), table.size());
    if (patch.full)
    {
        kernel.musicalContext.tempo = BenchPatches::tempo;
        kernel.transportState.isPlaying = true;
        BenchPatches::full(set);
    }
    else
        BenchPatches::heavy(set);
    kernel.setQuality(quality);
    kernel.init(2, sampleRate);
    // The sequencer's random step offsets are seeded from the C library's generator when the blocks
    // are set up, and init() seeds that from the clock: seed it after init() so that every run is the same.
    std::srand(1);
    kernel.setup();

    std::vector<float> left = input(1), right = input(2), outLeft(frames), outRight(frames);
    BufferList inputs, outputs;
    inputs.channelCount = outputs.channelCount = 2;
    inputs.channels = {left.data(), right.data()};
    outputs.channels = {outLeft.data(), outRight.data()};
    kernel.setBuffers({&inputs}, {&outputs});
    for (size_t start = 0, call = 0; start < frames; ++call)
    {
        const size_t n = std::min(blocks[call % std::size(blocks)], frames - start);
        BenchPatches::automate(set, start, sampleRate);
        kernel.process(n, start, 0);
        start += n;
    }

    std::vector<float> out(2 * frames);
    for (size_t i = 0; i < frames; ++i)
    {
        out[2 * i] = outLeft[i];
        out[2 * i + 1] = outRight[i];
    }
    return out;
}

int write(const std::string& folder)
{
    for (const Patch& patch : patches)
        for (int quality = 0; quality <= OversampledStages::highestQuality; ++quality)
        {
            const auto samples = render(patch, quality);
            std::ofstream file(fileOf(folder, patch, quality), std::ios::binary);
            file.write(reinterpret_cast<const char*>(samples.data()),
                       static_cast<std::streamsize>(samples.size() * sizeof(float)));
            if (!file)
            {
                std::cerr << "cannot write " << fileOf(folder, patch, quality) << "\n";
                return 1;
            }
        }
    return 0;
}

bool read(const std::string& path, std::vector<float>& samples)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    samples.resize(static_cast<size_t>(file.tellg()) / sizeof(float));
    file.seekg(0);
    return static_cast<bool>(file.read(reinterpret_cast<char*>(samples.data()),
                                       static_cast<std::streamsize>(samples.size() * sizeof(float))));
}

double decibels(double power)
{
    return 10.0 * std::log10(std::max(power, 1e-60));
}

// Prints the largest difference of each render and the difference's level against the render; fails on
// a missing, silent or non-finite render, a length that differs, or a sample beyond the tolerance.
int compare(const std::string& a, const std::string& b)
{
    bool passed = true;
    for (const Patch& patch : patches)
        for (int quality = 0; quality <= OversampledStages::highestQuality; ++quality)
        {
            std::vector<float> x, y;
            std::printf("%-6s %-4s ", patch.name, qualityName(quality).c_str());
            if (!read(fileOf(a, patch, quality), x) || !read(fileOf(b, patch, quality), y) ||
                x.size() != y.size() || x.size() != 2 * frames)
            {
                std::printf("renders missing or of different lengths  FAILED\n");
                passed = false;
                continue;
            }
            double largest = 0.0, difference = 0.0, signal = 0.0;
            size_t at = 0;
            bool finite = true;
            for (size_t i = 0; i < x.size(); ++i)
            {
                finite = finite && std::isfinite(x[i]) && std::isfinite(y[i]);
                const double d = std::abs(static_cast<double>(x[i]) - y[i]);
                if (d > largest)
                {
                    largest = d;
                    at = i / 2;
                }
                difference += d * d;
                signal += static_cast<double>(x[i]) * x[i];
            }
            const double level = decibels(difference) - decibels(signal);
            const bool ok = finite && signal > 0.01 * static_cast<double>(x.size()) && largest <= tolerance;
            std::printf(
                "largest difference %.3g (%.1f dBFS) at frame %zu, difference %.1f dB below the render%s\n",
                largest, decibels(largest * largest), at, -level, ok ? "" : "  FAILED");
            passed = passed && ok;
        }
    std::printf("tolerance %.3g (%.1f dBFS): %s\n", tolerance, decibels(tolerance * tolerance),
                passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "write" && (argc == 3 || (argc == 4 && std::string(argv[3]) == "baseline")))
    {
        if (argc == 4)
            InstructionSets::use(InstructionSet::baseline);
        return write(argv[2]);
    }
    if (command == "compare" && argc == 4)
        return compare(argv[2], argv[3]);
    std::cerr << "usage: teloma_kernel_renders write FOLDER [baseline]\n"
                 "       teloma_kernel_renders compare FOLDER_A FOLDER_B\n";
    return 2;
}
