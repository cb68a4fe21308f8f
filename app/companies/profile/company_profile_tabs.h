#pragma once

// The three tabs of the small-screen company page: the overview (recent
// activities, data highlights, details, contacts, financial information and
// social media, with "Edit" on the editable sections), the associated
// contacts with their allocation, and the activity log with its composer.
// All three read the shared CompaniesController; a master company is shown
// read-only (no edit, no allocation, no composer).

#include "app/companies/company_model.h"
#include "app/lead_screens/mobile/chat_log_tab.h"
#include "app/lead_screens/mobile/lead_log_entry_view.h"

#include <QDate>
#include <memory>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

class CompaniesController;
class KeptSection;
template <class Key, class Record>
class KeyedRows;
class QFrame;
class PrimaryButton;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

struct CompanyLog;

namespace company_profile {
// "TODAY", "YESTERDAY" or "MMM dd, yyyy" in capitals, by the timestamp's
// own date; "" when it does not parse.
QString logDayLabel(const QString &timestamp, QDate today);
// True when the user's name is not blank and equals the performer's, both
// trimmed and in lower case.
bool isOwnLog(const CompanyLog &log, const QString &userName);

// The entry as the shared chat log reads it, the company standing where a
// lead's name would; the custom message is escaped.
LeadLog asChatLogEntry(const CompanyLog &log);
// One log entry as a chat line; the user's own entries on the right.
using CompanyLogEntryView = lead_mobile::LeadLogEntryView;
// One page of the contact picker's address: "page=…&page_size=20", the
// encoded search when given, "&ordering=-createdAt".
QString contactPickerQuery(int page, const QString &search);
// Links the contacts to the company behind a blocking spinner, says how it
// went and reloads the company.
QCoro::Task<void> allocateContactIds(QWidget *anchor, qint64 companyId, QList<qint64> ids);
// The contact picker ("Select Contacts"), then allocateContactIds.
QCoro::Task<void> pickAndAllocateContacts(QWidget *context, qint64 companyId);
} // namespace company_profile

class CompanyOverviewTab : public QWidget
{
    Q_OBJECT
public:
    CompanyOverviewTab(const CompanyDetailsModel &company, qint64 id, bool readOnly, QWidget *parent = nullptr);
    ~CompanyOverviewTab() override;
    void setCompany(const CompanyDetailsModel &company);

    QScrollArea *scrollArea() const { return m_scroll; }
    // The "Edit" buttons of Company Details, Financial Information and Social Media.
    QList<QAbstractButton *> editButtons() const;
    QList<company_profile::CompanyLogEntryView *> entryViews() const;
    // The list inside the recent-activities box.
    QScrollArea *activityList() const { return m_entriesScroll; }

private:
    void showCompany();
    void showActivities();
    void buildEntriesBox();

    struct Section
    {
        KeptSection *header = nullptr;
        KeptSection *body = nullptr;
    };
    CompanyDetailsModel m_company;
    qint64 m_id;
    bool m_readOnly;
    QScrollArea *m_scroll = nullptr;
    QStackedWidget *m_activityStates = nullptr;
    KeptSection *m_activities = nullptr;
    QFrame *m_entriesBox = nullptr;
    QScrollArea *m_entriesScroll = nullptr;
    std::unique_ptr<KeyedRows<QString, CompanyLog>> m_entryRows;
    QList<Section> m_sections;
};

class CompanyAssociatedContactsTab : public QWidget
{
    Q_OBJECT
public:
    CompanyAssociatedContactsTab(const CompanyDetailsModel &company, qint64 id, bool readOnly,
                                 QWidget *parent = nullptr);
    ~CompanyAssociatedContactsTab() override;
    void setCompany(const CompanyDetailsModel &company);

    QScrollArea *scrollArea() const { return m_scroll; }
    QAbstractButton *addButton() const { return m_add; }
    QStringList cardNames() const;

    // The plus button's action: the contact picker, then the allocation.
    QCoro::Task<void> _allocateContacts();
    // The picker's confirm handler.
    QCoro::Task<void> allocate(QList<qint64> ids);
    static QCoro::Task<ObjectsPage> _fetchContactsForPicker(int page, QString search);

private:
    void showContacts();

    CompanyDetailsModel m_company;
    qint64 m_id;
    bool m_readOnly;
    QAbstractButton *m_add = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_empty = nullptr;
    std::unique_ptr<KeyedRows<qint64, AssociatedContact>> m_cards;
};

class CompanyActivityLogsTab : public lead_mobile::ChatLogTab
{
    Q_OBJECT
public:
    CompanyActivityLogsTab(qint64 id, bool readOnly, QWidget *parent = nullptr);

    QCoro::Task<void> _submitCustomLog() { return submitCustomLog(); }
};
