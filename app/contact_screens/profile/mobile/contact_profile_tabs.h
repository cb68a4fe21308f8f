#pragma once

// The tabs of the small-screen contact profile: the overview with its
// additional-information section, the activity log with its rows, and the
// allocation of the contact to a company, deals and partners.

#include "app/contact_screens/profile/contact_logs_failure.h"
#include "app/contacts/contact_details.h"
#include "app/lead_screens/profile/section_slot.h"
#include "platform/text/view_text.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QPushButton;

#include <functional>
#include <memory>
#include <optional>

class ContactDetailController;
class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

// One activity-log entry: the actor ("You" for the signed-in user), the
// time, the sentence as markup and the action's tag.
class ContactLogItem : public QWidget
{
    Q_OBJECT
public:
    ContactLogItem(const ContactLog &log, bool bordered, int padding, QWidget *parent = nullptr);
    QString actorText() const { return m_actor; }
    // The sentence as given to the view.
    QString sentenceHtml() const { return m_sentence.markup(); }

    static QString actorOf(const ContactLog &log);

private:
    QString m_actor;
    platform::ViewText m_sentence;
};

// The "Notes" tab: the note composer over the whole log, grouped by day.
class ActivityLogsTab : public QWidget
{
    Q_OBJECT
public:
    explicit ActivityLogsTab(qint64 contactId, QWidget *parent = nullptr);
    // The day separators shown, in order.
    QStringList dayLabels() const;
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuild();

    qint64 m_contactId;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_logs = nullptr;
    QVBoxLayout *m_logsLayout = nullptr;
    std::unique_ptr<contact_profile::KeptLogLines> m_lines;
};

// "Additional Information": call activity, lead insights and personal info,
// collapsed at first, each group with an "Edit" that opens its sheet
// (none without `onUpdate`: a read-only profile).
class ContactAdditionalInfoSection : public QWidget
{
    Q_OBJECT
public:
    ContactAdditionalInfoSection(const ContactDetails &contact, std::function<void()> onUpdate, QWidget *parent = nullptr);
    void setContact(const ContactDetails &contact);
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QStringList groupTitles() const;
    QAbstractButton *editButton(const QString &group) const;

private:
    void rebuild();

    ContactDetails m_contact;
    std::function<void()> m_onUpdate;
    bool m_expanded = false;
    QVBoxLayout *m_layout = nullptr;
};

class ContactOverviewTab : public QWidget
{
    Q_OBJECT
public:
    // `onViewAll` moves the page to its log tab; none in master mode, where
    // the tab is read-only (no "Edit" anywhere).
    ContactOverviewTab(qint64 contactId, const ContactDetails &contact, ContactDetailController &controller,
                       std::function<void()> onViewAll, bool readOnly = false, QWidget *parent = nullptr);
    void setContact(const ContactDetails &contact);
    QScrollArea *scrollArea() const { return m_scroll; }
    ContactAdditionalInfoSection *additionalInfo() const { return m_additional; }
    // The reload after a sheet saved: the contact (never from the master
    // resource), its log and the home contact lists.
    void refreshAfterEdit();

private:
    using Slot = lead_profile::SectionSlot<ContactDetails>;

    // Made once; a newer record builds again only the cards whose values
    // changed.
    void buildSections();
    void rebuildActivities();

    qint64 m_contactId;
    ContactDetails m_contact;
    QPointer<ContactDetailController> m_controller;
    std::function<void()> m_onViewAll;
    bool m_readOnly = false;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_activities = nullptr;
    std::unique_ptr<contact_profile::KeptLogLines> m_lines;
    QPushButton *m_viewAll = nullptr;
    QList<Slot *> m_slots;
    ContactAdditionalInfoSection *m_additional = nullptr;
};

// The contact's company, deals and partners, each with its add action.
class AllocationTab : public QWidget
{
    Q_OBJECT
public:
    AllocationTab(const ContactDetails &contact, qint64 contactId, QWidget *parent = nullptr);
    QScrollArea *scrollArea() const { return m_scroll; }
    // The rows of a section ("Company", "Deals", "Partners") as title and subtitle.
    QList<std::pair<QString, QString>> rows(const QString &section) const;

    QCoro::Task<void> associateCompany(QList<qint64> ids);
    QCoro::Task<void> assignPartners(QList<qint64> ids);
    QCoro::Task<void> removePartner(qint64 partnerId);

private:
    void rebuild();
    ContactDetails shown() const;

    ContactDetails m_contact;
    qint64 m_contactId;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_column = nullptr;
    // What the card was last built from.
    std::optional<ContactDetails> m_built;
    QStringList m_builtStages;
};
