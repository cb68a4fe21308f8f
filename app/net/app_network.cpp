/*
 * Hands out one shared network manager, made on first use and made anew if the earlier one was
 * deleted, and separate ones on request.
 */
#include "app/net/app_network.h"

#include "app/core/app_network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

QNetworkAccessManager *newAppOwnedNetwork()
{
    auto *manager = new QNetworkAccessManager(QCoreApplication::instance());
    deleteBeforeApplicationExit(manager);
    return manager;
}

QNetworkAccessManager &appNetwork()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = newAppOwnedNetwork();
    return *manager;
}
