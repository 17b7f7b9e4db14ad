#pragma once
// The small boxes and helpers that many windows share: two numbers, one line of text,
// the program's folder and bringing a media file into the design's folder. Texts
// (titles, prompts, labels, answers, stored references) are GB2312 bytes.

#include <string>

class TModule;
class TWindow;

// Asks for two whole numbers (template 27002, centred on the screen). The two ints
// start the edits and receive the values on OK; Cancel leaves them. True on OK. A text
// that is not a whole number is refused with its label as the message.
bool runTwoValueInput(TWindow* parent, const char* title, const char* prompt, int* first, const char* firstLabel,
                      int* second, const char* secondLabel);

// One line of text on the framework's input dialog: the edit starts with the buffer's
// text; OK copies back at most bufferSize - 1 bytes, cut between characters. True on OK.
bool runTextInputDialog(TWindow* parent, const char* title, const char* prompt, char* buffer, int bufferSize);
// The same on a string of at most maxBytes bytes: a longer text starts the edit cut
// between characters; OK replaces it, Cancel leaves it.
bool runTextInputDialog(TWindow* parent, const char* title, const char* prompt, std::string& text, int maxBytes);

// The longest names the name boxes take (actors, layers), without the terminator.
constexpr int NameInputLimit = 199;

// The folder of the program's executable (native, no trailing separator) in the
// buffer; answers its length, or -1 (buffer emptied) when it is unknown or does not fit.
// The module is not used: there is one program.
int getProgramFolder(TModule* module, char* buffer, int bufferSize);

// The browse step of image and audio references. On entry path holds the current
// reference (relative to the design's folder, or absolute); on success the new relative
// reference. A file inside the design's folder is referred to where it lies; one outside
// is copied, after the user agrees, into the subfolder (a relative path without a ".."
// component; anything else, or empty, for the design's folder itself). Refusals (no import, no overwrite, a blank in the name, a
// failed copy) keep the path. With forwardSlashes every separator of the path becomes
// '/', on every branch. The filter is the file dialog's ('|' after every description and
// pattern). Answers the file dialog's result: IDOK when a file was chosen.
// The design's folder is that of the production manager's file path (the process's
// current folder when the design has none).
int importMediaFile(TWindow* parent, char* path, int bufferSize, const char* filter, const char* subfolder,
                    bool forwardSlashes);
