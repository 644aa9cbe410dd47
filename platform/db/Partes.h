#pragma once
// Work over a large run of independent items (the rows of a result) split among a few threads.

#include <cstddef>
#include <functional>

namespace trelm::db {

// Calls part(from, to) over [0, count) in consecutive ranges, one thread per range (the caller's
// thread takes the first), with at least minPerThread items in each and at most 8 threads (no
// more than the machine's cores); a single call on the caller's thread when count is small. An
// exception of any range is raised here after all ranges ended.
void EmPartes(std::size_t count, std::size_t minPerThread, const std::function<void(std::size_t, std::size_t)>& part);

// Empties a large run of rows, each row freeing its values on one of a few threads; rows is then
// empty. Freeing 100,000 rows of texts and dates costs about as much as reading them.
template <class Rows>
void LiberaEmPartes(Rows& rows, std::size_t minPerThread)
{
    EmPartes(rows.size(), minPerThread, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            rows[i] = typename Rows::value_type{};
    });
    rows.clear();
}

} // namespace trelm::db
