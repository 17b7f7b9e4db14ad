// Opens arbitrary bytes as a design file; whatever it reads is written back out in both
// forms. Every input must end in a read production or a refusal: no crash, leak or hang.

#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/OutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Production.h"
#include "platform/win32/MessageBox.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class DiscardingStream : public OutputStream {
public:
    DiscardingStream()
        : OutputStream(false)
    {
    }
    bool isOpen() const override { return true; }
    void writeBytes(const void* bytes, std::size_t count) override { addToChecksum(bytes, count); }
};

ProductionManager& manager()
{
    static ProductionManager* instance = [] {
        setMessageBoxHook([](const MessageBoxCall& call) { return defaultMessageBoxAnswer(call.type); });
        auto* made = new ProductionManager();
        made->replaceProduction(made->newProduction());
        return made;
    }();
    return *instance;
}

const std::string& basePath()
{
    static const std::string base = "/tmp/tavu-fuzz-" + std::to_string(::getpid());
    return base;
}

void writeOut(Production* production, std::uint32_t magic)
{
    ObjOutputStream out(new DiscardingStream(), magic, magic == PresentationMagic ? presentationVersions() : designVersions());
    manager().writeHeader(out);
    out.writeObject(production);
}

void openBytes(const std::vector<std::uint8_t>& bytes)
{
    ProductionManager& pm = manager();
    const std::string path = basePath() + ".tvd";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    if (pm.openFile(basePath(), DesignMagic, true)) {
        writeOut(pm.getProduction(), DesignMagic);
        writeOut(pm.getProduction(), PresentationMagic);
        pm.replaceProduction(pm.newProduction());
    }
}

// The same bytes with the end offset and the trailer made to match, so that mutations
// reach the object reader of current files instead of stopping at the checksum.
std::vector<std::uint8_t> withMatchingTrailer(std::vector<std::uint8_t> bytes)
{
    constexpr std::size_t endOffsetAt = 27 + 4;
    if (bytes.size() < endOffsetAt + 4 + 4)
        return bytes;
    const std::uint32_t end = std::uint32_t(bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        bytes[endOffsetAt + std::size_t(i)] = std::uint8_t(end >> (24 - 8 * i));
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < end; ++i)
        sum += std::uint32_t(std::int32_t(std::int8_t(bytes[i])));
    for (int i = 0; i < 4; ++i)
        bytes[end + std::size_t(i)] = std::uint8_t(sum >> (24 - 8 * i));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    openBytes(bytes);
    openBytes(withMatchingTrailer(bytes));
    return 0;
}
