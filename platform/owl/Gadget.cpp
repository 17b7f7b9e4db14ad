/*
 * Gives gadgets their sizes, borders, text, glyphs and mouse behaviour. A change to size goes
 * through the gadget window's LayoutSession, while a change to looks only invalidates the bounds.
 * For a button, a press captures the mouse, moves switch pressed_ on and off, and the release ends
 * the capture, repaints, and sends the command if it counts as a click. In the other direction,
 * CommandEnable lets the frame set the button's enabled and check state through a
 * TButtonGadgetEnabler. Before a gadget is attached, Window is null and these paths do without it.
 */
#include "platform/owl/Gadget.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/PixelTarget.h"
#include "platform/owl/GadgetWindow.h"
#include "platform/win32/SysColors.h"
#include "platform/window/BitmapImages.h"
#include "platform/window/Resources.h"

#include <QImage>

namespace {

// Mixes one glyph pixel over the pixel already there, weighted by the alpha of over; adding 127
// rounds to nearest. With alpha 96, a channel of 0 over 192 gives (0 + 192 * 159 + 127) / 255 =
// 120. The result is opaque.
QRgb blend(QRgb under, QRgb over)
{
    const int a = qAlpha(over);
    const auto mix = [a](int u, int o) { return (o * a + u * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(under), qRed(over)), mix(qGreen(under), qGreen(over)), mix(qBlue(under), qBlue(over)));
}

QRgb rgbOf(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

// --- TGadget

TGadget::TGadget(int id, TBorderStyle borderStyle)
    : Id(id)
    , BorderStyle(borderStyle)
{
}

// Takes the gadget out of its window first, so the window keeps no pointer to it. The window's own
// destructor detaches its gadgets beforehand, and then this step is skipped.
TGadget::~TGadget()
{
    if (Window)
        Window->Remove(*this);
}

// The style decides the border width and so the desired size, hence a new layout and not just a
// repaint.
void TGadget::SetBorderStyle(TBorderStyle style)
{
    BorderStyle = style;
    if (Window)
        Window->LayoutSession();
}

// The early return matters because the idle pass calls this again and again; without it the gadget
// would repaint each time.
void TGadget::SetEnabled(bool enabled)
{
    if (Enabled == enabled)
        return;
    Enabled = enabled;
    Invalidate();
}

// These widths must agree with what PaintBorder draws: one pixel for a frame or a single inner or
// outer edge, two for the styles drawn with both edges.
int TGadget::BorderWidth() const
{
    switch (BorderStyle) {
    case None: return 0;
    case Plain:
    case Raised:
    case Recessed: return 1;
    default: return 2;
    }
}

void TGadget::GetDesiredSize(TSize& size)
{
    const int border = 2 * BorderWidth();
    size = TSize(border, border);
}

void TGadget::Paint(TDC& dc) { PaintBorder(dc); }

void TGadget::PaintBorder(TDC& dc)
{
    RECT r = Bounds;
    switch (BorderStyle) {
    case None: return;
    case Plain: dc.FrameRect(r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); return;
    case Raised: dc.DrawEdge(r, BDR_RAISEDINNER, BF_RECT); return;
    case Recessed: dc.DrawEdge(r, BDR_SUNKENOUTER, BF_RECT); return;
    case Embossed: dc.DrawEdge(r, EDGE_BUMP, BF_RECT); return;
    case Grooved: dc.DrawEdge(r, EDGE_ETCHED, BF_RECT); return;
    case ButtonUp:
    case WndRaised: dc.DrawEdge(r, EDGE_RAISED, BF_RECT); return;
    case ButtonDn:
    case WndRecessed:
    case WellSet: dc.DrawEdge(r, EDGE_SUNKEN, BF_RECT); return;
    }
}

void TGadget::MouseEnter(UINT, const TPoint&) { mouseInside_ = true; }
void TGadget::MouseLeave(UINT, const TPoint&) { mouseInside_ = false; }
void TGadget::MouseMove(UINT, const TPoint&) {}
void TGadget::LButtonDown(UINT, const TPoint&) {}
void TGadget::LButtonUp(UINT, const TPoint&) {}

// Without a window handle there is nothing to invalidate; the state is already stored and shows at
// the first paint.
void TGadget::Invalidate(bool erase)
{
    if (Window && Window->GetHandle())
        Window->InvalidateRect(Bounds, erase);
}

void TGadget::Update()
{
    if (Window && Window->GetHandle())
        Window->UpdateWindow();
}

// --- TSeparatorGadget

TSeparatorGadget::TSeparatorGadget(int size, int id, bool)
    : TGadget(id, None)
    , size_(size)
{
    Enabled = false;
}

// Runs after the gadget is attached but before the window lays itself out, so a border style set
// earlier no longer adds to the size. Assigning the field directly avoids the extra layout
// SetBorderStyle would start.
void TSeparatorGadget::Inserted() { BorderStyle = None; }

// The size goes into both directions, so the same separator works in a row or a column: size 6
// without a border asks for 6 by 6.
void TSeparatorGadget::GetDesiredSize(TSize& size)
{
    TGadget::GetDesiredSize(size);
    size.cx += size_;
    size.cy += size_;
}

// --- TTextGadget

TTextGadget::TTextGadget(int id, TBorderStyle borderStyle, TAlign align, UINT numChars, const char* text)
    : TGadget(id, borderStyle)
    , text_(text ? text : "")
    , align_(align)
    , numChars_(numChars)
{
}

// Null counts as empty text. An unchanged text returns early, which lets the status bar set its
// indicators at idle time without flicker. No layout is needed, as the width comes from numChars_
// and not from the text.
void TTextGadget::SetText(const char* text)
{
    const std::string t = text ? text : "";
    if (t == text_)
        return;
    text_ = t;
    Invalidate();
}

// Measures the window's font in a temporary memory DC. With 10 characters of average width 6 and a
// one-pixel border, the width is 2 + 60 + 4 = 66. Without a window or font the metrics stay zero
// and only the border and padding remain.
void TTextGadget::GetDesiredSize(TSize& size)
{
    TGadget::GetDesiredSize(size);
    TEXTMETRICA metrics{};
    if (Window && Window->GetFont()) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        // The old object must go back before the DC is deleted, because the font belongs to the
        // gadget window.
        HGDIOBJ old = ::SelectObject(dc, Window->GetFont());
        ::GetTextMetricsA(dc, &metrics);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    size.cx += int(numChars_) * int(metrics.tmAveCharWidth) + 4;
    size.cy += int(metrics.tmHeight) + 2;
}

void TTextGadget::Paint(TDC& dc)
{
    PaintBorder(dc);
    const int border = BorderWidth();
    // The two pixels on the left and right are the 4 that GetDesiredSize added to the width.
    RECT inner{Bounds.left + border + 2, Bounds.top + border, Bounds.right - border - 2, Bounds.bottom - border};
    if (inner.right <= inner.left || text_.empty())
        return;
    HGDIOBJ old = Window && Window->GetFont() ? dc.SelectObject(Window->GetFont()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    // DT_NOPREFIX draws an "&" in the text as it is, not as an underline.
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                        (align_ == Center ? DT_CENTER : align_ == Right ? DT_RIGHT : DT_LEFT);
    dc.DrawText(text_.c_str(), int(text_.size()), inner, format);
    if (old)
        dc.SelectObject(old);
}

// --- TButtonGadget

TButtonGadget::TButtonGadget(int glyphResId, int id, TType type, bool enabled, TState state, bool sharedGlyph)
    : TGadget(id, ButtonUp)
    , glyphId_(glyphResId)
    , type_(type)
    , state_(state)
    , sharedGlyph_(sharedGlyph)
{
    // False by default, so a new button is greyed and ignores presses until the frame enables it,
    // usually in an idle pass.
    Enabled = enabled;
}

void TButtonGadget::SetButtonState(TState state)
{
    if (state_ == state)
        return;
    state_ = state;
    Invalidate();
}

// A 16-pixel glyph, 3 pixels of room and the two-pixel ButtonUp border on both sides make 23 by
// 23.
void TButtonGadget::GetDesiredSize(TSize& size)
{
    TGadget::GetDesiredSize(size);
    size.cx += GlyphSide + 3;
    size.cy += GlyphSide + 3;
}

void TButtonGadget::Paint(TDC& dc)
{
    dc.FillRect(Bounds, GetSysColorBrush(COLOR_BTNFACE));
    RECT r = Bounds;
    const bool sunken = pressed_ || state_ == Down;
    dc.DrawEdge(r, sunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    // Disabled wins over the other looks. A button that is down and pressed again uses the Normal
    // face, since pressed_ already shifts the glyph.
    const TFaceState face = !Enabled               ? Disabled
                            : state_ == Indeterminate ? FaceIndeterminate
                            : state_ == Down && !pressed_ ? FaceDown
                                                          : Normal;
    PaintGlyph(dc, face, pressed_);
}

void TButtonGadget::PaintGlyph(TDC& dc, TFaceState face, bool pressed)
{
    const QImage& glyph = bitmapResourceImage(glyphId_);
    PixelTarget target(dc.GetHDC());
    if (glyph.isNull() || !target)
        return;
    // A pressed and a down face share the same single shift. In a 23-pixel button a 16-pixel glyph
    // starts at offset (23 - 16) / 2 = 3, or 4 when shifted.
    const int shift = pressed || face == FaceDown ? 1 : 0;
    const int x0 = Bounds.left + (Bounds.Width() - glyph.width()) / 2 + shift;
    const int y0 = Bounds.top + (Bounds.Height() - glyph.height()) / 2 + shift;
    const QRgb highlight = rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT)), shadow = rgbOf(GetSysColor(COLOR_BTNSHADOW));
    const auto put = [&target](int x, int y, QRgb colour) {
        if (target.contains(x, y))
            target.set(x, y, blend(target.get(x, y), colour));
    };
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x) {
            const QRgb pixel = glyph.pixel(x, y);
            // The disabled and indeterminate looks draw with their own alpha, so they treat glyph
            // alpha as yes or no: a pixel of alpha 100 is dropped here but blended in the normal
            // look.
            if (qAlpha(pixel) < 128 && face != Normal && face != FaceDown)
                continue;
            if (qAlpha(pixel) == 0)
                continue;
            if (face == Disabled) {
                // Embossed: a highlight one pixel down right, the shadow in place, for
                // the darker half of the picture.
                if (qGray(pixel) < 192) {
                    put(x0 + x + 1, y0 + y + 1, highlight | 0xFF000000u);
                    put(x0 + x, y0 + y, shadow | 0xFF000000u);
                }
            } else if (face == FaceIndeterminate) {
                put(x0 + x, y0 + y, qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), 96));
            } else {
                put(x0 + x, y0 + y, pixel);
            }
        }
}

