#pragma once
// The stage icon of a single-line text: the text at the current time in the
// anti-aliased pass, placed in its box by the alignment or stretched to fill it, over
// an optional shadow; the text's commands (content, font, stretchable, natural width,
// mouse-over wizard), which keep the box in proportion to the text; and a list preview.
// Every measurement is made in a reference font 1000 pixels high, kept until the actor
// changes, and scaled.

#include "platform/gdi/Gdi.h"
#include "stage/icons/OutlinedActorIcon.h"

#include <memory>

class TFont;
class TextActor;
class TextOutlinePath;

namespace TextCommands {
constexpr int Content = 23001;
constexpr int Font = 23002;
constexpr int Wizard = 23013;
constexpr int Stretchable = 23015;
constexpr int NaturalWidth = 23016;
} // namespace TextCommands

class TextActorIcon : public OutlinedActorIcon {
public:
    TextActorIcon(StageSlateCore* slate, TextActor* actor);
    explicit TextActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::TextActorIcon; }
    ~TextActorIcon() override;
    int buildContextMenu(HMENU menu) override;
    // The content box; the actor announces unless it was cancelled.
    int onDoubleClick(KrSlateCore* core) override;
    // The actor announces after every result but 2 and -1.
    int onCommand(KrSlateCore* core, int command) override;
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override;
    // The box widened on both sides by two heights a byte (the natural width may pass
    // it) and grown by half a height and the shadow.
    bool getContentsCover(RECT& cover) override;
    void drawPreview(TDC& dc, const RECT& rect) override;
    // A change drops the reference font.
    void update(UpdateData* data) override;
    std::string getClassName() override { return "TextActorIcon"; }

    // Added, in slot order.
    // width := the design text's natural width for height at the scale (0 becomes 2).
    virtual void naturalWidthForScale(int& width, int& height, double scale);
    // Sizes the actor (recorded for undo) to the natural width at its height and scale.
    virtual void applySizeForScale(double scale);
    // 1 when the text was edited, 2 when cancelled.
    virtual int editContent(KrSlateCore* core);
    // The font dialog's result.
    virtual int editFont(KrSlateCore* core);

    TextActor* textActor() const;
    TFont* referenceFont() const { return referenceFont_.get(); }
    void setReferenceFont(std::unique_ptr<TFont> font);

private:
    // Runs measure on a context of the stage window with the reference font selected.
    template <class Measure>
    auto measured(Measure&& measure);
    // The stretch factor of the design text in the design box, or 1.0 without a
    // reference font.
    double currentScale();

    // What drawing the current text at the current height takes, kept while the
    // reference font lasts.
    struct DrawCache;
    // The cache for the text and height, made again when either differs.
    DrawCache& drawCacheFor(HDC dc, const std::string& text, LONG height);

    std::unique_ptr<TFont> referenceFont_;
    std::unique_ptr<TextOutlinePath> measurer_;
    std::unique_ptr<DrawCache> drawCache_;
};

// Fits a new text actor's width to its text through its icon.
class FindTextActorIcon : public ObserverVisitor {
public:
    void visit(IObserver* observer) override;
};
