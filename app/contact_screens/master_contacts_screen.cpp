#include "app/contact_screens/master_contacts_screen.h"

#include "app/contact_screens/contact_list_tile.h"
#include "app/contacts/contact_lists_controllers.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/showing_list_count.h"

#include <QApplication>
#include <QMultiHash>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MasterContactsScreen::MasterContactsScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"MasterContactsScreen"_s);
    m_ctrl = &MasterContactsController::findOrPut();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(CustomAppBar::secondary(u"Master Contacts"_s, {.showBackButton = true}, this));

    QPointer<MasterContactsController> ctrl(m_ctrl);
    auto *top = new QVBoxLayout;
    top->setContentsMargins(16, 12, 16, 4);
    top->setSpacing(8);
    m_search = new InlineSearchBar(
        m_ctrl->searchQuery,
        [ctrl](const QString &text) {
            if (ctrl)
                ctrl->onSearchChanged(text);
        },
        u"Search"_s, {}, false, u"assets/svg/filter.svg"_s, 8, this);
    top->addWidget(m_search);
    m_count = new CommonListCountSortWidget(
        [ctrl] { return ctrl ? int(ctrl->totalCount()) : 0; }, u"Contacts"_s, false, false, this);
    m_count->setObjectName(u"count"_s);
    top->addWidget(m_count);
    page->addLayout(top);

    PageStates::Looks looks;
    looks.empty = {.text = u"No contacts found"_s};
    looks.failedWhat = u"contacts"_s;
    looks.retry = [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto reloading = ctrl->refreshMasterContacts();
    };
    m_body = new PageStates(std::move(looks), this);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listContent = new QWidget;
    m_tiles = new QVBoxLayout(m_listContent);
    m_tiles->setContentsMargins(16, 8, 16, 16);
    m_tiles->setSpacing(8);
    m_tiles->addStretch(1);
    scroll->setWidget(m_listContent);
    SmartRefreshLoads loads;
    loads.guard = ctrl;
    loads.refresh = [ctrl] { return ctrl->refreshMasterContacts(); };
    loads.loadMore = [ctrl] { return ctrl->fetchMasterContacts(true); };
    followNextPages(loads, &m_ctrl->isLoading, &m_ctrl->isLoadingMore, &m_ctrl->hasMore, nullptr);
    loads.failed = [ctrl] { return !ctrl->errorMessage().isEmpty(); };
    loads.follow.append(dtWatch(m_ctrl->errorMessage));
    m_list = new AppSmartRefresh(scroll, std::move(loads));
    m_body->setContent(m_list);
    page->addWidget(m_body, 1);

    m_ctrl->contacts.watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->searchQuery.watch(this, [this] { rebuild(); });
    m_ctrl->totalCount.watch(this, [this] { rebuild(); });
    m_ctrl->errorMessage.watch(this, [this] { rebuild(); });
    rebuild();
}

QString MasterContactsScreen::shownState() const
{
    switch (m_body->state()) {
    case PageStates::State::Loading: return u"loading"_s;
    case PageStates::State::Empty: return u"empty"_s;
    case PageStates::State::Failed: return u"failed"_s;
    default: return u"list"_s;
    }
}

QList<QWidget *> MasterContactsScreen::tiles() const
{
    QList<QWidget *> found;
    for (int i = 0; i < m_tiles->count(); ++i)
        if (auto *tile = qobject_cast<ContactListTile *>(m_tiles->itemAt(i)->widget()))
            found.append(tile);
    return found;
}

void MasterContactsScreen::rebuild()
{
    if (!m_ctrl)
        return;
    // A next page loading keeps both; a first page hides them until it comes.
    const bool loading = m_ctrl->isLoading();
    const bool any = !m_ctrl->contacts.isEmpty();
    // The search bar the user is typing in stays while its text is emptied.
    const bool typing = m_search->isAncestorOf(QApplication::focusWidget());
    m_search->setVisible(typing || !m_ctrl->searchQuery().isEmpty() || (!loading && any));
    m_count->setVisible(!loading && any);
    m_count->count()->setLabel(m_ctrl->totalCount() == 1 ? u"Contact"_s : u"Contacts"_s);
    updateTiles();
    if (m_ctrl->isLoading() && !any)
        m_body->showLoading();
    else if (any)
        m_body->showContent();
    else if (!m_ctrl->errorMessage().isEmpty())
        m_body->showFailed(m_ctrl->errorMessage());
    else
        m_body->showEmpty();
}

void MasterContactsScreen::updateTiles()
{
    // Tiles by contact id: a contact whose record is unchanged keeps its
    // tile, a changed one gets a new tile, a new one is added and one no
    // longer listed is removed.
    QMultiHash<qint64, ContactListTile *> held;
    for (QWidget *widget : tiles()) {
        auto *tile = static_cast<ContactListTile *>(widget);
        held.insert(tile->contact().id, tile);
    }
    QPointer<MasterContactsController> ctrl(m_ctrl);
    int index = 0;
    for (const ContactData &contact : m_ctrl->contacts) {
        ContactListTile *tile = nullptr;
        for (auto it = held.find(contact.id); it != held.end() && it.key() == contact.id; ++it) {
            if (it.value()->contact() == contact) {
                tile = it.value();
                held.erase(it);
                break;
            }
        }
        if (!tile) {
            ContactListTile::Options options;
            options.isFromMaster = true;
            options.onTap = [ctrl, contact] {
                if (ctrl)
                    ctrl->onContactTap(contact);
            };
            tile = new ContactListTile(contact, options, m_listContent);
        }
        if (m_tiles->indexOf(tile) != index) {
            m_tiles->removeWidget(tile);
            m_tiles->insertWidget(index, tile);
        }
        ++index;
    }
    qDeleteAll(held);
}
