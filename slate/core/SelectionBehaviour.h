#pragma once
// The program-wide hit filter that icons consult when they are hit-tested, so that
// Alt+click can pick the icon lying under the one already selected.

class Icon;

class SelectionBehaviour {
public:
    virtual ~SelectionBehaviour() = default;

    // Arms the filter with a reference icon (or none).
    static void setHitReference(Icon* icon);
    // Without a reference: whether the icon's capabilities meet 0xBA8. The reference
    // itself disarms the filter and is refused; any other icon passes once the filter is
    // disarmed.
    static bool accepts(Icon* icon);

    static Icon* hitReference() { return reference_; }
    static bool isArmed() { return armed_; }
    // Forgets an icon that goes away.
    static void forget(Icon* icon);

private:
    static inline bool armed_ = false;
    static inline Icon* reference_ = nullptr;
};
