#pragma once

#include <string>

// The one line each benchmark goal ends a run with, which scripts/bench gathers into its table:
//     RATIO <name> <value> goal <= <limit> met|missed
// and, for a goal that could not be measured, "missed (<why>)". No other output line starts with
// RATIO. Returns whether the goal is met.
bool printRatioLine(const std::string& name, double value, double limit, const std::string& why = {});
// A goal's label as a name of one word: "Reply path / floor" -> "reply-path-floor".
std::string ratioName(const std::string& label);
