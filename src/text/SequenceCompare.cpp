// Divide and conquer over windows of the two sequences; each window is split at a middle
// point found by forward and backward searches that advance one cost step at a time.
#include "internal/SequenceCompare.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>

CSequenceCompare::CSequenceCompare(const int* x, int n, const int* y, int m, bool heuristic)
    : m_x(x), m_y(y), m_n(n), m_m(m), m_heuristic(heuristic), m_costLimit(CostLimit(n, m))
{
}

int CSequenceCompare::CostLimit(int n, int m)
{
    int limit = 1;
    for (int64_t diagonals = int64_t(n) + m + 3; diagonals != 0; diagonals >>= 2)
        limit <<= 1;
    return std::max(MinimumCostLimit, limit);
}

bool CSequenceCompare::Compare(bool minimal, std::vector<char>& changedX,
                               std::vector<char>& changedY, const std::atomic<bool>* stop)
{
    changedX.assign(m_n, 0);
    changedY.assign(m_m, 0);
    // Left uninitialised: a search reads only the diagonals it has written, so the pages of
    // the far diagonals, which most searches never reach, are never touched.
    m_forward.reset(new int[size_t(m_n) + m_m + 3]);
    m_backward.reset(new int[size_t(m_n) + m_m + 3]);
    m_fd = m_forward.get() + m_m + 1;
    m_bd = m_backward.get() + m_m + 1;

    // Windows are independent once split, so an explicit stack replaces the recursion
    // (a chain of lopsided heuristic splits would otherwise run deep).
    std::vector<WINDOW> pending{{0, m_n, 0, m_m, minimal}};
    bool stopped = false;
    while (!pending.empty()) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            stopped = true;
            break;
        }
        WINDOW window = pending.back();
        pending.pop_back();
        while (window.xoff < window.xlim && window.yoff < window.ylim &&
               m_x[window.xoff] == m_y[window.yoff])
            ++window.xoff, ++window.yoff;
        while (window.xoff < window.xlim && window.yoff < window.ylim &&
               m_x[window.xlim - 1] == m_y[window.ylim - 1])
            --window.xlim, --window.ylim;
        if (window.xoff == window.xlim)
            std::fill(changedY.begin() + window.yoff, changedY.begin() + window.ylim, 1);
        else if (window.yoff == window.ylim)
            std::fill(changedX.begin() + window.xoff, changedX.begin() + window.xlim, 1);
        else
            SplitWindow(window, pending);
    }
    m_forward.reset();
    m_backward.reset();
    return !stopped;
}

void CSequenceCompare::SplitWindow(const WINDOW& window, std::vector<WINDOW>& pending)
{
    PARTITION part = FindMiddle(window);
    assert(part.xmid + part.ymid > window.xoff + window.yoff &&
           part.xmid + part.ymid < window.xlim + window.ylim && "middle point does not split");
    pending.push_back({part.xmid, window.xlim, part.ymid, window.ylim, part.hiMinimal});
    pending.push_back({window.xoff, part.xmid, window.yoff, part.ymid, part.loMinimal});
}

CSequenceCompare::PARTITION CSequenceCompare::FindMiddle(const WINDOW& w)
{
    const int fmid = w.xoff - w.yoff;
    const int bmid = w.xlim - w.ylim;
    int fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
    // When the diagonals of the two searches differ in parity, only the forward search can
    // meet the backward one, otherwise only the backward search can.
    const bool odd = ((fmid - bmid) & 1) != 0;
    m_fd[fmid] = w.xoff;
    m_bd[bmid] = w.xlim;

    PARTITION part{};
    for (int cost = 1;; ++cost) {
        bool bigSnake = false;
        if (ExtendForward(w, fmin, fmax, bmin, bmax, odd, bigSnake, part) ||
            ExtendBackward(w, bmin, bmax, fmin, fmax, odd, bigSnake, part))
            return part;
        if (w.minimal)
            continue;
        if (cost > HeuristicCost && bigSnake && m_heuristic &&
            (FindForwardHeuristic(w, cost, fmin, fmax, part) ||
             FindBackwardHeuristic(w, cost, bmin, bmax, part)))
            return part;
        if (cost >= m_costLimit)
            return GiveUp(w, fmin, fmax, bmin, bmax);
    }
}

// One cost step of the forward search: every second diagonal in [fmin, fmax] is advanced by
// one edit and then along its snake. Returns true when it meets the backward search.
bool CSequenceCompare::ExtendForward(const WINDOW& w, int& fmin, int& fmax, int bmin, int bmax,
                                     bool odd, bool& bigSnake, PARTITION& part)
{
    const int dmin = w.xoff - w.ylim;
    const int dmax = w.xlim - w.yoff;
    if (fmin > dmin)
        m_fd[--fmin - 1] = -1;
    else
        ++fmin;
    if (fmax < dmax)
        m_fd[++fmax + 1] = -1;
    else
        --fmax;
    for (int d = fmax; d >= fmin; d -= 2) {
        int low = m_fd[d - 1];
        int high = m_fd[d + 1];
        int x0 = low >= high ? low + 1 : high;
        int x = x0;
        int y = x0 - d;
        while (x < w.xlim && y < w.ylim && m_x[x] == m_y[y])
            ++x, ++y;
        if (x - x0 > SnakeLimit)
            bigSnake = true;
        m_fd[d] = x;
        if (odd && bmin <= d && d <= bmax && m_bd[d] <= x) {
            part = {x, y, true, true};
            return true;
        }
    }
    return false;
}

