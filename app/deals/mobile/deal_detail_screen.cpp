/*
 * Runs the small-screen page of one deal, from loading to deletion. The constructor fixes the
 * deal's id, asks the shared controller for its detail and log, and watches the controller's
 * values. Each change goes through heldDeal, which lets through only the detail with that id, then
 * to showDeal, which fills the page, and to updateState, which picks one of five states. The page
 * itself is built on the first deal shown and kept, while the header is remade when a value in its
 * key changes. Small helpers in deal_mobile turn a deal or a log entry into the forms that are
 * drawn.
 */
#include "app/deals/mobile/deal_detail_screen.h"
#include "app/deals/mobile/deal_detail_pieces.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/panels/page_states.h"

#include "app/core/session_cache.h"
#include "app/deals/deals_controller.h"
#include "app/home/controller/company_picker_source.h"
#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/mobile/lead_association_sources.h"
#include "app/lead_screens/mobile/lead_contact_actions.h"
#include "app/lead_screens/mobile/lead_log_entry_view.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lists/controls/back_bar_page.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/pinned_sections.h"
#include "app/ui_kit/widgets/eased_scroll.h"
#include "platform/text/view_text.h"
#include "platform/clock/delay.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_mobile;
using namespace deal_detail;

namespace deal_mobile {

// Zero counts as an amount: 0 gives "$0", and only a missing value gives "N/A". No digit grouping
// is added, so 1250000 gives "$1250000".
QString amountText(const std::optional<qint64> &amount)
{
    return amount ? u"$"_s + QString::number(*amount) : u"N/A"_s;
}

// Trimming serves only the blank test: the address is returned as stored, with any spaces around
// it. A contact whose e-mail is just spaces falls through to the lead's.
std::optional<QString> emailOf(const DealDetailModel &deal)
{
    if (deal.contactData && deal.contactData->email && !deal.contactData->email->trimmed().isEmpty())
        return deal.contactData->email;
    if (deal.leadData && deal.leadData->email && !deal.leadData->email->trimmed().isEmpty())
        return deal.leadData->email;
    return std::nullopt;
}

bool isOwnEntry(const DealLog &entry, qint64 userId)
{
    // Id 0 stands for no user here. Without the first test, an entry whose performer also has id 0
    // would be taken for the user's own.
    return userId != 0 && entry.performedBy.id == userId;
}

// The deal's id and name go into the lead fields, so leadId in the result is a deal id and must
// not be used to look up a lead. Missing extra info becomes an empty object.
LeadLog asLeadLog(const DealLog &entry)
{
    LeadLog log;
    log.action = entry.action;
    log.timestamp = entry.timestamp;
    log.extraInfo = QJsonObject::fromVariantMap(entry.extraInfo.value_or(QVariantMap()));
    log.performedBy.id = entry.performedBy.id;
    log.performedBy.name = entry.performedBy.name;
    log.leadId = entry.dealId;
    log.leadName = entry.dealName;
    return log;
}

} // namespace deal_mobile

// ---- The page ----------------------------------------------------------

DealDetailScreen::DealDetailScreen(const QVariantMap &arguments, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"DealDetailScreen"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, lead_mobile::kPage);
    setPalette(palette);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(this);
    column->addWidget(m_states);

    m_ctrl = &dealMobileController();
    // Without a usable id in the arguments, the controller's current deal stays as it is and the
    // page opens that one.
    const QVariant id = arguments.value(u"id"_s);
    if (id.isValid() && !id.isNull() && id.canConvert<qint64>())
        m_ctrl->currentDealId.set(id.toLongLong());
    // A copy taken once: if currentDealId changes later, this page still belongs to the deal it
    // was opened for.
    m_dealId = m_ctrl->currentDealId();
    // A detail already held for this deal is shown without a new request. The fetches are not
    // awaited; their results arrive through the watched values below.
    if (m_dealId && !heldDeal() && !(m_ctrl->isLoadingDetail())) {
        m_ctrl->fetchDealDetail(*m_dealId);
        m_ctrl->fetchDealLogs(*m_dealId);
    } else if (m_dealId && m_ctrl->isLoadingDetail() && !heldDeal()) {
        // Another deal's load may be running: this one supersedes it.
        m_ctrl->fetchDealDetail(*m_dealId);
        m_ctrl->fetchDealLogs(*m_dealId);
    }
    m_ctrl->isLoadingDetail.watch(this, [this] { updateState(); });
    m_ctrl->dealDetail.watch(this, [this] {
        // showDeal comes first because it builds the deal page, and updateState chooses
        // State::Deal only once that page exists.
        if (const DealDetailModel *deal = heldDeal())
            showDeal(*deal);
        updateState();
    });
    m_ctrl->errorMessage.watch(this, [this] { updateState(); });
    m_ctrl->detailLoadFailure.watch(this, [this] { updateState(); });
    // The labels and colours of the header and the overview follow their options.
    for (auto *options : {&m_ctrl->dealStages, &m_ctrl->pipelines, &m_ctrl->priorities, &m_ctrl->dealTypes,
                          &m_ctrl->referralSources})
        options->watch(this, [this] {
            // The record is the same but its labels or colours may differ. They are part of the
            // header's key, so the header is remade only if one of them did change.
            if (const DealDetailModel *deal = heldDeal())
                showDeal(*deal);
        });
    // Covers a detail that was there before the watches were set, then gives the page its first
    // state.
    if (const DealDetailModel *deal = heldDeal())
        showDeal(*deal);
    updateState();
}

