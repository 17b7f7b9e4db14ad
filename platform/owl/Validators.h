#pragma once
// Validators of edit controls. Typing: the edit refuses a keystroke whose result
// IsValidInput does not accept. Closing: the dialog's CanClose asks each edit's
// validator whether its text IsValid; when it is not, Error shows why (a message box
// owned by the edit's window, captioned with the application's name) and the edit takes
// the focus. Texts are GB2312 bytes.

#include "platform/win32/Types.h"

#include <string>

class TWindow;

enum TTransferDirection { tdGetData = 0, tdSetData = 1, tdSizeData = 2 };

class TValidator {
public:
    enum { voFill = 0x1, voTransfer = 0x2, voOnAppend = 0x4 };

    virtual ~TValidator() = default;
    virtual void Error(TWindow* owner);
    virtual bool IsValidInput(char* text, bool suppressFill);
    virtual bool IsValid(const char* text);
    // Moves a value between the text and a buffer (tdGetData: text to buffer, tdSetData:
    // buffer to text of at least 32 bytes); answers the buffer's size, 0 when this
    // validator does not transfer.
    virtual UINT Transfer(char* text, void* buffer, TTransferDirection direction);
    // IsValid, else Error.
    bool Valid(const char* text, TWindow* owner = nullptr);

    bool HasOption(int option) const { return (options_ & option) != 0; }
    void SetOption(int option) { options_ |= option; }
    void UnsetOption(int option) { options_ &= ~option; }

private:
    int options_ = 0;
};

// Accepts texts made only of the given characters ("0-9+-": ranges and single ASCII
// characters).
class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(const char* validChars);
    void Error(TWindow* owner) override;
    bool IsValidInput(char* text, bool suppressFill) override;
    bool IsValid(const char* text) override;

protected:
    bool allowed(unsigned char c) const { return chars_[c]; }
    bool onlyAllowed(const char* text) const;

private:
    bool chars_[256] = {};
};

// A signed whole number from min to max. Typing allows digits and signs; a text is
// valid when it is an optional sign and digits whose value lies in the range. The
// error message is string 32522 filled with the bounds, or string 32521 when the text
// last checked held characters that do not belong to a number. Transfers a long.
class TRangeValidator : public TFilterValidator {
public:
    TRangeValidator(long min, long max);
    void Error(TWindow* owner) override;
    bool IsValid(const char* text) override;
    UINT Transfer(char* text, void* buffer, TTransferDirection direction) override;

    long GetMin() const { return min_; }
    long GetMax() const { return max_; }
    void SetMin(long min) { min_ = min; }
    void SetMax(long max) { max_ = max; }

private:
    long min_;
    long max_;
    bool foreignCharacters_ = false;
};
