/*
 * Maps each kind of account to the factory that makes its source, and derives a kind's name, tabs
 * and "not found" text. Registration must come before make(), which runs the factory anew on each
 * call.
 */
#include "app/business/small/associated_profile_sources.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Created on first use, so a registration made during static initialisation finds it ready.
QHash<QString, AssociatedProfileSources::Factory> &associatedFactories()
{
    static QHash<QString, AssociatedProfileSources::Factory> factories;
    return factories;
}

} // namespace

void AssociatedProfileSources::registerSource(const QString &kind, Factory factory)
{
    associatedFactories().insert(kind, std::move(factory));
}

std::optional<AssociatedProfileSource> AssociatedProfileSources::make(const QString &kind)
{
    const auto found = associatedFactories().constFind(kind);
    // An empty factory counts as none, since calling it would throw.
    if (found == associatedFactories().constEnd() || !*found)
        return std::nullopt;
    return (*found)();
}

QString AssociatedProfileSources::detectKind(const QVariantMap &arguments, const QString &routeName)
{
    const QString source = arguments.value(u"source"_s).toString().toLower();
    if (source == u"team" || source == u"partner" || source == u"business")
        return source;
    if (routeName == u"/partner-profile")
        return u"partner"_s;
    if (routeName == u"/business-profile")
        return u"business"_s;
    return u"team"_s;
}

QStringList AssociatedProfileSources::tabsOf(const QString &kind)
{
    if (kind == u"team")
        return {u"Overview"_s, u"Contacts"_s, u"Deals"_s, u"Activities"_s};
    // Positions differ by kind: "Activities" is index 4 here but 3 for a team, so an index means
    // nothing without its kind.
    return {u"Overview"_s, u"Contacts"_s, u"Deals"_s, u"Team"_s, u"Activities"_s};
}

QString AssociatedProfileSources::notFoundTextOf(const QString &kind)
{
    if (kind == u"business")
        return u"Business not found"_s;
    if (kind == u"partner")
        return u"Partner not found"_s;
    return u"Team not found"_s;
}
