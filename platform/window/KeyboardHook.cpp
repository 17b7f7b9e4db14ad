/*
 * Keeps the installed hook procedures in one list and feeds them keys from an event filter on the
 * application object. The filter turns a key event into a virtual key and calls the newest hook;
 * an older one runs when the newer one passes the key on through CallNextHookEx. A nonzero answer
 * from the newest hook stops the event before Qt delivers it.
 */
#include "platform/window/KeyboardHook.h"

#include "platform/app/GuiApplication.h"
#include "platform/window/KeyMapping.h"
#include "platform/window/WindowPeer.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <memory>
#include <vector>

struct HHOOK__ {
    HOOKPROC proc;
};

namespace {

// Installed order: the newest last.
std::vector<std::unique_ptr<HHOOK__>>& hooks()
{
    static std::vector<std::unique_ptr<HHOOK__>> installed;
    return installed;
}

// index counts back from the newest hook: with three installed, index 0 is list entry 2. An index
// past the oldest answers 0, the end of the chain.
LRESULT callFrom(std::size_t index, int code, WPARAM wParam, LPARAM lParam)
{
    if (index >= hooks().size())
        return 0;
    return hooks()[hooks().size() - 1 - index]->proc(code, wParam, lParam);
}

class KeyHookFilter : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (hooks().empty() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        // The application sees an event once per widget it passes; only the first counts.
        QWidget* focus = QApplication::focusWidget();
        if (!target->isWidgetType() || (focus && static_cast<QWidget*>(target) != focus))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const UINT vk = virtualKeyFromQt(key->key(), key->modifiers());
        if (!vk)
            return false;
        WidgetEventScope scope;
        return runKeyboardHooks(vk, event->type() == QEvent::KeyRelease);
    }
};

void watchKeys()
{
    static KeyHookFilter* filter = nullptr;
    // Made once and left in place, since it lets events through while no hook is installed.
    // Without an application the pointer stays null, so the next installation tries again.
    if (filter || !ensureWidgetApplication())
        return;
    filter = new KeyHookFilter;
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace

DWORD GetCurrentThreadId() { return 1; }

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, void* module, DWORD threadId)
{
    if (idHook != WH_KEYBOARD || !proc || module || threadId != GetCurrentThreadId())
        return nullptr;
    watchKeys();
    hooks().push_back(std::make_unique<HHOOK__>(HHOOK__{proc}));
    return hooks().back().get();
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    auto& list = hooks();
    const auto found = std::find_if(list.begin(), list.end(), [hook](const auto& h) { return h.get() == hook; });
    if (found == list.end())
        return FALSE;
    list.erase(found);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    auto& list = hooks();
    // Entry i stands size - 1 - i places from the newest, so the next older hook is at size - i.
    // For the oldest (i = 0) that is past the end and gives 0.
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i].get() == hook)
            return callFrom(list.size() - i, code, wParam, lParam);
    return 0;
}

bool runKeyboardHooks(UINT virtualKey, bool release)
{
    const LPARAM data = LPARAM(1) | (release ? LPARAM(3u << 30) : 0);
    return callFrom(0, HC_ACTION, virtualKey, data) != 0;
}
