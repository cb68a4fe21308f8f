#pragma once
// What a route registers in the service locator before its page is built.
//
// The core names the controllers of every binding, in order; the features
// that own those controllers make them available in one line each:
//
//   DependencyCatalog::provide<LeadsController>();                 // built without arguments
//   DependencyCatalog::provide<OtpVerificationController>([](const QVariantMap &args) {
//       return std::make_unique<OtpVerificationController>(args.value(u"email"_s).toString());
//   });
//
// A step whose controller no feature provides yet is skipped with a debug
// line, so a binding works as far as the features that exist.

#include "platform/locator/locator.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <concepts>
#include <functional>
#include <memory>

// How one type is registered: eagerly (created now, started at registration;
// an existing registration stays and the new object is dropped) or lazily
// (created, and started, at the first lookup). `unlessRegistered` first asks
// the locator and registers only a type that is absent.
struct BindingStep {
    enum class Kind { Eager, Lazy };
    Kind kind = Kind::Eager;
    QString type;
    bool unlessRegistered = false;
    platform::Lifetime lifetime = platform::Lifetime::RouteScoped;

    friend bool operator==(const BindingStep &, const BindingStep &) = default;
};

BindingStep eager(const QString &type);
BindingStep lazy(const QString &type);
BindingStep eagerUnlessRegistered(const QString &type);
BindingStep lazyUnlessRegistered(const QString &type);
BindingStep permanent(BindingStep step);

// The types the features make available to the bindings, by class name.
class DependencyCatalog
{
public:
    DependencyCatalog() = delete;

    struct Provider {
        std::function<bool(const QVariantMap &args, platform::Lifetime)> put;
        std::function<bool(const QVariantMap &args, platform::Lifetime)> lazyPut;
        std::function<bool()> isRegistered;
    };

    // Makes T available under its class name. `factory` takes nothing or the
    // route's arguments; by default T is built without arguments. A second
    // provider for the same name replaces the first.
    template <typename T, typename Factory>
        requires std::invocable<Factory> || std::invocable<Factory, const QVariantMap &>
    static void provide(Factory factory)
    {
        provideAs<T>(platform::typeDisplayName(typeid(T)), std::move(factory));
    }
    template <typename T>
    static void provide()
    {
        provide<T>([] { return std::make_unique<T>(); });
    }

    template <typename T, typename Factory>
    static void provideAs(const QString &name, Factory factory)
    {
        auto make = [factory = std::move(factory)](const QVariantMap &args) -> std::unique_ptr<T> {
            if constexpr (std::invocable<Factory, const QVariantMap &>)
                return factory(args);
            else
                return factory();
        };
        Provider provider;
        provider.put = [make](const QVariantMap &args, platform::Lifetime lifetime) {
            return platform::Locator::instance().put<T>(make(args), lifetime);
        };
        provider.lazyPut = [make](const QVariantMap &args, platform::Lifetime lifetime) {
            return platform::Locator::instance().lazyPut<T>([make, args] { return make(args); }, lifetime);
        };
        provider.isRegistered = [] { return platform::Locator::instance().isRegistered<T>(); };
        add(name, std::move(provider));
    }

    static const Provider *find(const QString &name);
    static bool contains(const QString &name) { return find(name) != nullptr; }
    static void remove(const QString &name);
    // Forgets every provider (tests).
    static void clear();

private:
    static void add(const QString &name, Provider provider);
};

// Runs `steps` in order with the route's arguments; `context` names the
// binding in the log line of a skipped step.
void runBindingSteps(const QList<BindingStep> &steps, const QVariantMap &args, const QString &context);

// One binding class of the core: a name and its registrations in order.
// Stateless; dependencies() may run any number of times.
class RouteBinding
{
public:
    RouteBinding(QString name, QList<BindingStep> steps);

    const QString &name() const { return m_name; }
    const QList<BindingStep> &steps() const { return m_steps; }
    void dependencies(const QVariantMap &args = {}) const;

private:
    QString m_name;
    QList<BindingStep> m_steps;
};

// The sixteen binding classes of the core, by name.
class RouteBindings
{
public:
    RouteBindings() = delete;

    static const QList<RouteBinding> &all();
    static const RouteBinding *find(const QString &name);
    // Runs the named binding (the desktop shell runs some before it shows a
    // page); false when there is no binding of that name.
    static bool run(const QString &name, const QVariantMap &args = {});
};
