#include "bench/Ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace
{

std::vector<Ratio>& Ratios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

// Keeps each benchmark's fastest repetition: the one that the machine's other work disturbed least.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
            {
                const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
                double& best = fastest.try_emplace(run.run_name.function_name, seconds).first->second;
                best = std::min(best, seconds);
            }
        }
    }

    void PrintRatios() const
    {
        for (const Ratio& ratio : Ratios())
        {
            if (fastest.contains(ratio.measured) && fastest.contains(ratio.baseline))
            {
                const double value = ratio.factor * fastest.at(ratio.measured) / fastest.at(ratio.baseline);
                std::printf("ratio %s %.3f\n", ratio.name.c_str(), value);
            }
        }
    }

private:
    std::map<std::string, double> fastest;
};

} // namespace

Ratio::Ratio(std::string name, std::string measured, std::string baseline, double factor)
    : name(std::move(name)), measured(std::move(measured)), baseline(std::move(baseline)), factor(factor)
{
    Ratios().push_back(*this);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
