#include <gtest/gtest.h>

#include "core/spinwait.h"

#include <thread>

// However the other thread tells it (within the spin, after it, or with a
// notice but no count), the waiter returns once the condition holds and
// never before; many rounds, so that the three meet at every moment.
TEST(SpinThenWait, ReturnsOnceTheConditionHoldsHoweverItIsTold)
{
    struct Case {
        const char* name;
        std::chrono::microseconds spin, delay;
        bool counted;
    };
    for (const Case& c : {Case{"within the spin", std::chrono::microseconds(2000),
                               std::chrono::microseconds(0), true},
                          Case{"after the spin", std::chrono::microseconds(5),
                               std::chrono::microseconds(300), true},
                          Case{"not counted", std::chrono::microseconds(50),
                               std::chrono::microseconds(20), false},
                          Case{"no spin", std::chrono::microseconds(0),
                               std::chrono::microseconds(10), true}}) {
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
                cv.notify_one();
            });
            std::unique_lock<std::mutex> lock(mutex);
            tvlsync::SpinThenWait(lock, cv, events, c.spin, [&] { return value == 2; });
            EXPECT_EQ(value, 2) << c.name;
            EXPECT_TRUE(lock.owns_lock()) << c.name;
            lock.unlock();
            teller.join();
        }
    }
}
