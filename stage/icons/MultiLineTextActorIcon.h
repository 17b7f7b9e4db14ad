#pragma once
// The stage icon of a multi-line text: the current lines one below the other at the
// font's line height in the anti-aliased pass, each placed by the alignment, over an
// opaque grey shadow, not clipped to the box; the content and font commands; the inner
// text's colour, shadow and jitter; a re-break of the text whenever the actor changes
// (so a resized box re-wraps, and grows when the lines need room); and the first line as
// a list preview.

#include "stage/icons/OutlinedActorIcon.h"

#include <memory>
#include <string>
#include <vector>

class MultiLineTextActor;
class TFont;

namespace MultiLineCommands {
constexpr int Content = 23001;
constexpr int Font = 23002;
} // namespace MultiLineCommands

class MultiLineTextActorIcon : public OutlinedActorIcon {
public:
    MultiLineTextActorIcon(StageSlateCore* slate, MultiLineTextActor* actor);
    explicit MultiLineTextActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::MultiLineTextActorIcon; }
    ~MultiLineTextActorIcon() override;
    int buildContextMenu(HMENU menu) override;
    // The content box; the actor announces unless it was cancelled.
    int onDoubleClick(KrSlateCore* core) override;
    // Colour, shadow and jitter edit the inner text; ids the text does not handle go to
    // the actor icon itself. The actor announces after every result but 2 and -1.
    int onCommand(KrSlateCore* core, int command) override;
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override;
    void drawPreview(TDC& dc, const RECT& rect) override;
    // A change re-breaks the design text at the present width first.
    void update(UpdateData* data) override;
    std::string getClassName() override { return "MultiLineTextActorIcon"; }

    // Added, in slot order.
    // The font dialog with the height in points: 1 OK, 2 cancelled.
    virtual int editFont(KrSlateCore* core);
    // The content box: 1 OK, 2 cancelled.
    virtual int editContent(KrSlateCore* core);
    // The inner text's current font at its display size, made when there is none.
    virtual void ensureFont();
    // The actor breaks the text into the lines (and may grow its box); its answer.
    virtual bool setTextAndRelayout(const std::string& text, std::vector<std::string>& lines);

    MultiLineTextActor* multiLineActor() const;
    TFont* displayFont() const { return displayFont_.get(); }

private:
    // Kept until the font command: change announcements do not renew it.
    std::unique_ptr<TFont> displayFont_;
};
