#pragma once
// The application's table of named routes: every name with its page class,
// its binding and the argument keys its callers pass.
//
// The table is complete; the pages come from the features, each registering
// the builders of its own pages (and of the bindings it owns) at start-up:
//
//   AppPages::registerPage(u"/teams"_s, [](const QVariantMap &) { return new TeamsScreen; });
//
// Only routes with a page reach the router, so opening one whose page is not
// built yet writes the router's one log line and leaves the screen as it is.

#include "app/core/route_bindings.h"

#include "platform/router/router.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QWidget;

// Which binding runs when a route opens.
struct RouteBindingRef {
    enum class Kind {
        None,    // nothing is registered; the page finds its controllers
        Core,    // one of RouteBindings::all(), by class name
        Feature, // a binding class the route's feature registers with its page
        Inline,  // the steps written in the table
    };
    Kind kind = Kind::None;
    QString className;        // Core and Feature
    QList<BindingStep> steps; // Inline
};

struct AppRoute {
    QString name;               // begins with "/"
    QString page;               // the page class
    RouteBindingRef binding;
    QStringList argumentKeys;   // keys of the argument map (or query) callers pass
    QVariantMap argumentDefaults; // values for keys a caller leaves out
};

class AppPages
{
public:
    AppPages() = delete;

    using PageBuilder = std::function<QWidget *(const QVariantMap &args)>;
    using BindingFunction = std::function<void(const QVariantMap &args)>;

    static inline const QString kInitial = QStringLiteral("/splash");

    // The 100 routes, built on first use.
    static const QList<AppRoute> &routes();
    static const AppRoute *route(const QString &name);

    // Gives `name` its page builder and, for a route whose binding class
    // belongs to its feature, that binding. False (with a warning) for a name
    // that is not in the table, a null builder, or a name that has a page
    // already (the first stays).
    static bool registerPage(const QString &name, PageBuilder page, BindingFunction binding = {});
    static bool hasPage(const QString &name);
    // Forgets every registered page (tests).
    static void clearPages();

    // `args` completed with the route's defaults for the keys it lacks.
    static QVariantMap withDefaults(const AppRoute &route, const QVariantMap &args);

    // The router's table: every route that has a page. Binding and page get
    // the opening's argument map, completed by the query items of the
    // location ("/web-view?title=…") that `currentQuery` gives, then by the
    // route's defaults.
    using QuerySource = std::function<QMap<QString, QString>()>;
    static QList<platform::RouteDefinition> routeDefinitions(QuerySource currentQuery = {});
};
