/*
 * Hands out tokens from a counter that starts at 1, and lists the open ones so that shutdown can
 * drop them and the count can report them.
 */
#include "platform/gdi/GdiPlusStartup.h"

#include <algorithm>
#include <vector>

namespace Gdiplus {

namespace {

struct Starts {
    std::vector<ULONG_PTR> tokens;
    ULONG_PTR next = 1;
};

Starts& starts()
{
    static Starts s;
    return s;
}

} // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (!token || !input)
        return InvalidParameter;
    *token = 0;
    // The token is already 0 here, and a refused version uses up no number.
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    if (output)
        *output = GdiplusStartupOutput{};
    *token = starts().next++;
    starts().tokens.push_back(*token);
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    std::vector<ULONG_PTR>& tokens = starts().tokens;
    if (auto it = std::find(tokens.begin(), tokens.end(), token); it != tokens.end())
        tokens.erase(it);
}

int gdiplusStartCount() { return int(starts().tokens.size()); }

} // namespace Gdiplus
