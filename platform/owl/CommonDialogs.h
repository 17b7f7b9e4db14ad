#pragma once
// The common dialogs: choosing a colour, a file to open, a file to save.
//
// File dialogs take the Win32 data: a filter of '|'-separated description and pattern
// pairs (descriptions GB2312, patterns ';'-separated, "*.*" meaning every file), the
// 1-based filter index, the file-name buffer (native path, UTF-8; it starts the dialog
// and receives the choice; backslashes in it are taken as separators), the initial
// folder and the default extension, added to a chosen name that has none. A choice that
// does not fit the buffer fails with FNERR_BUFFERTOOSMALL and leaves it as it was.
//
// Test hooks: while a FileDialogDriver or ColourDialogDriver lives, Execute records
// what it would show and answers from its script (cancel when the script is empty); an
// answer takes the same road as a person's choice.

#include "platform/owl/Window.h"
#include "platform/window/ScriptedHook.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

enum : DWORD {
    OFN_READONLY = 0x00000001,
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_NOCHANGEDIR = 0x00000008,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
    OFN_CREATEPROMPT = 0x00002000,
    OFN_SHAREAWARE = 0x00004000,
    OFN_NOREADONLYRETURN = 0x00008000,
    OFN_EXPLORER = 0x00080000,
    OFN_LONGNAMES = 0x00200000,
};
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

enum : DWORD {
    CC_RGBINIT = 0x1,
    CC_FULLOPEN = 0x2,
    CC_PREVENTFULLOPEN = 0x4,
};

class TCommonDialog {
public:
    explicit TCommonDialog(TWindow* parent)
        : parent_(parent)
    {
    }
    virtual ~TCommonDialog() = default;
    TCommonDialog(const TCommonDialog&) = delete;
    TCommonDialog& operator=(const TCommonDialog&) = delete;
    // IDOK or IDCANCEL.
    virtual int Execute() = 0;

protected:
    TWindow* parent_;
};

class TChooseColorDialog : public TCommonDialog {
public:
    struct TData {
        DWORD Flags = CC_RGBINIT;
        DWORD Error = 0;
        COLORREF Color = 0;
        COLORREF* CustColors = nullptr; // 16 colours, kept by the caller
    };
    TChooseColorDialog(TWindow* parent, TData& data, TModule* module = nullptr);
    // On OK the chosen colour goes to Color and the custom colours to CustColors.
    int Execute() override;

private:
    TData& data_;
};

class TOpenSaveDialog : public TCommonDialog {
public:
    struct TData {
        TData(DWORD flags = 0, const char* filter = nullptr, char* customFilter = nullptr,
              const char* initialDir = nullptr, const char* defExt = nullptr, int maxPath = 0, int filterIndex = 0);
        ~TData();
        TData(const TData&) = delete;
        TData& operator=(const TData&) = delete;

        void SetFilter(const char* filter);
        void SetDefExt(const char* extension);
        // A new zero-filled file-name buffer of this size.
        void SetMaxPath(int size);

        DWORD Flags;
        DWORD Error = 0;
        char* FileName = nullptr;
        char* Filter = nullptr;
        char* CustomFilter;
        int FilterIndex;
        char* InitialDir = nullptr;
        char* DefExt = nullptr;
        int MaxPath = 0;
    };

    TOpenSaveDialog(TWindow* parent, TData& data, const char* title, bool save);
    int Execute() override;

private:
    TData& data_;
    std::string title_;
    bool save_;
};

class TFileOpenDialog : public TOpenSaveDialog {
public:
    TFileOpenDialog(TWindow* parent, TData& data, const char* templateName = nullptr, const char* title = nullptr,
                    TModule* module = nullptr);
};

class TFileSaveDialog : public TOpenSaveDialog {
public:
    TFileSaveDialog(TWindow* parent, TData& data, const char* templateName = nullptr, const char* title = nullptr,
                    TModule* module = nullptr);
};

// What a file dialog was asked to show.
struct FileDialogCall {
    bool save = false;
    DWORD flags = 0;
    std::vector<std::string> filters; // "description (patterns)", UTF-8, as shown
    int filterIndex = 1;
    std::string initialPath; // the starting name or folder, '/' separated
    std::string defaultExtension;
    std::string title; // GB2312
};

struct FileDialogAnswer {
    std::string path;    // native
    int filterIndex = 0; // when not 0, the filter chosen with it
};

class FileDialogDriver : public ScriptedHook<FileDialogCall, FileDialogAnswer> {
public:
    void answer(std::string path, int filterIndex = 0) { script(FileDialogAnswer{std::move(path), filterIndex}); }
    void cancel() { script(std::nullopt); }
};

struct ColourDialogCall {
    DWORD flags = 0;
    COLORREF initial = 0;
    std::array<COLORREF, 16> custom{};
};

struct ColourDialogAnswer {
    COLORREF colour = 0;
    // The custom colours as the person left them (unchanged when not given).
    std::optional<std::array<COLORREF, 16>> custom;
};

class ColourDialogDriver : public ScriptedHook<ColourDialogCall, ColourDialogAnswer> {
public:
    void answer(COLORREF colour, std::optional<std::array<COLORREF, 16>> custom = std::nullopt)
    {
        script(ColourDialogAnswer{colour, custom});
    }
    void cancel() { script(std::nullopt); }
};

// The filter's pairs as the file dialog shows them (see FileDialogCall::filters).
std::vector<std::string> fileDialogFilters(const char* filter);
