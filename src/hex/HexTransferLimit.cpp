/*
 * Decides whether a selection may be copied into memory. The budget is the override when one is
 * set, or else half the memory the system reports, clamped between HEX_TRANSFER_FLOOR and
 * HEX_TRANSFER_CAP. Each transfer kind costs its enum value in bytes per copied byte.
 * CheckHexTransfer weighs the count against the budget divided by that cost and warns through the
 * prompt when it refuses. ReadHexTransfer runs the check, then allocates and reads, turning a
 * failed allocation into a second warning.
 */
#include "HexTransferLimit.h"

#include "SwiftHexEditBuffer.h"

#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "platform/SystemMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>

namespace {

// Zero means no override; being atomic, it can be set and read from different threads without a
// lock.
std::atomic<uint64_t> g_budgetOverride{0};

// "4.0 GB", "512.0 MB": the scale a user reads at a glance beside the exact count.
std::string ShortSize(uint64_t bytes)
{
    char text[32];
    // From one GiB up the size is shown in GB, below it in MB: 1536 MiB gives "1.5 GB", 512 KiB
    // gives "0.5 MB".
    if (bytes >= (uint64_t(1) << 30))
        std::snprintf(text, sizeof text, "%.1f GB", double(bytes) / double(uint64_t(1) << 30));
    else
        std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / double(uint64_t(1) << 20));
    return text;
}

void TellTooLarge(uint64_t count, uint64_t needed, uint64_t budget, IPrompt* prompt)
{
    ShowWarning(prompt, "The selection of " + FormatGroupedNumber(count) + " bytes (" +
                            ShortSize(count) + ") is too large to copy: it would need about " +
                            ShortSize(needed) + " of memory, and " + ShortSize(budget) +
                            " can be spared.\nSelect a smaller range.");
}

} // namespace

uint64_t HexTransferBudgetFor(uint64_t availableMemory)
{
    // 10 GiB available halves to 5 GiB and is capped at 4 GiB; 100 MiB halves to 50 MiB and is
    // raised to 64 MiB.
    return std::clamp(availableMemory / 2, HEX_TRANSFER_FLOOR, HEX_TRANSFER_CAP);
}

uint64_t GetHexTransferBudget()
{
    const uint64_t set = g_budgetOverride.load();
    return set != 0 ? set : HexTransferBudgetFor(GetAvailableMemory());
}

void SetHexTransferBudget(uint64_t bytes)
{
    g_budgetOverride.store(bytes);
}

bool CheckHexTransfer(uint64_t count, HexTransfer transfer, IPrompt* prompt)
{
    const uint64_t perByte = uint64_t(transfer);
    const uint64_t budget = GetHexTransferBudget();
    // Dividing the budget, not multiplying the count, cannot overflow: with 64 MiB and Clipboard
    // (5), up to 13,421,772 bytes pass.
    if (count <= budget / perByte)
        return true;
    // Past the budget the product may not fit 64 bits; it only has to read as huge.
    const uint64_t needed = count > UINT64_MAX / perByte ? UINT64_MAX : count * perByte;
    TellTooLarge(count, needed, budget, prompt);
    return false;
}

bool ReadHexTransfer(const CSwiftHexEditBuffer& buffer, const HEX_RANGE& range,
                     HexTransfer transfer, IPrompt* prompt, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    // An empty range counts as 0 bytes, which always passes the check.
    const uint64_t count = range.IsEmpty() ? 0 : range.end - range.start;
    if (!CheckHexTransfer(count, transfer, prompt))
        return false;
    // The budget is a share of what the system reported a moment ago; it may be gone now.
    try {
        bytes.resize(count);
    } catch (const std::bad_alloc&) {
        // Assigning a fresh vector also lets go of any room the old one held.
        bytes = std::vector<uint8_t>();
        ShowWarning(prompt, "There is not enough memory to copy the selection of " +
                                FormatGroupedNumber(count) + " bytes (" + ShortSize(count) +
                                ").\nSelect a smaller range.");
        return false;
    }
    // The vector shrinks to what Read delivered, so a short read still answers true, with fewer
    // bytes.
    bytes.resize(buffer.Read(bytes.data(), bytes.size(), range.start));
    return true;
}
