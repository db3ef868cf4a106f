#include "CrcCalculator.h"

#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// The CRC is the same for any block size; large blocks only make it fast.
constexpr size_t kBlockSize = 1 << 20;

// Posts the percent done of a computation whenever it changes.
class CPercentPoster : public CProcessCallback2 {
public:
    explicit CPercentPoster(IMessagePoster* target) : m_target(target) {}

    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t total) override { m_total = total; }
    void SetPosition(uint64_t done) override
    {
        const int percent = m_total ? int(std::min<uint64_t>(done * 100 / m_total, 100)) : 100;
        if (m_target && percent != m_percent)
            m_target->Post(QM_CRC_PROGRESS, MessagePayload{percent, std::string()});
        m_percent = percent;
    }
    void SetText(const std::string&) override {}

private:
    IMessagePoster* m_target;
    uint64_t m_total = 0;
    int m_percent = -1;
};

} // namespace

CCrcCalculator::~CCrcCalculator()
{
    Cancel();
    Wait();
}

uint32_t CCrcCalculator::Compute(const void* data, size_t size, uint32_t crc)
{
    const auto* bytes = static_cast<const Bytef*>(data);
    uLong value = crc;
    while (size > 0) {
        // zlib takes the length as uInt.
        const uInt chunk = size > kBlockSize ? uInt(kBlockSize) : uInt(size);
        value = crc32(value, bytes, chunk);
        bytes += chunk;
        size -= chunk;
    }
    return uint32_t(value);
}

int CCrcCalculator::ComputeFile(const std::string& path, uint32_t& crc, const CProgress& progress)
{
    crc = 0;
    CUniqueFd fd(OpenRegularFile(path));
    struct stat st {};
    if (!fd.IsValid() || fstat(fd.Get(), &st) != 0)
        return -1;
    const uint64_t length = uint64_t(st.st_size);
    progress.SetRange(length);
    // One block per thread, reused for every file: a folder comparison computes the CRCs of
    // many small files, and filling a fresh block for each would cost more than reading them.
    thread_local const std::unique_ptr<unsigned char[]> block(new unsigned char[kBlockSize]);
    uint64_t done = 0;
    uint32_t value = 0;
    for (;;) {
        if (progress.StopRequested())
            return TASK_STOPPED;
        // One byte more than the length still to come, so that a file that keeps its length
        // is read to its end in one call; a file that reports no length (the system's virtual
        // files say 0) or grew is read block by block until a read finds nothing more.
        const size_t wanted =
            done < length ? size_t(std::min<uint64_t>(kBlockSize, length - done + 1)) : kBlockSize;
        const ssize_t got = read(fd.Get(), block.get(), wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        value = Compute(block.get(), size_t(got), value);
        done += uint64_t(got);
        progress.SetPosition(done);
        // A read of a regular file stops short only at its end.
        if (got == 0 || (size_t(got) < wanted && done >= length))
            break;
    }
    crc = value;
    return 0;
}

bool CCrcCalculator::Start(const std::string& path, IMessagePoster* progressTarget,
                           IMessagePoster* resultTarget)
{
    if (m_running)
        return false;
    Wait();
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this, path, progressTarget, resultTarget] {
        uint32_t crc = 0;
        CPercentPoster poster(progressTarget);
        const int result = ComputeFile(path, crc, CProgress(&poster, &m_stop));
        if (resultTarget)
            resultTarget->Post(QM_CRC_DONE, MessagePayload{result == 0 ? int64_t(crc) : -1, path});
        m_running = false;
    });
    return true;
}

void CCrcCalculator::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
