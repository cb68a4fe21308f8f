#pragma once

// The saved lists, paged and searched by the server, each with "Import",
// which hands every member of that list to an outreach flow: the opener's
// callback, or the outreach workspace's import without one. Pushed as a
// page (it has no route).

#include "app/contacts/add_contact_list_controller.h"
#include "app/contacts/contact_list.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

class ContactListController;
class PageStates;
class InlineSearchBar;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

class AddViaListScreen : public QWidget
{
    Q_OBJECT
public:
    enum class ImportState { idle, loading, done };

    explicit AddViaListScreen(ContactImportCallback onImport = {}, QWidget *parent = nullptr);
    ~AddViaListScreen() override;

    // Opens the page over the window holding `context`.
    static void open(QWidget *context, ContactImportCallback onImport = {});

    // The person map of a list member: "name", "email", "title" from its
    // record data, then "company_name" and "website", always "".
    static QJsonObject toPayload(const ContactRecordData &member);

    ImportState importState(qint64 listId) const { return m_states.value(listId, ImportState::idle); }
    QCoro::Task<void> importList(ContactList list);

    InlineSearchBar *searchBar() const { return m_search; }
    // The card of a list; null when it is not shown.
    QWidget *card(qint64 listId) const;
    QString messageText() const;

private:
    void rebuild();
    void setState(qint64 listId, ImportState state);
    void showState(QWidget *card, ImportState state);
    QWidget *makeCard(const ContactList &list);

    ContactImportCallback m_onImport;
    QPointer<ContactListController> m_lists;
    bool m_ownsLists = false;
    QHash<qint64, ImportState> m_states;
    InlineSearchBar *m_search = nullptr;
    PageStates *m_pageStates = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_footer = nullptr;
    QHash<qint64, QWidget *> m_cards;
    QHash<qint64, ContactList> m_shownLists; // what each card shows
};