bool CSequenceCompare::ExtendBackward(const WINDOW& w, int& bmin, int& bmax, int fmin, int fmax,
                                      bool odd, bool& bigSnake, PARTITION& part)
{
    const int dmin = w.xoff - w.ylim;
    const int dmax = w.xlim - w.yoff;
    if (bmin > dmin)
        m_bd[--bmin - 1] = INT_MAX;
    else
        ++bmin;
    if (bmax < dmax)
        m_bd[++bmax + 1] = INT_MAX;
    else
        --bmax;
    for (int d = bmax; d >= bmin; d -= 2) {
        int low = m_bd[d - 1];
        int high = m_bd[d + 1];
        int x0 = low < high ? low : high - 1;
        int x = x0;
        int y = x0 - d;
        while (w.xoff < x && w.yoff < y && m_x[x - 1] == m_y[y - 1])
            --x, --y;
        if (x0 - x > SnakeLimit)
            bigSnake = true;
        m_bd[d] = x;
        if (!odd && fmin <= d && d <= fmax && x <= m_fd[d]) {
            part = {x, y, true, true};
            return true;
        }
    }
    return false;
}

// After an expensive search with a long snake: take the forward diagonal that made the most
// progress, provided the progress is well ahead of the cost and the point ends a snake of
// SnakeLimit equal elements. The part before it is then solved minimally.
bool CSequenceCompare::FindForwardHeuristic(const WINDOW& w, int cost, int fmin, int fmax,
                                            PARTITION& part)
{
    const int fmid = w.xoff - w.yoff;
    int64_t best = 0;
    for (int d = fmax; d >= fmin; d -= 2) {
        int64_t dd = d - fmid;
        int x = m_fd[d];
        int y = x - d;
        int64_t progress = 2 * int64_t(x - w.xoff) - dd;
        if (progress <= 12 * (cost + (dd < 0 ? -dd : dd)) || progress <= best)
            continue;
        if (w.xoff + SnakeLimit <= x && x < w.xlim && w.yoff + SnakeLimit <= y && y < w.ylim) {
            int k = 1;
            while (k <= SnakeLimit && m_x[x - k] == m_y[y - k])
                ++k;
            if (k > SnakeLimit) {
                best = progress;
                part = {x, y, true, false};
            }
        }
    }
    return best > 0;
}

bool CSequenceCompare::FindBackwardHeuristic(const WINDOW& w, int cost, int bmin, int bmax,
                                             PARTITION& part)
{
    const int bmid = w.xlim - w.ylim;
    int64_t best = 0;
    for (int d = bmax; d >= bmin; d -= 2) {
        int64_t dd = d - bmid;
        int x = m_bd[d];
        int y = x - d;
        int64_t progress = 2 * int64_t(w.xlim - x) + dd;
        if (progress <= 12 * (cost + (dd < 0 ? -dd : dd)) || progress <= best)
            continue;
        if (w.xoff < x && x <= w.xlim - SnakeLimit && w.yoff < y && y <= w.ylim - SnakeLimit) {
            int k = 0;
            while (k < SnakeLimit && m_x[x + k] == m_y[y + k])
                ++k;
            if (k == SnakeLimit) {
                best = progress;
                part = {x, y, false, true};
            }
        }
    }
    return best > 0;
}

// The cost limit is reached: split at the furthest point either search has got to.
CSequenceCompare::PARTITION CSequenceCompare::GiveUp(const WINDOW& w, int fmin, int fmax, int bmin,
                                                     int bmax)
{
    int64_t forwardBestSum = -1;
    int forwardBestX = 0;
    for (int d = fmax; d >= fmin; d -= 2) {
        int x = std::min(m_fd[d], w.xlim);
        int y = x - d;
        if (w.ylim < y)
            x = w.ylim + d, y = w.ylim;
        if (forwardBestSum < int64_t(x) + y)
            forwardBestSum = int64_t(x) + y, forwardBestX = x;
    }
    int64_t backwardBestSum = INT64_MAX;
    int backwardBestX = 0;
    for (int d = bmax; d >= bmin; d -= 2) {
        int x = std::max(w.xoff, m_bd[d]);
        int y = x - d;
        if (y < w.yoff)
            x = w.yoff + d, y = w.yoff;
        if (int64_t(x) + y < backwardBestSum)
            backwardBestSum = int64_t(x) + y, backwardBestX = x;
    }
    int64_t forwardProgress = forwardBestSum - (int64_t(w.xoff) + w.yoff);
    int64_t backwardProgress = (int64_t(w.xlim) + w.ylim) - backwardBestSum;
    if (backwardProgress < forwardProgress)
        return {forwardBestX, int(forwardBestSum - forwardBestX), true, false};
    return {backwardBestX, int(backwardBestSum - backwardBestX), false, true};
}
