/*
 * Cuts a run of items into blocks and works through them on a few threads, the caller's included.
 * Rows per batch and block follow from the column count, and blocks are dealt out by a fixed
 * stride, so equal sizes give equal splits.
 */
#include "platform/db/Partes.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace trelm::db {

std::size_t PartesMaximas()
{
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 1.
    static const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    return threads;
}

std::size_t LinhasPorLote(std::size_t columns) { return std::max<std::size_t>(1, 20000 / std::max<std::size_t>(1, columns)); }

std::size_t LinhasPorBloco(std::size_t columns) { return 5 * LinhasPorLote(columns); }

void EmPartes(std::size_t count, std::size_t blockSize, const std::function<void(std::size_t, std::size_t)>& part)
{
    blockSize = std::max<std::size_t>(1, blockSize);
    // Rounds up: 10 items in blocks of 4 make 3 blocks, the last covering [8, 10).
    const std::size_t blocks = (count + blockSize - 1) / blockSize;
    const std::size_t threads = std::min(PartesMaximas(), blocks);
    // Thread t's blocks: t, t + threads, ...
    auto blocksOf = [&](std::size_t t) {
        for (std::size_t k = t; k < blocks; k += threads)
            part(k * blockSize, std::min(count, (k + 1) * blockSize));
    };
    if (threads <= 1) {
        if (count)
            part(0, count);
        return;
    }
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto guarded = [&](std::size_t t) {
        // An exception leaving a std::thread would end the process. A failing thread skips its
        // remaining blocks while the others carry on.
        try {
            blocksOf(t);
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureMutex);
            failure = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(guarded, t);
        } catch (const std::system_error&) {
            guarded(t);  // no thread to be had: this one does the blocks
        }
    }
    guarded(0);
    for (std::thread& t : workers)
        t.join();
    // The joins come first, so failure is read without the lock.
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace trelm::db
