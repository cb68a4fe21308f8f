#include "platform/locator/locator.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace platform {

QString typeDisplayName(const std::type_info &type)
{
#if defined(__GNUG__)
    int status = 0;
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        const QString name = QString::fromUtf8(demangled);
        std::free(demangled);
        return name;
    }
    std::free(demangled);
#endif
    return QString::fromUtf8(type.name());
}

namespace detail {

LocatorInstance::LocatorInstance(LocatorInstance &&other) noexcept
    : object_(std::exchange(other.object_, nullptr)), qobject_(std::exchange(other.qobject_, nullptr)),
      controller_(std::exchange(other.controller_, nullptr)), destroy_(std::exchange(other.destroy_, nullptr)),
      borrowed_(std::exchange(other.borrowed_, false))
{}

LocatorInstance &LocatorInstance::operator=(LocatorInstance &&other) noexcept
{
    if (this != &other) {
        destroyNow();
        object_ = std::exchange(other.object_, nullptr);
        qobject_ = std::exchange(other.qobject_, nullptr);
        controller_ = std::exchange(other.controller_, nullptr);
        destroy_ = std::exchange(other.destroy_, nullptr);
        borrowed_ = std::exchange(other.borrowed_, false);
    }
    return *this;
}

void LocatorInstance::destroyNow()
{
    if (object_ && destroy_)
        destroy_(object_);
    release();
}

void LocatorInstance::destroyLater()
{
    if (borrowed_) {
        release();
        return;
    }
    if (qobject_) {
        qobject_->deleteLater();
    } else if (object_ && QCoreApplication::instance()) {
        QTimer::singleShot(
            0, QCoreApplication::instance(), [object = object_, destroy = destroy_] { destroy(object); });
    } else {
        destroyNow();
        return;
    }
    release();
}

void LocatorInstance::release()
{
    object_ = nullptr;
    qobject_ = nullptr;
    controller_ = nullptr;
    destroy_ = nullptr;
    borrowed_ = false;
}

} // namespace detail

Locator &Locator::instance()
{
    static Locator locator;
    return locator;
}

Locator::Locator() = default;

Locator::~Locator()
{
    if (QCoreApplication::instance()) {
        reset();
        return;
    }
    // Static destruction after the application object is gone: deleting Qt
    // objects now would run their teardown without an event loop or thread
    // data. The process is ending; let the memory go with it.
    for (auto &[type, entry] : entries_) {
        QObject::disconnect(entry.destroyedConnection);
        entry.instance.release();
    }
}

bool Locator::contains(const std::type_info &type) const
{
    return entries_.find(std::type_index(type)) != entries_.end();
}

bool Locator::putInstance(const std::type_info &type, detail::LocatorInstance instance, Lifetime lifetime)
{
    if (instance.isNull() || contains(type))
        return false; // `instance` deletes the dropped object on return
    Entry &entry = entries_[std::type_index(type)];
    entry.type = &type;
    entry.serial = ++nextSerial_;
    entry.lifetime = lifetime;
    adopt(entry, std::move(instance));
    // Last step: onInit may use the locator freely, even remove this entry.
    if (Controller *controller = entry.instance.controller())
        controller->start();
    return true;
}

bool Locator::putFactory(
    const std::type_info &type, std::function<detail::LocatorInstance()> factory, Lifetime lifetime)
{
    if (contains(type))
        return false;
    Entry &entry = entries_[std::type_index(type)];
    entry.type = &type;
    entry.serial = ++nextSerial_;
    entry.lifetime = lifetime;
    entry.route = currentRoute_;
    entry.factory = std::move(factory);
    return true;
}

void Locator::adopt(Entry &entry, detail::LocatorInstance instance)
{
    entry.instance = std::move(instance);
    entry.factory = nullptr; // built once; never rebuilt
    entry.route = currentRoute_;
    entry.createdOrder = ++nextCreatedOrder_;
    if (QObject *object = entry.instance.qobject()) {
        const std::type_index type(*entry.type);
        const quint64 serial = entry.serial;
        entry.destroyedConnection = QObject::connect(object, &QObject::destroyed, [this, type, serial] {
            const auto it = entries_.find(type);
            if (it == entries_.end() || it->second.serial != serial)
                return;
            it->second.instance.release(); // already being deleted by its owner
            entries_.erase(it);
        });
    }
}

