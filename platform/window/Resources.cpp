/*
 * Holds all resources in one map from type and id to a variant of the resource kinds. The register
 * functions move data in, and the find functions hand out pointers to the stored entries, or null.
 * The string loaders build on findStringResource and turn a missing string into an empty one.
 */
#include "platform/window/Resources.h"

#include "platform/text/Gb2312.h"

#include <cstring>
#include <map>
#include <variant>

namespace {

using Entry = std::variant<MenuTemplate, AcceleratorTable, DialogTemplate, std::string, ImageResource, VersionResource>;

struct Key {
    ResourceType type;
    int id;
    friend bool operator<(const Key& a, const Key& b)
    {
        return a.type != b.type ? int(a.type) < int(b.type) : a.id < b.id;
    }
};

// The framework's strings go in when the table is first used, before any registration can reach
// it, so a program's string with the same id always replaces them, even if it is registered during
// static initialization.
std::map<Key, Entry>& table()
{
    static std::map<Key, Entry> entries = [] {
        std::map<Key, Entry> framework;
        framework[{ResourceType::String, IDS_VALIDATOR_INVALID_CHARACTERS}] = gbText(u8"输入了无效字符。");
        framework[{ResourceType::String, IDS_VALIDATOR_OUT_OF_RANGE}] = gbText(u8"值不在 %ld 到 %ld 的范围内。");
        framework[{ResourceType::String, IDS_MODES_CAPS}] = "CAPS";
        framework[{ResourceType::String, IDS_MODES_NUM}] = "NUM";
        framework[{ResourceType::String, IDS_MODES_SCRL}] = "SCRL";
        return framework;
    }();
    return entries;
}

// Null for a missing key and also when the entry holds another kind, as when findImageResource is
// asked for a Menu. Map entries do not move, so the pointer outlasts other registrations; it ends
// when its own entry is unregistered.
template <class T>
const T* find(ResourceType type, int id)
{
    auto it = table().find({type, id});
    return it == table().end() ? nullptr : std::get_if<T>(&it->second);
}

} // namespace

void registerMenuResource(int id, MenuTemplate menu) { table()[{ResourceType::Menu, id}] = std::move(menu); }

void registerAcceleratorResource(int id, AcceleratorTable accelerators)
{
    table()[{ResourceType::Accelerator, id}] = std::move(accelerators);
}

void registerDialogResource(int id, DialogTemplate dialog) { table()[{ResourceType::Dialog, id}] = std::move(dialog); }

void registerStringResource(int id, std::string text) { table()[{ResourceType::String, id}] = std::move(text); }

void registerImageResource(ResourceType type, int id, ImageResource image)
{
    // Other types are ignored: an image stored under Menu, for instance, would replace the menu of
    // that id with something findMenuResource cannot read.
    if (type == ResourceType::Bitmap || type == ResourceType::Icon || type == ResourceType::Cursor)
        table()[{type, id}] = std::move(image);
}

void registerVersionResource(VersionResource version)
{
    table()[{ResourceType::Version, VS_VERSION_INFO}] = std::move(version);
}

void unregisterResource(ResourceType type, int id) { table().erase({type, id}); }

const MenuTemplate* findMenuResource(int id) { return find<MenuTemplate>(ResourceType::Menu, id); }

const AcceleratorTable* findAcceleratorResource(int id)
{
    return find<AcceleratorTable>(ResourceType::Accelerator, id);
}

const DialogTemplate* findDialogResource(int id) { return find<DialogTemplate>(ResourceType::Dialog, id); }

const std::string* findStringResource(int id) { return find<std::string>(ResourceType::String, id); }

const ImageResource* findImageResource(ResourceType type, int id) { return find<ImageResource>(type, id); }

const VersionResource* findVersionResource() { return find<VersionResource>(ResourceType::Version, VS_VERSION_INFO); }

std::string loadString(int id)
{
    const std::string* text = findStringResource(id);
    return text ? *text : std::string();
}

int LoadStringA(void*, UINT id, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const std::string* text = findStringResource(int(id));
    // One byte is kept for the NUL: "CAPS" into a buffer of 4 gives "CAP" and answers 3. A missing
    // string leaves an empty one in the buffer.
    const std::size_t n = text ? std::min<std::size_t>(text->size(), std::size_t(size - 1)) : 0;
    if (n)
        std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return int(n);
}
