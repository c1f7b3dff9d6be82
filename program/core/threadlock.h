// A re-entrant lock and its scope guard.
#pragma once

#include <mutex>

namespace Threadlock {

class TCriticalSection {
public:
    void Enter() { FMutex.lock(); }
    void Leave() { FMutex.unlock(); }

private:
    // Recursive, so a thread already inside may Enter again; it must Leave as often before another
    // thread gets in.
    std::recursive_mutex FMutex;
};

// Holds the section for its own lifetime; copies are deleted, so the section is left exactly once.
class TThreadLock {
public:
    explicit TThreadLock(TCriticalSection* section) : FSection(section) { FSection->Enter(); }
    ~TThreadLock() { FSection->Leave(); }
    TThreadLock(const TThreadLock&) = delete;
    TThreadLock& operator=(const TThreadLock&) = delete;

private:
    TCriticalSection* FSection;
};

} // namespace Threadlock
