#pragma once
// The process-wide service locator: one object per type, found by type.
//
//   auto &locator = Locator::instance();
//   locator.put(std::make_unique<LoginController>());            // eager
//   locator.lazyPut<CountryController>([] { return std::make_unique<CountryController>(); });
//   auto &login = locator.find<LoginController>();                // throws LocatorError when absent
//
// Registration rules:
// - Registering a type that is already registered (eagerly or lazily) keeps
//   the first registration; the new object or factory is dropped unused.
// - An eager Controller starts (onInit) inside put(); a lazy one at its first
//   lookup. onReady follows on the next event-loop turn.
// - Route scope: the router tells the locator which route is current. An
//   object belongs to the route that was current when it was created (a lazy
//   one: when it was first looked up); a lazy registration not yet built
//   belongs to the route it was registered under. disposeRoute() closes and
//   unregisters everything of that route that is not Permanent; a disposed
//   lazy registration is gone too, so a later lookup fails instead of
//   building it again. Objects created while no route is current belong to no
//   route and stay until removed.
// - Removal runs onClose while the object is still registered, then
//   unregisters it and deletes it on the next event-loop turn, so a
//   controller may safely trigger its own removal (e.g. by navigating away).
// - An object deleted from outside (say by a Qt parent) is forgotten.
//
// UI thread only.

#include "platform/locator/controller.h"

#include <QMetaObject>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace platform {

// One opening of a route; the router hands out a new id per opening.
using RouteId = quint64;
inline constexpr RouteId kNoRoute = 0;

enum class Lifetime {
    RouteScoped, // disposed with the route that was current at creation
    Permanent,   // stays for the whole run (until remove() or reset())
};

// A lookup that cannot be served; the message names the type.
class LocatorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Something callable that makes a T.
template <typename F, typename T>
concept FactoryOf = std::is_convertible_v<std::invoke_result_t<F>, std::unique_ptr<T>>;

namespace detail {

// Owns one registered object of any type, remembering how to delete it and
// whether it is a QObject / Controller.
class LocatorInstance
{
public:
    LocatorInstance() = default;
    template <typename T>
    static LocatorInstance of(std::unique_ptr<T> object)
    {
        LocatorInstance instance;
        if (!object)
            return instance;
        T *raw = object.release();
        instance.object_ = raw;
        instance.destroy_ = [](void *p) { delete static_cast<T *>(p); };
        if constexpr (std::is_base_of_v<QObject, T>)
            instance.qobject_ = raw;
        if constexpr (std::is_base_of_v<Controller, T>)
            instance.controller_ = raw;
        return instance;
    }
    // An object owned elsewhere: never closed or deleted through this
    // registration, forgotten when it is destroyed.
    template <typename T>
    static LocatorInstance borrowed(T *object)
    {
        LocatorInstance instance;
        instance.object_ = object;
        instance.borrowed_ = true;
        if constexpr (std::is_base_of_v<QObject, T>)
            instance.qobject_ = object;
        return instance;
    }
    LocatorInstance(LocatorInstance &&other) noexcept;
    LocatorInstance &operator=(LocatorInstance &&other) noexcept;
    ~LocatorInstance() { destroyNow(); }
    Q_DISABLE_COPY(LocatorInstance)

    bool isNull() const { return object_ == nullptr; }
    void *get() const { return object_; }
    QObject *qobject() const { return qobject_; }
    Controller *controller() const { return controller_; }

    void destroyNow();
    void destroyLater();
    void release(); // forget without deleting

private:
    void *object_ = nullptr;
    QObject *qobject_ = nullptr;
    Controller *controller_ = nullptr;
    void (*destroy_)(void *) = nullptr;
    bool borrowed_ = false;
};

} // namespace detail

class Locator
{
public:
    static Locator &instance();
    ~Locator();
    Q_DISABLE_COPY_MOVE(Locator)

    // Registers `object`; false (and `object` deleted unused) when T is
    // already registered or `object` is null.
    template <typename T>
    bool put(std::unique_ptr<T> object, Lifetime lifetime = Lifetime::RouteScoped)
    {
        return putInstance(typeid(T), detail::LocatorInstance::of(std::move(object)), lifetime);
    }

