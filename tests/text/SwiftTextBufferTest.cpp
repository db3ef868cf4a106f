// The line store against a plain list of strings: lines inserted and removed in runs of one
// to thousands at random places, so that the spare records between the lines move about,
// run out and grow, with moves, blanked lines and appended text in between.
#include "text/SwiftTextBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

void ExpectLines(const CSwiftTextBuffer& buffer, const std::vector<std::string>& lines)
{
    ASSERT_EQ(buffer.GetLineCount(), static_cast<int>(lines.size()));
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        ASSERT_EQ(buffer.GetLineInfo(line).FullText(), lines[static_cast<size_t>(line)])
            << "line " << line;
    }
}

} // namespace

TEST(SwiftTextBufferTest, LinesFollowAPlainListThroughRandomEdits)
{
    std::mt19937 random(3);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    CSwiftTextBuffer buffer;
    std::vector<std::string> lines;
    int next = 0;
    for (int step = 0; step < 1200; ++step) {
        const int size = static_cast<int>(lines.size());
        // Mostly a line or two, as Enter and joins do; now and then many, as a paste does.
        const int many = pick(0, 20) == 0 ? pick(1, 3000) : pick(1, 2);
        switch (pick(0, 5)) {
        case 0:
        case 1: {
            const int at = pick(0, size);
            const std::string text = "line " + std::to_string(next++) + "\n";
            buffer.InsertLine(text, at, many);
            lines.insert(lines.begin() + at, static_cast<size_t>(many), text);
            break;
        }
        case 2: {
            const int at = pick(0, size);
            const int count = std::min(many, size - at);
            buffer.RemoveLines(at, count);
            lines.erase(lines.begin() + at, lines.begin() + at + count);
            break;
        }
        case 3:
            if (size > 1) {
                const int first = pick(0, size - 1);
                const int last = pick(first, std::min(size - 1, first + 5));
                const int destination = pick(0, size - (last - first + 1));
                buffer.MoveLines(first, last, destination);
                std::vector<std::string> moved(lines.begin() + first, lines.begin() + last + 1);
                lines.erase(lines.begin() + first, lines.begin() + last + 1);
                lines.insert(lines.begin() + destination, moved.begin(), moved.end());
            }
            break;
        case 4:
            if (size > 0) {
                const int at = pick(0, size - 1);
                const int count = std::min(2, size - at);
                buffer.BlankLines(at, count);
                std::fill(lines.begin() + at, lines.begin() + at + count, std::string());
            }
            break;
        default:
            if (size > 0) {
                const int at = pick(0, size - 1);
                buffer.AppendToLine(at, "+");
                lines[static_cast<size_t>(at)] += "+";
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectLines(buffer, lines)) << "step " << step;
        if (step % 100 == 0 && !lines.empty()) {
            // A reader of the records in place sees the lines in order, without spare ones.
            const CSwiftTextLineInfo* records = buffer.LineRecords();
            for (size_t line = 0; line < lines.size(); ++line)
                ASSERT_EQ(records[line].FullText(), lines[line]) << "record " << line;
            ASSERT_NO_FATAL_FAILURE(ExpectLines(buffer, lines));
        }
    }
}