// Pressed only if the window grants the capture; it refuses while another gadget holds it. Update
// paints at once so the press is seen without waiting for the queue.
void TButtonGadget::LButtonDown(UINT modKeys, const TPoint& point)
{
    TGadget::LButtonDown(modKeys, point);
    if (!Enabled || !Window)
        return;
    tracking_ = Window->CaptureGadget(this);
    pressed_ = tracking_;
    Invalidate();
    Update();
}

// While the button is held, leaving the bounds raises it and coming back sinks it again, so a user
// can cancel a click by releasing outside.
void TButtonGadget::MouseMove(UINT modKeys, const TPoint& point)
{
    TGadget::MouseMove(modKeys, point);
    if (!tracking_)
        return;
    const bool inside = Bounds.Contains(point);
    if (inside != pressed_) {
        pressed_ = inside;
        Invalidate();
        Update();
    }
}

// A release without a tracked press is ignored. The click is worked out before pressed_ is
// cleared, and Activate comes last: the command may close the window, so capture and painting must
// be finished by then.
void TButtonGadget::LButtonUp(UINT modKeys, const TPoint& point)
{
    TGadget::LButtonUp(modKeys, point);
    if (!tracking_)
        return;
    tracking_ = false;
    const bool click = pressed_ && Bounds.Contains(point);
    pressed_ = false;
    if (Window)
        Window->ReleaseCapture(this);
    Invalidate();
    Update();
    if (click && Enabled)
        Activate();
}

