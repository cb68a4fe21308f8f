/*
 * Draws the unsubscribe list as cards for a small screen. The controller holds the list's state;
 * the page reads it and calls back for a search, a refresh, a retry or a next page. The
 * constructor builds one scrolled column of search block, count line and a stack of four bodies,
 * then watches the controller so that its changes run redraw(). That method works out from the
 * loaded entries, the loading flag and the failure reason which body to show. A tile keeps its own
 * copy of its entry and opens the contact's profile by itself.
 */
#include "app/integrations/unsubscribe/unsubscribe_list_page.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/integrations/ui/integration_page_frame.h"
#include "app/integrations/unsubscribe/unsubscribe_list_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/router/router.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *unsubscribeTileLabel(const QString &text, qreal px, int weight, const QColor &color, bool oneLine = false)
{
    // A one-line text is cut with "…" to the card's width.
    QLabel *label = oneLine ? new ElidedLabel(text) : new QLabel(text);
    // Names, addresses and reasons are data: without this, QLabel would guess the format and could
    // render a text that looks like markup instead of showing it as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(widget_style::uiFont(px, weight));
    label->setStyleSheet(u"color: %1; background: transparent;"_s.arg(color.name()));
    return label;
}

} // namespace

UnsubscribeListTile::UnsubscribeListTile(const UnsubscribeData &entry, QWidget *parent)
    : QWidget(parent), m_entry(entry), m_contactId(entry.contactId)
{
    setObjectName(u"unsubscribeTile"_s);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so. The object name in the rule keeps the white and the rounding off the child
    // widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#unsubscribeTile { background: white; border-radius: 8px; }"_s);
    // The card takes no more height than its content asks for, so a few cards do not stretch to
    // fill the screen.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Only a card that leads somewhere shows the hand; mouseReleaseEvent() tests the same field.
    if (m_contactId)
        setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    const QString name = entry.userName.value_or(u"Unknown User"_s);
    row->addWidget(new DtAvatar(name, QString(), 36), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(unsubscribeTileLabel(name, 15, 600, widget_style::kSlate900, true));
    if (entry.email && !entry.email->isEmpty()) {
        column->addWidget(unsubscribeTileLabel(*entry.email, 13, 400, widget_style::kSlate600, true));
        column->addSpacing(4);
    }
    if (entry.unsubscribedAt && !entry.unsubscribedAt->isEmpty())
        column->addWidget(unsubscribeTileLabel(u"Unsubscribed on "_s + dateText(*entry.unsubscribedAt), 12, 400,
                                               widget_style::kHintGrey));
    if (entry.reason && !entry.reason->isEmpty()) {
        column->addSpacing(10);
        QLabel *pill = unsubscribeTileLabel(*entry.reason, 12, 500, widget_style::kSlate600);
        // A second setStyleSheet() replaces the one the helper set, so the text colour has to be
        // given again here. The font stays, because it was set with setFont().
        pill->setStyleSheet(u"color: #475569; background: #F1F5F9; border-radius: 10px; padding: 2px 10px;"_s);
        keepPillRound(pill, 10);
        column->addWidget(pill, 0, Qt::AlignLeft);
    }
    row->addLayout(column, 1);
    row->addWidget(dtGlyphView(DtGlyph::ChevronRight, widget_style::kSlate400, 20), 0, Qt::AlignVCenter);
}

// Tries the ISO form with milliseconds, then the plain one. The change to local time comes before
// the day is taken, so "2024-03-05T22:30:00Z" reads "6 Mar 2024" at UTC+5:30. The English locale
// keeps the month names the same on every system.
QString UnsubscribeListTile::dateText(const QString &unsubscribedAt)
{
    QDateTime when = QDateTime::fromString(unsubscribedAt, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(unsubscribedAt, Qt::ISODate);
    return when.isValid() ? QLocale(QLocale::English).toString(when.toLocalTime(), u"d MMM yyyy"_s) : unsubscribedAt;
}

void UnsubscribeListTile::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (!m_contactId || event->button() != Qt::LeftButton)
        return;
    // Without a router the click does nothing. The contact's id travels as the route's "id"
    // argument, not the id of the unsubscribe entry.
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(u"/contact-profile"_s, {{u"id"_s, *m_contactId}});
}

UnsubscribeListPage::UnsubscribeListPage(UnsubscribeListController &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    QVBoxLayout *layout = integrationPageColumn(this, QColor(0xF5, 0xF7, 0xFA));
    SecondaryAppBarOptions bar;
    bar.showBackButton = true;
    layout->addWidget(CustomAppBar::secondary(u"Unsubscribe List"_s, bar));

    // The search, the count and the states all stand in the scrolled list:
    // the search floats over it, and stays (with its focus) while a search
    // loads or finds nothing.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setObjectName(u"unsubscribeContent"_s);
    content->setStyleSheet(u"#unsubscribeContent { background: transparent; }"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *searchBlock = new QWidget;
    searchBlock->setObjectName(u"unsubscribeSearchBlock"_s);
    searchBlock->setAttribute(Qt::WA_StyledBackground);
    searchBlock->setStyleSheet(u"#unsubscribeSearchBlock { background: #F5F7FA; }"_s);
    auto *searchRow = new QVBoxLayout(searchBlock);
    searchRow->setContentsMargins(16, 12, 16, 4);
    // The bar is bound to the controller's searchField, while each typed change goes through
    // onSearchChanged(), which holds the request back until the typing pauses.
    m_search = new InlineSearchBar(controller.searchField, [this](const QString &text) { m_ctrl.onSearchChanged(text); },
                                   u"Search"_s);
    searchRow->addWidget(m_search);
    m_header = new FloatingHeader(scroll, searchBlock);
    // The column gets the header's slot, while the search block itself belongs to the floating
    // header.
    column->addWidget(m_header->slot());
    m_count = new QLabel;
    m_count->setStyleSheet(u"color: #677489; padding: 4px 16px 0 16px;"_s);
    column->addWidget(m_count);

    // The order of adding gives the indexes that redraw() passes to showBody(): 0 skeleton, 1
    // cards, 2 nothing found, 3 failed load. A body put in between would shift the later ones.
    m_body = new QStackedWidget;
    m_body->addWidget(new TeamListShimmer(8));
    m_list = new QWidget;
    m_list->setObjectName(u"unsubscribeCards"_s);
    m_list->setStyleSheet(u"#unsubscribeCards { background: transparent; }"_s);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(16, 14, 16, 14);
    m_listLayout->setSpacing(8);
    m_listLayout->addStretch(1);
    // Entries are matched to their cards by id, and the second function makes the card for an
    // entry that has none yet.
    m_cards = std::make_unique<KeyedRows<qint64, UnsubscribeData>>(
        m_listLayout, [](const UnsubscribeData &entry) { return entry.id.value_or(-1); },
        [](const UnsubscribeData &entry) { return new UnsubscribeListTile(entry); });
    m_body->addWidget(m_list);
    auto *none = new QLabel(u"No contacts found"_s);
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(u"color: #677489;"_s);
    none->setMinimumHeight(240);
    m_body->addWidget(none);
    m_loadError = new DtLoadErrorPanel(u"unsubscribe entries"_s, [this] { m_ctrl.refreshUnsubscribeList(); });
    m_body->addWidget(m_loadError);
    column->addWidget(m_body, 1);
    scroll->setWidget(content);

    SmartRefreshLoads loads;
    loads.guard = &controller;
    // Both callbacks hand the controller's task back, so the refresh widget can tell when the load
    // ends; the Retry button above drops it.
    loads.refresh = [ctrl = &controller] { return ctrl->refreshUnsubscribeList(); };
    loads.loadMore = [ctrl = &controller] { return ctrl->fetchUnsubscribeList(true); };
    // This completes the loads with the controller's paging state, so it has to come before they
    // are moved into the refresh widget below.
    followNextPages(loads, &controller.isLoading, &controller.isLoadingMore, &controller.hasMore, &controller.loadFailure);
    m_refresh = new AppSmartRefresh(scroll, std::move(loads));
    layout->addWidget(m_refresh, 1);

    controller.unsubscribes.watch(this, [this] { redraw(); });
    controller.isLoading.watch(this, [this] { redraw(); });
    controller.loadFailure.watch(this, [this] { redraw(); });
    controller.searchQuery.watch(this, [this] { redraw(); });
    controller.totalCount.watch(this, [this] { redraw(); });
    // The controller may already hold entries, a search or a failure from before this page was
    // made, so the first drawing does not wait for a change.
    redraw();
}

QList<UnsubscribeListTile *> UnsubscribeListPage::tiles() const
{
    QList<UnsubscribeListTile *> out;
    // The cast holds because the factory given to m_cards makes nothing but UnsubscribeListTile.
    for (QWidget *row : m_cards->rows())
        out.append(static_cast<UnsubscribeListTile *>(row));
    return out;
}

void UnsubscribeListPage::showBody(int index)
{
    // Only the page shown asks for room: a short list is not stretched to
    // the skeleton's height.
    for (int i = 0; i < m_body->count(); ++i)
        m_body->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_body->setCurrentIndex(index);
}

void UnsubscribeListPage::redraw()
{
    const bool loaded = !m_ctrl.unsubscribes.isEmpty();
    // A refresh empties the list until its answer: while the skeleton
    // stands in for the cards the reader's place waits for them.
    const bool waiting = m_ctrl.isLoading() && !loaded;
    // The hold lives until the method returns, so it spans both the change of body and the update
    // of the cards, on the early returns too.
    const ScrollHold hold(m_body, waiting ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);
    // With a search typed the bar stays whatever the load brings, or a search without hits could
    // not be changed. Without one it shows only over loaded cards, once no load is running.
    m_header->setVisible(!m_ctrl.searchQuery().isEmpty() || (!m_ctrl.isLoading() && loaded));
    const int total = m_ctrl.totalCount();
    // The number is the controller's total, not the count of cards: with 20 of 57 loaded it reads
    // "Showing 57 Contacts".
    m_count->setText(u"Showing "_s + QString::number(total) + (total == 1 ? u" Contact"_s : u" Contacts"_s));
    m_count->setVisible(!m_ctrl.isLoading() && loaded);
    if (waiting) {
        showBody(0);
        return;
    }
    // Only a list without entries gives way to the message or the error; when a next page fails,
    // the cards already loaded stay.
    if (!loaded) {
        // A failed load is not an empty list.
        if (m_ctrl.loadFailure())
            m_loadError->setReason(*m_ctrl.loadFailure());
        showBody(m_ctrl.loadFailure() ? 3 : 2);
        return;
    }
    showBody(1);
    // Cards of unchanged entries stay; a changed one is made again.
    m_cards->update(m_ctrl.unsubscribes.values());
}
