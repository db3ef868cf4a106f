// How the core reaches the user-interface thread from a worker: a message is posted to a
// target and handled there later, in that thread's own time. The program implements the
// interface with queued invocations in ui/; tests and the command-line tool with a queue.
#pragma once

#include <cstdint>
#include <string>

// Message numbers the core posts. The receivers and the posters agree on them here.
constexpr uint32_t QM_FILE_CHANGED = 0x5FC2; // value: watch identifier, text: the watched path
constexpr uint32_t QM_CRC_PROGRESS = 0x5FC3; // value: percent done, 0 to 100
constexpr uint32_t QM_CRC_DONE = 0x5FC4;     // value: the CRC, or -1 when the file was unreadable
constexpr uint32_t QM_HEX_COMPARE_DONE = 0x400 + 50; // a hex comparison pass ended; no fields
constexpr uint32_t QM_TEXT_SEARCH_DONE = 0x5FD0; // value: the number of the search run that ended
constexpr uint32_t QM_TEXT_COMPARE_DONE =
    0x5FD1; // value: the number of the comparison run that ended

// What travels with a posted message; each message number says what its fields mean. The
// payload is copied, so the poster may reuse or free its own data at once.
struct MessagePayload {
    int64_t value = 0;
    std::string text;
};

// A target that messages can be posted to. Post may be called from any thread, must not
// block on the receiving thread (workers post while holding their own locks) and must not
// call back into the poster; delivery happens later on the receiver's thread, in the order
// posted.
class IMessagePoster {
public:
    virtual ~IMessagePoster() = default;
    virtual void Post(uint32_t message, MessagePayload payload) = 0;
};
