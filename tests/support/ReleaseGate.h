#pragma once

#include <condition_variable>
#include <mutex>

namespace testing_support {

// Holds loopback server threads (an answer kept back, a transfer gone silent) until the test
// lets them go, without polling. Opening it twice is harmless.
class ReleaseGate {
public:
    void open()
    {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _opened.notify_all();
    }

    void wait()
    {
        std::unique_lock lock(_mutex);
        _opened.wait(lock, [this] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _opened;
    bool _open = false;
};

} // namespace testing_support
