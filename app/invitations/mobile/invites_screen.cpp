/*
 * Builds the mobile invitation screen: a card per invite, three tab views over one shared
 * InvitesController, and a dialog that sends new invites. Rows flow one way: the controller's
 * reactive lists, counts and flags change, their watchers call rebuild(), followSelection() or
 * refreshChrome(), and these redraw from the controller's current values. Taps and menu choices go
 * the other way, into controller calls that run as coroutines. After each wait for an answer or a
 * request, code that still needs the card, tab, dialog or controller tests a QPointer first,
 * because the user may have left meanwhile.
 */
#include "app/invitations/mobile/invites_screen.h"
#include "platform/text/plain_labels.h"
#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/button_look.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "app/invitations/desktop/send_invite_screen_desktop.h"
#include "app/invitations/invite_link.h"
#include "app/invitations/invites_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/small_selection_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/controls/vertical_channel_buttons.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/small_cards.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/sheets/delete_confirm_dialog.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/country_picker_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include "platform/clock/clock.h"
#include "platform/log/logger.h"
#include "platform/json/ordered_json.h"
#include "platform/plugins/clipboard_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/share_plugin.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One line of the card, cut with "…" when the card is narrower.
QLabel *inviteCardText(const QString &text, const QString &style)
{
    auto *label = new ElidedLabel(text);
    label->setStyleSheet(style);
    // The Ignored policy makes the layout disregard the label's width hint. A long address
    // therefore cannot force the card wider; the label takes the width that is left and cuts its
    // text there.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// "Delete Invite(s)", asked of the selection; the count follows it.
DeleteConfirmDialog *inviteDeleteDialog(InvitesController &controller, bool single)
{
    auto *dialog = new DeleteConfirmDialog(u"InviteDeleteDialog"_s, 300, single ? u"Delete Invite"_s : u"Delete Invites"_s);
    QLabel *text = dialog->question();
    const auto sayCount = [text, &controller, single] {
        text->setText(single ? u"Are you sure you want to delete this invite?"_s
                             : u"Are you sure you want to delete %1 invite(s)?"_s.arg(controller.selectedInviteIds.size()));
    };
    sayCount();
    controller.selectedInviteIds.watch(dialog, sayCount);
    return dialog;
}

// The position in this list is the tab number used all through the screen: rowsOf(),
// inviteTabStatus(), the 0 to 2 check in changeTab() and tabSettled(), and the loop that makes the
// views. A label added here needs all of them changed too, since rebuild() looks its label up with
// at(m_tab).
const QStringList &inviteTabLabels()
{
    static const QStringList labels{u"All Invites"_s, u"Pending"_s, u"Completed"_s};
    return labels;
}

// Gives the text form that currentStatus holds, where empty stands for the all tab: 1 gives
// "Pending", 2 gives "Completed", and 0 or any other number gives an empty text.
QString inviteTabStatus(int tab)
{
    return tab == 1 ? u"Pending"_s : tab == 2 ? u"Completed"_s : QString();
}

// The form the loading calls take: the all tab becomes nullopt instead of an empty text. Tab 0
// gives nullopt, which tabOf() maps to Tab::all, and tab 1 gives "Pending", which it maps to
// Tab::pending.
std::optional<QString> inviteTabStatusOrNone(int tab)
{
    const QString status = inviteTabStatus(tab);
    return status.isEmpty() ? std::nullopt : std::optional<QString>(status);
}

// The list the app bar and the add button look at: by `currentStatus`.
const QList<InviteRow> &inviteCurrentList(InvitesController &c)
{
    // Compared in lower case because currentStatus holds "Pending" with a capital. A status other
    // than the two tested, the empty one included, falls through to the full list.
    const QString status = c.currentStatus().toLower();
    if (status == u"pending")
        return c.pendingInvites();
    if (status == u"completed")
        return c.completedInvites();
    return c.allInvites();
}

void shareInviteLink()
{
    auto *registry = platform::PluginRegistry::instance();
    auto *sharing = registry ? registry->find<platform::SharePlugin>() : nullptr;
    // The link is tested before the plugin, so a missing address is the reason told even when
    // sharing is unavailable as well.
    const QString link = defaultInviteUrl();
    // Without the web application's address there is no link to hand on:
    // say so rather than do nothing.
    if (link.isEmpty()) {
        customSnackBar(u"Could not share the invite link: the web application's address is not set"_s, ToastType::failed);
        return;
    }
    if (!sharing) {
        customSnackBar(u"Sharing is not available"_s, ToastType::failed);
        return;
    }
    // The lambda captures nothing and takes the plugin and the link as parameters. Parameters are
    // copied into the coroutine's frame, while captures would die with this temporary lambda at
    // the end of the statement, with the share still waiting.
    [](platform::SharePlugin *plugin, QString text) -> QCoro::Task<void> {
        co_await plugin->shareText(text, QString());
    }(sharing, link);
}

} // namespace

// Has three outcomes: true or false for an answer given, and nullopt when the dialog closed
// without one. The callers test answer != true, which treats a refusal and a dismissal alike.
QCoro::Task<std::optional<bool>> showInviteDeleteConfirmation(QWidget *context, InvitesController &controller,
                                                              bool isSingleItem)
{
    const QVariant answer = co_await presentDialog(context, inviteDeleteDialog(controller, isSingleItem));
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toBool();
}

// ---- The card ------------------------------------------------------------------------

QColor InviteListItem::statusColorOf(const QString &status)
{
    // Lowers the case itself, so it can be given a raw status as well as the lowered m_status. A
    // status it does not know, such as "opened", gets the neutral grey at the end.
    const QString s = status.toLower();
    if (s == u"completed")
        return QColor(0x009056);
    if (s == u"pending")
        return QColor(0xFF9500);
    if (s == u"expired")
        return QColor(0xDB0000);
    return QColor(0x677489);
}

