#include "app/core/app_network.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace {

QList<QPointer<QObject>> &doomed()
{
    static QList<QPointer<QObject>> objects;
    return objects;
}

void deleteDoomed()
{
    // Newest first: an object registered later may use one registered before.
    QList<QPointer<QObject>> objects = std::exchange(doomed(), {});
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        delete it->data();
}

} // namespace

void deleteBeforeApplicationExit(QObject *object)
{
    if (!object)
        return;
    QList<QPointer<QObject>> &objects = doomed();
    if (objects.isEmpty())
        qAddPostRoutine(deleteDoomed); // runs once per application object
    objects.append(object);
}
