#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "centre/core/VokLogger.h"
#include "centre/elements/PreloaderState.h"
#include "centre/futures/IFuture.h"
#include "centre/navigation/ICacheableContent.h"
#include "centre/navigation/NavigationController.h"
#include "centre/navigation/ViewController.h"

namespace VokCenterTool {

// A view whose content comes from an asynchronous request, fetched again only when the view is
// shown for a model other than the one its content belongs to (CacheId).
//
// Replies are matched to the request that asked for them: a reply that arrives after the view
// asked again (the user moved on to another model) or after the view was destroyed is dropped,
// so an old section's articles never fill the view of a newer one.
template <class T>
class ApiViewController : public ViewController, public ICacheableContent<T> {
public:
    void Show() override {
        if (!IsContentCached()) RequestContent();
        ViewController::Show();
    }

    std::int64_t CacheId() const override { return cacheId_; }
    void SetCacheId(std::int64_t id) override { cacheId_ = id; }

    void RequestContent() override {
        ++requestSerial_;
        if (NavigationController* nav = HelpCenterNavigation()) nav->ShowPreloader(LoadingName());
        PerformRequest();
    }

    // The indicator goes before the content is built: content that opens another view (a help
    // centre of one category) leaves that view's own loading shown. A view the player has left
    // keeps what arrived but leaves the indicator to the view shown.
    void OnContentReceived(IFuture<T>& response) override {
        NavigationController* nav = HelpCenterNavigation();
        if (nav && nav->CurrentView() == this) nav->HidePreloader();
        ReceivedContent(response.Value());
    }

    // Only the view shown acts on its failure: a view the player has left must neither close
    // the panel nor take back the view now read.
    void OnContentError(IFuture<T>& response) override {
        NavigationController* nav = HelpCenterNavigation();
        if (nav && nav->CurrentView() != this) {
            VokLogger::Log("a request of a view no longer shown failed: " + Describe(response.Error()), this);
            return;
        }
        if (AnswerFailure(response.Error())) return;
        if (nav) nav->ShowPreloader(PreloaderState::Error);
        ReceivedError(response.Error());
    }

    bool IsContentCached() const override { return Model() && cacheId_ == Model()->Id(); }

    // Registers this view's callbacks on a future for the request now being made.
    void Listen(IFuture<T>& future) {
        const std::weak_ptr<ApiViewController*> alive = alive_;
        const std::uint64_t serial = requestSerial_;
        future.OnSuccess([alive, serial](IFuture<T>& f) {
            if (auto self = alive.lock(); self && (*self)->Awaits(serial)) (*self)->OnContentReceived(f);
        });
        future.OnError([alive, serial](IFuture<T>& f) {
            if (auto self = alive.lock(); self && (*self)->Awaits(serial)) (*self)->OnContentError(f);
        });
    }

protected:
    // The name the loading indicator shows.
    virtual std::string LoadingName() const { return Model() ? Model()->Name() : std::string(); }
    // A view may answer a failure with another request (true) before it counts as failed.
    virtual bool AnswerFailure(std::exception_ptr) { return false; }
    virtual void PerformRequest() = 0;
    virtual void ReceivedContent(const T& content) = 0;
    virtual void ReceivedError(std::exception_ptr error) = 0;

    void OnDestroy() override {
        alive_.reset();
        ViewController::OnDestroy();
    }

private:
    static std::string Describe(std::exception_ptr error) {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {}
        return "unknown error";
    }

    // The reply to the latest request of a view not on its way out (a cleared cache destroys
    // views at the end of the frame).
    bool Awaits(std::uint64_t serial) const { return requestSerial_ == serial && !gameObject().destroyed(); }

    std::int64_t cacheId_ = 0;
    std::uint64_t requestSerial_ = 0;
    std::shared_ptr<ApiViewController*> alive_ = std::make_shared<ApiViewController*>(this);
};

}  // namespace VokCenterTool