// Works out every text, the icon and the colour once from the row, then lays them out. After that
// only the badge follows the controller, so a status that changes later does not alter the chip or
// the Resend link of a card already made.
InviteListItem::InviteListItem(const InviteRow &row, QWidget *parent)
    : QWidget(parent), m_ctrl(&InvitesController::findOrPut()), m_row(row), m_id(invite_rows::idOf(row))
{
    setObjectName(u"inviteCard"_s);
    // A plain QWidget subclass does not paint a style sheet background by itself. Without this
    // attribute the white fill and the rounded border set further down would not show.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    // Kept in lower case because the date line, the colour and offersResend() all compare it with
    // lower-case words.
    m_status = row.value(u"status"_s).toLower();
    const InviteType kind = inviteTypeOf(row.value(u"type"_s));
    switch (kind) {
    case InviteType::email: {
        const QString email = row.value(u"email"_s);
        m_title = email.isEmpty() ? u"No email"_s : email;
        m_icon = u"assets/svg/email.svg"_s;
        break;
    }
    case InviteType::whatsapp:
        // The country code and the number are stored apart and joined for display only: "+91" and
        // "9876543210" give "+91-9876543210".
        m_title = row.value(u"country_code"_s) + u'-' + row.value(u"phone"_s);
        m_icon = u"assets/svg/whatsapp.svg"_s;
        break;
    case InviteType::url:
        m_title = u"Url"_s;
        m_icon = u"assets/svg/url.svg"_s;
        break;
    }
    const QString inviter = row.value(u"inviter_name"_s);
    m_inviter = u"Invited by "_s + (inviter.isEmpty() ? u"No inviter name"_s : inviter);
    const QString signup = row.value(u"signup_date"_s);
    // The joining date is shown only when the invite is completed and a signup date came with it.
    // A completed invite without one falls back to "Invited" and the date it was sent.
    m_date = m_status == u"completed" && !signup.isEmpty() ? u"Joined "_s + signup : u"Invited "_s + row.value(u"date"_s);
    m_statusColor = statusColorOf(m_status);
    // Puts the capital back for display: "pending" becomes "Status: Pending". An empty status
    // leaves just "Status: ".
    m_statusText = u"Status: "_s + (m_status.isEmpty() ? QString() : m_status.left(1).toUpper() + m_status.mid(1));

    const bool selecting = m_ctrl->isSelectionMode();
    // A row whose id could not be read has an empty m_id and counts as not selected. The test has
    // to stand first, since it guards the dereference after it.
    const bool selected = m_id && m_ctrl->selectedInviteIds().contains(*m_id);
    // Both values are watched because either can change the badge: the mode turns it into a
    // selectable one, the id list checks it.
    m_ctrl->isSelectionMode.watch(this, [this] { followSelection(); });
    m_ctrl->selectedInviteIds.watch(this, [this] { followSelection(); });
    setStyleSheet(u"#inviteCard{background:white;border:1px solid #E5E7EB;border-radius:12px;}"_s);
    auto *row0 = new QHBoxLayout(this);
    row0->setContentsMargins(12, 12, 12, 12);
    row0->setSpacing(12);
    m_cardRow = row0;
    // Needs m_cardRow and m_icon set beforehand, and has to run before the text column is added so
    // that the badge stands at the start of the row.
    placeBadge(selecting, selected);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->addWidget(inviteCardText(m_title, u"font-size:14px;font-weight:600;color:#111827;"_s), 1);
    auto *more = new QPushButton;
    app_icon::setIcon(more, u"more_vertical"_s, 18, QColor(0x475569));
    more->setObjectName(u"more"_s);
    more->setFlat(true);
    more->setFixedSize(28, 28);
    // The mark takes the whole small square: no padding of the app-wide button.
    more->setStyleSheet(buttonLookSheet({.ink = QColor(0x475569), .radius = 14,
                                         .padding = {0, 0, 0, 0}, .fontPx = 18, .weight = 400}));
    // A QCoro task starts running as soon as it is called and goes on after its Task object is
    // dropped. The unused variable just quiets the warning about a discarded result; nothing here
    // waits for the menu.
    connect(more, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto showing = showMoreOptions(); });
    top->addWidget(more);
    column->addLayout(top);
    column->addWidget(inviteCardText(m_inviter, u"font-size:12px;color:#6B7280;"_s));
    column->addWidget(inviteCardText(m_date, u"font-size:12px;color:#6B7280;"_s));
    auto *bottom = new QHBoxLayout;
    auto *chip = platform::plainLabel(m_statusText);
    chip->setObjectName(u"statusChip"_s);
    // The background is the status colour at an alpha of 26 out of 255, about a tenth. For a
    // pending invite, 0xFF9500 gives rgba(255,149,0,26) behind text in the full colour.
    chip->setStyleSheet(u"#statusChip{color:%1;background:rgba(%2,%3,%4,26);border-radius:8px;padding:2px 8px;font-size:11px;font-weight:600;}"_s
                            .arg(m_statusColor.name(), QString::number(m_statusColor.red()),
                                 QString::number(m_statusColor.green()), QString::number(m_statusColor.blue())));
    // A pill of its own height whatever stands beside it.
    keepPillRound(chip, 8);
    bottom->addWidget(chip, 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    if (offersResend()) {
        auto *resendLink = new QPushButton(u"Resend"_s);
        app_icon::setIcon(resendLink, u"refresh"_s, 14, QColor(0x2196F3));
        resendLink->setObjectName(u"resend"_s);
        resendLink->setFlat(true);
        resendLink->setStyleSheet(u"QPushButton{border:none;color:#2196F3;font-size:12px;font-weight:600;}"_s);
        connect(resendLink, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto resending = resend(); });
        bottom->addWidget(resendLink);
    }
    column->addLayout(bottom);
    row0->addLayout(column, 1);
}

