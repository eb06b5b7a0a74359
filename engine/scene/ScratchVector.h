#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace douse {

// A vector borrowed for one scope and handed back with its storage kept. Code that runs every
// frame and may run again inside itself (a walk started from a walk's visit) gets a list that
// allocates nothing once it has grown: each nesting depth has a vector of its own.
template <class T>
class ScratchVector {
public:
    ScratchVector() : depth_(depth()++) {
        auto& all = pool();
        if (all.size() <= depth_) all.push_back(std::make_unique<std::vector<T>>());
        vector_ = all[depth_].get();
        vector_->clear();
    }
    ~ScratchVector() {
        vector_->clear();
        --depth();
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return *vector_; }
    std::vector<T>* operator->() { return vector_; }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& pool() {
        static thread_local std::vector<std::unique_ptr<std::vector<T>>> all;
        return all;
    }
    static size_t& depth() {
        static thread_local size_t current = 0;
        return current;
    }

    size_t depth_;
    std::vector<T>* vector_ = nullptr;
};

}  // namespace douse
