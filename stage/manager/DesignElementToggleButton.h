#pragma once
// A row's small button for its element's visibility (kind 1, image 30000 while shown)
// or lock (kind 0, image 30001 while locked); without the flag it shows no image. A
// click flips the flag; the button follows every announcement of its element.

#include "framework/observers/IObserver.h"
#include "slate/icons/IconObserver.h"
#include "slate/icons/ImageIcon.h"

class IDesignElement;

class DesignElementToggleButton : public ResourceImageIcon, public IObserver {
public:
    static constexpr std::uint8_t Lock = 0;
    static constexpr std::uint8_t Visibility = 1;

    DesignElementToggleButton(KrSlateCore* core, IDesignElement* element, std::uint8_t kind, const RECT& bounds,
                              IconGroup* row);
    ~DesignElementToggleButton() override;

    Subject* getSubject() override { return subject_.get(); }
    void update(UpdateData* data) override;
    void onPress() override;
    // The image scaled to the button.
    void draw(TDC& dc, const RECT* update, int flag) override;
    using Icon::isSame;
    using IObserver::isSame;

    virtual void updateImage();
    std::uint8_t kind() const { return kind_; }

private:
    std::uint8_t kind_;
    IDesignElement* element_;
    ObservedSubject subject_{this};
};
