#pragma once
// Work handed to the GUI thread from any thread (a background task's report, say).
// In the program the Qt event loop runs it soon after it was posted; without a running
// loop (tests, a model used headless) runPostedWork runs it.

#include <cstddef>
#include <functional>

void postToGuiThread(std::function<void()> work);

// Runs the work posted so far, in the order it was posted, on the calling thread (the
// GUI thread); answers how many pieces ran.
std::size_t runPostedWork();
