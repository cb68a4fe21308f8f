// The small-screen deal page's Allocation and Activity Logs tabs.

#include "app/deals/mobile/deal_detail_pieces.h"
#include "app/deals/mobile/deal_detail_screen.h"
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

// ---- Allocation --------------------------------------------------------

DealAllocationTab::DealAllocationTab(qint64 dealId, QWidget *parent) : QWidget(parent), m_dealId(dealId)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    column->addWidget(new SectionHeaderBar(u"Assigned Partners"_s,
                                           SectionHeaderBar::Action{u"Add"_s, true, [this] { pickPartners(); }}, content));
    m_partner = new KeptSection(content);
    column->addWidget(m_partner);
    column->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_area = dealMobileScroll(content, this);
    outer->addWidget(m_area);
}

void DealAllocationTab::showDeal(const DealDetailModel &deal)
{
    // The key lists what the card draws, after a "1" or "0" that tells an assigned partner from
    // none. A missing email and an empty one give the same key, which fits, because the card
    // leaves out the email line in both cases. A new field drawn on the card must also go into
    // this key, or a change to it alone would keep the old card.
    const auto &partner = deal.partnersData;
    const QByteArray key = partner ? valuesKey({u"1"_s, partner->userName, partner->businessName,
                                                partner->email.value_or(QString())})
                                   : valuesKey({u"0"_s});
    // The builder captures by reference, so it relies on `deal` and `partner` still being there
    // when it runs; it must not be stored for later.
    m_partner->show(key, [&]() -> QWidget * {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (!partner) {
            column->addSpacing(40);
            column->addWidget(dealMobileCentred(u"partners_more"_s, u"No partners assigned"_s, box));
            return box;
        }
        auto *card = new QWidget(box);
        card->setObjectName(u"partnerCard"_s);
        card->setAttribute(Qt::WA_StyledBackground);
        // The rule is tied to the object name so that the labels inside the card do not inherit
        // its border.
        card->setStyleSheet(u"#partnerCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        // The avatar is the first letter in upper case: "maria" gives "M", and an empty user name
        // gives "P".
        auto *avatar = new QLabel(partner->userName.isEmpty() ? u"P"_s : partner->userName.left(1).toUpper(), card);
        avatar->setObjectName(u"partnerAvatar"_s);
        avatar->setTextFormat(Qt::PlainText);
        avatar->setFixedSize(48, 48);
        avatar->setAlignment(Qt::AlignCenter);
        // The radius of 24 is half of the fixed 48 by 48 size, which makes the square a circle.
        // The two must change together.
        avatar->setStyleSheet(u"color:white;background:#2196F3;border-radius:24px;font-weight:700;font-size:18px;"_s);
        row->addWidget(avatar);
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        QLabel *name = textLabel(partner->userName, AppTextStyle::text16StyleW700().withColor(lead_mobile::kDark), card);
        name->setObjectName(u"partnerName"_s);
        text->addWidget(name);
        text->addWidget(textLabel(partner->businessName, AppTextStyle::text14StyleW400().withColor(lead_mobile::kGrey), card));
        if (partner->email && !partner->email->isEmpty())
            text->addWidget(textLabel(*partner->email, AppTextStyle::text14StyleW400().withColor(lead_mobile::kGrey), card));
        row->addLayout(text, 1);
        auto *wrap = new QHBoxLayout;
        wrap->setContentsMargins(16, 12, 16, 0);
        wrap->addWidget(card);
        column->addLayout(wrap);
        return box;
    });
}

void DealAllocationTab::pickPartners()
{
    // The picker calls back later, when this tab or the controller may be gone, so both callbacks
    // hold guarded pointers in place of `this`.
    QPointer<DealAllocationTab> alive(this);
    QPointer<HomeController> home(&HomeController::ensureRegistered());
    lead_sources::pickPartners(
        this,
        [home](int page, QString search) -> QCoro::Task<ObjectsPage> {
            // Without the controller the picker gets an empty page, so the fetch still completes.
            if (!home)
                co_return ObjectsPage::loaded({});
            co_return co_await home->fetchPartners(page, std::move(search));
        },
        [alive](QList<qint64> ids) -> QCoro::Task<void> {
            if (alive)
                co_await alive->assignPartners(std::move(ids));
        },
        u"Allocate Deal To Partners"_s);
}

QCoro::Task<void> DealAllocationTab::assignPartners(QList<qint64> partnerIds)
{
    // Confirming with nothing chosen sends no request and shows no message.
    if (partnerIds.isEmpty())
        co_return;
    // What is needed after the wait is copied to locals here. The tab can be destroyed while the
    // request runs, so past that point the code uses `ctrl`, `dealId` and `partnerIds` and reads
    // no member.
    DealsController &deals = dealMobileController();
    QPointer<DealsController> ctrl(&deals);
    const qint64 dealId = m_dealId;
    // The bulk call takes a list of deals; here it holds this one deal.
    QList<qint64> only;
    only.append(dealId);
    bool ok = false;
    {
        // The inner block ends the progress display as soon as the answer is in, before a message
        // is shown or the deal is fetched again.
        BlockingProgress progress(this);
        auto assigning = deals.bulkAssignToPartners(partnerIds, only);
        ok = co_await assigning;
    }
    if (!ctrl)
        co_return;
    if (!ok) {
        customSnackBar(u"Failed to assign partners"_s, ToastType::failed);
        co_return;
    }
    // The count is the number of partners chosen, so three ids give "3 partner(s) assigned
    // successfully".
    customSnackBar(u"%1 partner(s) assigned successfully"_s.arg(partnerIds.size()), ToastType::success);
    // The card is not changed here. It follows when the fetched deal is handed to showDeal().
    co_await ctrl->fetchDealDetail(dealId);
}

// ---- Activity logs -----------------------------------------------------

struct DealActivityLogsTab::Parts
{
    // One of three pages is on show at a time: the spinner, the state page (a failure or "No
    // activity logs yet"), or the list of entries. refresh() picks which.
    QStackedWidget *states = nullptr;
    QWidget *loading = nullptr;
    KeptSection *state = nullptr;
    // The list helper is a plain object owned here, while its scroll area goes into the stack as a
    // page.
    std::unique_ptr<DealLogList> list;
};

DealActivityLogsTab::DealActivityLogsTab(qint64 dealId, QWidget *parent)
    : QWidget(parent), m_dealId(dealId), m_ctrl(&dealMobileController()), m_parts(std::make_unique<Parts>())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_parts->states = new QStackedWidget(this);
    QWidget *loading = pageLoadingView({.diameter = 28, .color = lead_mobile::kBlue});
    loading->setMinimumHeight(200);
    m_parts->loading = loading;
    m_parts->states->addWidget(loading);
    m_parts->state = new KeptSection;
    m_parts->states->addWidget(m_parts->state);
    m_parts->list = std::make_unique<DealLogList>(m_parts->states, 16);
    // `m_area` is the list's own scroll area. Comparing it with the stack's current page is how
    // the other methods tell whether entries are on show.
    m_area = m_parts->list->area;
    m_parts->states->addWidget(m_area);
    column->addWidget(m_parts->states, 1);

    auto *bar = new QWidget(this);
    bar->setObjectName(u"logInputBar"_s);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(u"#logInputBar{background:white;border-top:1px solid #E2E8F0;}"_s);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    m_input = new QLineEdit(bar);
    m_input->setObjectName(u"customLogInput"_s);
    m_input->setPlaceholderText(u"Add a custom log..."_s);
    m_input->setStyleSheet(u"QLineEdit{border:1px solid #E2E8F0;border-radius:8px;padding:8px;background:white;}"_s);
    // Enter and the send button run the same coroutine, and `m_submitting` drops the second call
    // if both come while one is being posted.
    connect(m_input, &QLineEdit::returnPressed, this, [this] { submitCustomLog(); });
    row->addWidget(m_input, 1);
    m_send = new QPushButton(bar);
    m_send->setObjectName(u"sendLog"_s);
    app_icon::setIcon(m_send, u"send_icon"_s, 18, QColor(0x21, 0x96, 0xF3));
    m_send->setFixedSize(40, 40);
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setStyleSheet(u"QPushButton{background:#E3F2FD;color:#2196F3;border:none;border-radius:8px;font-size:16px;}"_s);
    connect(m_send, &QPushButton::clicked, this, [this] { submitCustomLog(); });
    row->addWidget(m_send);
    column->addWidget(bar);

    // refresh() reads the logs, the loading flag and the error together, so a change in one of
    // them runs it in full. The watches come after the pages are built, because refresh() uses
    // those pages.
    const auto logsChanged = [this] { refresh(); };
    m_ctrl->dealLogs.watch(this, logsChanged);
    m_ctrl->isLoadingLogs.watch(this, logsChanged);
    m_ctrl->logsError.watch(this, logsChanged);
    // The controller may already hold logs for this deal, so the first drawing does not wait for a
    // change.
    refresh();
}