// The badge at the start shows the selection: a check while picked.
void InviteListItem::placeBadge(bool selecting, bool selected)
{
    // The state drawn is remembered so that followSelection() can tell whether a change concerns
    // this card at all.
    m_badgeSelecting = selecting;
    m_badgeSelected = selected;
    CircularCommonWidget::Params badge;
    badge.isSelectable = selecting;
    badge.isSelected = selected;
    badge.radius = 22;
    badge.iconPath = m_icon;
    badge.iconColor = QColor(0x2196F3);
    auto *made = new CircularCommonWidget(badge);
    // On the first call there is no badge yet and the new one is appended. Later calls swap it in
    // at the old one's place, which keeps it ahead of the text column.
    if (m_badge) {
        m_cardRow->replaceWidget(m_badge, made);
        m_badge->deleteLater();
    } else {
        m_cardRow->addWidget(made, 0, Qt::AlignTop);
    }
    m_badge = made;
}

void InviteListItem::followSelection()
{
    if (!m_ctrl)
        return;
    const bool selecting = m_ctrl->isSelectionMode();
    const bool selected = m_id && m_ctrl->selectedInviteIds().contains(*m_id);
    // Every card hears every selection change, so a new badge is made only where the outcome
    // differs. Picking one row out of twenty while already selecting remakes one badge and leaves
    // nineteen alone.
    if (selecting != m_badgeSelecting || selected != m_badgeSelected)
        placeBadge(selecting, selected);
}

bool InviteListItem::offersResend() const
{
    return m_status == u"pending";
}

void InviteListItem::tap()
{
    // Outside selection mode a tap does nothing, and a row without an id cannot be picked.
    if (m_ctrl && m_ctrl->isSelectionMode() && m_id)
        m_ctrl->toggleInviteSelection(*m_id);
}

void InviteListItem::longPress()
{
    if (!m_id || !m_ctrl)
        return;
    // The mode is switched on before the id is handed over, so the row held down is part of the
    // selection that the long press opens.
    m_ctrl->isSelectionMode.set(true);
    m_ctrl->toggleInviteSelection(*m_id);
}

QCoro::Task<void> InviteListItem::resend()
{
    if (!m_id) {
        customSnackBar(u"Invalid invite"_s, ToastType::failed);
        co_return;
    }
    if (m_ctrl)
        co_await m_ctrl->resendInvite(*m_id);
}

void InviteListItem::copyLink()
{
    auto *registry = platform::PluginRegistry::instance();
    auto *clipboard = registry ? registry->find<platform::ClipboardPlugin>() : nullptr;
    const QString link = inviteSignupLink(m_row.value(u"invite_code"_s));
    if (link.isEmpty()) {
        // Without the web application's address (WEB_APP_URL) there is no link.
        if (isVisible())
            customSnackBar(this, u"Could not copy the invite link: the web application's address is not set"_s,
                           ToastType::failed);
        return;
    }
    if (!clipboard)
        return;
    // The text is copied whether or not the card is still on view. Only the message depends on
    // that, because it is shown relative to this card.
    clipboard->setText(link);
    if (isVisible())
        customSnackBar(this, u"Invite link copied to clipboard"_s, ToastType::success);
}

QCoro::Task<void> InviteListItem::deleteThis()
{
    if (!m_id)
        co_return;
    // The card can be destroyed while the dialog is open or the request is out. The controller
    // pointer and the id are therefore copied into locals, and no member is read after the first
    // wait.
    const QPointer<InviteListItem> self(this);
    const QPointer<InvitesController> ctrl = m_ctrl;
    if (!ctrl)
        co_return;
    const qint64 id = *m_id;
    const auto answer = co_await showInviteDeleteConfirmation(this, *ctrl, true);
    // The card has to be alive still for the delete to start, but not for its outcome to be told:
    // from here on only the controller is tested.
    if (!self || !ctrl || answer != true)
        co_return;
    const ActionResult deleted = co_await ctrl->deleteSingleInvite(id);
    // The outcome is told in the window, so a row left meanwhile tells it too.
    if (!ctrl) {
        // With the controller gone its errorMessage cannot be read, so the result object alone
        // decides between the two fixed texts.
        customSnackBar(deleted.ok() ? u"Invite deleted successfully"_s : u"Failed to delete invite"_s,
                       deleted.ok() ? ToastType::success : ToastType::failed);
        co_return;
    }
    // These messages are not tied to this card, as a successful delete may have taken the card off
    // the list by now.
    if (deleted.ok())
        customSnackBar(u"Invite deleted successfully"_s, ToastType::success);
    else
        customSnackBar(ctrl->errorMessage().isEmpty() ? u"Failed to delete invite"_s : ctrl->errorMessage(),
                       ToastType::failed);
}

