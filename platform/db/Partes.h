#pragma once
// Work over a large run of independent items (the rows of a result) split among a few threads.
//
// The run is cut into blocks of consecutive items and block k always goes to thread k % T (T the
// threads in use, at most PartesMaximas()). The rows typed block by block are then freed block by
// block by as many threads, each freeing what one thread made: the allocator frees a chunk into
// the heap of the thread that made it, under that heap's lock, and threads freeing each other's
// chunks spend their time waiting for those locks.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace trelm::db {

// Threads a run is split among at the most: 8, and no more than the machine's cores.
std::size_t PartesMaximas();

// Rows of a block for rows of that many columns: some 100,000 values (below that a thread costs
// more than it saves); a multiple of LinhasPorLote.
std::size_t LinhasPorBloco(std::size_t columns);
// Rows handed over at once while an answer still arrives: a fifth of a block.
std::size_t LinhasPorLote(std::size_t columns);

// Calls part(from, to) over [0, count) for each block of blockSize items, block k on thread
// k % T (the caller's thread takes thread 0's); a single call on the caller's thread when the run
// holds one block. An exception of any block is raised here after all blocks ended.
void EmPartes(std::size_t count, std::size_t blockSize, const std::function<void(std::size_t, std::size_t)>& part);

// Empties a large run of rows, freeing their values block by block as EmPartes hands them out;
// rows is then empty. Freeing 100,000 rows of texts and dates costs about as much as reading them.
template <class Rows>
void LiberaEmPartes(Rows& rows, std::size_t blockSize)
{
    EmPartes(rows.size(), blockSize, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            rows[i] = typename Rows::value_type{};
    });
    rows.clear();
}

// Batches of work handed over while more are still being gathered (the rows of an answer still
// arriving from the server), each done on the thread its place gives: with batchesPerBlock
// batches to a block, batch b belongs to block b / batchesPerBlock and goes where EmPartes would
// send that block. A thread starts with its first batch. work(batch) touches that batch alone;
// the batches belong to the caller and must outlive this object (declare them before it).
template <class Batch>
class LotesEmParalelo {
public:
    LotesEmParalelo(std::function<void(Batch&)> work, std::size_t batchesPerBlock)
        : work_(std::move(work)), perBlock_(std::max<std::size_t>(1, batchesPerBlock)), workers_(PartesMaximas())
    {
    }
    LotesEmParalelo(const LotesEmParalelo&) = delete;
    LotesEmParalelo& operator=(const LotesEmParalelo&) = delete;
    // Batches not yet taken are left undone (the caller is giving up on them).
    ~LotesEmParalelo()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        for (Worker& w : workers_)
            w.wake.notify_all();
        for (Worker& w : workers_)
            if (w.thread.joinable())
                w.thread.join();
    }

    // The next batch in order. When its thread already has many waiting, the caller waits for
    // it to catch up (the rows still to come then wait in the connection, not in memory).
    void entrega(Batch& batch)
    {
        Worker& w = workers_[(next_++ / perBlock_) % workers_.size()];
        std::unique_lock<std::mutex> lock(mutex_);
        if (!w.thread.joinable() && !w.noThread) {
            try {
                w.thread = std::thread([this, &w] { loop(w); });
            } catch (const std::system_error&) {
                w.noThread = true;  // no thread to be had: the caller does this one's batches
            }
        }
        if (w.noThread) {
            lock.unlock();
            run(batch);
            return;
        }
        caughtUp_.wait(lock, [&] { return w.queue.size() < kMaxWaiting || failure_; });
        w.queue.push_back(&batch);
        ++pending_;
        lock.unlock();
        w.wake.notify_one();
    }

    // Every batch handed over is done once this returns; the failure of any is raised here.
    void termina()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        caughtUp_.wait(lock, [this] { return pending_ == 0; });
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    static constexpr std::size_t kMaxWaiting = 16;
    struct Worker {
        std::thread thread;
        std::deque<Batch*> queue;
        std::condition_variable wake;
        bool noThread = false;
    };

    void run(Batch& batch)
    {
        try {
            work_(batch);
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_)
                failure_ = std::current_exception();
        }
    }
    void loop(Worker& w)
    {
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                w.wake.wait(lock, [&] { return stop_ || !w.queue.empty(); });
                if (stop_)
                    return;
                batch = w.queue.front();
            }
            run(*batch);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                w.queue.pop_front();
                --pending_;
            }
            caughtUp_.notify_all();
        }
    }

    std::function<void(Batch&)> work_;
    const std::size_t perBlock_;
    std::size_t next_ = 0;
    std::mutex mutex_;
    std::condition_variable caughtUp_;
    std::vector<Worker> workers_;
    std::size_t pending_ = 0;
    bool stop_ = false;
    std::exception_ptr failure_;
};

} // namespace trelm::db
