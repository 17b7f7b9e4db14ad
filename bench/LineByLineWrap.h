#pragma once
// Wrapping as a loop over the rest of the text that measures every candidate line
// whole: the yardstick that the multi-line actor's wrap must match, line for line.

#include "framework/helpers/FontHelpers.h"

#include <algorithm>
#include <string>
#include <vector>

// Up to and including the first CR LF of the rest; leading blanks off (a line of blanks
// only stays whole); cut before the last blank while wider than wrapWidth, keeping at
// least one byte.
inline std::vector<std::string> lineByLineWrap(const LOGFONT& font, int wrapWidth, std::string rest)
{
    std::vector<std::string> lines;
    while (!rest.empty()) {
        const std::size_t crlf = rest.find("\r\n");
        std::string line = crlf == std::string::npos ? rest : rest.substr(0, crlf + 2);
        std::size_t lead = line.find_first_not_of(' ');
        if (lead == std::string::npos)
            lead = 0;
        else
            line.erase(0, lead);
        while (measureTextExtent(font, line, line.size()).cx > wrapWidth) {
            const std::size_t blank = line.rfind(' ');
            if (blank == std::string::npos || blank == 0)
                break;
            line.erase(blank);
        }
        rest.erase(0, std::min(rest.size(), line.size() + lead));
        lines.push_back(line);
    }
    return lines;
}
