#pragma once
// Marks the whole body of a traced method: the nesting depth goes up on entry and down
// on exit. Nothing is written anywhere, so the entry and exit texts are not built.

#include <cstdint>

class TraceScope {
public:
    // label: "Class:method".
    explicit TraceScope(const char* label);
    ~TraceScope();
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

    // How many scopes are open.
    static std::int32_t depth();
};