void *Locator::lookup(const std::type_info &type, Missing missing)
{
    const std::type_index key(type);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (missing == Missing::ReturnNull)
            return nullptr;
        throw LocatorError(
            QStringLiteral("Locator: no %1 is registered").arg(typeDisplayName(type)).toStdString());
    }
    if (!it->second.instance.isNull())
        return it->second.instance.get();

    if (it->second.building) {
        throw LocatorError(QStringLiteral("Locator: %1 was looked up while it is being built")
                               .arg(typeDisplayName(type))
                               .toStdString());
    }
    const quint64 serial = it->second.serial;
    const auto factory = it->second.factory; // the entry may go away while it runs
    it->second.building = true;
    detail::LocatorInstance built;
    try {
        built = factory();
    } catch (...) {
        if (auto again = entries_.find(key); again != entries_.end() && again->second.serial == serial)
            again->second.building = false;
        throw;
    }

    it = entries_.find(key);
    if (it == entries_.end() || it->second.serial != serial) {
        // Removed (and maybe re-registered) by its own factory: nothing to serve.
        if (missing == Missing::ReturnNull)
            return nullptr;
        throw LocatorError(QStringLiteral("Locator: %1 was removed while it was being built")
                               .arg(typeDisplayName(type))
                               .toStdString());
    }
    it->second.building = false;
    if (built.isNull()) {
        if (missing == Missing::ReturnNull)
            return nullptr;
        throw LocatorError(QStringLiteral("Locator: the factory of %1 returned nothing")
                               .arg(typeDisplayName(type))
                               .toStdString());
    }
    adopt(it->second, std::move(built));
    void *object = it->second.instance.get();
    if (Controller *controller = it->second.instance.controller())
        controller->start();
    return object;
}

bool Locator::removeType(const std::type_info &type)
{
    const auto it = entries_.find(std::type_index(type));
    if (it == entries_.end())
        return false;
    removeEntry(it->first, it->second.serial, true);
    return true;
}

void Locator::removeEntry(std::type_index type, quint64 serial, bool deferDeletion)
{
    auto it = entries_.find(type);
    if (it == entries_.end() || it->second.serial != serial || it->second.closing)
        return;
    it->second.closing = true;
    // onClose runs while the object is still registered, so it can still find
    // itself and what it depends on.
    if (Controller *controller = it->second.instance.controller())
        controller->close();

    it = entries_.find(type);
    if (it == entries_.end() || it->second.serial != serial)
        return;
    Entry entry = std::move(it->second);
    entries_.erase(it);
    QObject::disconnect(entry.destroyedConnection);
    if (deferDeletion)
        entry.instance.destroyLater();
    else
        entry.instance.destroyNow();
}

void Locator::removeNewestFirst(const std::function<bool(const Entry &)> &selected, bool deferDeletion)
{
    struct Doomed
    {
        std::type_index type;
        quint64 serial;
        quint64 order;
    };
    std::vector<Doomed> doomed;
    for (const auto &[type, entry] : entries_) {
        if (selected(entry))
            doomed.push_back({type, entry.serial, entry.createdOrder});
    }
    // Newest first: later objects tend to depend on earlier ones.
    std::sort(
        doomed.begin(), doomed.end(), [](const Doomed &a, const Doomed &b) { return a.order > b.order; });
    for (const Doomed &d : doomed)
        removeEntry(d.type, d.serial, deferDeletion);
}

void Locator::disposeRoute(RouteId route)
{
    if (route == kNoRoute)
        return;
    removeNewestFirst(
        [route](const Entry &entry) { return entry.route == route && entry.lifetime != Lifetime::Permanent; },
        true);
}

void Locator::reset()
{
    removeNewestFirst([](const Entry &) { return true; }, false);
    // Whatever an onClose registered meanwhile goes too, without hooks.
    for (auto &[type, entry] : entries_)
        QObject::disconnect(entry.destroyedConnection);
    entries_.clear();
    currentRoute_ = kNoRoute;
}

} // namespace platform
