#pragma once

#include <string>

// Asks for the line "ratio NAME VALUE" at the end of the run: the time of one iteration of the benchmark `measured`
// over that of `baseline`, times `factor`. Declare it beside the two benchmarks:
//
//     const Ratio luaCall("lua_call", "BoundCall", "HandWrittenCall");
struct Ratio
{
    Ratio(std::string name, std::string measured, std::string baseline, double factor = 1);

    std::string name;
    std::string measured;
    std::string baseline;
    double factor;
};
