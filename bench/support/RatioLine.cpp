/*
 * Prints a goal's result line and turns labels into one-word names.
 */
#include "RatioLine.h"

#include <cctype>
#include <cstdio>

bool printRatioLine(const std::string& name, double value, double limit, const std::string& why)
{
    // The unrounded value decides: 1.004 against 1 prints 1.00 yet is missed.
    const bool met = why.empty() && value <= limit;
    std::printf("RATIO %s %.2f goal <= %.2f %s%s\n", name.c_str(), value, limit, met ? "met" : "missed",
                why.empty() ? "" : (" (" + why + ")").c_str());
    std::fflush(stdout);
    return met;
}

std::string ratioName(const std::string& label)
{
    std::string name;
    for (const unsigned char c : label) {
        // The bytes are unsigned because isalnum is undefined for negative values.
        if (std::isalnum(c))
            name += char(std::tolower(c));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    // "a (b)" gives "a-b-", trimmed to "a-b".
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    return name;
}