// Shows the sheet and waits for its answer. The name given to each entry serves twice, as the
// button's object name and as the value the sheet closes with, so the names in the entry() calls
// must match the comparisons at the end.
QCoro::Task<void> InviteListItem::showMoreOptions()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const auto entry = [content, column](const QString &name, const QString &text, const QString &iconName,
                                         const QString &colour) {
        auto *button = new QPushButton(platform::mnemonicSafe(text));
        button->setObjectName(name);
        app_icon::setIcon(button, iconName, 18, QColor(colour));
        button->setFlat(true);
        button->setStyleSheet(u"QPushButton{border:none;text-align:left;padding:12px 16px;font-size:14px;color:%1;}"_s.arg(colour));
        QObject::connect(button, &QPushButton::clicked, content,
                         [content, name] { CustomBottomSheet::close(content, name); });
        column->addWidget(button);
    };
    entry(u"copy"_s, u"Copy"_s, u"copy"_s, u"#111827"_s);
    entry(u"delete"_s, u"Delete"_s, u"delete"_s, u"#DB0000"_s);
    column->addStretch(1);
    const QPointer<InviteListItem> self(this);
    const QVariant chosen = co_await CustomBottomSheet::showCustom(content, this, QString(), 0.25,
                                                                   CustomSheetHeading{.dragHandle = true});
    // The list may have been redrawn while the sheet was open. Both choices work on this card's
    // members, so a card that is gone ends here.
    if (!self)
        co_return;
    if (chosen.toString() == u"copy")
        copyLink();
    else if (chosen.toString() == u"delete")
        co_await deleteThis();
}

void InviteListItem::mousePressEvent(QMouseEvent *event) { m_press.press(event); }

void InviteListItem::mouseReleaseEvent(QMouseEvent *event)
{
    // A release that yields no held time is neither a tap nor a long press. Otherwise the time
    // decides, and a press of exactly kLongPressMs already counts as long.
    const std::optional<qint64> held = m_press.release(event, rect());
    if (!held)
        return;
    if (*held >= kLongPressMs)
        longPress();
    else
        tap();
}

// ---- One tab ----------------------------------------------------------------------------

QList<InviteRow> InviteTabContent::rowsOf(InvitesController &controller, int tab)
{
    // Pending rows are checked again by status, in any letter case, so a row in that list with
    // another status gets no card. Completed rows come through the controller's own lookup, and
    // the all tab shows its list as it is.
    if (tab == 1) {
        QList<InviteRow> pending;
        for (const InviteRow &row : controller.pendingInvites()) {
            if (row.value(u"status"_s).toLower() == u"pending")
                pending.append(row);
        }
        return pending;
    }
    if (tab == 2)
        return controller.getInvitesByStatus(u"completed"_s);
    return controller.allInvites();
}

InviteTabContent::InviteTabContent(int tab, QWidget *parent)
    : QWidget(parent), m_ctrl(&InvitesController::findOrPut()), m_tab(tab)
{
    setObjectName(u"inviteTab%1"_s.arg(tab));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Filled in by smallCardsColumn(), along with m_selectionBar. The floating header, the refresh
    // wrapper and rebuild() use them, so this call has to come first.
    QScrollArea *scroll = nullptr;
    QVBoxLayout *column = smallCardsColumn(
        scroll, m_selectionBar, [this] { [[maybe_unused]] auto deleting = deleteSelected(); },
        [this] {
            if (m_ctrl)
                m_ctrl->clearInviteSelection();
        });

    // The search floats: it scrolls away with the list and slides back in as
    // soon as the list is scrolled back; the rows below never rebuild it.
    auto *searchBlock = new QWidget;
    searchBlock->setObjectName(u"inviteSearchBlock"_s);
    searchBlock->setAttribute(Qt::WA_StyledBackground, true);
    searchBlock->setStyleSheet(u"QWidget#inviteSearchBlock{background:#F7F7F7;}"_s);
    auto *searchColumn = new QVBoxLayout(searchBlock);
    searchColumn->setContentsMargins(0, 4, 0, 4);
    // The field is bound to the controller's one searchController, so the three tabs share a
    // single search text. That is why tabSettled() can empty it for all of them at once.
    m_search = new InlineSearchBar(m_ctrl->searchController, [this](const QString &text) {
        if (m_ctrl)
            m_ctrl->onSearchChanged(text);
    },
                                   u"Search"_s);
    searchColumn->addWidget(m_search);
    m_searchHeader = new FloatingHeader(scroll, searchBlock);
    column->addWidget(m_searchHeader->slot());
    m_list = addSmallCardsList(column, m_count, u"inviteCount"_s);

    const auto tabKind = InvitesController::tabOf(inviteTabStatusOrNone(tab));
    const std::optional<QString> status = inviteTabStatusOrNone(tab);
    // The callbacks below hold this guarded pointer and a copy of the status instead of the tab
    // itself, so they do not depend on the tab's members.
    const QPointer<InvitesController> ctrl = m_ctrl;

    // The states stand first in the list, the cards after them.
    m_placeholder = new InviteShimmer;
    m_failed = new DtLoadErrorPanel(u"invites"_s, [ctrl, status] {
        if (ctrl)
            [[maybe_unused]] auto loading = ctrl->refreshInvites(status);
    });
    EmptyStateWidget::Options empty;
    empty.imagePath = u"assets/svg/invites.svg"_s;
    empty.buttonText = u"Invite Users"_s;
    empty.isPrimaryBtnShow = true;
    empty.onButtonPressed = [] { shareInviteLink(); };
    m_emptyTitle = tab == 0 ? u"No invites found"_s : tab == 1 ? u"No pending invites found"_s : u"No completed invites"_s;
    m_empty = new EmptyStateWidget(m_emptyTitle, empty);
    // The three states start hidden, and rebuild() decides which of them to show. They go into the
    // list before the stretch and the cards.
    for (QWidget *state : {m_placeholder, static_cast<QWidget *>(m_failed), m_empty}) {
        state->hide();
        m_list->addWidget(state);
    }
    m_list->addStretch(1);
    m_cards = std::make_unique<KeyedRows<QString, InviteRow>>(
        m_list, [](const InviteRow &row) { return row.value(u"id"_s); },
        [](const InviteRow &row) { return new InviteListItem(row); }, KeyedRows<QString, InviteRow>::Refresh{}, 3);

    // Refresh and next page both carry this tab's status, so pulling on the Pending tab reloads
    // pending invites only. followNextPages() has to fill the struct before it is moved into the
    // refresh widget.
    SmartRefreshLoads loads;
    loads.guard = ctrl;
    loads.refresh = [ctrl, status] { return ctrl->refreshInvites(status); };
    loads.loadMore = [ctrl, status] { return ctrl->fetchInvites(true, status); };
    followNextPages(loads, &m_ctrl->isLoading, &m_ctrl->isLoadingMore, &m_ctrl->hasMoreOf(tabKind),
                    &m_ctrl->loadErrorOf(tabKind));
    m_smart = new AppSmartRefresh(scroll, std::move(loads));
    outer->addWidget(m_smart, 1);

    // The list, count, has-more flag and error belong to this tab; the loading and selection
    // values are shared, so all three tabs redraw when those change.
    m_ctrl->listOf(tabKind).watch(this, [this] { rebuild(); });
    m_ctrl->countOf(tabKind).watch(this, [this] { rebuild(); });
    m_ctrl->hasMoreOf(tabKind).watch(this, [this] { rebuild(); });
    m_ctrl->loadErrorOf(tabKind).watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->isSelectionMode.watch(this, [this] { rebuild(); });
    m_ctrl->selectedInviteIds.watch(this, [this] { rebuild(); });
    // Draws the first state by hand, from whatever the controller already holds. It comes last
    // because rebuild() touches the bar, the header, the three states and the cards.
    rebuild();
}

