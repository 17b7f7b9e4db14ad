/*
 * Counts open trace scopes in one counter shared by the program.
 */
#include "app/TraceScope.h"

namespace {
std::int32_t traceDepth = 0;
}

TraceScope::TraceScope(const char*) { ++traceDepth; }

TraceScope::~TraceScope() { --traceDepth; }

std::int32_t TraceScope::depth() { return traceDepth; }
