#pragma once

// The small-screen add-note page ("/add-note-page"): a note about one
// contact, associated with any number of contacts, leads, deals, teams and
// partners picked from the backend's paged lists, and stored as a custom log
// entry of the contact whose body names the associations.

#include "app/contacts/contact_service.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <array>

class AppFilterChip;
class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace small_form {
class SaveAction;
}

namespace add_note {

enum class NoteKind { contacts, leads, deals, teams, partners };

// How one kind of association reads and shows.
struct NoteKindLook {
    NoteKind kind;
    QString key;          // "contacts": what the kind chooser gives
    QString chooserLabel; // "Contacts"
    QString buttonWord;   // "Contact": the association button's label
    QString chipTitle;    // "Contact": before " : " on a chip
    QString pickerTitle;  // "Associate Contacts"
    QString searchHint;   // "Search contacts..."
    QString payloadKey;   // "associated_contacts"
};

// The five kinds, in the order the page lists them.
const std::array<NoteKindLook, 5> &noteKinds();
const NoteKindLook &lookOf(NoteKind kind);

// The address of one page of a kind's records: the kind's list, then
// "page=N&page_size=20" and, for a search text, "&search=" and the text as
// one encoded query value.
QString pageAddress(NoteKind kind, int page, const QString &search);
// What a record reads as in the kind's picker, and on its chip.
QString pickerLabel(NoteKind kind, const QJsonObject &record);
QString chipName(NoteKind kind, const QJsonObject &record);
// A chip's text: the group title, " : " and the name, cut to its first 10
// characters followed by "..." when longer.
QString chipText(NoteKind kind, const QString &name);

} // namespace add_note

class AddNoteController : public platform::Controller
{
    Q_OBJECT
public:
    // The chosen records of one kind: ids in the order the picker confirmed
    // them, a name for each id in the same order, and the records the
    // picker has loaded so far (what names a new choice).
    struct Associations {
        platform::RxList<qint64> ids;
        platform::RxList<QString> names;
        QList<QJsonObject> loaded;
    };

    platform::Rx<QString> noteText;
    platform::Rx<bool> isSaving{false};

    Associations &associations(add_note::NoteKind kind) { return m_associations[std::size_t(kind)]; }
    const Associations &associations(add_note::NoteKind kind) const { return m_associations[std::size_t(kind)]; }

    bool isTextNotEmpty() const { return !noteText().trimmed().isEmpty(); }
    int associationCount() const;
    // "Contact, Deal"…: the kinds with a choice, in page order; "Associated
    // with" when nothing is chosen.
    QString associatedButtonLabel() const;

    // One page of the kind's records for its picker (status other than 200:
    // none). Page 1 without a search replaces the loaded records; any other
    // page adds to them.
    QCoro::Task<ObjectsPage> loadPage(add_note::NoteKind kind, int page, QString search);
    // The picker confirmed `ids`: they become the kind's choice, each named
    // by its loaded record, else by the name it had before.
    void confirm(add_note::NoteKind kind, const QList<qint64> &ids);
    // Closing chip `index` of a kind drops that id and its name.
    void removeAt(add_note::NoteKind kind, qsizetype index);

    // What the custom log entry carries after its contact_id and message
    // (the note as HTML): the five associated_* lists of ids, always present.
    ContactService::CustomLogFields associatedFields() const;
    // Stores the note as a custom log entry of the contact; true when stored.
    QCoro::Task<bool> saveNote(qint64 contactId);

private:
    std::array<Associations, 5> m_associations;
};

// Registers AddNoteController for the "/add-note-page" route.
struct AddNoteBinding {
    static void dependencies();
};

class AddNotePage : public QWidget
{
    Q_OBJECT
public:
    explicit AddNotePage(const QVariantMap &arguments, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_editor; }
    QAbstractButton *saveButton() const;
    QAbstractButton *associationButton() const { return m_association; }
    QLabel *associationLabel() const { return m_associationLabel; }
    QLabel *badge() const { return m_badge; }
    QList<AppFilterChip *> chips() const { return m_chipList; }
    QCoro::Task<void> save();
    // The kind chooser, then the chosen kind's picker.
    QCoro::Task<void> chooseKind();
    QCoro::Task<void> pick(add_note::NoteKind kind);

private:
    AddNoteController &controller() const;
    void refresh();
    void rebuildChips();

    qint64 m_contactId = 0;
    QPlainTextEdit *m_editor = nullptr;
    small_form::SaveAction *m_save = nullptr;
    QAbstractButton *m_association = nullptr;
    QLabel *m_associationLabel = nullptr;
    QLabel *m_badge = nullptr;
    QScrollArea *m_chipScroll = nullptr;
    QVBoxLayout *m_chipGroups = nullptr;
    QList<AppFilterChip *> m_chipList;
};
