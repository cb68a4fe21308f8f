#pragma once

// The first tab of the small-screen lead detail: the lead's recent
// activity, then its whole record read-only in eleven sections whose title
// bars stay pinned while their section scrolls by. The business section
// flips the lead's six checklist flags in place; the field-group sections
// open their edit sheets; the association sections link a company or a
// contact through a searchable picker and open the linked record's form.

#include "app/leads/lead_details.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <tuple>

class KeptSection;
class LeadsController;
class QFrame;
class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace lead_mobile {
class SectionHeaderBar;
class ToggleSwitch;
} // namespace lead_mobile

class LeadOverviewTab : public QWidget
{
    Q_OBJECT
public:
    // The six checklist flags of the business section: label and key.
    static const QList<std::pair<QString, QString>> &businessSwitches();

    LeadOverviewTab(const LeadDetails &lead, qint64 leadId, QWidget *parent = nullptr);

    // Shows a reloaded record, keeping the scroll position.
    void setLead(const LeadDetails &lead);
    const LeadDetails &lead() const { return m_lead; }
    qint64 leadId() const { return m_leadId; }
    QScrollArea *scrollArea() const { return m_scroll; }

    // What the tab shows, for its owner and for tests.
    QStringList sectionTitles() const;
    // The captions of the rows a section shows, top to bottom.
    QStringList rowCaptions(const QString &section) const;
    // The value shown under a caption; empty when no such row is shown.
    QString rowValue(const QString &section, const QString &caption) const;
    QString sectionActionText(const QString &section) const;
    QAbstractButton *sectionAction(const QString &section) const;
    lead_mobile::ToggleSwitch *businessSwitch(const QString &key) const;
    QString emailBadgeText() const;
    // The company and contact cards: heading, or the empty text ("No … associated").
    QString companyCardText() const;
    QString contactCardText() const;
    // The recent-activity box: "spinner", "empty" or "entries".
    QString activityState() const;
    int activityEntryCount() const;
    // The scrolling list of the entries (shown while there are entries).
    QScrollArea *activityList() const { return m_entriesScroll; }
    // The section whose title bar is pinned at the top, empty when none.
    QString pinnedSection() const;

    // The actions behind the controls.
    QCoro::Task<void> setBusinessFlag(QString key, bool value);
    // Open the pickers (they report through linkCompany and linkContact).
    void associateCompany();
    void associateContact();
    // The pickers' confirm step: links the first chosen record.
    QCoro::Task<void> linkCompany(QList<qint64> ids);
    QCoro::Task<void> linkContact(QList<qint64> ids);
    QCoro::Task<void> editLinkedCompany();
    QCoro::Task<void> editLinkedContact();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section {
        QString title;
        QPointer<lead_mobile::SectionHeaderBar> bar;     // in the list
        QPointer<lead_mobile::SectionHeaderBar> pinned;  // the copy pinned over the list
        QPointer<QWidget> panel;
        QList<std::pair<QString, QString>> rows;         // caption, value as shown
        QStringList key;                                 // all it shows, its action's look included
    };

    void buildContent();
    void rebuild();
    void buildActivityBox();
    void rebuildActivity();
    // Adds the section, or, when the last build had one that shows the same,
    // puts that one back in its place (with its focus and its switches) and
    // drops `panel`.
    void addSection(const QString &title, std::function<void()> editAction, bool addStyle, QWidget *panel,
                    QList<std::pair<QString, QString>> rows, const QStringList &extra = {});
    QWidget *fieldPanel(const QList<std::pair<QString, QString>> &rows, QList<std::pair<QString, QString>> &shown,
                        QWidget *emailTrailing = nullptr);
    QWidget *businessPanel(QList<std::pair<QString, QString>> &shown);
    QWidget *companyPanel(QList<std::pair<QString, QString>> &shown);
    QWidget *contactPanel(QList<std::pair<QString, QString>> &shown);
    void openSheet(int group);
    void updatePinned();
    QCoro::Task<void> link(bool company, QList<qint64> ids);
    LeadsController *controller() const;

    LeadDetails m_lead;
    qint64 m_leadId;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_activityBox = nullptr;
    QString m_activityState;
    KeptSection *m_activityStateView = nullptr; // the spinner, the failure or the empty box
    QFrame *m_entriesFrame = nullptr;
    QScrollArea *m_entriesScroll = nullptr;
    std::unique_ptr<KeyedRows<QString, LeadLog>> m_entryRows;
    // What the activity box was last built from: waiting for a first log,
    // and the entries.
    // Shown last: waiting, why the load failed, the entries.
    std::optional<std::tuple<bool, QString, QList<LeadLog>>> m_shownActivity;
    int m_activityEntries = 0;
    QString m_emailBadge;
    QString m_companyCard;
    QString m_contactCard;
    QList<Section> m_sections;
    QList<Section> m_reusable; // the last build's sections, while a build runs
    QMap<QString, QPointer<lead_mobile::ToggleSwitch>> m_switches;
};
