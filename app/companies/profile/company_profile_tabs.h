#pragma once

// The three tabs of the small-screen company page: the overview (recent
// activities, data highlights, details, contacts, financial information and
// social media, with "Edit" on the editable sections), the associated
// contacts with their allocation, and the activity log with its composer.
// All three read the shared CompaniesController; a master company is shown
// read-only (no edit, no allocation, no composer).

#include "app/companies/company_model.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

class CompaniesController;
class PrimaryButton;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

struct CompanyLog;

namespace company_profile {
// The entry's sentence as HTML; whatever a user typed (a custom message,
// names) is escaped, so it shows as plain text, never as markup.
QString logDescription(const CompanyLog &log);
// "TODAY", "YESTERDAY" or "MMM dd, yyyy" in capitals, by the timestamp's
// own date; "" when it does not parse.
QString logDayLabel(const QString &timestamp, QDate today);
// True when the user's name is not blank and equals the performer's, both
// trimmed and in lower case.
bool isOwnLog(const CompanyLog &log, const QString &userName);

// One log entry as a chat line: avatar, "name • time", a bubble with the
// sentence and the tag; the user's own entries on the right.
class CompanyLogEntryView : public QWidget
{
    Q_OBJECT
public:
    CompanyLogEntryView(const CompanyLog &log, bool own, bool paletteAvatar, QWidget *parent = nullptr);
    bool isOwn() const { return m_own; }
    QString authorText() const { return m_author; }
    QString descriptionHtml() const { return m_description; }
    QString tagText() const { return m_tag; }
    QString avatarText() const { return m_letter; }

private:
    bool m_own;
    QString m_author;
    QString m_description;
    QString m_tag;
    QString m_letter;
};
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
    void setCompany(const CompanyDetailsModel &company);

    QScrollArea *scrollArea() const { return m_scroll; }
    // The "Edit" buttons of Company Details, Financial Information and Social Media.
    QList<QAbstractButton *> editButtons() const { return m_edits; }
    QList<company_profile::CompanyLogEntryView *> entryViews() const;

private:
    void rebuild();
    void rebuildActivities();

    CompanyDetailsModel m_company;
    qint64 m_id;
    bool m_readOnly;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_activities = nullptr;
    QList<QAbstractButton *> m_edits;
};

class CompanyAssociatedContactsTab : public QWidget
{
    Q_OBJECT
public:
    CompanyAssociatedContactsTab(const CompanyDetailsModel &company, qint64 id, bool readOnly,
                                 QWidget *parent = nullptr);
    void setCompany(const CompanyDetailsModel &company);

    QScrollArea *scrollArea() const { return m_scroll; }
    QAbstractButton *addButton() const { return m_add; }
    QStringList cardNames() const;

    // The plus button's action: the contact picker, then the allocation.
    QCoro::Task<void> _allocateContacts();
    // The picker's confirm handler.
    QCoro::Task<void> allocate(QList<qint64> ids);
    static QCoro::Task<QList<QJsonObject>> _fetchContactsForPicker(int page, QString search);

private:
    void rebuild();

    CompanyDetailsModel m_company;
    qint64 m_id;
    bool m_readOnly;
    QAbstractButton *m_add = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_list = nullptr;
};

class CompanyActivityLogsTab : public QWidget
{
    Q_OBJECT
public:
    CompanyActivityLogsTab(qint64 id, bool readOnly, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    QLineEdit *messageField() const { return m_field; }
    PrimaryButton *submitButton() const { return m_submit; }
    bool isSubmitting() const { return m_isSubmitting; }
    bool showsSpinner() const;
    bool showsEmptyState() const;
    QString shownError() const;
    QStringList dayLabels() const;
    QList<company_profile::CompanyLogEntryView *> entryViews() const;
    void setToday(QDate today);

    QCoro::Task<void> _submitCustomLog();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void rebuildList();
    void _scrollToBottom();

    qint64 m_id;
    bool m_readOnly;
    bool m_isSubmitting = false;
    bool m_openedOnce = false;
    QDate m_today;
    QStackedWidget *m_states = nullptr;
    QLabel *m_error = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_listContent = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_composer = nullptr;
    QLineEdit *m_field = nullptr;
    PrimaryButton *m_submit = nullptr;
};