void DealDetailScreen::resizeEvent(QResizeEvent *event)
{
    // A change of width alone leaves the expanded height equal to the one last shown, so nothing
    // is redrawn. When the height does differ, showDeal puts it in the key and the header is
    // remade.
    QWidget::resizeEvent(event);
    // The open header is a share of the screen's height.
    if (const DealDetailModel *deal = heldDeal(); deal && m_dealPage && expandedHeight() != m_shownExpanded)
        showDeal(*deal);
}

int DealDetailScreen::expandedHeight() const
{
    // Uses the window's height, as this widget may be only part of it. Shorter screens give the
    // header a larger share: 800 gives 224, while 700 gives 245.
    const int screen = window() ? window()->height() : height();
    return qRound(screen * (screen >= 724 ? 0.28 : 0.35));
}

CustomSliverAppBar *DealDetailScreen::header() const
{
    // Null until a deal has been shown. The QPointer also clears itself when a replaced header is
    // destroyed, so test it before use.
    return m_header;
}

const DealDetailModel *DealDetailScreen::heldDeal() const
{
    // The controller is shared and may hold another deal's detail, so the ids must match. The
    // pointer leads into the controller's value: ask again after each change or suspension rather
    // than keep it.
    const auto &detail = m_ctrl->dealDetail();
    return detail && m_dealId && detail->id == *m_dealId ? &*detail : nullptr;
}

void DealDetailScreen::updateState()
{
    // The order of the tests decides. A held deal rules out the first three branches, so a reload
    // or its failure leaves the page on screen. Loading comes before the errors, so a retry shows
    // the placeholder even if an old message remains. The last branch covers an id with nothing
    // loaded or reported yet.
    const DealDetailModel *deal = heldDeal();
    if (m_ctrl->isLoadingDetail() && !deal)
        showState(State::Loading);
    else if (m_ctrl->detailLoadFailure() && !deal && m_dealId)
        showState(State::Failed); // told with its reason and Retry, not as "No Deals Yet"
    else if (!m_ctrl->errorMessage().isEmpty() && !deal)
        showState(m_dealId ? State::Empty : State::NotFound);
    else if (deal && m_dealPage)
        showState(State::Deal);
    else if (!m_dealId)
        showState(State::NotFound);
    else
        showState(State::Loading);
}

QWidget *DealDetailScreen::plainPage(QWidget *body, const QString &objectName)
{
    return addBackBarPage(m_states, this, body, objectName);
}

void DealDetailScreen::showState(State state)
{
    // Each plain page is made when its state first comes up and then reused, so switching back and
    // forth adds no further pages to the stack.
    m_state = state;
    QWidget *page = nullptr;
    switch (state) {
    case State::Loading:
        if (!m_loadingPage)
            m_loadingPage = plainPage(new DealDetailShimmer, u"dealLoading"_s);
        page = m_loadingPage;
        break;
    case State::Empty:
        if (!m_emptyPage) {
            EmptyStateWidget::Options options;
            options.imagePath = u"assets/svg/deal_empty.svg"_s;
            options.description = u"No deals available to view any details yet."_s;
            m_emptyPage = plainPage(new EmptyStateWidget(u"No Deals Yet"_s, options), u"dealEmpty"_s);
        }
        page = m_emptyPage;
        break;
    case State::NotFound:
        if (!m_notFoundPage)
            m_notFoundPage = plainPage(dealMobileCentred(u"Deal not found"_s), u"dealNotFound"_s);
        page = m_notFoundPage;
        break;
    case State::Failed:
        if (!m_failedPage) {
            // The retry callback is held by the failure view, so it checks that the screen still
            // exists before using it.
            const QPointer<DealDetailScreen> self(this);
            m_failure = pageFailureView(u"deal"_s, QString(), [self] {
                if (self && self->m_dealId) {
                    self->m_ctrl->fetchDealDetail(*self->m_dealId);
                    self->m_ctrl->fetchDealLogs(*self->m_dealId);
                }
            });
            m_failedPage = plainPage(m_failure, u"dealFailed"_s);
        }
        // Set on each call, not only when the page is made, because a later failure may have
        // another reason.
        m_failure->setReason(m_ctrl->detailLoadFailure().value_or(QString()));
        page = m_failedPage;
        break;
    case State::Deal:
        page = m_dealPage;
        break;
    }
    // State::Deal has no page until buildPage has run; the current one then stays.
    if (page)
        m_states->setCurrentWidget(page);
}

