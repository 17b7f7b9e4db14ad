/*
 * Provides the base class of the control peers and the helpers they share. Program text is GB2312
 * and widget text is Unicode, so strings pass through shown on the way in and gbOf on the way
 * back. controlOf turns a handle into a control and checks its type; peerAs turns a control into
 * its peer and does not.
 */
#pragma once
// Inside the controls' sources: the base of their peers and the text helpers they share.

#include "platform/owl/Window.h"
#include "platform/text/Gb2312.h"
#include "platform/window/WindowPeer.h"

#include <QString>

#include <algorithm>
#include <string>

namespace owl_controls {


inline QString shown(const std::string& gb) { return QString::fromStdString(utf8FromGb2312(gb)); }
inline std::string gbOf(const QString& text) { return gb2312FromUtf8(text.toStdString()); }

// Win32 statics show "&x" as an underlined x and "&&" as "&".
inline QString withoutMnemonics(const std::string& gb)
{
    std::string out;
    for (std::size_t i = 0; i < gb.size(); ++i) {
        if (gb[i] == '&') {
            if (i + 1 < gb.size() && gb[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += gb[i];
    }
    return shown(out);
}

template <class T>
inline T* controlOf(HWND window)
{
    return dynamic_cast<T*>(GetWindowPtr(window));
}

// Compares bytes as unsigned after folding A to Z, so bytes above 127 sort after ASCII; if one
// text begins the other, the shorter comes first.
inline int compareText(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

inline bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && compareText(text.substr(0, prefix.size()), prefix) == 0;
}

// dataRole holds the caller's item data, bytesRole the GB2312 bytes as inserted.
constexpr int dataRole = Qt::UserRole;
constexpr int bytesRole = Qt::UserRole + 1;

// The peer of a window, as the control's own peer class.
template <class Peer>
Peer* peerAs(const TWindow* window)
{
    // The cast is unchecked: Peer has to be the class that the window's CreatePeer made.
    return window->Peer() ? static_cast<Peer*>(window->Peer()) : nullptr;
}

class ControlPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    DWORD style() const { return window_.Attr.Style; }
};


} // namespace owl_controls
