/*
 * Provides the clock, the median ratio and the allocation count that the figures are built on. The
 * count comes from replacing the global operator new for the whole program, so Allocations just
 * reads the counter before and after the work.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "figure.h"

namespace {
std::atomic<std::int64_t> allocations;
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a lack of memory, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
// Memory from malloc has to go back through free, so both forms of delete are replaced along with
// new.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace selvik::bench {

double Time(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Ratio(int rounds, const std::function<double()>& subject, const std::function<double()>& baseline) {
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double base = baseline();
        ratios.push_back(subject() / base);
    }
    std::ranges::sort(ratios);
    // Of 21 sorted ratios this takes the eleventh, so a few disturbed rounds do not move it.
    // `rounds` must be at least 1.
    return ratios[ratios.size() / 2];
}

std::int64_t Allocations(const std::function<void()>& work) {
    const auto before = allocations.load();
    work();
    return allocations.load() - before;
}

}  // namespace selvik::bench
