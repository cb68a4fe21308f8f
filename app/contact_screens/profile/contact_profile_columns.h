#pragma once

// The columns and tab bodies of the desktop contact profile: the profile
// column on the left, the overview's twelve sections, the partner
// assignments and the notes timeline of the middle column, and the record
// column on the right. Each is built from the loaded record and then shown
// a newer record with setContact, which builds again only the sections whose
// values changed; a read-only page (a master contact) gets no edit links, add
// buttons or composer.

#include "app/contact_screens/profile/contact_logs_failure.h"
#include "app/contacts/contact_details.h"
#include "app/lead_screens/profile/section_slot.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ContactDetailController;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace contact_profile {

using ContactSlot = lead_profile::SectionSlot<ContactDetails>;


struct ColumnContext {
    // Guarded: a body's wait (a confirmation, a request) may outlast it.
    QPointer<ContactDetailController> controller;
    std::function<void()> refresh;
    bool readOnly = false;
};

class LeftSidebar : public QScrollArea
{
    Q_OBJECT
public:
    // `expanded` holds the Experience and Education "show more" flags; the
    // page keeps them so that they survive rebuilds.
    LeftSidebar(const ContactDetails &contact, std::pair<bool, bool> &expanded, QWidget *parent = nullptr);
    void setContact(const ContactDetails &contact);

private:
    QList<ContactSlot *> m_slots;
};

class RightSidebar : public QScrollArea
{
    Q_OBJECT
public:
    RightSidebar(const ContactDetails &contact, const ColumnContext &context, QWidget *parent = nullptr);
    void setContact(const ContactDetails &contact);

private:
    QList<ContactSlot *> m_slots;
};

class OverviewBody : public QScrollArea
{
    Q_OBJECT
public:
    OverviewBody(const ContactDetails &contact, const ColumnContext &context, QWidget *parent = nullptr);
    void setContact(const ContactDetails &contact);

private:
    void fillRecent();
    qint64 m_contactId;
    QPointer<ContactDetailController> m_controller;
    // The record shown, which the edit links open on.
    std::shared_ptr<ContactDetails> m_record;
    QVBoxLayout *m_recent = nullptr;
    std::unique_ptr<KeptLogLines> m_recentLines;
    QList<ContactSlot *> m_slots;
};

class AllocationTabBody : public QScrollArea
{
    Q_OBJECT
public:
    AllocationTabBody(const ContactDetails &contact, const ColumnContext &context, QWidget *parent = nullptr);
    void setContact(const ContactDetails &contact);

    // Asks, then unassigns `partnerId` and refreshes the page.
    QCoro::Task<void> unassign(qint64 partnerId);

private:
    QWidget *assignments(const ContactDetails &contact);

    qint64 m_contactId;
    ColumnContext m_context;
    QList<ContactSlot *> m_slots;
};

// The composer's text and saving flag belong to the page.
struct NoteState {
    QString text;
    bool saving = false;
};

class NotesTabBody : public QScrollArea
{
    Q_OBJECT
public:
    // The log of `contactId`; `onSave` is the page's save of the note (it
    // outlives this body).
    NotesTabBody(qint64 contactId, const ColumnContext &context, NoteState &note, std::function<void()> onSave,
                 QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_editor; }
    QPushButton *saveButton() const { return m_save; }
    // Follows the page's saving flag.
    void showSaving();

private:
    void fillTimeline();

    qint64 m_contactId;
    ColumnContext m_context;
    NoteState &m_note;
    QVBoxLayout *m_timeline = nullptr;
    std::unique_ptr<KeptLogLines> m_timelineLines;
    QPlainTextEdit *m_editor = nullptr;
    QPushButton *m_save = nullptr;
    QWidget *m_saveSpinner = nullptr; // in the icon's place while saving
};

// The HTML the desktop composer stores for a plain note: escaped, with its
// line breaks kept.
QString plainNoteHtml(const QString &text);

} // namespace contact_profile
