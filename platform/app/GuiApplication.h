#pragma once
// Fonts and text measurement need a Qt GUI application object. The program makes its
// own at start; model code and tests that measure text headless get one from here.

// Makes a GUI application object when no Qt application exists yet (never a second
// one). Answers whether a GUI application is there, so callers can fail softly when
// only a non-GUI application was made.
bool ensureGuiApplication();
