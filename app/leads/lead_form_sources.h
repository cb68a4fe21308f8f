#pragma once

// What the lead form takes from other features: the contacts the home shell
// has loaded (HomeController's contact list), the companies of
// CompaniesController, and the bottom sheets that pick among them. The home
// shell installs an implementation at start-up; until one is installed the
// pickers find no contacts and no companies.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

struct LeadContactOption {
    qint64 id = 0;
    QString name;
    friend bool operator==(const LeadContactOption &, const LeadContactOption &) = default;
};

struct LeadCompanyOption {
    qint64 id = 0;
    QString companyName;
    friend bool operator==(const LeadCompanyOption &, const LeadCompanyOption &) = default;
};

class LeadFormSources
{
public:
    virtual ~LeadFormSources() = default;

    // The contacts loaded by the home shell, in list order.
    virtual QList<LeadContactOption> contacts() const = 0;
    // Why the contacts could not be loaded, while none is loaded because the
    // last load failed; none otherwise.
    virtual std::optional<QString> contactsFailure() const { return std::nullopt; }
    // Loads the first page of companies when none is loaded yet, then gives
    // the companies loaded so far.
    virtual QCoro::Task<QList<LeadCompanyOption>> companies() = 0;
    // Why companies() gave none, when the load it waited for failed.
    virtual std::optional<QString> companiesFailure() const { return std::nullopt; }

    // The single-select sheet: the index of the picked option, none when
    // dismissed.
    virtual QCoro::Task<std::optional<qsizetype>> pickOne(QWidget *context, QString title, QStringList options) = 0;
    // The multi-select sheet with `preselected` (indexes into `options`)
    // ticked: the indexes picked when the user confirms, none when dismissed.
    virtual QCoro::Task<std::optional<QList<qsizetype>>> pickMany(QWidget *context, QString title,
                                                                   QStringList options,
                                                                   QList<qsizetype> preselected) = 0;

    // The installed sources (none until the home shell installs them).
    static LeadFormSources *current();
    static void install(std::shared_ptr<LeadFormSources> sources);
};
