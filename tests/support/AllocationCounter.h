#pragma once

namespace TestSupport {

/// Counts the heap allocations of the whole test program while counting is on. A program that uses it
/// gets this file's replacements of the global operator new and delete (every form, the non-throwing ones
/// too, so that memory always goes back to the allocator it came from).
class AllocationCounter {
public:
    /// Starts or stops counting; the count is kept across stops.
    static void SetCounting(bool on);
    static void Reset();
    /// Allocations counted since the last Reset.
    static long Count();
};

}  // namespace TestSupport
