#pragma once

#include <functional>
#include <memory>
#include <utility>

// A screen that is made the first time it is used, so that start-up makes only what its
// first paint shows. Used like the std::unique_ptr it holds; true once a maker is set,
// whether or not the screen was made yet.
template <class T> class OnFirstUse
{
public:
    void setMaker(std::function<std::unique_ptr<T>()> make) { make_ = std::move(make); }

    T *get()
    {
        if (!made_ && make_)
            made_ = make_();
        return made_.get();
    }
    T *operator->() { return get(); }
    T &operator*() { return *get(); }
    explicit operator bool() const { return made_ || make_; }

    // The screen if it was made, without making it.
    T *ifMade() const { return made_.get(); }

private:
    std::function<std::unique_ptr<T>()> make_;
    std::unique_ptr<T> made_;
};