    // Registers `object`, which another registration (or owner) keeps, under
    // T as well: one object found by two types. The alias belongs to the
    // current route like any registration; removing it neither closes nor
    // deletes the object, and it goes when the object is destroyed. False
    // when T is already registered or `object` is null.
    template <typename T>
    bool putAlias(T *object, Lifetime lifetime = Lifetime::RouteScoped)
    {
        if (!object)
            return false;
        return putInstance(typeid(T), detail::LocatorInstance::borrowed(object), lifetime);
    }

    // Registers a factory run at the first lookup; false when T is already
    // registered or `factory` is empty.
    template <typename T>
    bool lazyPut(std::function<std::unique_ptr<T>()> factory, Lifetime lifetime = Lifetime::RouteScoped)
    {
        if (!factory)
            return false;
        return putFactory(
            typeid(T), [f = std::move(factory)] { return detail::LocatorInstance::of(f()); }, lifetime);
    }

    // The registered T, built now if it was registered lazily. Throws
    // LocatorError when T is not registered, when its factory gives nothing or
    // when building T looks T up again.
    template <typename T>
    T &find()
    {
        return *static_cast<T *>(lookup(typeid(T), Missing::Throw));
    }

    // Like find(), but nullptr when T is not registered.
    template <typename T>
    T *tryFind()
    {
        return static_cast<T *>(lookup(typeid(T), Missing::ReturnNull));
    }

    template <typename T>
    bool isRegistered() const
    {
        return contains(typeid(T));
    }

    // Closes, unregisters and deletes T whatever its lifetime; false when T
    // was not registered.
    template <typename T>
    bool remove()
    {
        return removeType(typeid(T));
    }

    // The registered T, or a new one from `factory`, registered now.
    template <typename T, FactoryOf<T> Factory>
    T &findOrPut(Factory &&factory, Lifetime lifetime = Lifetime::RouteScoped)
    {
        if (!isRegistered<T>())
            put<T>(std::forward<Factory>(factory)(), lifetime);
        return find<T>();
    }

    // Route scope, driven by the router.
    void setCurrentRoute(RouteId route) { currentRoute_ = route; }
    RouteId currentRoute() const { return currentRoute_; }
    void disposeRoute(RouteId route);

    // Closes and deletes everything at once and forgets the current route;
    // for tests and teardown.
    void reset();

private:
    Locator();

    enum class Missing { Throw, ReturnNull };
    struct Entry
    {
        const std::type_info *type = nullptr;
        quint64 serial = 0;       // identity of this registration
        quint64 createdOrder = 0; // 0 until the object exists
        Lifetime lifetime = Lifetime::RouteScoped;
        RouteId route = kNoRoute;
        std::function<detail::LocatorInstance()> factory;
        detail::LocatorInstance instance;
        bool building = false;
        bool closing = false;
        QMetaObject::Connection destroyedConnection;
    };

    bool putInstance(const std::type_info &type, detail::LocatorInstance instance, Lifetime lifetime);
    bool putFactory(
        const std::type_info &type, std::function<detail::LocatorInstance()> factory, Lifetime lifetime);
    void *lookup(const std::type_info &type, Missing missing);
    bool contains(const std::type_info &type) const;
    bool removeType(const std::type_info &type);
    void removeEntry(std::type_index type, quint64 serial, bool deferDeletion);
    // Removes the entries `selected` picks, the most recently created first.
    void removeNewestFirst(const std::function<bool(const Entry &)> &selected, bool deferDeletion);
    void adopt(Entry &entry, detail::LocatorInstance instance);

    std::map<std::type_index, Entry> entries_;
    RouteId currentRoute_ = kNoRoute;
    quint64 nextSerial_ = 0;
    quint64 nextCreatedOrder_ = 0;
};

// Readable name of a type for messages ("LoginController", not a mangled one).
QString typeDisplayName(const std::type_info &type);

} // namespace platform
