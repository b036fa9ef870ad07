#pragma once

#include <sstream>
#include <string>
#include <vector>

// A value for each of the 63 positions of six full levels, no two alike,
// each one glyph wide: the widest tree a view must fit in 80 columns.
inline const std::string SIX_FULL_LEVELS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz123456789!#";

// Each line of a view's text, without its line end.
inline std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}
