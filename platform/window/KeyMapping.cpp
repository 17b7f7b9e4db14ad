/*
 * Translates between Qt key codes and Windows virtual keys, in both directions. Letters, digits
 * and function keys are computed, keypad keys are told apart by KeypadModifier, and the rest come
 * from one table searched from the top. Several Qt keys share a virtual key, so a round trip may
 * end at a different Qt key. isExtendedKey answers separately which virtual keys carry the
 * extended flag in key messages.
 */
#include "platform/window/KeyMapping.h"

#include <utility>

namespace {

// Keys whose virtual key does not follow from the key code's ASCII value.
constexpr std::pair<int, UINT> table[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},      {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},      {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},   {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},        {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},  {Qt::Key_Colon, VK_OEM_1},      {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},    {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},  {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},  {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},  {Qt::Key_Backslash, VK_OEM_5},  {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},   {Qt::Key_Exclam, '1'},          {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},      {Qt::Key_Dollar, '4'},          {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},     {Qt::Key_Ampersand, '7'},       {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},       {Qt::Key_ParenRight, '0'},
};

} // namespace

UINT virtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Qt's codes for digits and letters equal their ASCII values, as do the virtual keys: Key_5 is
    // '5'. With the keypad flag the same code gives VK_NUMPAD0 + 5.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? VK_NUMPAD0 + UINT(key - Qt::Key_0) : UINT(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return UINT(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + UINT(key - Qt::Key_F1);
    // Must come before the table, which would give the main keyboard's answer: VK_OEM_PLUS for
    // plus, '8' for the asterisk. Other keypad keys, such as Enter, fall through to the table.
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    }
    // Shifted symbols lead to the key they share with the unshifted one on a US keyboard: both
    // Key_Colon and Key_Semicolon give VK_OEM_1.
    for (const auto& [qt, vk] : table)
        if (qt == key)
            return vk;
    // Callers read 0 as no virtual key: forwardKeyEvent then skips the key messages but still
    // sends the typed characters.
    return 0;
}

// modifiers must not be null. KeypadModifier is added for keypad keys; flags already set are kept.
int qtKeyFromVirtualKey(UINT vk, Qt::KeyboardModifiers* modifiers)
{
    // Digits are answered here, so the table's entries for shifted digits, such as Key_Exclam,
    // serve only the other direction.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return int(vk);
    if (vk >= VK_F1 && vk <= VK_F24)
        return Qt::Key_F1 + int(vk - VK_F1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
        *modifiers |= Qt::KeypadModifier;
        return Qt::Key_0 + int(vk - VK_NUMPAD0);
    }
    const std::pair<UINT, int> keypad[] = {{VK_MULTIPLY, Qt::Key_Asterisk}, {VK_ADD, Qt::Key_Plus},
                                           {VK_SUBTRACT, Qt::Key_Minus},    {VK_DECIMAL, Qt::Key_Period},
                                           {VK_DIVIDE, Qt::Key_Slash}};
    for (const auto& [v, qt] : keypad)
        if (v == vk) {
            *modifiers |= Qt::KeypadModifier;
            return qt;
        }
    // The first match wins, so the table's order matters: VK_RETURN gives Key_Return, not
    // Key_Enter, and VK_TAB gives Key_Tab, not Key_Backtab.
    for (const auto& [qt, v] : table)
        if (v == vk)
            return qt;
    // virtualKeyFromQt turns this back into 0, so a simulated key without a mapping can still
    // deliver its text.
    return Qt::Key_unknown;
}

// Decided from the virtual key alone. forwardKeyEvent puts the answer into bit 24 of lParam.
bool isExtendedKey(UINT vk)
{
    switch (vk) {
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_LEFT: case VK_UP: case VK_RIGHT:
    case VK_DOWN: case VK_INSERT: case VK_DELETE: case VK_DIVIDE: case VK_NUMLOCK: return true;
    default: return false;
    }
}