InviteTabContent::~InviteTabContent() = default;

QPushButton *InviteTabContent::deleteButton() const { return m_selectionBar->deleteButton(); }
QLabel *InviteTabContent::selectedCount() const { return m_selectionBar->selectedCount(); }

QList<InviteListItem *> InviteTabContent::cards() const
{
    QList<InviteListItem *> shown;
    for (QWidget *row : m_cards->rows())
        if (auto *card = qobject_cast<InviteListItem *>(row))
            shown.append(card);
    return shown;
}

bool InviteTabContent::showsSearch() const
{
    return m_searchHeader->isVisible();
}

// Redraws the tab from the controller's values and ends in one of four states: loading, error,
// empty or list. It keeps nothing from the previous run, so watchers may call it in any order and
// more than once for one change.
void InviteTabContent::rebuild()
{
    if (!m_ctrl)
        return;
    const auto tabKind = InvitesController::tabOf(inviteTabStatusOrNone(m_tab));
    const QList<InviteRow> rows = rowsOf(*m_ctrl, m_tab);
    const bool loading = m_ctrl->isLoading();
    const bool selecting = m_ctrl->isSelectionMode();
    m_selectionBar->setCount(int(m_ctrl->selectedInviteIds.size())); // the bar draws its own bin icon
    // Placeholders appear only when there is nothing to show. A reload with cards on view skips
    // this branch and leaves them in place until the new rows arrive.
    if (loading && rows.isEmpty()) {
        // A first page empties the list: the place waits for its cards.
        const ScrollHold hold(m_list->parentWidget(), ScrollHold::AcrossLoad);
        m_state = u"loading"_s;
        m_selectionBar->hide();
        // A search under way keeps its field, its text and its focus.
        m_searchHeader->setVisible(!selecting && !m_ctrl->searchController().isEmpty());
        m_count->hide();
        m_failed->hide();
        m_empty->hide();
        m_cards->clear();
        m_placeholder->show();
        return;
    }
    m_placeholder->hide();
    m_selectionBar->setVisible(selecting);
    // A reload with rows on show keeps the search row where it is.
    m_searchHeader->setVisible(!selecting && (!loading || !rows.isEmpty()));
    // Hidden during a reload even when cards stay on view, because the total may be about to
    // change.
    m_count->setVisible(!selecting && !loading && !rows.isEmpty());
    // The number comes from the controller's count for the tab, not from the cards drawn. A count
    // of 12 on the second tab reads "Showing 12 Pending", with the number in bold.
    m_count->setText(u"Showing <b>%1</b> %2"_s.arg(QString::number(m_ctrl->countOf(tabKind)()),
                                                   inviteTabLabels().at(m_tab)));
    // The empty state only over a load that worked: a failed one shows why.
    const std::optional<QString> failure = rows.isEmpty() ? m_ctrl->loadErrorOf(tabKind)() : std::nullopt;
    // The error is looked up only for a tab without rows. When a next page fails below existing
    // cards, the cards stay and this panel remains hidden.
    if (failure)
        m_failed->setReason(*failure);
    m_failed->setVisible(failure.has_value());
    m_empty->setVisible(!failure && rows.isEmpty());
    // Runs for the empty and error states too: an empty list is what takes the old cards away.
    m_cards->update(rows);
    m_state = failure ? u"error"_s : rows.isEmpty() ? u"empty"_s : u"list"_s;
}

