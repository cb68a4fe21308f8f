#include "app/contact_screens/master_contacts_screen.h"

#include "app/contact_screens/contact_list_tile.h"
#include "app/contacts/contact_lists_controllers.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace widget_style;

QString masterContactsCountText(qint64 total)
{
    return u"Showing "_s + QString::number(total) + (total == 1 ? u" Contact"_s : u" Contacts"_s);
}

MasterContactsScreen::MasterContactsScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"MasterContactsScreen"_s);
    m_ctrl = &MasterContactsController::findOrPut();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(CustomAppBar::secondary(u"Master Contacts"_s, {}, this));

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
    m_count = new QLabel(this);
    m_count->setObjectName(u"count"_s);
    m_count->setFont(uiFont(13, 500));
    m_count->setStyleSheet(u"color:#677489;"_s);
    top->addWidget(m_count);
    page->addLayout(top);

    m_body = new QStackedWidget(this);
    m_loading = new QWidget;
    auto *loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->addWidget(new LoadingSpinner(m_loading), 0, Qt::AlignCenter);
    m_empty = new QLabel(u"No contacts found"_s);
    static_cast<QLabel *>(m_empty)->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(u"color:#677489;"_s);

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
    for (QWidget *state : {m_loading, m_empty, static_cast<QWidget *>(m_list)})
        m_body->addWidget(state);
    page->addWidget(m_body, 1);

    m_ctrl->contacts.watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->searchQuery.watch(this, [this] { rebuild(); });
    m_ctrl->totalCount.watch(this, [this] { rebuild(); });
    rebuild();
}

QString MasterContactsScreen::shownState() const
{
    if (m_body->currentWidget() == m_loading)
        return u"loading"_s;
    return m_body->currentWidget() == m_empty ? u"empty"_s : u"list"_s;
}

QList<QWidget *> MasterContactsScreen::tiles() const
{
    QList<QWidget *> found;
    for (auto *tile : m_listContent->findChildren<ContactListTile *>(QString(), Qt::FindDirectChildrenOnly))
        found.append(tile);
    return found;
}

void MasterContactsScreen::rebuild()
{
    if (!m_ctrl)
        return;
    const bool loading = m_ctrl->isLoading() || m_ctrl->isLoadingMore();
    const bool any = !m_ctrl->contacts.isEmpty();
    m_search->setVisible(!m_ctrl->searchQuery().isEmpty() || (!loading && any));
    m_count->setVisible(!loading && any);
    m_count->setText(masterContactsCountText(m_ctrl->totalCount()));
    qDeleteAll(m_listContent->findChildren<ContactListTile *>(QString(), Qt::FindDirectChildrenOnly));
    QPointer<MasterContactsController> ctrl(m_ctrl);
    int index = 0;
    for (const ContactData &contact : m_ctrl->contacts) {
        ContactListTile::Options options;
        options.isFromMaster = true;
        options.onTap = [ctrl, contact] {
            if (ctrl)
                ctrl->onContactTap(contact);
        };
        m_tiles->insertWidget(index++, new ContactListTile(contact, options, m_listContent));
    }
    if (m_ctrl->isLoading() && !any)
        m_body->setCurrentWidget(m_loading);
    else if (any)
        m_body->setCurrentWidget(m_list);
    else
        m_body->setCurrentWidget(m_empty);
}
