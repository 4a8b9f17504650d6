// Runs the benchmark cases and, after Google Benchmark's own table, lists each case's time per
// stereo frame with its ratio to the reference chain of the same run (with repetitions, the fastest
// repetition of each: the figure of a quiet machine).

#include "PerFrame.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
        {
            const auto counter = run.counters.find(PerFrame::counter);
            if (run.error_occurred || counter == run.counters.end())
                continue;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "min")
                continue;
            const std::string name = run.run_name.str();
            if (figures.find(name) == figures.end())
                order.push_back(name);
            Figure& f = figures[name];
            if (aggregate)
                f = {counter->second.value, 1, true};
            else if (!f.minimum)
                f = {f.sum + counter->second.value, f.count + 1, false};
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto reference = figures.find(PerFrame::referenceCase);
        const double base = reference != figures.end() ? reference->second.value() : 0.0;
        std::printf("\n%-40s %12s %10s\n", "case", "ns/frame", "x ref");
        for (const auto& name : order)
        {
            const double v = figures[name].value();
            std::printf("%-40s %12.2f %10.2f\n", name.c_str(), v * 1e9, base > 0.0 ? v / base : 0.0);
        }
    }

private:
    struct Figure
    {
        double sum = 0.0;
        int count = 0;
        bool minimum = false;
        double value() const { return count > 0 ? sum / count : 0.0; }
    };
    std::map<std::string, Figure> figures;
    std::vector<std::string> order;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