QCoro::Task<void> InviteTabContent::deleteSelected()
{
    const QPointer<InviteTabContent> self(this);
    const QPointer<InvitesController> ctrl = m_ctrl;
    if (!ctrl)
        co_return;
    // Passing false asks the plural question, whose number follows the selection while the dialog
    // is open.
    const auto answer = co_await showInviteDeleteConfirmation(this, *ctrl, false);
    if (!self || !ctrl || answer != true)
        co_return;
    // The tab itself is not needed past this point, so only the controller is tested afterwards.
    // It is needed for the reason left in errorMessage.
    const ActionResult deleted = co_await ctrl->deleteSelectedInvites();
    // Back while the delete was out takes the route's controller with it.
    if (!ctrl)
        co_return;
    if (deleted.ok())
        customSnackBar(u"Invites deleted successfully"_s, ToastType::success);
    else
        customSnackBar(ctrl->errorMessage().isEmpty() ? u"Failed to delete invites"_s : ctrl->errorMessage(),
                       ToastType::failed);
}

// ---- The screen -----------------------------------------------------------------------------

QString InvitesScreen::defaultInviteUrl()
{
    // The leading :: picks the free function. Without it the name would find this method again and
    // call itself without end.
    return ::defaultInviteUrl();
}

InvitesScreen::InvitesScreen(QWidget *parent) : QWidget(parent), m_ctrl(InvitesController::findOrPut())
{
    setObjectName(u"InvitesScreen"_s);
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The call also sets m_selectAction, which refreshChrome() shows and hides, so it has to come
    // before the first refreshChrome().
    outer->addWidget(smallCardsAppBar(u"Invites"_s, m_selectAction, [this] { m_ctrl.toggleSelectionMode(); }, [] {
        if (platform::Router *router = platform::Router::instance())
            router->back();
    }));
    m_tabStrip = new AppTabBarCommonWidget(inviteTabLabels(), [this](int index) { changeTab(index); }, &m_tabIndex);
    outer->addWidget(m_tabStrip);
    // The three tabs are made once; a tap on the strip or a sideways swipe
    // on the views changes the tab.
    m_views = new SwipeTabView;
    m_views->setObjectName(u"inviteTabViews"_s);
    for (int tab = 0; tab < 3; ++tab)
        m_views->addView(new InviteTabContent(tab));
    outer->addWidget(m_views, 1);
    // A swipe moves the strip with it; the tab's own work waits until the
    // slide has come to rest, so a tab passed on the way changes nothing.
    connect(m_views, &SwipeTabView::currentChanged, this, [this](int index) {
        // changeTab() sets m_tabIndex before it moves the views, so the signal that comes back
        // from the move finds the index already right and does nothing. Only a swipe gets past
        // this test.
        if (m_tabIndex() != index)
            m_tabIndex.set(index);
    });
    connect(m_views, &SwipeTabView::settled, this, [this](int index) { tabSettled(index); });

    // The button is a child of the screen but is in no layout, so that it can float over the list.
    // refreshChrome() and resizeEvent() therefore place it and raise it by hand.
    m_add = new QPushButton(this);
    m_add->setObjectName(u"sendInvite"_s);
    app_icon::setIcon(m_add, u"plus"_s, 26, Qt::white);
    m_add->setFixedSize(56, 56);
    m_add->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:28px;font-size:26px;}"_s);
    connect(m_add, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto dialog = presentDialog(this, new SendInviteDialog); });

    // inviteCurrentList() can return any of these three lists, so each has to be watched. The
    // opened list has no tab here and is left out.
    for (auto *list : {&m_ctrl.allInvites, &m_ctrl.pendingInvites, &m_ctrl.completedInvites})
        list->watch(this, [this] { refreshChrome(); });
    m_ctrl.isLoading.watch(this, [this] { refreshChrome(); });
    m_ctrl.isSelectionMode.watch(this, [this] { refreshChrome(); });
    m_ctrl.currentStatus.watch(this, [this] { refreshChrome(); });
    refreshChrome();
    // The first frame: a tab with nothing loaded loads now.
    QMetaObject::invokeMethod(this, [this] {
        const auto status = inviteTabStatusOrNone(m_tab);
        if (m_ctrl.listOf(InvitesController::tabOf(status)).isEmpty() && !m_ctrl.isLoading()) {
            m_ctrl.currentStatus.set(inviteTabStatus(m_tab));
            [[maybe_unused]] auto loading = m_ctrl.fetchInvites(false, status);
        }
    }, Qt::QueuedConnection);
}

InviteTabContent *InvitesScreen::tabContent() const
{
    return qobject_cast<InviteTabContent *>(m_views->currentView());
}

// Three values are in play: m_tabIndex for the strip, the index of the views, and m_tab for the
// last tab that came to rest. A tap on Completed from tab 0 sets m_tabIndex to 2 and starts the
// slide; m_tab stays 0 until settled(2) calls tabSettled(). If the views already stand at the
// index there is no slide to wait for, so tabSettled() is called directly.
void InvitesScreen::changeTab(int index)
{
    if (index < 0 || index > 2)
        return;
    if (m_tabIndex() != index)
        m_tabIndex.set(index);
    if (m_views->currentIndex() != index)
        m_views->setCurrentIndex(index, true);
    else if (index != m_tab)
        tabSettled(index);
}

// A change of tab that has come to rest: the search and the selection end,
// and a tab with nothing loaded loads its first page.
void InvitesScreen::tabSettled(int index)
{
    // A swipe that springs back to its own tab settles with index equal to m_tab. It stops here,
    // so the search and the selection survive it.
    if (index < 0 || index > 2 || index == m_tab)
        return;
    m_tab = index;
    m_ctrl.searchController.set(QString());
    m_ctrl.searchText.set(QString());
    m_ctrl.clearInviteSelection();
    // Set before any load starts, so the app bar and the add button already look at the new tab's
    // list when the loading flag changes.
    m_ctrl.currentStatus.set(inviteTabStatus(index));
    const auto status = inviteTabStatusOrNone(index);
    if (!m_ctrl.isLoading() && m_ctrl.listOf(InvitesController::tabOf(status)).isEmpty()) {
        [[maybe_unused]] auto loading = m_ctrl.fetchInvites(false, status);
    }
    refreshChrome();
}

