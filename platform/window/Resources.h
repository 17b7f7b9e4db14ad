#pragma once
// The resource table: menus, accelerator tables, dialog templates, strings and images,
// registered as data by the program (the resources folder) and looked up by type and
// numeric id. The type is part of the key: an icon and a cursor may share an id.
// Texts are GB2312 bytes. The framework's own strings (ids from 32500) are there from
// the start; the program may register its own in their place.

#include "platform/win32/Menu.h"
#include "platform/window/WindowMessages.h"

#include <string>
#include <utility>
#include <vector>

enum class ResourceType : int {
    Cursor = 1,
    Bitmap = 2,
    Icon = 3,
    Menu = 4,
    Dialog = 5,
    String = 6,
    Accelerator = 9,
    Version = 16,
};

// One item of a menu template: a command (id, text with '&' before the mnemonic and a
// tab before the shortcut text), a separator (MF_SEPARATOR) or a popup (MF_POPUP, with
// its items). MF_GRAYED and MF_CHECKED give the initial state.
struct MenuItemTemplate {
    UINT id = 0;
    std::string text;
    UINT flags = MF_STRING;
    std::vector<MenuItemTemplate> items = {};
};
using MenuTemplate = std::vector<MenuItemTemplate>;

struct ACCEL {
    BYTE fVirt = 0; // FVIRTKEY with FSHIFT / FCONTROL / FALT; without FVIRTKEY key is a character code
    WORD key = 0;
    WORD cmd = 0;
};
using AcceleratorTable = std::vector<ACCEL>;

// Control classes of dialog templates; the kind of button comes from its BS_ style.
enum class DialogItemClass { Button, Edit, Static, ListBox, ComboBox, ScrollBar };

// Coordinates in dialog units. style holds the control's own styles with WS_TABSTOP,
// WS_GROUP, WS_DISABLED; every item is visible unless hidden is set.
struct DialogItemTemplate {
    DialogItemClass itemClass = DialogItemClass::Static;
    int id = 0;
    std::string text;
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    bool hidden = false;
};

struct DialogTemplate {
    DWORD style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    std::string caption;
    std::string fontFace; // GB2312, e.g. the Chinese system face
    int pointSize = 9;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<DialogItemTemplate> items;
};

// Bitmaps, icons and cursors: the bytes of an image file (BMP, ICO, CUR or PNG) and,
// for cursors, the hot spot.
struct ImageResource {
    std::vector<unsigned char> bytes;
    POINT hotSpot;
};

// The program's version information (the Win32 version resource, id 1): the
// translations it lists, each a language and a code page, and per translation its
// string values ("FileVersion", "ProductName", ...).
struct VersionStringTable {
    WORD language = 0;
    WORD codePage = 0;
    std::vector<std::pair<std::string, std::string>> values;
};
struct VersionResource {
    std::vector<std::pair<WORD, WORD>> translations; // (language, code page)
    std::vector<VersionStringTable> stringTables;
};
constexpr int VS_VERSION_INFO = 1;

// Registering an id again replaces the entry.
void registerMenuResource(int id, MenuTemplate menu);
void registerAcceleratorResource(int id, AcceleratorTable table);
void registerDialogResource(int id, DialogTemplate dialog);
void registerStringResource(int id, std::string text);
// type: Bitmap, Icon or Cursor.
void registerImageResource(ResourceType type, int id, ImageResource image);
void registerVersionResource(VersionResource version);
// Takes the entry out of the table (tests of a program without it).
void unregisterResource(ResourceType type, int id);

// Null when there is no such resource.
const MenuTemplate* findMenuResource(int id);
const AcceleratorTable* findAcceleratorResource(int id);
const DialogTemplate* findDialogResource(int id);
const std::string* findStringResource(int id);
const ImageResource* findImageResource(ResourceType type, int id);
const VersionResource* findVersionResource();

// The string, or "" when there is none.
std::string loadString(int id);
// Win32 form: copies at most size - 1 bytes and answers how many (0 when there is none).
int LoadStringA(void* instance, UINT id, char* buffer, int size);

// The framework's string ids.
enum : int {
    IDS_VALIDATOR_INVALID_CHARACTERS = 32521,
    IDS_VALIDATOR_OUT_OF_RANGE = 32522,
    // The status bar's mode indicators.
    IDS_MODES_CAPS = 32530,
    IDS_MODES_NUM = 32531,
    IDS_MODES_SCRL = 32532,
};