// The page is made once: a reload, a save's refresh or an association
// updates the header and the sections whose values changed, and every tab
// keeps its scroll position and what is typed in it.
void DealDetailScreen::buildPage(qint64 dealId)
{
    auto *page = new QWidget(m_states);
    page->setObjectName(u"dealPage"_s);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_headerSlot = new KeptSection(page);
    layout->addWidget(m_headerSlot);

    m_tabBar = new QTabBar(page);
    m_tabBar->setObjectName(u"dealTabs"_s);
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    // The tab order must match the order in which the widgets join m_tabs below, since
    // currentChanged passes the bare index on.
    for (const QString &text : {u"Overview"_s, u"Allocation"_s, u"Activity Logs"_s})
        m_tabBar->addTab(platform::mnemonicSafe(text));
    m_tabBar->setStyleSheet(u"QTabBar { background: white; }"
                            "QTabBar::tab { background: white; color: #677489; padding: 12px 8px; border: none;"
                            " border-bottom: 2px solid #E2E8F0; font-weight: 600; }"
                            "QTabBar::tab:selected { color: #2196F3; border-bottom: 2px solid #2196F3; }"_s);
    layout->addWidget(m_tabBar);
    m_tabs = new QStackedWidget(page);
    m_overview = new DealOverviewTab(dealId, m_ctrl, m_tabs);
    m_allocation = new DealAllocationTab(dealId, m_tabs);
    m_activity = new DealActivityLogsTab(dealId, m_tabs);
    m_tabs->addWidget(m_overview);
    m_tabs->addWidget(m_allocation);
    m_tabs->addWidget(m_activity);
    connect(m_tabBar, &QTabBar::currentChanged, m_tabs, &QStackedWidget::setCurrentIndex);
    layout->addWidget(m_tabs, 1);
    // The header collapses as the overview or the allocation scrolls.
    for (QScrollArea *area : {m_overview->scrollArea(), m_allocation->scrollArea()})
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            // The header is looked up at each scroll, not captured, because showDeal may have
            // replaced it since this connection was made.
            if (m_header)
                m_header->setScrollOffset(value);
        });
    m_states->addWidget(page);
    m_dealPage = page;
}

