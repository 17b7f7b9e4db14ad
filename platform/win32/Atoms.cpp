/*
 * Numbers names in the order they are first registered and finds them again by number. A single
 * table, built on first use, holds both directions: folded names to numbers, and the spellings
 * first given. Entries are never removed, so a number stays valid while the process runs.
 */
#include "platform/win32/Atoms.h"

#include <map>
#include <string>
#include <vector>

namespace {

constexpr UINT firstNumber = 0xC000;
constexpr UINT lastNumber = 0xFFFF;

std::string folded(const char* name)
{
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

struct Table {
    std::map<std::string, UINT> numbers;
    std::vector<std::string> names; // as first registered, by number - firstNumber
};

Table& table()
{
    static Table t;
    return t;
}

} // namespace

UINT registeredNameNumber(const char* name)
{
    if (!name || !*name)
        return 0;
    Table& t = table();
    const std::string key = folded(name);
    auto it = t.numbers.find(key);
    if (it != t.numbers.end())
        return it->second;
    // 0xFFFF - 0xC000 is 0x3FFF, so 16384 names fit and the next new one gets 0.
    if (t.names.size() > lastNumber - firstNumber)
        return 0;
    const UINT number = firstNumber + UINT(t.names.size());
    t.names.emplace_back(name);
    t.numbers.emplace(key, number);
    return number;
}

const char* registeredName(UINT number)
{
    const Table& t = table();
    if (number < firstNumber || number - firstNumber >= t.names.size())
        return nullptr;
    return t.names[number - firstNumber].c_str();
}
