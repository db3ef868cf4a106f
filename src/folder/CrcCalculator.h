// CRC-32 of the zip format (reflected, initial value all ones, result complemented) over a
// memory block or a whole file, computed by zlib. The folder comparison uses it
// synchronously; a details or properties view can run it in a thread of its own.
#pragma once

#include "platform/BackgroundTask.h"
#include "platform/MessagePoster.h"
#include "platform/Progress.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CCrcCalculator {
public:
    CCrcCalculator() = default;
    // Cancels a running computation and waits for its thread.
    ~CCrcCalculator();
    CCrcCalculator(const CCrcCalculator&) = delete;
    CCrcCalculator& operator=(const CCrcCalculator&) = delete;

    // The CRC of `size` bytes, continuing from `crc` (0 to start).
    static uint32_t Compute(const void* data, size_t size, uint32_t crc = 0);
    // 0 with the CRC of the whole file in `crc`; -1 when it cannot be opened or read (or is
    // not a regular file); TASK_STOPPED when `progress`'s stop flag was set. The progress
    // gets the file's size as its range and the bytes read as its position.
    static int ComputeFile(const std::string& path, uint32_t& crc, const CProgress& progress = {});
    // The same for the regular file open as `fd`, which stated `length` bytes (0: not known,
    // read to its end). Not `lookedAt`: the file was opened without a look at what it is. It
    // is then read by offset, which a FIFO or a terminal refuses without giving up what it
    // holds, and looked at unless its first read ends exactly at `length`: what is no regular
    // file is -1 (EINVAL). A file that is what it was listed as thus costs no look at all.
    static int ComputeOpenFile(int fd, uint64_t length, uint32_t& crc,
                               const CProgress& progress = {}, bool lookedAt = true);

    // Computes the CRC of `path` in a thread of its own. The percent done goes to
    // `progressTarget` as QM_CRC_PROGRESS whenever it changes, the result to `resultTarget`
    // as QM_CRC_DONE (value: the CRC, or -1 when unreadable or cancelled, or when no thread
    // could be made for it). Both targets must outlive the computation. False when a
    // computation is still running.
    bool Start(const std::string& path, IMessagePoster* progressTarget,
               IMessagePoster* resultTarget);
    // Asks a running computation to stop; its result is then -1.
    void Cancel() { m_task.RequestStop(); }
    // Waits until the thread has posted its result.
    void Wait();

private:
    CBackgroundTask m_task;
};
