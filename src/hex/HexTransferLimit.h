// How much of a selection the hex panes may copy into memory at once: the clipboard, Copy to
// Left/Right and the hex text all build whole copies of the selected bytes, and a Select All
// over a file of many gigabytes must be refused with a message, not end the program.
#pragma once

#include "HexEditTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CSwiftHexEditBuffer;
class IPrompt;

// Bytes of memory an operation builds for each byte it copies, counting every copy alive at
// once. The clipboard holds the bytes, their text, and the front end's raw and text copies
// (a text character takes two bytes there); Copy to Left/Right reads the bytes and the edit
// record keeps them; hex text is three characters a byte, held once as UTF-8 and once as
// UTF-16 beside the bytes.
enum class HexTransfer : unsigned {
    Clipboard = 5,
    OtherSide = 2,
    HexText = 10,
};

// The memory that the copies of one selection may take: half of what the system reports as
// available (MemAvailable), at least HEX_TRANSFER_FLOOR, at most HEX_TRANSFER_CAP.
constexpr uint64_t HEX_TRANSFER_FLOOR = uint64_t(64) << 20;
constexpr uint64_t HEX_TRANSFER_CAP = uint64_t(4) << 30;
uint64_t HexTransferBudgetFor(uint64_t availableMemory);
// The budget from /proc/meminfo (the floor when it cannot be read), or the one set below.
uint64_t GetHexTransferBudget();
// Sets the budget for tests; 0 goes back to the system's memory.
void SetHexTransferBudget(uint64_t bytes);

// True when `count` bytes may be copied by `transfer`; otherwise tells the user, naming the
// size, and answers false.
bool CheckHexTransfer(uint64_t count, HexTransfer transfer, IPrompt* prompt);
// The bytes of `range` of `buffer` in `bytes`, after the check above; false (and `bytes`
// empty) when the range is refused or the memory for it cannot be had.
bool ReadHexTransfer(const CSwiftHexEditBuffer& buffer, const HEX_RANGE& range,
                     HexTransfer transfer, IPrompt* prompt, std::vector<uint8_t>& bytes);
