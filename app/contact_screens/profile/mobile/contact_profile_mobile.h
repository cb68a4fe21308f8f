#pragma once

// The small-screen contact pages: the note composer of the activity log and
// the add-note page ("/add-note-page", add_note_page.h);
// registerContactProfileMobilePages() also gives "/contact-profile" its page
// (contact_profile_screen.h).

#include "app/contact_screens/profile/mobile/add_note_page.h"
#include "app/contact_screens/profile/note_runs.h"
#include "app/contacts/contact_details.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class QPlainTextEdit;
class QSyntaxHighlighter;
class QPushButton;
class QVBoxLayout;

// Composes a formatted note and stores it as a custom log entry of the contact.
class AddNoteCard : public QWidget
{
    Q_OBJECT
public:
    explicit AddNoteCard(qint64 contactId, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_editor; }
    NoteRuns &runs() { return m_runs; }
    QPushButton *toolButton(const QString &name) const;
    QPushButton *addButton() const { return m_add; }
    void toggle(const QString &name);
    void setLink(const QString &address);
    // The "Insert Link" dialog ("Remove" and "OK").
    QCoro::Task<void> pickLink();
    QCoro::Task<void> submit();

private:
    void setFieldText(const QString &text);
    void refresh();

    qint64 m_contactId;
    NoteRuns m_runs;
    QPlainTextEdit *m_editor = nullptr;
    QSyntaxHighlighter *m_highlighter = nullptr;
    QPushButton *m_add = nullptr;
    QWidget *m_addSpinner = nullptr; // in the label's place while a note is sent
    bool m_submitting = false;
    bool m_syncing = false;
};

void registerContactProfileMobilePages();
