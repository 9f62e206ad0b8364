#include <gtest/gtest.h>

#include "core/spinwait.h"

#include <thread>

// However the other thread tells it (within the spin, after it, with a
// notice but no count, or with no notice to a waiter that polls), the
// waiter returns once the condition holds and never before; many rounds,
// so that the two threads meet at every moment.
TEST(SpinThenWait, ReturnsOnceTheConditionHoldsHoweverItIsTold)
{
    struct Case {
        const char* name;
        std::chrono::microseconds spin, delay;
        bool counted;
        // With a poll the teller gives no notice: the waiter looks again.
        std::chrono::microseconds poll;
    };
    using us = std::chrono::microseconds;
    for (const Case& c : {Case{"within the spin", us(2000), us(0), true, us(0)},
                          Case{"after the spin", us(5), us(300), true, us(0)},
                          Case{"not counted", us(50), us(20), false, us(0)},
                          Case{"no spin", us(0), us(10), true, us(0)},
                          Case{"polled", us(5), us(100), true, us(50)}}) {
        for (int round = 0; round < 200; ++round) {
            std::mutex mutex;
            std::condition_variable cv;
            tvlsync::Events events;
            int value = 0;
            std::thread teller([&] {
                if (c.delay.count() > 0)
                    std::this_thread::sleep_for(c.delay);
                // A count that tells of no change first: the waiter looks
                // and goes on waiting.
                events.Tell();
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    value = 2;
                }
                if (c.counted)
                    events.Tell();
                if (c.poll.count() == 0)
                    cv.notify_one();
            });
            std::unique_lock<std::mutex> lock(mutex);
            tvlsync::SpinThenWait(
                lock, cv, events, c.spin, [&] { return value == 2; }, c.poll);
            EXPECT_EQ(value, 2) << c.name;
            EXPECT_TRUE(lock.owns_lock()) << c.name;
            lock.unlock();
            teller.join();
        }
    }
}
