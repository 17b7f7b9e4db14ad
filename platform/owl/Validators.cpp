/*
 * Checks texts against a set of characters or a range of numbers and reports a refused one in a
 * message box. Valid joins the two steps by calling the virtual IsValid and, on failure, the
 * virtual Error. The range validator first applies the filter's character test and remembers its
 * outcome, from which Error picks the message, so its Error refers to the last text given to
 * IsValid.
 */
#include "platform/owl/Validators.h"

#include "platform/owl/Application.h"
#include "platform/owl/Window.h"
#include "platform/window/Resources.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void showError(TWindow* owner, const std::string& text)
{
    const TApplication* app = TApplication::Current();
    const std::string caption = app ? app->GetName() : std::string();
    ::MessageBox(owner ? owner->GetHandle() : nullptr, text.c_str(), caption.c_str(), MB_ICONEXCLAMATION | MB_OK);
}

} // namespace

// The base class accepts any text, reports nothing and transfers nothing.
void TValidator::Error(TWindow*) {}
bool TValidator::IsValidInput(char*, bool) { return true; }
bool TValidator::IsValid(const char*) { return true; }
UINT TValidator::Transfer(char*, void*, TTransferDirection) { return 0; }

bool TValidator::Valid(const char* text, TWindow* owner)
{
    // Null is checked as an empty text, which a range validator refuses because it has no digit.
    if (IsValid(text ? text : ""))
        return true;
    Error(owner);
    return false;
}

TFilterValidator::TFilterValidator(const char* validChars)
{
    const std::size_t n = validChars ? std::strlen(validChars) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(validChars[i]);
        // In "0-9+-" the first three characters form a range and the index jumps past them. The
        // final '-' has nothing after it and stands for itself.
        if (i + 2 < n && validChars[i + 1] == '-') {
            const unsigned char last = static_cast<unsigned char>(validChars[i + 2]);
            // The counter is wider than a character so that a range ending at 255 can finish.
            for (unsigned v = c; v <= last; ++v)
                chars_[v] = true;
            i += 2;
        } else {
            chars_[c] = true;
        }
    }
}

void TFilterValidator::Error(TWindow* owner) { showError(owner, loadString(IDS_VALIDATOR_INVALID_CHARACTERS)); }

bool TFilterValidator::IsValidInput(char* text, bool) { return onlyAllowed(text); }

bool TFilterValidator::IsValid(const char* text) { return onlyAllowed(text); }

bool TFilterValidator::onlyAllowed(const char* text) const
{
    for (const char* p = text ? text : ""; *p; ++p)
        if (!allowed(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

TRangeValidator::TRangeValidator(long min, long max)
    : TFilterValidator("0-9+-")
    , min_(min)
    , max_(max)
{
    SetOption(voTransfer);
}

void TRangeValidator::Error(TWindow* owner)
{
    if (foreignCharacters_) {
        TFilterValidator::Error(owner);
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text, loadString(IDS_VALIDATOR_OUT_OF_RANGE).c_str(), min_, max_);
    showError(owner, text);
}

bool TRangeValidator::IsValid(const char* text)
{
    // Null is refused without setting the flag, so Error then shows the range message.
    foreignCharacters_ = text && !onlyAllowed(text);
    if (!text || foreignCharacters_)
        return false;
    // Typing lets "+" and "1-2" through, as they hold only allowed characters; here one leading
    // sign is skipped and at least one digit, with nothing else, must follow.
    const char* digits = text + ((*text == '-' || *text == '+') ? 1 : 0);
    if (!*digits || std::strspn(digits, "0123456789") != std::strlen(digits))
        return false;
    // On overflow strtol returns the nearest limit of long, which could equal a bound, so errno
    // has to be cleared before and tested after.
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    return errno == 0 && value >= min_ && value <= max_;
}

UINT TRangeValidator::Transfer(char* text, void* buffer, TTransferDirection direction)
{
    if (!HasOption(voTransfer))
        return 0;
    switch (direction) {
    case tdGetData:
        // No range check happens here, and a text without digits gives 0.
        if (buffer && text)
            *static_cast<long*>(buffer) = std::strtol(text, nullptr, 10);
        break;
    case tdSetData:
        if (buffer && text)
            std::snprintf(text, 32, "%ld", *static_cast<const long*>(buffer));
        break;
    case tdSizeData: break;
    }
    // The size is returned for each direction, so tdSizeData needs neither text nor buffer.
    return sizeof(long);
}
