#pragma once

// One contact's desktop page: it loads the contact and its activity log
// through the shared ContactDetailController and shows a skeleton while the
// controller does not hold this page's contact yet, the three columns (the
// profile on the left, the tabs in the middle, the record on the right)
// once it does, and "Contact not found" otherwise. A master contact is read
// from the master-contact resource and shown read-only.

#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/contacts/contact_details.h"

#include <QAbstractButton>
#include <QMap>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class ContactDetailController;
class OwnRecordAsk;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class PillStrip;
class QStackedLayout;
class QVariantAnimation;
class QVBoxLayout;

namespace contact_profile {

enum class ContactTab { overview, allocation, notes, meeting };

// The LinkedIn enrichment pill: enabled (gradient with a sweeping shine),
// loading ("Enriching…", a spinner) or not enabled (grey, no action).
class EnrichButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit EnrichButton(QWidget *parent = nullptr);
    void setState(bool enabled, bool loading);
    bool isEnrichEnabled() const { return m_enabled; }
    bool isLoading() const { return m_loading; }
    bool isShining() const;
    // The pill is 110 x 32; the room round it holds its soft shadow.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateShine();
    bool m_enabled = false;
    bool m_loading = false;
    qreal m_shine = 0;
    QPointer<QVariantAnimation> m_animation;
};

} // namespace contact_profile

class DtLoadErrorPanel;

class ContactProfileScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    enum class State { skeleton, columns, notFound, failed };

    ContactProfileScreenDesktop(qint64 id, bool isMaster, QWidget *parent = nullptr);
    ~ContactProfileScreenDesktop() override;

    qint64 contactId() const { return m_id; }
    bool isMaster() const { return m_isMaster; }
    State state() const { return m_state; }
    contact_profile::ContactTab activeTab() const { return m_activeTab; }
    void selectTab(contact_profile::ContactTab tab);
    contact_profile::EnrichButton *enrichButton() const { return m_enrich; }
    QPlainTextEdit *noteEditor() const;
    QPushButton *saveNoteButton() const;

    // Reloads the contact, its log and the home shell's contact list.
    void _refresh();
    QCoro::Task<void> enrich();
    QCoro::Task<void> saveNote();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start();
    void evaluate();
    void buildColumns(const ContactDetails &contact);
    void showContact(const ContactDetails &contact);
    contact_profile::ColumnContext columnContext();
    QWidget *buildMiddle(const ContactDetails &contact);
    void setAllocationBadge(int count);
    QWidget *buildTab(contact_profile::ContactTab tab, const ContactDetails &contact);
    void showTab();

    qint64 m_id;
    bool m_isMaster;
    bool m_started = false;
    State m_state = State::skeleton;
    contact_profile::ContactTab m_activeTab = contact_profile::ContactTab::overview;
    QPointer<ContactDetailController> m_controller;
    OwnRecordAsk *m_ownRecord = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_notFound = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QWidget *m_columns = nullptr;
    contact_profile::LeftSidebar *m_left = nullptr;
    contact_profile::RightSidebar *m_right = nullptr;
    PillStrip *m_tabStrip = nullptr;
    QStackedLayout *m_tabStack = nullptr;
    QMap<contact_profile::ContactTab, QWidget *> m_tabBodies;
    contact_profile::EnrichButton *m_enrich = nullptr;
    QPointer<contact_profile::NotesTabBody> m_notes;
    contact_profile::NoteState m_note; // survives tab switches and rebuilds
    std::pair<bool, bool> m_expanded{false, false};
    std::optional<ContactDetails> m_shown;
};
