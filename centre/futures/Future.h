#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "centre/core/Dispatcher.h"
#include "centre/futures/IFuture.h"
#include "centre/futures/InvalidOperationError.h"
#include "platform/engine/threading/ThreadPool.h"

namespace VokCenterTool {

// A single-assignment result. It completes once, by Assign or Fail, or by the function given to
// Process running on a pool thread; its callbacks run on the main thread through the
// Dispatcher. Callback lists are touched on the main thread only; only the state is read across
// threads (the value or error is written before it, and read after it).
//
// Make futures with Future<T>::Create(): a processed future keeps itself alive until its
// function has run and its callbacks have been handed to the main thread.
template <class T>
class Future final : public IFuture<T>, public std::enable_shared_from_this<Future<T>> {
    struct Key {};

public:
    static std::shared_ptr<Future> Create() { return std::make_shared<Future>(Key{}); }
    explicit Future(Key) {}

    FutureState State() const override { return state_.load(); }

    const T& Value() const override {
        if (state_.load() != FutureState::Success)
            throw InvalidOperationError("value is not available unless state is Success.");
        return *value_;
    }

    std::exception_ptr Error() const override {
        if (state_.load() != FutureState::Error)
            throw InvalidOperationError("error is not available unless state is Error.");
        return error_;
    }

    // Runs `func` on the pool; what it returns completes the future, what it throws fails it.
    void Process(std::function<T()> func, Engine::ThreadPool& pool = Engine::ThreadPool::Shared()) {
        if (!Claim()) throw InvalidOperationError("Cannot process a future that isn't in the Pending state.");
        state_.store(FutureState::Processing);
        pool.QueueUserWorkItem([self = this->shared_from_this(), func = std::move(func)] {
            std::optional<T> result;
            try {
                result.emplace(func());
            } catch (...) {
                self->FailImpl(std::current_exception());
                return;
            }
            self->AssignImpl(std::move(*result));
        });
    }

    void Assign(T value) {
        if (!Claim()) throw InvalidOperationError("Cannot assign a value to a future that isn't in the Pending state.");
        AssignImpl(std::move(value));
    }

    void Fail(std::exception_ptr error) {
        if (!Claim()) throw InvalidOperationError("Cannot fail future that isn't in the Pending state.");
        FailImpl(std::move(error));
    }
    template <class E>
    void Fail(E error) {
        Fail(std::make_exception_ptr(std::move(error)));
    }

    IFuture<T>& OnSuccess(FutureCallback<T> callback) override {
        if (!callback) return *this;
        const FutureState state = state_.load();
        if (state == FutureState::Success)
            RunNow(std::move(callback));
        else if (state != FutureState::Error)
            AddUnique(successCallbacks_, std::move(callback));
        return *this;
    }

    IFuture<T>& OnError(FutureCallback<T> callback) override {
        if (!callback) return *this;
        const FutureState state = state_.load();
        if (state == FutureState::Error)
            RunNow(std::move(callback));
        else if (state != FutureState::Success)
            AddUnique(errorCallbacks_, std::move(callback));
        return *this;
    }

    IFuture<T>& OnComplete(FutureCallback<T> callback) override {
        if (!callback) return *this;
        const FutureState state = state_.load();
        if (state == FutureState::Success || state == FutureState::Error) {
            RunNow(std::move(callback));
        } else {
            AddUnique(successCallbacks_, callback);
            AddUnique(errorCallbacks_, std::move(callback));
        }
        return *this;
    }

    std::size_t successCallbackCount() const { return successCallbacks_.size(); }
    std::size_t errorCallbackCount() const { return errorCallbacks_.size(); }

private:
    // The first of Process, Assign and Fail wins, also when two threads race for it.
    bool Claim() {
        bool expected = false;
        return claimed_.compare_exchange_strong(expected, true);
    }

    void AssignImpl(T value) {
        value_.emplace(std::move(value));
        error_ = nullptr;
        state_.store(FutureState::Success);
        Dispatcher::InvokeAsync([self = this->shared_from_this()] { self->FlushSuccessCallbacks(); });
    }

    void FailImpl(std::exception_ptr error) {
        value_.reset();
        error_ = std::move(error);
        state_.store(FutureState::Error);
        Dispatcher::InvokeAsync([self = this->shared_from_this()] { self->FlushErrorCallbacks(); });
    }

    // A callback that throws stops the flush there; the lists are then left as they are.
    void FlushSuccessCallbacks() {
        for (std::size_t i = 0; i < successCallbacks_.size(); ++i) successCallbacks_[i](*this);
        successCallbacks_.clear();
        errorCallbacks_.clear();
    }
    void FlushErrorCallbacks() {
        for (std::size_t i = 0; i < errorCallbacks_.size(); ++i) errorCallbacks_[i](*this);
        successCallbacks_.clear();
        errorCallbacks_.clear();
    }

    void RunNow(FutureCallback<T> callback) {
        if (Dispatcher::IsMainThread()) {
            callback(*this);
            return;
        }
        Dispatcher::InvokeAsync([self = this->shared_from_this(), callback = std::move(callback)] { callback(*self); });
    }

    static void AddUnique(std::vector<FutureCallback<T>>& list, FutureCallback<T> callback) {
        for (const auto& c : list)
            if (c == callback) return;
        list.push_back(std::move(callback));
    }

    std::atomic<FutureState> state_{FutureState::Pending};
    std::atomic<bool> claimed_{false};
    std::optional<T> value_;
    std::exception_ptr error_;
    std::vector<FutureCallback<T>> successCallbacks_;
    std::vector<FutureCallback<T>> errorCallbacks_;
};

}  // namespace VokCenterTool
