#pragma once

#include <iterator>
#include <utility>

namespace Engine {

/// Sorts [first, last) by `less`, keeping equal elements in their order, without a heap buffer
/// (std::stable_sort takes one on every call). Quadratic: for the short lists sorted every frame, which
/// are mostly in order already.
template <class Iterator, class Less>
void InsertionSort(Iterator first, Iterator last, Less less) {
    if (first == last) {
        return;
    }
    for (Iterator next = std::next(first); next != last; ++next) {
        auto value = std::move(*next);
        Iterator hole = next;
        for (Iterator before = std::prev(hole); less(value, *before); --before) {
            *hole = std::move(*before);
            hole = before;
            if (before == first) {
                break;
            }
        }
        *hole = std::move(value);
    }
}

}  // namespace Engine
