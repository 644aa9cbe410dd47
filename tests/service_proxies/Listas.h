#pragma once
// A list of contracts for a list setter, from the objects given, in order.

#include <memory>
#include <vector>

namespace trelm::service_proxies::teste {

template <class T, class... A>
std::vector<std::unique_ptr<T>> lista(std::unique_ptr<A>... itens)
{
    std::vector<std::unique_ptr<T>> r;
    (r.push_back(std::move(itens)), ...);
    return r;
}

} // namespace trelm::service_proxies::teste
