#pragma once
// Fonts, text measurement and windows need a Qt application object. The program makes
// its own at start (TApplication); model code and tests that measure text or make
// windows headless get one from here.

// Makes a widget application object when no Qt application exists yet (never a second
// one). Answers whether a GUI application is there, so callers can fail softly when
// only a non-GUI application was made.
bool ensureGuiApplication();
// The same for windows: answers whether the application object can show widgets.
bool ensureWidgetApplication();
// The arguments the application object is made with, when this makes it (before it does).
void setApplicationArguments(int argc, char** argv);