DealActivityLogsTab::~DealActivityLogsTab() = default;

int DealActivityLogsTab::entryCount() const
{
    // Rows from an earlier showing can remain in the list while the spinner or the state page
    // covers it, so they count only when the list is the current page.
    return m_parts->states->currentWidget() == m_area ? int(m_parts->list->rows->size()) : 0;
}

// The entries are kept by what they show: a reload or a poll that brings
// nothing new leaves the list, its scroll position and the input alone.
void DealActivityLogsTab::refresh()
{
    // The order of the tests matters: loading wins over everything, then a failure, then this
    // deal's entries. Logs held for another deal count as none, so opening deal 7 while the
    // controller holds those of deal 5 does not show the entries of deal 5.
    Parts &parts = *m_parts;
    const auto &logs = m_ctrl->dealLogs();
    if (m_ctrl->isLoadingLogs()) {
        parts.states->setCurrentWidget(parts.loading);
        return;
    }
    const std::optional<QString> failure = m_ctrl->logsFailureOf(m_dealId);
    if (!failure && logs && logs->dealId == m_dealId && !logs->logs.isEmpty()) {
        parts.list->show(logs->logs, 280);
        parts.states->setCurrentWidget(m_area);
        // The list opens at its newest end, once.
        if (!m_openedAtEnd && isVisible()) {
            // The flag is set before the scroll is queued, so another refresh in between does not
            // queue a second one. While the tab is hidden the flag stays unset and showEvent()
            // does this work. The queued call runs from the event loop, after the new rows have
            // had a chance to be laid out.
            m_openedAtEnd = true;
            QMetaObject::invokeMethod(this, [this] { scrollToBottom(); }, Qt::QueuedConnection);
        }
        return;
    }
    // The first part of the key tells a failure with an empty message from no failure at all, and
    // the second rebuilds the page when the message changes.
    parts.state->show(valuesKey({failure ? u"failed"_s : u"none"_s, failure.value_or(QString())}), [this]() -> QWidget * {
        // The failure view comes first; a null result means there is none to show, and the page
        // says that the log is empty.
        if (QWidget *shown = dealLogsFailure(*m_ctrl, m_dealId))
            return shown;
        return dealMobileCentred(u"No activity logs yet"_s);
    });
    parts.states->setCurrentWidget(parts.state);
}

void DealActivityLogsTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // This covers entries that arrived while the tab was hidden, when refresh() left the flag
    // unset. Later showings keep the reader's scroll position.
    if (!m_openedAtEnd && m_parts->states->currentWidget() == m_area) {
        m_openedAtEnd = true;
        QMetaObject::invokeMethod(this, [this] { scrollToBottom(); }, Qt::QueuedConnection);
    }
}

// While a log is posted the send button shows a small spinner in its icon's place.
void DealActivityLogsTab::showSending(bool sending)
{
    // The icon goes before the button turns busy and returns only after the busy state ends, so
    // the icon and the spinner do not share the button.
    if (sending)
        m_send->setIcon(QIcon());
    setButtonBusy(m_send, sending, QString(), lead_mobile::kBlue);
    if (!sending)
        app_icon::setIcon(m_send, u"send_icon"_s, 18, lead_mobile::kBlue);
}

// Eases to the end of the list over 300 ms.
void DealActivityLogsTab::scrollToBottom()
{
    // Calls arrive late, from the event loop or after a delay, and the page may have changed by
    // then. With the spinner or the state page on show there is nothing to scroll.
    if (m_parts->states->currentWidget() == m_area)
        eased_scroll::toEnd(m_area, 300);
}

QCoro::Task<void> DealActivityLogsTab::submitCustomLog()
{
    if (m_submitting)
        co_return;
    // Blanks at both ends are dropped first, so a message of spaces alone is refused like an empty
    // one and "  called  " is posted as "called".
    const QString text = m_input->text().trimmed();
    if (text.isEmpty()) {
        customSnackBar(this, u"Please enter a message"_s, ToastType::failed);
        co_return;
    }
    QPointer<DealActivityLogsTab> alive(this);
    m_submitting = true;
    showSending(true);
    const bool ok = co_await m_ctrl->addCustomDealLog(m_dealId, text);
    // The tab can be closed while the log is being posted, so no member may be touched before this
    // test.
    if (!alive)
        co_return;
    // The button is released on success and on failure alike, otherwise a failed post would block
    // further ones.
    m_submitting = false;
    showSending(false);
    // On a failure the text stays in the input, so the user can send it again without typing.
    if (!ok)
        co_return;
    m_input->clear();
    m_input->clearFocus();
    customSnackBar(this, u"Custom log added successfully"_s, ToastType::success);
    // The short wait gives the list time to take in the new entry before the scroll. The tab may
    // close during it, hence the second test of `alive`.
    co_await platform::delay(100);
    if (alive)
        scrollToBottom();
}

