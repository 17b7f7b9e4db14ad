#pragma once
// Gadgets: the light parts of a gadget window (a control bar, a status bar) that are no
// windows of their own. The gadget window lays them out in a row, paints them, and
// hands them the mouse: a gadget hears when the mouse enters and leaves it, and the
// gadget the left button went down on has the mouse until the button comes up.
//
// A button gadget sends its command (WM_COMMAND with its id, no control) to the frame
// that holds its window when a click ends on it; it asks the frame for its state with a
// command enabler during the window's idle pass, and for its tip with a tool-tip
// enabler.

#include "platform/owl/CommandEnabler.h"
#include "platform/owl/Geometry.h"

#include <string>

class TDC;
class TGadgetWindow;

class TGadget {
public:
    enum TBorderStyle { None, Plain, Raised, Recessed, Embossed, Grooved, ButtonUp, ButtonDn, WndRaised, WndRecessed, WellSet };

    explicit TGadget(int id = 0, TBorderStyle borderStyle = None);
    virtual ~TGadget();
    TGadget(const TGadget&) = delete;
    TGadget& operator=(const TGadget&) = delete;

    int GetId() const { return Id; }
    // In the gadget window's client coordinates.
    const TRect& GetBounds() const { return Bounds; }
    virtual void SetBounds(const TRect& bounds) { Bounds = bounds; }
    TBorderStyle GetBorderStyle() const { return BorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    bool GetEnabled() const { return Enabled; }
    virtual void SetEnabled(bool enabled);
    TGadgetWindow* GetGadgetWindow() const { return Window; }

    // The size the gadget asks for: its border and what it shows.
    virtual void GetDesiredSize(TSize& size);
    // Border widths of the style, on each side.
    int BorderWidth() const;

    virtual void Paint(TDC& dc);
    // The border of BorderStyle around the bounds.
    void PaintBorder(TDC& dc);

    // The gadget went into (or out of) a gadget window.
    virtual void Inserted() {}
    virtual void Removed() {}

    // Mouse, in the window's client coordinates.
    virtual void MouseEnter(UINT modKeys, const TPoint& point);
    virtual void MouseLeave(UINT modKeys, const TPoint& point);
    virtual void MouseMove(UINT modKeys, const TPoint& point);
    virtual void LButtonDown(UINT modKeys, const TPoint& point);
    virtual void LButtonUp(UINT modKeys, const TPoint& point);
    bool IsMouseInside() const { return mouseInside_; }

    // Asks the frame for the command's state (idle pass); nothing in the base.
    virtual void CommandEnable() {}

    void Invalidate(bool erase = true);
    // Paints what is invalid of the gadget window now.
    void Update();

    // Platform-internal.
    void attach(TGadgetWindow* window) { Window = window; }
    void setMouseInside(bool inside) { mouseInside_ = inside; }

protected:
    int Id;
    TRect Bounds;
    TBorderStyle BorderStyle;
    bool Enabled = true;
    TGadgetWindow* Window = nullptr;

private:
    bool mouseInside_ = false;
};

// Room between gadgets. Inserted, it takes no border.
class TSeparatorGadget : public TGadget {
public:
    explicit TSeparatorGadget(int size = 0, int id = 0, bool showSeparator = true);
    void Inserted() override;
    void GetDesiredSize(TSize& size) override;

protected:
    int size_;
};

// A text in the gadget's font, numChars average characters wide.
class TTextGadget : public TGadget {
public:
    enum TAlign { Left, Center, Right };

    explicit TTextGadget(int id = 0, TBorderStyle borderStyle = Recessed, TAlign align = Left, UINT numChars = 10,
                         const char* text = nullptr);
    // GB2312.
    void SetText(const char* text);
    const std::string& GetText() const { return text_; }
    void GetDesiredSize(TSize& size) override;
    void Paint(TDC& dc) override;
    // A text gadget that takes the room the others leave.
    void SetStretch(bool stretch) { stretch_ = stretch; }
    bool Stretches() const { return stretch_; }

private:
    std::string text_;
    TAlign align_;
    UINT numChars_;
    bool stretch_ = false;
};

// A button showing a glyph: the bitmap resource glyphResId (16 x 16) drawn in the middle.
class TButtonGadget : public TGadget {
public:
    enum TType { Command, Exclusive, NonExclusive, RepeatCmd };
    enum TState { Up, Down, Indeterminate };
    // How the glyph is drawn.
    enum TFaceState { Normal, Disabled, FaceIndeterminate, FaceDown };

    TButtonGadget(int glyphResId, int id, TType type = Command, bool enabled = false, TState state = Up,
                  bool sharedGlyph = false);

    TType GetButtonType() const { return type_; }
    TState GetButtonState() const { return state_; }
    void SetButtonState(TState state);
    int GetGlyphId() const { return glyphId_; }
    bool IsSharedGlyph() const { return sharedGlyph_; }
    // The left button went down on it and is still down over it.
    bool IsPressed() const { return pressed_; }

    void GetDesiredSize(TSize& size) override;
    // The framework's look: button face, a raised or (pressed, down) sunken bevel, glyph.
    void Paint(TDC& dc) override;
    // The glyph in the middle of the bounds; pressed shifts it by one pixel down right.
    void PaintGlyph(TDC& dc, TFaceState face, bool pressed);

    void LButtonDown(UINT modKeys, const TPoint& point) override;
    void LButtonUp(UINT modKeys, const TPoint& point) override;
    void MouseMove(UINT modKeys, const TPoint& point) override;
    void CommandEnable() override;

    // The click: a non-exclusive button toggles, then the command goes to the frame.
    virtual void Activate();

    static constexpr int GlyphSide = 16;

private:
    int glyphId_;
    TType type_;
    TState state_;
    bool sharedGlyph_;
    bool pressed_ = false;
    bool tracking_ = false;
};

// A button gadget's enabler: Enable enables or disables the button, SetCheck sets its
// state (checked: down).
class TButtonGadgetEnabler : public TCommandEnabler {
public:
    TButtonGadgetEnabler(HWND receiver, TButtonGadget& gadget);
    void Enable(bool enable = true) override;
    void SetCheck(int state) override;

private:
    TButtonGadget& gadget_;
};

// What a tool asks for its tip: the text is what a handler (or the frame) sets; whether
// a handler enables it changes nothing of the button.
class TTooltipEnabler : public TCommandEnabler {
public:
    TTooltipEnabler(UINT id, HWND receiver)
        : TCommandEnabler(id, receiver)
    {
    }
    void SetText(const char* text) override { text_ = text ? text : ""; }
    const std::string& GetText() const { return text_; }

private:
    std::string text_;
};
