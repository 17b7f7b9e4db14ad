/*
 * Builds the texts shown when scripts are refused or repaired and decides which message follows a
 * read. Direct refusals and repairs show a box at once. Repairs made while reading go through
 * noteScriptRepair, which hands the stream reportScriptRepairs as the function to call with the
 * counts per kind. The support address is shared by all the texts and looked up each time one is
 * built, so a changed setting shows in the next message.
 */
#include "model/scripts/ScriptMessages.h"

#include "framework/streams/ObjInputStream.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Beep.h"
#include "platform/win32/MessageBox.h"

namespace {

std::string& supportAddress()
{
    // Created on first use and returned by reference, so the setter writes to the very string the
    // messages read.
    static std::string address = "support@norvale.example";
    return address;
}

std::string contactLine()
{
    return gbText(u8"请记下你刚才所做的操作并联系 Norvale 软件（") + supportAddress() + gbText(u8"）。");
}

std::string repairedText() { return gbText(u8"错误将被自动地纠正。") + "\n\n" + contactLine(); }

} // namespace

const std::string& scriptSupportAddress() { return supportAddress(); }
void setScriptSupportAddress(const std::string& address) { supportAddress() = address; }

void showDuplicateScriptRefused()
{
    const std::string text =
        gbText(u8"记录你做的比这个更优的并联系 Norvale 软件") + gbText(u8"（") + supportAddress() + gbText(u8"）。");
    MessageBox(nullptr, text, gbText(u8"重复的脚本被阻止。"), MB_OK | MB_TASKMODAL);
}

void showDuplicateScriptsRepaired()
{
    MessageBox(nullptr, repairedText(), gbText(u8"在脚本群中检测到重复的脚本。"), MB_OK | MB_TASKMODAL);
}

void showDuplicateScriptOnLoad()
{
    MessageBox(nullptr, repairedText(), gbText(u8"加载脚本群时检测到重复的脚本。"), MB_OK | MB_TASKMODAL);
}

void showInvalidScriptsInFile(int count)
{
    const std::string detected =
        count == 1 ? gbText(u8"在文件中检测到一个无效的脚本，错误已被纠正。")
                   : gbText(u8"在文件中检测到 ") + std::to_string(count) + gbText(u8" 个无效的脚本，错误已被纠正。");
    const std::string text = detected + "\n" + gbText(u8"请通过电子邮件通知 Norvale 软件：") + supportAddress();
    MessageBox(nullptr, text, gbText(u8"警告"), MB_OK | MB_TASKMODAL | MB_ICONEXCLAMATION);
}

void noteScriptRepair(ObjInputStream& in, int kind) { in.noteRepair(&reportScriptRepairs, kind); }

void reportScriptRepairs(const std::map<int, int>& counts)
{
    int total = 0;
    for (const auto& [kind, count] : counts)
        total += count;
    // With a total of one, the first kind is the one that occurred. An invalid entry has no
    // message of its own and falls through to the general warning with count 1. One repair each of
    // two kinds gives a total of 2 and that same warning.
    if (total == 1) {
        switch (counts.begin()->first) {
        case ScriptRepairs::HeldAlready: showDuplicateScriptRefused(); return;
        case ScriptRepairs::DuplicateInGroup: showDuplicateScriptOnLoad(); return;
        default: break;
        }
    }
    if (total > 0)
        showInvalidScriptsInFile(total);
}

void scriptBeep() { MessageBeep(0xFFFFFFFFu); }
