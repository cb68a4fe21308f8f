#pragma once

// The controller a page makes for itself and keeps for its own life. While
// no other controller of the type is registered it is registered in the
// Locator (so that what looks the type up finds it); when another page's
// is, the page keeps its own out of the Locator and leaves the other one
// alone. Either way the page removes from the Locator only the controller
// it registered itself, and only while that one is still the registered one.
//
//   PageController<ListDetailController> m_ctrl;   // a page member
//   m_ctrl->fetch(id);

#include "platform/locator/locator.h"

#include <QPointer>

#include <memory>

template <class T>
class PageController
{
public:
    PageController()
    {
        auto owned = std::make_unique<T>();
        m_ctrl = owned.get();
        platform::Locator &locator = platform::Locator::instance();
        if (!locator.isRegistered<T>() && locator.put(std::move(owned)))
            m_registered = true;
        else
            m_kept = std::move(owned);
    }

    ~PageController()
    {
        platform::Locator &locator = platform::Locator::instance();
        if (m_registered && m_ctrl && locator.tryFind<T>() == m_ctrl.data())
            locator.remove<T>();
    }

    PageController(const PageController &) = delete;
    PageController &operator=(const PageController &) = delete;

    // Null once the Locator has disposed of a registered one.
    T *get() const { return m_ctrl.data(); }
    T *operator->() const { return m_ctrl.data(); }
    T &operator*() const { return *m_ctrl; }
    explicit operator bool() const { return !m_ctrl.isNull(); }
    // A guard for callbacks that may outlive the page.
    QPointer<T> pointer() const { return m_ctrl; }
    bool isRegistered() const { return m_registered; }

private:
    QPointer<T> m_ctrl;
    std::unique_ptr<T> m_kept;
    bool m_registered = false;
};

// A controller a route made (its binding, or the first page that looked it
// up), held by a page of that route. The route may dispose of it before a
// wait of the page's ends (Back during a sheet, a request or a
// confirmation): after each wait the page checks it before using it.
//
//   RouteController<ChatWorkflowController> m_ctrl{ChatWorkflowController::findOrPut()};
//   co_await m_ctrl->createChat();
//   if (!self || !m_ctrl) co_return;
template <class T>
class RouteController
{
public:
    explicit RouteController(T &controller) : m_ctrl(&controller) {}

    // Null once the route has disposed of it.
    T *get() const { return m_ctrl.data(); }
    T *operator->() const { return m_ctrl.data(); }
    T &operator*() const { return *m_ctrl; }
    explicit operator bool() const { return !m_ctrl.isNull(); }
    // A guard for a coroutine or a callback that may outlive the page.
    QPointer<T> pointer() const { return m_ctrl; }

private:
    QPointer<T> m_ctrl;
};