void InvitesScreen::refreshChrome()
{
    const bool selecting = m_ctrl.isSelectionMode();
    const bool any = !inviteCurrentList(m_ctrl).isEmpty();
    // The select action shows during a load even with no rows yet, whereas the add button waits
    // for at least one row. Both give way to selection mode.
    m_selectAction->setVisible(!selecting && (m_ctrl.isLoading() || any));
    m_add->setVisible(!selecting && any);
    // 76 is the button's 56 plus a margin of 20. On a screen 360 wide it starts at 284 and ends at
    // 340, 20 short of the edge.
    m_add->move(width() - 76, height() - 76);
    m_add->raise();
}

void InvitesScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_add->move(width() - 76, height() - 76);
    m_add->raise();
}

// ---- The dialog --------------------------------------------------------------------------------

SendInviteDialog::SendInviteDialog(QWidget *parent) : DialogContent(parent)
{
    setObjectName(u"SendInviteDialog"_s);
    setMinimumWidth(340);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(10);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(u"Send Invites"_s);
    title->setStyleSheet(u"font-size:16px;font-weight:700;color:#0F172A;"_s);
    auto *closeMark = new QPushButton;
    closeMark->setObjectName(u"closeDialog"_s);
    app_icon::setIcon(closeMark, u"close"_s, 18, QColor(0xFF475569));
    closeMark->setFlat(true);
    closeMark->setStyleSheet(buttonLookSheet({.ink = QColor(0x475569), .padding = {8, 4, 8, 4}, .fontPx = 16, .weight = 400}));
    connect(closeMark, &QPushButton::clicked, this, [this] { finish(); });
    titleRow->addWidget(title, 1);
    titleRow->addWidget(closeMark);
    column->addLayout(titleRow);
    auto *subtitle = new QLabel(u"Invite Users Via Email, WhatsApp, or Shareable Link ..."_s);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(u"font-size:12px;color:#64748B;"_s);
    column->addWidget(subtitle);
    auto *modes = new QHBoxLayout;
    modes->setSpacing(12);
    modes->addStretch(1);
    m_emailMode = new VerticalEmailButton(true, [this] { setMode(InviteInputType::email); });
    m_whatsappMode = new VerticalWhatsAppButton(false, [this] { setMode(InviteInputType::whatsapp); });
    modes->addWidget(m_emailMode);
    modes->addWidget(m_whatsappMode);
    modes->addStretch(1);
    column->addLayout(modes);

    m_emailPart = new QWidget;
    auto *emailColumn = new QVBoxLayout(m_emailPart);
    emailColumn->setContentsMargins(0, 0, 0, 0);
    emailColumn->addWidget(platform::plainLabel(u"Email"_s));
    m_emailInput = new AppTextField(u"name@company.com"_s);
    m_emailInput->setObjectName(u"emailInput"_s);
    m_emailInput->setKeyboardType(AppTextField::KeyboardType::Email);
    auto *add = makeAddEmailButton();
    m_emailInput->setSuffixWidget(add);
    // The dialog reads and clears the text through this pointer without testing it, so the field's
    // editor has to be a QLineEdit. The same holds for m_phone.
    m_email = qobject_cast<QLineEdit *>(m_emailInput->editor());
    emailColumn->addWidget(m_emailInput);
    m_chipBox = new QWidget;
    m_flow = new FlowLayout(m_chipBox, 6, 6);
    QScrollArea *chipScroll = plainScroll();
    chipScroll->setMaximumHeight(70);
    chipScroll->setWidget(m_chipBox);
    m_chipScroll = chipScroll;
    emailColumn->addWidget(chipScroll);
    connect(add, &QPushButton::clicked, this, [this] { addEmail(); });
    connect(m_emailInput, &AppTextField::submitted, this, [this] { addEmail(); });
    // Whether an invite can be sent depends on the text as typed, so each keystroke checks again.
    connect(m_email, &QLineEdit::textChanged, this, [this] { rebuild(); });
    column->addWidget(m_emailPart);

    m_phonePart = new QWidget;
    auto *phoneColumn = new QVBoxLayout(m_phonePart);
    phoneColumn->setContentsMargins(0, 0, 0, 0);
    phoneColumn->addWidget(platform::plainLabel(u"WhatsApp Mobile No"_s));
    m_phoneField = new CountryCodePickerField(m_dialCodeValue, m_countryNameValue);
    m_phoneField->setObjectName(u"phoneField"_s);
    m_phoneField->setHint(u"Enter Mobile No..."_s);
    m_phone = qobject_cast<QLineEdit *>(m_phoneField->phoneInput()->editor());
    phoneColumn->addWidget(m_phoneField);
    connect(m_phone, &QLineEdit::textChanged, this, [this] { rebuild(); });
    // A country picked in the drawer gives the dial code the body sends.
    m_dialCodeValue.watch(this, [this] { rebuild(); });
    column->addWidget(m_phonePart);

    m_invite = new PrimaryButton(u"Invite"_s, this);
    m_invite->setFixedButtonHeight(44);
    m_invite->setRadius(8);
    m_invite->setDisabledColor(QColor(0xE2E8F0));
    m_invite->setTextColor(Qt::white);
    m_invite->setLoaderColor(Qt::white);
    // The spinner follows the controller's sending flag, which is shared, while m_sending belongs
    // to this one dialog.
    m_invite->bindLoading(InvitesController::findOrPut().isSending);
    column->addWidget(m_invite);
    // The chips are laid out apart from rebuild(), so the first call has to be made here; with no
    // addresses yet it hides the chip area.
    rebuildChips();
    rebuild();
}

