#include "platform/db/Partes.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace trelm::db {

namespace {
constexpr std::size_t kMaxThreads = 8;
}

void EmPartes(std::size_t count, std::size_t minPerThread, const std::function<void(std::size_t, std::size_t)>& part)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({kMaxThreads, cores, count / std::max<std::size_t>(1, minPerThread)});
    if (threads <= 1) {
        part(0, count);
        return;
    }
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto guarded = [&](std::size_t from, std::size_t to) {
        try {
            part(from, to);
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureMutex);
            failure = std::current_exception();
        }
    };
    const std::size_t step = (count + threads - 1) / threads;
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (std::size_t from = step; from < count; from += step) {
        const std::size_t to = std::min(count, from + step);
        try {
            workers.emplace_back(guarded, from, to);
        } catch (const std::system_error&) {
            guarded(from, to);  // no thread to be had: this one does the range
        }
    }
    guarded(0, std::min(count, step));
    for (std::thread& t : workers)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace trelm::db
