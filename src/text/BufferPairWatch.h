// Keeps an observer attached to the two side buffers a comparison window shows, so that a bar
// beside the panes hears of every change of either side; it detaches from buffers it is no
// longer given and when it goes.
#pragma once

#include <array>
#include <cstddef>

class CSwiftTextEditBuffer;
class CTextBufferObserver;

class CBufferPairWatch {
public:
    // The observers outlive the watch; one observer may hear both sides.
    explicit CBufferPairWatch(CTextBufferObserver& observer) : m_observers{&observer, &observer} {}
    CBufferPairWatch(CTextBufferObserver& left, CTextBufferObserver& right)
        : m_observers{&left, &right}
    {
    }
    ~CBufferPairWatch();
    CBufferPairWatch(const CBufferPairWatch&) = delete;
    CBufferPairWatch& operator=(const CBufferPairWatch&) = delete;

    // Watches these buffers (either may be null) instead of the ones before.
    void Watch(CSwiftTextEditBuffer* left, CSwiftTextEditBuffer* right);
    CSwiftTextEditBuffer* Buffer(int side) const { return m_buffers[std::size_t(side)]; }

private:
    void Detach();

    std::array<CTextBufferObserver*, 2> m_observers;
    std::array<CSwiftTextEditBuffer*, 2> m_buffers = {nullptr, nullptr};
};
