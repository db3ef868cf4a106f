// The search for a shortest edit script between two sequences of line classes: Myers 1986,
// "An O(ND) Difference Algorithm and Its Variations", in its linear-space divide-and-conquer
// form, with the big-snake heuristic and a cost limit that keep large inputs near-linear.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

// Compares x[0..n) with y[0..m) and marks every element that is not part of the common
// subsequence found. Without `minimal` the result may be longer than the shortest script
// once the search gets expensive; the constants below decide which script is reported.
// The arrays must outlive the object; the marks are written into vectors of size n and m.
class CSequenceCompare {
public:
    // A run of equal elements longer than this makes a search eligible for the heuristic,
    // and a heuristic middle point needs this many equal elements next to it.
    static constexpr int SnakeLimit = 20;
    // The heuristic is tried only once a search has cost more than this.
    static constexpr int HeuristicCost = 200;
    static constexpr int MinimumCostLimit = 256;

    CSequenceCompare(const int* x, int n, const int* y, int m, bool heuristic);

    // False, with the marks incomplete, when `stop` was set before the search ended.
    bool Compare(bool minimal, std::vector<char>& changedX, std::vector<char>& changedY,
                 const std::atomic<bool>* stop = nullptr);

    // The cost at which a search gives up: doubled for every factor of 4 in n + m + 3.
    static int CostLimit(int n, int m);

private:
    struct WINDOW {
        int xoff, xlim, yoff, ylim;
        bool minimal;
    };
    struct PARTITION {
        int xmid, ymid;
        bool loMinimal, hiMinimal;
    };

    void SplitWindow(const WINDOW& window, std::vector<WINDOW>& pending);
    PARTITION FindMiddle(const WINDOW& window);
    bool ExtendForward(const WINDOW& w, int& fmin, int& fmax, int bmin, int bmax, bool odd,
                       bool& bigSnake, PARTITION& part);
    bool ExtendBackward(const WINDOW& w, int& bmin, int& bmax, int fmin, int fmax, bool odd,
                        bool& bigSnake, PARTITION& part);
    bool FindForwardHeuristic(const WINDOW& w, int cost, int fmin, int fmax, PARTITION& part);
    bool FindBackwardHeuristic(const WINDOW& w, int cost, int bmin, int bmax, PARTITION& part);
    PARTITION GiveUp(const WINDOW& w, int fmin, int fmax, int bmin, int bmax);

    const int* m_x;
    const int* m_y;
    int m_n;
    int m_m;
    bool m_heuristic;
    int m_costLimit;
    // Furthest-reaching x per diagonal, indexed by diagonal + m + 1.
    std::unique_ptr<int[]> m_forward;
    std::unique_ptr<int[]> m_backward;
    int* m_fd;
    int* m_bd;
};
