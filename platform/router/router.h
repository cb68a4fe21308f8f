#pragma once
// Named-route navigation over a stack of pages shown in one QStackedWidget.
//
//   Router router(routes, stackedWidget);
//   Router::setInstance(&router);
//   Router::instance()->toNamed(QStringLiteral("/contact-profile"), {{"id", 42}});
//
// Opening a route: the route becomes current in the Locator, its binding
// runs (so the controllers it registers belong to this opening), then its
// page is built, shown and faded in. A location may carry a query
// ("/web-view?title=A&url=B"): the part before "?" names the route, the
// decoded query items are the route's parameters().
//
// Removing a route deletes its page (on the next event-loop turn), disposes
// what the Locator holds for it and completes a pending toNamedForResult.
//
// A name that is not in the table is logged and leaves everything as it was.
// A binding or page builder that throws is logged too; the route it was
// opening is rolled back.
//
// back() first closes the topmost modal overlay layer (dialog, drawer,
// sheet) of the window, if one is open, since those stand above the pages.

#include "platform/locator/locator.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <memory>

class QStackedWidget;
class QWidget;

namespace platform {

class PendingResult;

struct RouteDefinition
{
    QString name;                                           // begins with "/"
    std::function<void(const QVariantMap &args)> binding;   // optional
    std::function<QWidget *(const QVariantMap &args)> page; // a new page per opening
};

class Router : public QObject
{
    Q_OBJECT

public:
    enum class Duplicate {
        Prevent, // opening the location that is already on top does nothing
        Allow,
    };

    // Pages are shown in `host`, which the router does not own.
    Router(const QList<RouteDefinition> &routes, QStackedWidget *host, QObject *parent = nullptr);
    ~Router() override;

    // The router controllers navigate with; null until the application sets it.
    static Router *instance();
    static void setInstance(Router *router);

    // Each returns true when a route was opened.
    // open: push on top.
    bool toNamed(
        const QString &location, const QVariantMap &args = {}, Duplicate duplicate = Duplicate::Prevent);
    // open, completing with the value given to back() when that route is
    // popped, or an invalid QVariant when it goes any other way (or does not
    // open at all).
    QCoro::Task<QVariant> toNamedForResult(QString location, QVariantMap args = {});
    // replace: the top route goes, then the named one opens.
    bool offNamed(const QString &location, const QVariantMap &args = {});
    // reset: every route goes (and every modal overlay layer), then the named one opens.
    bool offAllNamed(const QString &location, const QVariantMap &args = {});
    // pop and open: the top route is popped with `result`, then the named one opens.
    bool offAndToNamed(const QString &location, const QVariantMap &args = {}, const QVariant &result = {});
    // Closes the top modal overlay layer with `result`, else pops the top route
    // with it. Does nothing on the root route.
    void back(const QVariant &result = {});

    QString currentRoute() const;              // name of the top route, "" when none
    QVariantMap arguments() const;             // of the top route
    QMap<QString, QString> parameters() const; // query items of the top route
    QStringList stackNames() const;            // bottom first
    QWidget *currentPage() const;
    bool hasRoute(const QString &name) const;

    // Adds routes after construction (a library of pages loaded later); a
    // name the table has already keeps its first definition, quietly.
    void addRoutes(const QList<RouteDefinition> &routes);
    // Asked once per opening of a name the table lacks, before the "route
    // not found" line: it may add the route (addRoutes) and says whether it
    // added anything.
    using MissingRouteHandler = std::function<bool(const QString &name)>;
    void setMissingRouteHandler(MissingRouteHandler handler) { missingRoute_ = std::move(handler); }

    // The fade-in of each newly shown page, 300 ms by default; 0 turns it off.
    void setTransitionDuration(int msecs) { transitionMsecs_ = msecs; }
    int transitionDuration() const { return transitionMsecs_; }

signals:
    void routeChanged(const QString &name);

private:
    struct Location
    {
        QString name;
        QMap<QString, QString> parameters;
    };
    struct Entry
    {
        RouteId id = kNoRoute;
        QString location;
        QString name;
        QVariantMap args;
        QMap<QString, QString> parameters;
        QPointer<QWidget> page;
        std::shared_ptr<PendingResult> result;
    };

    static Location parse(const QString &location);
    const RouteDefinition *definition(const QString &name) const;
    const RouteDefinition *definitionOrWarn(const QString &location, const QString &name);
    bool open(const QString &location, const QVariantMap &args, std::shared_ptr<PendingResult> result = {});
    bool openOrRevealTop(const QString &location, const QVariantMap &args);
    void popTop(const QVariant &result);
    void dispose(Entry &entry, const QVariant &result);
    void show(QWidget *page);

    QHash<QString, RouteDefinition> routes_;
    MissingRouteHandler missingRoute_;
    QPointer<QStackedWidget> host_;
    QList<Entry> stack_;
    RouteId nextRouteId_ = kNoRoute;
    int transitionMsecs_ = 300;
};

} // namespace platform
