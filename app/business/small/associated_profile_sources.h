#pragma once

// What the shared small-screen profile page needs of each kind of account
// it shows ("business", "partner", "team"): how to open a record, what to
// read while it loads, and the view of a loaded record. Each feature fills
// in its own kind; the page of a kind nobody filled shows its "not found"
// line.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

struct AssociatedRow {
    QString caption;
    QString value;
};

struct AssociatedSection {
    QString title;
    QList<AssociatedRow> rows;
};

// A loaded record as the page shows it.
struct AssociatedProfileView {
    QString title;      // the app bar's title, "Business Details"
    QString name;       // the header's name and avatar letter
    QString email;
    // The person the e-mail and WhatsApp buttons address: the login user.
    QString contactName;
    bool active = true;
    // Shown beside the e-mail button when the kind offers WhatsApp.
    std::optional<int> whatsappRecordId;
    QString contact;
    // The "Edit" action: the route it opens and its arguments.
    std::optional<QString> editRoute;
    QVariantMap editArguments;
    QList<AssociatedSection> sections;
};

struct AssociatedProfileSource {
    QString notFoundText;     // "Business not found"
    QStringList tabs;         // "Overview" first
    std::function<void(const QVariantMap &arguments)> open;
    std::function<bool()> isLoading;
    std::function<QString()> error;
    // None while no record is loaded.
    std::function<std::optional<AssociatedProfileView>()> view;
    // Calls `changed` whenever loading, error or record change, for as long
    // as `owner` lives.
    std::function<void(QObject *owner, std::function<void()> changed)> watch;
};

class AssociatedProfileSources
{
public:
    AssociatedProfileSources() = delete;

    using Factory = std::function<AssociatedProfileSource()>;
    // A later factory for the same kind replaces the first.
    static void registerSource(const QString &kind, Factory factory);
    static std::optional<AssociatedProfileSource> make(const QString &kind);

    // The kind: `source` of the arguments (any case) when it names one,
    // else by the route ("/team-profile", "/partner-profile",
    // "/business-profile"); "team" for any other route.
    static QString detectKind(const QVariantMap &arguments, const QString &routeName);
    static QStringList tabsOf(const QString &kind);
    static QString notFoundTextOf(const QString &kind);
};