// The state changes before the command is sent, so a handler that reads the button sees the new
// one. An indeterminate non-exclusive button goes down. An exclusive one only goes down itself;
// its neighbours are not raised here.
void TButtonGadget::Activate()
{
    if (type_ == NonExclusive)
        SetButtonState(state_ == Down ? Up : Down);
    else if (type_ == Exclusive)
        SetButtonState(Down);
    if (!Window)
        return;
    if (TWindow* target = Window->CommandTarget())
        target->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(Id), 0), 0);
}

// CommandTarget may answer a plain parent or null when no frame is above, so the cast decides
// whether there is anyone to ask. The enabler lives on the stack and serves this one call.
void TButtonGadget::CommandEnable()
{
    if (!Window)
        return;
    TWindow* target = Window->CommandTarget();
    auto* frame = dynamic_cast<TFrameWindow*>(target);
    if (!frame)
        return;
    TButtonGadgetEnabler enabler(Window->GetHandle(), *this);
    frame->UpdateCommand(enabler);
}

TButtonGadgetEnabler::TButtonGadgetEnabler(HWND receiver, TButtonGadget& gadget)
    : TCommandEnabler(UINT(gadget.GetId()), receiver)
    , gadget_(gadget)
{
}

// The button is repainted only if its enabled state really changes, because SetEnabled filters
// repeats.
void TButtonGadgetEnabler::Enable(bool enable)
{
    TCommandEnabler::Enable(enable);
    gadget_.SetEnabled(enable);
}

// Any state other than checked or indeterminate raises the button.
void TButtonGadgetEnabler::SetCheck(int state)
{
    gadget_.SetButtonState(state == Checked         ? TButtonGadget::Down
                           : state == Indeterminate ? TButtonGadget::Indeterminate
                                                    : TButtonGadget::Up);
}
