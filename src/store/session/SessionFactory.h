// A new session object of a given type, and a copy of a session in an object of its own
// class: documents and the history keep copies, never the caller's object.
#pragma once

#include "store/session/CompareSession.h"

#include <memory>

// Empty paths and the defaults of its class; nothing for an unknown type.
std::unique_ptr<CCompareSession> NewSession(int32_t type);
std::unique_ptr<CCompareSession> CloneSession(const CCompareSession& session);
