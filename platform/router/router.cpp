/*
 * Navigation is a stack of entries, each tying a location to its page, its Locator route id and an
 * optional pending result. Opening goes through open(), which pushes the entry before the binding
 * runs and takes it off again on failure. Removal goes through popTop() or that rollback, and both
 * end in dispose(). The Locator's current route has to match the last entry, so it is updated with
 * each push and removal. The public methods differ mainly in what they check and pop before they
 * call open().
 */
#include "platform/router/router.h"
#include "platform/clock/clock.h"
#include "platform/log/mask.h"

#include "platform/overlay/overlay_host.h"
#include "platform/router/pending_result.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace platform {

namespace {
// The QPointer turns null when the router is destroyed, so instance() then gives nullptr and not a
// dangling pointer.
QPointer<Router> &instanceSlot()
{
    static QPointer<Router> router;
    return router;
}
} // namespace

Router::Router(const QList<RouteDefinition> &routes, QStackedWidget *host, QObject *parent)
    : QObject(parent), host_(host)
{
    for (const RouteDefinition &route : routes) {
        if (routes_.contains(route.name)) {
            qWarning().noquote() << "ROUTER => duplicate route name ignored:" << route.name;
            continue;
        }
        routes_.insert(route.name, route);
    }
}

void Router::addRoutes(const QList<RouteDefinition> &routes)
{
    for (const RouteDefinition &route : routes) {
        if (!routes_.contains(route.name))
            routes_.insert(route.name, route);
    }
}

Router::~Router()
{
    // Pops from the top down so that pages, Locator registrations and pending results are all
    // released; coroutines still waiting get an invalid QVariant.
    while (!stack_.isEmpty())
        popTop({});
}

Router *Router::instance()
{
    return instanceSlot().data();
}

void Router::setInstance(Router *router)
{
    instanceSlot() = router;
}

Router::Location Router::parse(const QString &location)
{
    const qsizetype query = location.indexOf(QLatin1Char('?'));
    if (query < 0)
        return {location, {}};
    Location parsed{location.left(query), {}};
    const QUrlQuery items(location.mid(query + 1));
    // A repeated key keeps its last value, because insert() overwrites: "/a?x=1&x=2" gives the
    // name "/a" and x = "2".
    for (const auto &[key, value] : items.queryItems(QUrl::FullyDecoded))
        parsed.parameters.insert(key, value);
    return parsed;
}

const RouteDefinition *Router::definition(const QString &name) const
{
    const auto it = routes_.constFind(name);
    return it == routes_.constEnd() ? nullptr : &it.value();
}

const RouteDefinition *Router::definitionOrWarn(const QString &location, const QString &name)
{
    const RouteDefinition *route = definition(name);
    // The table is searched again only when the handler says it added something; a handler that
    // returns true without adding the name still ends in the warning.
    if (!route && missingRoute_ && missingRoute_(name))
        route = definition(name);
    if (!route)
        qWarning().noquote() << "ROUTER => route not found:" << log::urlShape(location);
    return route;
}

bool Router::hasRoute(const QString &name) const
{
    return definition(name) != nullptr;
}

bool Router::toNamed(const QString &location, const QVariantMap &args, Duplicate duplicate)
{
    // The whole location is compared, query included, but not the arguments: with "/a?x=1" on top,
    // "/a?x=2" opens, while "/a?x=1" with other args does not.
    if (duplicate == Duplicate::Prevent && !stack_.isEmpty() && stack_.last().location == location)
        return false;
    return open(location, args);
}

QCoro::Task<QVariant> Router::toNamedForResult(QString location, QVariantMap args)
{
    const auto result = PendingResult::create();
    if (!stack_.isEmpty() && stack_.last().location == location)
        result->resolve({});
    else
        open(location, args, result); // resolves `result` itself when it fails
    co_return co_await result->wait();
}

bool Router::offNamed(const QString &location, const QVariantMap &args)
{
    // There is no duplicate check on this path, so replacing the top route with its own location
    // builds it afresh.
    return offAndToNamed(location, args, {});
}

bool Router::offAllNamed(const QString &location, const QVariantMap &args)
{
    if (!definitionOrWarn(location, parse(location).name))
        return false;
    // Layers close only after the name is known to exist, so a wrong name leaves dialogs open too.
    if (OverlayHost *overlay = OverlayHost::of(host_))
        overlay->closeAllLayers();
    while (!stack_.isEmpty())
        popTop({});
    return open(location, args);
}

bool Router::offAndToNamed(const QString &location, const QVariantMap &args, const QVariant &result)
{
    // Check before touching the stack: an unknown name must leave it as it is.
    if (!definitionOrWarn(location, parse(location).name))
        return false;
    // The old route goes first, so the new binding registers fresh controllers
    // instead of being shadowed by ones that are about to be disposed.
    if (stack_.isEmpty())
        return open(location, args);
    popTop(result);
    return openOrRevealTop(location, args);
}

// With a stack of A, B, replacing B by C first leaves A. If C then fails to build, A is shown
// again and announced, but the caller still gets false.
bool Router::openOrRevealTop(const QString &location, const QVariantMap &args)
{
    if (open(location, args))
        return true;
    // The new route failed after the old one went: show what is left.
    if (!stack_.isEmpty()) {
        show(stack_.last().page);
        emit routeChanged(stack_.last().name);
    }
    return false;
}

