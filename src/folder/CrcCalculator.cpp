#include "CrcCalculator.h"

#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The CRC is the same for any block size; large blocks only make it fast.
constexpr size_t kBlockSize = 1 << 20;

#if defined(__x86_64__)
#define CARRYLESS __attribute__((target("pclmul,sse4.1")))

CARRYLESS inline __m128i Load(const unsigned char* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Multiplies the two halves of `x` by the two constants of `k` and adds `next`.
CARRYLESS inline __m128i Fold(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(
        _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// The CRC of whole 16-byte blocks by folding with carry-less multiplication (Gopal et al.
// 2009, Fast CRC Computation for Generic Polynomials Using PCLMULQDQ Instruction), several
// times faster than zlib's tables: `crc` and the result are the running register (the CRC before
// its final complement). `size` is at least 64 and a multiple of 16. The constants are powers
// of x modulo the polynomial, bit-reflected, that fold 64 bytes at a time, then 16, then to 64
// bits; the last pair is the polynomial itself and its Barrett constant for the reduction to
// 32 bits.
CARRYLESS uint32_t FoldCrc(const unsigned char* bytes, size_t size, uint32_t crc)
{
    alignas(16) static const uint64_t fold64[] = {0x0154442bd4, 0x01c6e41596};
    alignas(16) static const uint64_t fold16[] = {0x01751997d0, 0x00ccaa009e};
    alignas(16) static const uint64_t fold8[] = {0x0163cd6124, 0};
    alignas(16) static const uint64_t barrett[] = {0x01db710641, 0x01f7011641};
    __m128i x1 = _mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = Load(bytes + 16);
    __m128i x3 = Load(bytes + 32);
    __m128i x4 = Load(bytes + 48);
    bytes += 64;
    size -= 64;
    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(fold64));
    for (; size >= 64; bytes += 64, size -= 64) {
        x1 = Fold(x1, k, Load(bytes));
        x2 = Fold(x2, k, Load(bytes + 16));
        x3 = Fold(x3, k, Load(bytes + 32));
        x4 = Fold(x4, k, Load(bytes + 48));
    }
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(fold16));
    x1 = Fold(x1, k, x2);
    x1 = Fold(x1, k, x3);
    x1 = Fold(x1, k, x4);
    for (; size >= 16; bytes += 16, size -= 16)
        x1 = Fold(x1, k, Load(bytes));
    // 128 bits to 64, then Barrett reduction to 32.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k, 0x10));
    k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(fold8));
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4),
                       _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x00));
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(barrett));
    __m128i reduced = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x10);
    reduced = _mm_clmulepi64_si128(_mm_and_si128(reduced, low32), k, 0x00);
    return uint32_t(_mm_extract_epi32(_mm_xor_si128(x1, reduced), 1));
}

bool HasCarrylessMultiply()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return has;
}
#undef CARRYLESS
#endif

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
#if defined(__x86_64__)
    if (size >= 64 && HasCarrylessMultiply()) {
        const size_t whole = size & ~size_t(15);
        value = ~FoldCrc(bytes, whole, ~uint32_t(value));
        bytes += whole;
        size -= whole;
    }
#endif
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
    return ComputeOpenFile(fd.Get(), uint64_t(st.st_size), crc, progress);
}

int CCrcCalculator::ComputeOpenFile(int fd, uint64_t length, uint32_t& crc,
                                    const CProgress& progress, bool lookedAt)
{
    crc = 0;
    progress.SetRange(length);
    // One block per thread, reused for every file: a folder comparison computes the CRCs of
    // many small files, and filling a fresh block for each would cost more than reading them.
    thread_local const std::unique_ptr<unsigned char[]> block(new unsigned char[kBlockSize]);
    uint64_t done = 0;
    uint32_t value = 0;
    // A file looked at already is read in sequence: some virtual files (trace pipes, say)
    // can be read no other way.
    const bool byOffset = !lookedAt;
    for (;;) {
        if (progress.StopRequested())
            return TASK_STOPPED;
        // One byte more than the length still to come, so that a file that keeps its length
        // is read to its end in one call; a file that reports no length (the system's virtual
        // files say 0) or grew is read block by block until a read finds nothing more.
        const size_t wanted =
            done < length ? size_t(std::min<uint64_t>(kBlockSize, length - done + 1)) : kBlockSize;
        const ssize_t got =
            byOffset ? pread(fd, block.get(), wanted, off_t(done)) : read(fd, block.get(), wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        // Reading by offset took nothing from what was opened, so the look may come now.
        const bool endsAsListed = size_t(got) < wanted && done + uint64_t(got) == length;
        if (!lookedAt && !endsAsListed) {
            struct stat st {};
            if (fstat(fd, &st) != 0)
                return -1;
            if (!S_ISREG(st.st_mode)) {
                errno = EINVAL;
                return -1;
            }
            lookedAt = true;
        }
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
    auto work = [path, progressTarget](const CProgress& progress) {
        uint32_t crc = 0;
        CPercentPoster poster(progressTarget);
        const int result = ComputeFile(path, crc, CProgress(&poster, progress.StopFlag()));
        return MessagePayload{result == 0 ? int64_t(crc) : -1, path};
    };
    if (m_task.Start(std::move(work), nullptr, resultTarget, QM_CRC_DONE) == 0)
        return true;
    if (errno == EBUSY)
        return false;
    // No thread: the file counts as unreadable, told the way every result is.
    if (resultTarget)
        resultTarget->Post(QM_CRC_DONE, MessagePayload{-1, path});
    return true;
}

void CCrcCalculator::Wait()
{
    m_task.Wait();
}