void DealDetailScreen::showDeal(const DealDetailModel &deal)
{
    // The tabs take the id only here. Later calls must bring the same deal, which heldDeal ensures
    // for the callers in this class.
    if (!m_dealPage)
        buildPage(deal.id);
    const QString title = StringCasing(deal.dealName);
    const QString amount = deal_mobile::amountText(deal.dealAmount);
    const QString stage = m_ctrl->getDealStageLabel(deal.dealStage);
    const QColor stageColor = m_ctrl->getDealStageColor(deal.dealStage);
    const QString priority = m_ctrl->getPriorityLabel(deal.priority);
    const QColor priorityColor = m_ctrl->getPriorityColor(deal.priority);
    const QString email = deal_mobile::emailOf(deal).value_or(QString());
    m_headerLine = u"Amount: "_s + amount + u"  Stage: "_s + stage + u"  Priority: "_s + priority;
    // Kept for resizeEvent to compare with, and used in both the key and the new header so that
    // the three agree.
    m_shownExpanded = expandedHeight();
    // Whatever the header draws or passes to its buttons has to be in this key. A value left out
    // would stay outdated on screen until another one changed.
    const QByteArray key = valuesKey({title, amount, stage, stageColor.name(), priority, priorityColor.name(), email,
                                      QString::number(deal.id), QString::number(m_shownExpanded)});
    // The builder captures the locals by reference, so it is valid only during this call. The menu
    // and back callbacks live on with the header and therefore capture just this.
    const bool remade = m_headerSlot->show(key, [&] {
        auto *content = new QWidget;
        content->setObjectName(u"dealHeaderContent"_s);
        auto *column = new QVBoxLayout(content);
        // The top margin leaves the height of the app bar free above the name.
        column->setContentsMargins(16, CustomAppBar::kHeight, 16, 12);
        column->setSpacing(10);
        // At most two lines, the second cut with "…".
        QLabel *name = lead_profile::centredLines(title, 20, QFont::DemiBold, lead_mobile::kDark, 2, content);
        name->setObjectName(u"dealName"_s);
        column->addWidget(name);
        // Each value joins the markup escaped, as typed.
        const auto part = [](const QString &label, const QString &value, const QColor &color) {
            // The three values are filled in by a single arg call, so a label that itself contains
            // "%1" is not substituted again.
            return u"<span style=\"color:#677489\">%1</span><b style=\"color:%2\">%3</b>"_s.arg(
                platform::ViewText::plain(label).markup(), color.name(), platform::ViewText::plain(value).markup());
        };
        const QString headerMarkup = part(u"Amount: "_s, amount, lead_mobile::kGreen) + u"&nbsp;&nbsp; "_s
            + part(u"Stage: "_s, stage, stageColor) + u"&nbsp;&nbsp; "_s + part(u"Priority: "_s, priority, priorityColor);
        auto *line = new QLabel(content);
        line->setObjectName(u"dealHeaderLine"_s);
        line->setTextFormat(Qt::RichText);
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignCenter);
        line->setText(headerMarkup);
        column->addWidget(line);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        buttons->addWidget(new EmailButtonUpdate(email, title, ContactActionButtonVariant::secondary, content), 1);
        buttons->addWidget(new MeetingButtonUpdate(email, u"deals"_s, QString::number(deal.id), content), 1);
        column->addLayout(buttons);
        column->addStretch(1);

        // The task returned by deleteDeal is dropped here; a QCoro task starts at once and carries
        // on without its handle.
        auto *more = new MoreMenuButton({{u"Delete deal"_s, [this] { deleteDeal(); }, true}});
        auto *header = new CustomSliverAppBar(title, m_shownExpanded, content, {more}, [this] { closeCurrentPage(this); });
        header->setObjectName(u"dealHeader"_s);
        // Overscroll is tied to the header object, so each new header has to be joined to both
        // areas again.
        for (QScrollArea *area : {m_overview->scrollArea(), m_allocation->scrollArea()})
            header->zoomOnOverscroll(area);
        m_header = header;
        return header;
    });
    if (remade && m_tabs) {
        // A new header opens as far as the shown tab is scrolled.
        QScrollArea *area = m_tabs->currentWidget() == m_allocation ? m_allocation->scrollArea() : m_overview->scrollArea();
        // With the overview scrolled to 120, a remade header gets 120 at once instead of springing
        // open. The activity tab does not drive the header, so its position is not applied.
        if (m_tabs->currentWidget() != m_activity)
            m_header->setScrollOffset(area->verticalScrollBar()->value());
    }
    // Runs even when the header was kept, since the tabs show values that are not in its key.
    m_overview->showDeal(deal);
    m_allocation->showDeal(deal);
}

QCoro::Task<void> DealDetailScreen::deleteDeal()
{
    if (!m_dealId)
        co_return;
    // The page or the controller may be destroyed while the dialog or the request is pending, so
    // both are tested again after the waits.
    QPointer<DealDetailScreen> alive(this);
    QPointer<DealsController> ctrl(m_ctrl);
    const qint64 dealId = *m_dealId;
    // Only this deal, whatever was selected elsewhere.
    m_ctrl->selectedDealIds.assignAll({dealId});
    // The count is read after the selection was replaced, so the question speaks of 1 deal.
    const std::optional<bool> answer = co_await confirmDialog(
        this, u"Delete deal"_s, u"Are you sure you want to delete %1 deal?"_s.arg(m_ctrl->selectedDealIds.size()),
        u"Delete"_s);
    // Only the controller is needed for the next steps: a cancelled selection is cleared even if
    // the page has gone.
    if (!ctrl)
        co_return;
    // An answer that is absent counts as a refusal, just like false.
    if (answer != true) {
        ctrl->selectedDealIds.clear();
        co_return;
    }
    const bool deleted = co_await actionDone(ctrl->deleteSelectedDeals());
    if (!alive || !ctrl)
        co_return;
    if (deleted) {
        customSnackBar(this, u"Deals deleted successfully"_s, ToastType::success);
        // Takes the deal out of the controller's list directly, by the id copied before the waits,
        // so the list drops it without a reload.
        ctrl->deals.removeIf([dealId](const DealModel &deal) { return deal.id == dealId; });
        closeCurrentPage(this);
    } else {
        // The controller's own message is preferred; the general text stands in when it is empty.
        // The page stays open, so the deletion can be tried again.
        customSnackBar(this, ctrl->errorMessage().isEmpty() ? u"Failed to delete deals"_s : ctrl->errorMessage(),
                       ToastType::failed);
    }
}