bool SendInviteDialog::followsAddressRule(const QString &text)
{
    static const QRegularExpression start(u"^[a-zA-Z0-9.]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"_s);
    return start.match(text.trimmed()).hasMatch();
}

// Both parts keep what was typed in them. Going to WhatsApp and back finds the addresses still
// there, and only the visible part decides what is sent.
void SendInviteDialog::setMode(InviteInputType mode)
{
    m_mode = mode;
    rebuild();
}

void SendInviteDialog::setDialCode(const QString &digits)
{
    // Nothing more is needed here: the watch set in the constructor calls rebuild(), which checks
    // again whether the invite can go. The value is given without a plus sign, as invite() adds
    // it.
    m_dialCodeValue.set(digits);
}

QString SendInviteDialog::dialCode() const
{
    return m_dialCodeValue().value_or(QString());
}

bool SendInviteDialog::canSendInvite() const
{
    if (m_mode == InviteInputType::email) {
        const QString typed = m_email->text().trimmed();
        // One added address is enough, whatever stands in the field. Without any, a valid address
        // that was typed but not yet added counts as well.
        return !m_chips.isEmpty() || (!typed.isEmpty() && followsAddressRule(typed));
    }
    // Everything but digits is dropped from a copy, so the field keeps its text. "98765 43210"
    // counts as 10 digits and passes; the range of 10 to 14 does not include the dial code.
    const qsizetype digits = QString(m_phone->text()).remove(QRegularExpression(u"\\D"_s)).size();
    return !dialCode().trimmed().isEmpty() && digits >= 10 && digits <= 14;
}

void SendInviteDialog::addEmail()
{
    const QString typed = m_email->text().trimmed();
    if (typed.isEmpty())
        return;
    if (!followsAddressRule(typed)) {
        customSnackBar(u"Please enter a valid email address"_s, ToastType::failed);
        return;
    }
    // Compared with the trimmed text, so the same address with spaces around it is found to be a
    // duplicate.
    if (m_chips.contains(typed)) {
        customSnackBar(u"This email has already been added"_s, ToastType::failed);
        return;
    }
    // Appended before the field is cleared. Clearing emits textChanged and runs rebuild(), which
    // then already finds the chip and keeps the Invite button active.
    m_chips.append(typed);
    m_email->clear();
    rebuildChips();
    rebuild();
}

void SendInviteDialog::rebuild()
{
    const bool email = m_mode == InviteInputType::email;
    m_emailPart->setVisible(email);
    m_phonePart->setVisible(!email);
    m_emailMode->setSelected(email);
    m_whatsappMode->setSelected(!email);
    // The button has an action only while the input is complete and no send has started. The empty
    // action takes away the one set earlier, so a field made invalid again cannot be sent.
    if (canSendInvite() && !m_sending)
        m_invite->setAction([this] { [[maybe_unused]] auto sending = invite(); });
    else
        m_invite->setAction({});
}

// The chips change only with an add or a removal: typing leaves them be.
void SendInviteDialog::rebuildChips()
{
    clearLayoutNow(m_flow);
    // The newest chip first.
    for (auto it = m_chips.crbegin(); it != m_chips.crend(); ++it) {
        // A copy, not a reference into m_chips: the chip's callback runs later and removes this
        // very entry, so it needs a text of its own.
        const QString address = *it;
        m_flow->addWidget(makeEmailChip(address, [this, address] {
            m_chips.removeAll(address);
            // Later: the chip pressed is among those made again.
            QMetaObject::invokeMethod(this, [this] {
                rebuildChips();
                rebuild();
            }, Qt::QueuedConnection);
        }));
    }
    m_chipScroll->setVisible(!m_chips.isEmpty());
}
QCoro::Task<void> SendInviteDialog::invite()
{
    if (m_sending)
        co_return; // the dialog closes once, after the send it started
    // Not reset afterwards, because finish() closes the dialog whether the send worked or failed.
    // A second press during the wait stops at the test above.
    m_sending = true;
    InvitesController &controller = InvitesController::findOrPut();
    platform::OrderedJsonObject body;
    if (m_mode == InviteInputType::email) {
        platform::OrderedJsonArray emails;
        // canSendInvite() also lets through an address typed without pressing add. With no chips
        // that text becomes the one entry of the list.
        for (const QString &address : m_chips.isEmpty() ? QStringList{m_email->text().trimmed()} : m_chips)
            emails.append(address);
        body.insert(u"emails", emails);
    } else {
        body.insert(u"phone", QString(m_phone->text()).remove(QRegularExpression(u"\\D"_s)));
        // The phone goes out as bare digits and the code with its plus sign: "98765 43210" with
        // dial code 91 is sent as phone "9876543210" and country_code "+91".
        body.insert(u"country_code", u"+"_s + dialCode());
    }
    platform::log::debug(u"invites", u"WhatApp Country Code: "_s + dialCode());
    // The dialog and the controller can each be gone by the time the send returns, so they are
    // guarded apart: one is needed to close, the other for the reason of a failure.
    const QPointer<SendInviteDialog> self(this);
    const QPointer<InvitesController> ctrl(&controller);
    const bool sent = co_await controller.sendInvitations(body);
    if (self)
        finish();
    // Success needs neither object and is told even if both are gone. A failure is told only while
    // the controller is there to give its reason.
    if (sent)
        customSnackBar(u"Invitation sent successfully"_s, ToastType::success);
    else if (ctrl)
        customSnackBar(ctrl->errorMessage(), ToastType::failed);
}
