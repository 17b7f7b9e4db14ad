/*
 * Ties temporary files to processes by a map from path to process: the end callback deletes file
 * and entry, and whatever is left goes in removeAll or the static map's destructor.
 */
#include "publish/PreviewCopies.h"

#include "platform/shell/ChildProcess.h"

#include <map>
#include <unistd.h>

namespace {

struct Kept {
    std::map<std::string, std::shared_ptr<ChildProcess>> copies;
    ~Kept()
    {
        for (const auto& entry : copies)
            ::unlink(entry.first.c_str());
    }
};

Kept& kept()
{
    static Kept k;
    return k;
}

} // namespace

namespace PreviewCopies {

void keep(const std::string& copy, std::shared_ptr<ChildProcess> process)
{
    // Without a running process there is no end to wait for, so the copy goes at once.
    if (!process || !process->running()) {
        ::unlink(copy.c_str());
        return;
    }
    kept().copies[copy] = process;
    process->whenEnded([copy](const ProcessEnd&) {
        ::unlink(copy.c_str());
        kept().copies.erase(copy);
    });
}

std::size_t count() { return kept().copies.size(); }

void removeAll()
{
    for (const auto& entry : kept().copies) {
        entry.second->whenEnded({});
        ::unlink(entry.first.c_str());
    }
    kept().copies.clear();
}

} // namespace PreviewCopies