void Router::back(const QVariant &result)
{
    // A closed layer uses up the call: the result goes to that layer and the page stack is not
    // touched.
    if (OverlayHost *overlay = OverlayHost::of(host_); overlay && overlay->closeTopLayer(result))
        return;
    if (stack_.size() <= 1)
        return;
    popTop(result);
    show(stack_.last().page);
    emit routeChanged(stack_.last().name);
}

// A given `result` is settled on each failing path: directly for an unknown name, through
// dispose() on rollback, or by the pop that already removed the entry. Otherwise a coroutine in
// toNamedForResult() would wait forever.
bool Router::open(const QString &location, const QVariantMap &args, std::shared_ptr<PendingResult> result)
{
    const Location parsed = parse(location);
    const RouteDefinition *route = definitionOrWarn(location, parsed.name);
    if (!route) {
        if (result)
            result->resolve({});
        return false;
    }

    Locator &locator = Locator::instance();
    Entry entry;
    // Incremented before use, so the first id already differs from kNoRoute, and two openings of
    // the same name get separate ids in the Locator.
    entry.id = ++nextRouteId_;
    entry.location = location;
    entry.name = parsed.name;
    entry.args = args;
    entry.parameters = parsed.parameters;
    entry.result = std::move(result);
    // On the stack and current before the binding runs: what it registers
    // belongs to this opening, and arguments()/parameters() already answer.
    stack_.append(entry);
    locator.setCurrentRoute(entry.id);

    QWidget *page = nullptr;
    try {
        if (route->binding)
            route->binding(args);
        if (route->page)
            page = route->page(args);
        if (!page)
            qWarning().noquote() << "ROUTER => route built no page:" << log::urlShape(location);
    } catch (const std::exception &error) {
        qWarning().noquote() << "ROUTER => could not open" << log::urlShape(location) << "-" << error.what();
    }

    // Found by id: a binding may itself have navigated.
    const auto opened
        = std::find_if(stack_.begin(), stack_.end(), [&](const Entry &e) { return e.id == entry.id; });
    if (!page || opened == stack_.end()) {
        // The page was never added to the host, so it can be deleted directly. This also covers a
        // page built for an entry that was popped in the meantime; deleting null does nothing.
        delete page;
        if (opened != stack_.end()) {
            // Copied out first because erase() invalidates the iterator and dispose() needs the
            // entry. Taking it off the stack and updating the current route before disposal keeps
            // the same order as popTop().
            Entry failed = *opened;
            stack_.erase(opened);
            locator.setCurrentRoute(stack_.isEmpty() ? kNoRoute : stack_.last().id);
            dispose(failed, {});
        }
        return false;
    }

    opened->page = page;
    // The stacked widget becomes the page's parent here. If the host is gone, the page stays
    // without one and show() returns early.
    if (host_)
        host_->addWidget(page);
    show(page);
    emit routeChanged(parsed.name);
    return true;
}

void Router::popTop(const QVariant &result)
{
    Entry entry = stack_.takeLast();
    // The route below is current before anything of the old one closes, so
    // whatever an onClose creates belongs to the route that stays.
    Locator::instance().setCurrentRoute(stack_.isEmpty() ? kNoRoute : stack_.last().id);
    dispose(entry, result);
}

void Router::dispose(Entry &entry, const QVariant &result)
{
    // Null when the page has already been destroyed, for instance together with its host; the
    // Locator and the pending result still need their cleanup.
    if (QWidget *page = entry.page.data()) {
        // removeWidget() only takes the page out of the stack and does not delete it, hence the
        // explicit hide and deletion below.
        if (host_)
            host_->removeWidget(page);
        page->hide();
        // Later, not now: the call that led here may be running inside the page.
        page->deleteLater();
    }
    Locator::instance().disposeRoute(entry.id);
    // A null `result` means nobody waits for this route, as with toNamed().
    if (entry.result)
        entry.result->resolve(result);
}

void Router::show(QWidget *page)
{
    if (!page || !host_)
        return;
    host_->setCurrentWidget(page);
    if (transitionMsecs_ <= 0)
        return;
    auto *effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0.0);
    page->setGraphicsEffect(effect); // replaces (deletes) an unfinished earlier fade
    auto *fade = new QPropertyAnimation(effect, "opacity", page);
    fade->setDuration(transitionMsecs_);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::Linear);
    // The effect paints the page through an offscreen pixmap; drop it once the
    // page is fully visible.
    QPointer<QGraphicsOpacityEffect> ownEffect(effect);
    connect(fade, &QPropertyAnimation::finished, page, [page, ownEffect] {
        // If the page was shown again during the fade, it carries a newer effect; the comparison
        // keeps the old fade from removing that one.
        if (ownEffect && page->graphicsEffect() == ownEffect)
            page->setGraphicsEffect(nullptr);
    });
    Clock::startAnimation(fade, QAbstractAnimation::DeleteWhenStopped);
}

QString Router::currentRoute() const
{
    return stack_.isEmpty() ? QString() : stack_.last().name;
}

QVariantMap Router::arguments() const
{
    return stack_.isEmpty() ? QVariantMap() : stack_.last().args;
}

QMap<QString, QString> Router::parameters() const
{
    return stack_.isEmpty() ? QMap<QString, QString>() : stack_.last().parameters;
}

QStringList Router::stackNames() const
{
    QStringList names;
    names.reserve(stack_.size());
    for (const Entry &entry : stack_)
        names.append(entry.name);
    return names;
}

QWidget *Router::currentPage() const
{
    // Null also while a route's binding or page builder runs, since the entry is on the stack
    // before its page is set.
    return stack_.isEmpty() ? nullptr : stack_.last().page.data();
}

} // namespace platform
