// A wait on a condition variable that first spins for a short while. Waking
// a sleeping thread costs tens of microseconds, to the thread that wakes it
// (a system call) and to the one woken; the threads of the scan's pipelines
// mostly wait for less than that. A thread still spinning when the other
// tells it is not asleep, so neither pays.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tvlsync {

// Counts what the threads tell one another: bumped (the lock held or just
// after) wherever the condition a waiter waits for may have changed.
class Events {
public:
    void Tell() noexcept { m_count.fetch_add(1, std::memory_order_release); }
    uint64_t Count() const noexcept { return m_count.load(std::memory_order_acquire); }

private:
    std::atomic<uint64_t> m_count{0};
};

inline void Relax() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// As cv.wait(lock, ready), after up to `spin` of looking, the lock let go,
// for a change in `events`; `ready` is only asked with the lock held, so a
// missed count only means a sleep. With a `poll`, the sleep ends after that
// long to look again, so the other thread need not wake this one: a thread
// that hands work on at a high rate then makes no system call for it.
template <class Ready>
void SpinThenWait(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                  const Events& events, std::chrono::microseconds spin, Ready ready,
                  std::chrono::microseconds poll = std::chrono::microseconds(0))
{
    if (ready())
        return;
    if (spin.count() > 0) {
        uint64_t seen = events.Count();
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + spin;
        for (uint32_t k = 1;; ++k) {
            if (events.Count() != seen) {
                lock.lock();
                if (ready())
                    return;
                seen = events.Count();
                lock.unlock();
            }
            Relax();
            if ((k & 63) == 0 && std::chrono::steady_clock::now() >= until)
                break;
        }
        lock.lock();
    }
    if (poll.count() > 0) {
        while (!ready())
            cv.wait_for(lock, poll);
        return;
    }
    cv.wait(lock, ready);
}

} // namespace tvlsync
