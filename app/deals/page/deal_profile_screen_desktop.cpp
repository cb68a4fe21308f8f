/*
 * Shows one deal in three columns and keeps them in step with the deals controller. The
 * constructor watches the controller's values, and refresh() only starts the loads; what they
 * bring comes back through the watches, which call rebuild() for the deal and showLogs() for its
 * log. rebuild() chooses between a state view and the columns, and showDeal() offers each section
 * a key made from the values it draws together with a function that builds it. The controller may
 * hold another deal's data, so the detail and the log are compared with m_dealId before they are
 * shown.
 */
#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/deals/page/deal_profile_cards.h"
#include "app/lists/table/dt_load_error.h"

#include "app/core/link_launcher.h"
#include "app/deals/deal_form.h"
#include "app/deals/deals_controller.h"
#include "app/deals/page/deal_pages.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/activity_log.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include "app/lists/panels/text_content_dialog.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;
using namespace deal_profile_cards;

// The one settings object is made on first use and shared by all pages. It is handed out by
// reference, so a change is seen by the next reader: the Meet tile reads the address when clicked,
// not when built.
DealProfileSettings &DealProfileSettings::current()
{
    static DealProfileSettings settings;
    return settings;
}

QWidget *dealLogsFailure(DealsController &controller, qint64 dealId)
{
    // The panel may outlive the controller, so Retry goes through a guarded pointer and does
    // nothing once the controller is gone.
    const QPointer<DealsController> self(&controller);
    DtSectionFailure *panel = dtSectionFailureFor(u"activity"_s, controller.logsFailureOf(dealId), [self, dealId] {
        if (self)
            [[maybe_unused]] auto loading = self->fetchDealLogs(dealId);
    });
    // No panel means there is no failure to show; buildRecentActivity() relies on that null to go
    // on to its other cases.
    if (panel)
        panel->setObjectName(u"dealLogsFailure"_s);
    return panel;
}

// Picks the first address that is not blank, in the order contact, lead, company, business record,
// and returns it trimmed. A contact whose e-mail is only spaces is passed over for the lead's. The
// result is empty when none has one, which turns the Email tile off; the meeting scheduler is
// given the same address.
QString dealAttendeeEmail(const DealDetailModel &deal)
{
    for (const std::optional<QString> &candidate : {deal.contactData ? deal.contactData->email : std::nullopt,
                                                    deal.leadData ? deal.leadData->email : std::nullopt,
                                                    deal.companyData ? deal.companyData->companyEmail : std::nullopt,
                                                    deal.businessRecordData ? deal.businessRecordData->email : std::nullopt})
        if (candidate && !candidate->trimmed().isEmpty())
            return candidate->trimmed();
    return {};
}

DealProfileScreenDesktop::DealProfileScreenDesktop(qint64 dealId, QWidget *parent)
    : QWidget(parent), m_dealId(dealId)
{
    setObjectName(u"DealProfileScreenDesktop"_s);
    m_ctrl = &platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
    // A child widget does not paint its palette's window colour unless it is told to fill its
    // background.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_ctrl->isLoadingDetail.watch(this, [this] { rebuild(); });
    m_ctrl->dealDetail.watch(this, [this] { rebuild(); });
    m_ctrl->detailLoadFailure.watch(this, [this] { rebuild(); });
    // The option lists name the stages, priorities and types shown.
    for (auto *options : {&m_ctrl->dealStages, &m_ctrl->pipelines, &m_ctrl->priorities, &m_ctrl->dealTypes,
                          &m_ctrl->referralSources})
        options->watch(this, [this] { rebuild(); });
    // Log changes go to showLogs() alone, so a log poll does not run through the deal's sections
    // at all.
    const auto logsChanged = [this] { showLogs(); };
    m_ctrl->dealLogs.watch(this, logsChanged);
    m_ctrl->isLoadingLogs.watch(this, logsChanged);
    m_ctrl->logsError.watch(this, logsChanged);
    // The watches are in place before the id is set and the loads start, so no change those cause
    // can be missed.
    m_ctrl->currentDealId.set(dealId);
    // Drawn once before loading: a controller that already holds this deal gets its columns on
    // screen at once, and they stay there while the fresh copy loads.
    rebuild();
    refresh();
}

// Defined here, where KeyedRows is a complete type, which the deletion through m_logRows needs.
DealProfileScreenDesktop::~DealProfileScreenDesktop() = default;

void DealProfileScreenDesktop::refresh()
{
    if (!m_ctrl)
        return;
    // Both loads are started without waiting for a result, so the deal and its log may arrive in
    // either order. showLogs() copes with a log that comes before the columns exist.
    m_ctrl->fetchDealDetail(m_dealId);
    m_ctrl->fetchDealLogs(m_dealId);
}

// The columns are made once; a reload, a save's refresh or a log poll
// remakes only the sections whose values changed, so every column keeps its
// scroll position and the meeting tab what is typed in it.
void DealProfileScreenDesktop::rebuild()
{
    if (!m_ctrl)
        return;
    const auto &detail = m_ctrl->dealDetail();
    const bool held = detail && detail->id == m_dealId;
    // A load that failed while the deal may exist says so, with Retry;
    // "Deal not found" is for a deal the server does not have.
    const std::optional<QString> failure = m_ctrl->detailLoadFailure();
    // A held deal wins over everything else, so neither a reload nor a failed reload takes the
    // columns away. Without one, a first load goes from "loading" to "deal" on success, to
    // "failed" when there is a failure text, and to "missing" when loading ends with neither.
    const QString state = m_ctrl->isLoadingDetail() && !held ? u"loading"_s
                          : held                            ? u"deal"_s
                          : failure                         ? u"failed"_s
                                                            : u"missing"_s;
    m_state = state;
    if (state != u"deal") {
        // The view's object name records which state it was made for. A view for the same state is
        // kept, so its spinner does not start again on each change, but a failure is always remade
        // because its message may differ.
        if (m_stateView && (m_stateView->objectName() != state || state == u"failed")) {
            m_stack->removeWidget(m_stateView);
            // Deletion is put off because this can run from the view's own Retry button: the click
            // calls refresh(), and a change in the loading state leads back here while the button
            // is still handling the click.
            m_stateView->deleteLater();
            m_stateView = nullptr;
        }
        if (!m_stateView) {
            const QPointer<DealProfileScreenDesktop> self(this);
            m_stateView = state == u"loading" ? pageLoadingView({.diameter = 32, .color = dtColor(kAccent)})
                          : state == u"failed"
                              ? static_cast<QWidget *>(pageFailureView(u"deal"_s, failure.value_or(QString()), [self] {
                                    if (self)
                                        self->refresh();
                                }))
                              : pageMessageView({.picture = PagePicture{.svg = u"assets/svg/handshake.svg"_s, .size = 72},
                                                 .text = u"Deal not found"_s});
            // The test at the top of this branch compares this name at the next change, so it has
            // to be the state itself.
            m_stateView->setObjectName(state);
            m_stack->addWidget(m_stateView);
        }
        // Columns made earlier are only hidden behind the state view and are used again when the
        // deal is back.
        m_stack->setCurrentWidget(m_stateView);
        return;
    }
    if (m_stateView) {
        m_stack->removeWidget(m_stateView);
        m_stateView->deleteLater();
        m_stateView = nullptr;
    }
    // showDeal() uses the section pointers without a check, so the columns have to exist first.
    if (!m_content)
        buildColumns();
    showDeal(*detail);
    m_stack->setCurrentWidget(m_content);
}

void DealProfileScreenDesktop::buildColumns()
{
    m_content = new QWidget;
    m_content->setObjectName(u"dealColumns"_s);
    auto *row = new QHBoxLayout(m_content);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    // Takes the addresses of the section members and fills each with a new, still empty
    // KeptSection, in the order listed, which is their order down the column. The stretch at the
    // end keeps short columns at the top. The contents come later, from showDeal() and showLogs().
    const auto sections = [](std::initializer_list<KeptSection **> parts, int spacing = 14) {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(spacing);
        for (KeptSection **part : parts) {
            *part = new KeptSection;
            column->addWidget(*part);
        }
        column->addStretch(1);
        return box;
    };
    QWidget *leftScroll = scrolling(sections({&m_profileCard, &m_snapshot, &m_associations}));
    leftScroll->setObjectName(u"dealLeftColumn"_s);
    // A fixed width on the side columns leaves all change in window width to the middle one, the
    // only column added with a stretch.
    leftScroll->setFixedWidth(280);
    row->addWidget(leftScroll);

    // The middle column is one white card: the tab strip, a divider, the body.
    auto *middle = new QWidget;
    middle->setObjectName(u"dealMiddleCard"_s);
    middle->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border off the widgets inside the card.
    middle->setStyleSheet(u"#dealMiddleCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    m_middle = new QVBoxLayout(middle);
    m_middle->setContentsMargins(8, 8, 8, 0);
    m_middle->setSpacing(12);
    // The strip is made once: a tab change moves its choice eased.
    m_strip = new DtTabStrip({{u"Overview"_s, {}, u"dashboard"_s},
                              {u"Allocation"_s, 0, u"groups"_s},
                              {u"Activity Logs"_s, {}, u"history"_s},
                              {u"Meeting"_s, {}, u"event"_s}},
                             m_tab, [this](int index) { selectTab(index); });
    m_middle->addWidget(m_strip);
    m_tabs = new QStackedWidget;
    m_tabs->setObjectName(u"dealTabBodies"_s);
    QWidget *overview = sections({&m_recentActivity, &m_aboutDeal, &m_businessRecord, &m_notes});
    m_tabs->addWidget(scrolling(overview));
    QWidget *allocation = sections({&m_allocation});
    m_tabs->addWidget(scrolling(allocation));
    // The Activity Logs tab is one scroll area for the page's life: its
    // entries are kept by what they show, so a reload that brings a new one
    // adds it and leaves the others and the place scrolled to.
    auto *logsBody = new QWidget;
    auto *logsColumn = new QVBoxLayout(logsBody);
    logsColumn->setContentsMargins(0, 0, 0, 0);
    m_logsCard = sectionCard(u"Activity Logs"_s, u"history"_s);
    auto *cardColumn = static_cast<QVBoxLayout *>(m_logsCard->layout());
    // The item count is read right after sectionCard() has added its header, so it is 1 here and
    // the entries come after the header. It has to be read before any row is added.
    m_logRows = std::make_unique<KeyedRows<QString, DealLog>>(cardColumn, &dealLogKey, &logRow, nullptr, cardColumn->count());
    logsColumn->addWidget(m_logsCard);
    // Shares the column with the card of entries; showLogsTab() keeps exactly one of the two
    // visible.
    m_logsState = new KeptSection;
    logsColumn->addWidget(m_logsState, 1);
    m_logsArea = scrolling(logsBody);
    m_logsArea->setObjectName(u"dealLogsArea"_s);
    m_tabs->addWidget(m_logsArea);
    m_tabs->addWidget(new QWidget); // the meeting scheduler, made when first chosen
    m_middle->addWidget(m_tabs, 1);
    row->addWidget(middle, 1);

    QWidget *rightScroll = scrolling(sections({&m_recordInfo, &m_companyCard, &m_contactCard, &m_leadCard}));
    rightScroll->setObjectName(u"dealRightColumn"_s);
    rightScroll->setFixedWidth(280);
    row->addWidget(rightScroll);
    m_stack->addWidget(m_content);
}

namespace {

// Marks a missing text apart from an empty one in a key: missing gives "0", empty gives "1", and
// the text "0" gives "10".
QString optText(const std::optional<QString> &text)
{
    return text ? u"1"_s + *text : u"0"_s;
}

} // namespace

// Offers each section a key and a builder; a section is remade only when its key changes. Whatever
// a builder reads therefore has to be covered by its key, or the section would go on showing the
// old value. The builders capture the deal by reference, so they must not be kept beyond this
// call.
void DealProfileScreenDesktop::showDeal(const DealDetailModel &deal)
{
    DealsController &c = *m_ctrl;
    const QJsonObject json = deal.stored.json();
    // The colour is joined to the label so that a stage that is only recoloured in the option list
    // still changes the key. Until the lists arrive, the label and colour are whatever the
    // controller gives for an unknown value; their arrival then changes the key and redraws the
    // chip.
    const QString stage = c.getDealStageLabel(deal.dealStage) + c.getDealStageColor(deal.dealStage).name();
    const QString priority = c.getPriorityLabel(deal.priority) + c.getPriorityColor(deal.priority).name();
    const QString type = c.getDealTypeLabel(deal.type);
    const QString pipeline = c.getPipelineLabel(deal.pipeline);
    const QByteArray everything = QJsonDocument(json).toJson(QJsonDocument::Compact);
    const auto keyed = [&](std::initializer_list<const char16_t *> keys, const QStringList &more = {}) {
        return sectionKey(json, keys) + valuesKey(more);
    };
    // Sections read the typed record; a test record without its stored
    // answer is keyed by what it shows.
    const bool stored = !json.isEmpty();
    const QString shownName = deal.dealName + optText(deal.dealAmount ? std::optional<QString>(QString::number(*deal.dealAmount))
                                                                      : std::nullopt);
    // The card draws only the name and the amount, but its Email and Call tiles take their address
    // and number from the related records, so these are part of the key as well.
    m_profileCard->show(stored ? keyed({u"deal_name", u"deal_amount", u"contact_data", u"lead_data", u"company_data",
                                        u"business_record_data"})
                               : valuesKey({shownName, dealAttendeeEmail(deal)}),
                        [&] { return buildProfileCard(deal); });
    // Keyed by the resolved labels instead of the stored codes, because the labels can change
    // while the deal does not.
    m_snapshot->show(valuesKey({stage, priority, type, pipeline}), [&] { return buildSnapshot(deal); });
    m_associations->show(stored ? keyed({u"contact_data", u"lead_data", u"company_data", u"partners_data"}) : everything,
                         [&] { return buildAssociations(deal); });
    m_recordInfo->show(valuesKey({optText(deal.createdOn), optText(deal.updatedAt), optText(deal.closedDate)}),
                       [&] { return buildRecordInfo(deal); });
    m_companyCard->show(stored ? keyed({u"company_data"}) : everything, [&] { return buildCompanyCard(deal); });
    m_contactCard->show(stored ? keyed({u"contact_data"}) : everything, [&] { return buildContactCard(deal); });
    m_leadCard->show(stored ? keyed({u"lead_data"}) : everything, [&] { return buildLeadCard(deal); });

    // A deal has at most one partner here, so the count on the tab is 1 or 0.
    const bool allocated = bool(deal.partnersData);
    if (AnimatedPill *pill = m_strip->pill(Allocation))
        pill->setCount(allocated ? 1 : 0);
    // shownName carries the amount into this key; the name is also listed alone, so a digit at the
    // end of a name cannot be mistaken for part of the amount.
    m_aboutDeal->show(valuesKey({deal.dealName, shownName, stage, priority, type, pipeline,
                               c.getReferralSourceLabel(deal.referralSource), optText(deal.closedDate)}),
                      [&] { return buildAboutDeal(deal); });
    m_businessRecord->show(stored ? keyed({u"business_record_data"}) : everything, [&] { return buildBusinessRecord(deal); });
    m_notes->show(valuesKey({optText(deal.dealDescription), optText(deal.dealNote)}), [&] { return buildNotes(deal); });
    m_allocation->show(stored ? keyed({u"partners_data"}) : everything, [&] { return buildAllocation(deal); });
    // Catches up with a log that arrived before the columns were built, when showLogs() had to
    // return early.
    showLogs();
    // Also lets a Meeting tab chosen before the deal was loaded get its scheduler now.
    showTab();
}

void DealProfileScreenDesktop::selectTab(int tab)
{
    // An index outside the tabs is ignored, as is the tab already shown.
    if (tab == m_tab || tab < Overview || tab > Meeting)
        return;
    // Stored before the strip is told, so if the strip reports the change back, the repeated call
    // ends at the test above. Without columns the choice is simply remembered for buildColumns().
    m_tab = tab;
    if (m_strip)
        m_strip->setCurrentIndex(tab);
    showTab();
}

QWidget *DealProfileScreenDesktop::tabBody(int tab) const
{
    // Null until the columns are built, and for an index outside the stack.
    return m_tabs ? m_tabs->widget(tab) : nullptr;
}

void DealProfileScreenDesktop::showTab()
{
    if (!m_tabs)
        return;
    // The scheduler is made once, when Meeting is first shown with this deal held. It keeps the id
    // and e-mail it was made with: later reloads leave it alone, and with it whatever has been
    // typed there.
    if (m_tab == Meeting && !m_scheduler && m_ctrl && m_ctrl->dealDetail() && m_ctrl->dealDetail()->id == m_dealId) {
        const DealDetailModel &deal = *m_ctrl->dealDetail();
        m_scheduler = ShellPages::create(DealPageIds::meetingScheduler, u"Meeting"_s,
                                         {{u"sourceType"_s, u"deal"_s},
                                          {u"sourceId"_s, QString::number(deal.id)},
                                          {u"email"_s, dealAttendeeEmail(deal)}});
        // The placeholder has to be fetched before the insertion, which moves it from index 3 to
        // 4. Once it is removed, the stack is back to four pages with the scheduler at Meeting.
        // removeWidget() does not delete, so the placeholder is deleted separately.
        QWidget *placeholder = m_tabs->widget(Meeting);
        m_tabs->insertWidget(Meeting, m_scheduler);
        m_tabs->removeWidget(placeholder);
        placeholder->deleteLater();
    }
    m_tabs->setCurrentIndex(m_tab);
}

// The recent activity of the Overview and the Activity Logs tab follow the
// log of the deal shown.
void DealProfileScreenDesktop::showLogs()
{
    // The log watches are active from the constructor on, so a change can come before these
    // sections exist.
    if (!m_ctrl || !m_recentActivity || !m_logsState)
        return;
    const auto &logs = m_ctrl->dealLogs();
    const bool ours = logs && logs->dealId == m_dealId;
    const std::optional<QString> failure = m_ctrl->logsFailureOf(m_dealId);
    // Loading counts only while there is no log of this deal, so a poll over a held log keeps the
    // key, and the card stays as it is. A log that is empty and one that was never loaded share a
    // key, which is fine since both draw the same hint.
    QStringList key{m_ctrl->isLoadingLogs() && !ours ? u"loading"_s : u"held"_s, optText(failure)};
    if (ours)
        for (const DealLog &log : logs->logs)
            key << dealLogKey(log);
    const QByteArray shown = valuesKey(key);
    m_recentActivity->show(shown, [this] { return buildRecentActivity(); });
    showLogsTab();
}

QWidget *DealProfileScreenDesktop::buildProfileCard(const DealDetailModel &deal)
{
    QWidget *profile = card(QString());
    auto *profileColumn = static_cast<QVBoxLayout *>(profile->layout());
    profileColumn->addWidget(dealCover(dealInitials(deal.dealName)));
    // At most two lines, the second cut with "…"; the whole name in its tip.
    QLabel *name = lead_profile::centredLines(deal.dealName.trimmed().isEmpty() ? kDash : deal.dealName.trimmed(), 15,
                                             QFont::Bold, QColor(0x1B, 0x1B, 0x1B), 2);
    name->setObjectName(u"dealName"_s);
    profileColumn->addWidget(name);
    // Tests whether an amount is set, not whether it is above zero, so a deal worth 0 shows "$0".
    if (deal.dealAmount) {
        auto *amount = iconChip(u"$"_s + QString::number(*deal.dealAmount), QColor(0x00, 0x90, 0x56), u"payments"_s);
        amount->setObjectName(u"dealAmount"_s);
        profileColumn->addWidget(amount, 0, Qt::AlignHCenter);
    }
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color:#E2E8F0;"_s);
    profileColumn->addWidget(divider);
    // Email, Call, Meet: each opens only as its own kind.
    std::optional<QString> phone;
    // Takes the first number that is set, with the business record ahead of the company.
    for (const auto &candidate : {deal.businessRecordData ? deal.businessRecordData->contact : std::nullopt,
                                  deal.companyData ? deal.companyData->companyPhone : std::nullopt})
        if (!phone && candidate)
            phone = candidate;
    auto *actions = new QHBoxLayout;
    const auto tile = [&](const QString &text, const QString &icon, const QString &color, bool enabled,
                          std::function<void()> action) {
        actions->addWidget(actionTile(text, icon, QColor(color), enabled, std::move(action)), 1);
    };
    // Mail and number are copied into the tiles' actions, so a click does not depend on the deal
    // record that was passed in here. Either one being empty leaves its tile in place but
    // unavailable.
    const QString mail = dealAttendeeEmail(deal);
    const QString dial = phone.value_or(QString()).trimmed();
    tile(u"Email"_s, u"mail"_s, u"#EA4335"_s, !mail.isEmpty(), [mail] { LinkLauncher::email(mail); });
    tile(u"Call"_s, u"call"_s, u"#22C55E"_s, !dial.isEmpty(), [dial] { LinkLauncher::phone(dial); });
    // Always enabled, since the address is read at the click. An address with a scheme other than
    // https, or with none at all, opens nothing.
    tile(u"Meet"_s, u"video"_s, u"#1A73E8"_s, true, [] {
        const QUrl meet(DealProfileSettings::current().meetAddress);
        if (meet.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0)
            LinkLauncher::website(meet.toString());
    });
    profileColumn->addLayout(actions);
    return profile;
}

// Stage and priority each on a row of their own, then the type and the
// pipeline side by side.
QWidget *DealProfileScreenDesktop::buildSnapshot(const DealDetailModel &deal)
{
    QWidget *snapshot = card(u"Deal Snapshot"_s, u"flag"_s, u"dealSnapshot"_s);
    auto *column = static_cast<QVBoxLayout *>(snapshot->layout());
    // Matches the 14 pixel row spacing inside grid(), so the three stacked grids look like the
    // evenly spaced rows of one.
    column->setSpacing(14);
    // Each row has a grid of its own, so its fields count from 0 and the full-width ones do not
    // shift the index of the pair below.
    QGridLayout *stageRow = grid(snapshot);
    addGridField(stageRow, 0, u"Stage"_s,
                 chip(m_ctrl->getDealStageLabel(deal.dealStage), m_ctrl->getDealStageColor(deal.dealStage)), 2);
    QGridLayout *priorityRow = grid(snapshot);
    addGridField(priorityRow, 0, u"Priority"_s,
                 chip(m_ctrl->getPriorityLabel(deal.priority), m_ctrl->getPriorityColor(deal.priority)), 2);
    QGridLayout *pair = grid(snapshot);
    addGridField(pair, 0, u"Type"_s, textValue(m_ctrl->getDealTypeLabel(deal.type), u"Type"_s));
    addGridField(pair, 1, u"Pipeline"_s, textValue(m_ctrl->getPipelineLabel(deal.pipeline), u"Pipeline"_s));
    return snapshot;
}

QWidget *DealProfileScreenDesktop::buildAssociations(const DealDetailModel &deal)
{
    QWidget *assoc = card(u"Associations"_s, u"hub"_s);
    auto *assocColumn = static_cast<QVBoxLayout *>(assoc->layout());
    // The hint appears only when all four are missing. A business record does not count as an
    // association here and has a section of its own in the Overview.
    if (!deal.contactData && !deal.leadData && !deal.companyData && !deal.partnersData)
        assocColumn->addWidget(label(u"No associations yet."_s, 12, 400, u"#677489"_s));
    if (deal.contactData)
        assocColumn->addWidget(assocLine(u"person"_s, u"Contact"_s, fullName(deal.contactData->name, deal.contactData->lastName)));
    if (deal.leadData)
        assocColumn->addWidget(assocLine(u"person"_s, u"Lead"_s, fullName(deal.leadData->name, deal.leadData->lastName)));
    if (deal.companyData)
        assocColumn->addWidget(assocLine(u"building"_s, u"Company"_s, deal.companyData->companyName));
    if (deal.partnersData)
        assocColumn->addWidget(assocLine(u"handshake"_s, u"Partner"_s,
                                         deal.partnersData->businessName.isEmpty() ? deal.partnersData->userName
                                                                                   : deal.partnersData->businessName));
    return assoc;
}

QWidget *DealProfileScreenDesktop::buildRecordInfo(const DealDetailModel &deal)
{
    QWidget *info = card(u"Record Info"_s, u"fingerprint"_s);
    // The formatter is a parameter because the first two rows show a time and the closing date
    // only a day. A missing or empty text never reaches it.
    const auto orNotAvailable = [](const std::optional<QString> &text, QString (*format)(const QString &)) {
        return text && !text->isEmpty() ? format(*text) : u"Not Available"_s;
    };
    addTimelineRow(info, u"Created On"_s, orNotAvailable(deal.createdOn, &formatDateTimeReadable));
    addTimelineRow(info, u"Updated At"_s, orNotAvailable(deal.updatedAt, &formatDateTimeReadable));
    addTimelineRow(info, u"Closing Date"_s, orNotAvailable(deal.closedDate, &formatDateDdMmmYyyy));
    return info;
}

QWidget *DealProfileScreenDesktop::buildCompanyCard(const DealDetailModel &deal)
{
    QWidget *company = card(u"Associated Company"_s, u"building"_s);
    auto *companyColumn = static_cast<QVBoxLayout *>(company->layout());
    // The card stays in place without a company and says what it is for, so the column keeps its
    // order from deal to deal.
    if (!deal.companyData) {
        companyColumn->addWidget(label(u"See the company associated with this deal."_s, 12, 400, u"#677489"_s));
        return company;
    }
    companyColumn->addWidget(label(deal.companyData->companyName, 13, 600, u"#2196F3"_s));
    // linkValue() would draw a dash for a blank value, so lines with nothing to show are left out
    // here. The three lines differ in kind, which decides what a click opens.
    if (!deal.companyData->companyEmail.value_or(QString()).trimmed().isEmpty())
        companyColumn->addWidget(iconLine(u"mail"_s, kGreyInk, linkValue(deal.companyData->companyEmail, LinkType::email)));
    if (!deal.companyData->companyPhone.value_or(QString()).trimmed().isEmpty())
        companyColumn->addWidget(iconLine(u"call"_s, kGreyInk, linkValue(deal.companyData->companyPhone, LinkType::phone)));
    if (!deal.companyData->website.value_or(QString()).trimmed().isEmpty())
        companyColumn->addWidget(iconLine(u"globe"_s, kGreyInk, linkValue(deal.companyData->website, LinkType::website)));
    return company;
}

QWidget *DealProfileScreenDesktop::buildContactCard(const DealDetailModel &deal)
{
    QWidget *contact = card(u"Associated Contact"_s, u"person"_s);
    auto *contactColumn = static_cast<QVBoxLayout *>(contact->layout());
    if (!deal.contactData) {
        contactColumn->addWidget(label(u"See the contact associated with this deal."_s, 12, 400, u"#677489"_s));
        return contact;
    }
    contactColumn->addWidget(label(fullName(deal.contactData->name, deal.contactData->lastName), 13, 600, u"#2196F3"_s));
    if (!deal.contactData->email.value_or(QString()).trimmed().isEmpty())
        contactColumn->addWidget(iconLine(u"mail"_s, kGreyInk, linkValue(deal.contactData->email, LinkType::email)));
    // Cut to one line, because the column is only 280 wide and a long business name would
    // otherwise wrap.
    if (!deal.contactData->businessName.isEmpty())
        contactColumn->addWidget(iconLine(u"building"_s, kGreyInk, elided(deal.contactData->businessName)));
    return contact;
}

QWidget *DealProfileScreenDesktop::buildLeadCard(const DealDetailModel &deal)
{
    QWidget *lead = card(u"Associated Lead"_s, u"person"_s);
    auto *leadColumn = static_cast<QVBoxLayout *>(lead->layout());
    if (!deal.leadData) {
        leadColumn->addWidget(label(u"See the lead associated with this deal."_s, 12, 400, u"#677489"_s));
        return lead;
    }
    leadColumn->addWidget(label(fullName(deal.leadData->name, deal.leadData->lastName), 13, 600, u"#2196F3"_s));
    const std::pair<QString, std::optional<QString>> lines[] = {
        {u"mail"_s, deal.leadData->email}, {u"building"_s, deal.leadData->company}, {u"flag"_s, deal.leadData->country}};
    // The e-mail is plain text here, not a link as on the contact card. Reading *line is valid
    // because a missing value counts as blank and has already been skipped.
    for (const auto &[icon, line] : lines)
        if (!line.value_or(QString()).trimmed().isEmpty())
            leadColumn->addWidget(iconLine(icon, kGreyInk, elided(*line)));
    return lead;
}

QWidget *DealProfileScreenDesktop::buildRecentActivity()
{
    const auto &logs = m_ctrl->dealLogs();
    const bool ours = logs && logs->dealId == m_dealId;
    QWidget *box = sectionCard(u"Recent Activity"_s, u"history"_s);
    auto *boxColumn = static_cast<QVBoxLayout *>(box->layout());
    // The order of the cases matters: a failure is shown even when an older log is held, and the
    // spinner only while there is no log of this deal. showLogsTab() chooses in the same order, so
    // the two places agree.
    if (QWidget *failure = dealLogsFailure(*m_ctrl, m_dealId)) {
        boxColumn->addWidget(failure);
    } else if (m_ctrl->isLoadingLogs() && !ours) {
        boxColumn->addWidget(pageLoadingView({.diameter = 18, .stroke = 2, .centred = false}));
    } else if (!ours || logs->logs.isEmpty()) {
        QWidget *hint = pageMessageView({.picture = PagePicture{.svg = u"assets/svg/history.svg"_s, .size = 22},
                                         .text = u"No activity recorded yet."_s,
                                         .textPx = 12,
                                         .textWeight = 400,
                                         .gap = 6});
        hint->setObjectName(u"recentActivityEmpty"_s);
        hint->setAttribute(Qt::WA_StyledBackground);
        hint->setStyleSheet(u"#recentActivityEmpty{background:#FAFBFC;border:1px solid #EEF1F4;border-radius:8px;}"_s);
        boxColumn->addWidget(hint);
    } else {
        // Only reached with a log of this deal that has entries. The first three are taken in the
        // order the controller holds them, and a shorter log gives what it has.
        for (const DealLog &log : logs->logs.mid(0, 3))
            boxColumn->addWidget(logRow(log));
    }
    return box;
}

QWidget *DealProfileScreenDesktop::buildAboutDeal(const DealDetailModel &deal)
{
    QPushButton *editAbout = nullptr;
    QWidget *about = sectionCard(u"About Deal"_s, u"info"_s, &editAbout);
    // sectionCard() sets the pointer because its address was passed, so it is not null here. Each
    // rebuild of the section makes a new button, which is why the name and the connection are set
    // here.
    editAbout->setObjectName(u"editAboutButton"_s);
    connect(editAbout, &QPushButton::clicked, this, [this] { openAboutDrawer(); });
    QGridLayout *g = grid(about);
    // The counter places the fields two to a row in the order of the calls: the name is 0 and the
    // amount 1, both in row 0, and the closing date is 7, in row 3, column 1. A field added in
    // between moves all those after it.
    int i = 0;
    addGridField(g, i++, u"Deal name"_s, textValue(deal.dealName, u"Deal name"_s));
    addGridField(g, i++, u"Deal amount"_s,
                 deal.dealAmount ? textValue(u"$"_s + QString::number(*deal.dealAmount), u"Deal amount"_s, u"#009056"_s)
                                 : textValue(QString(), QString()));
    addGridField(g, i++, u"Stage"_s, chip(m_ctrl->getDealStageLabel(deal.dealStage), m_ctrl->getDealStageColor(deal.dealStage)));
    addGridField(g, i++, u"Priority"_s, chip(m_ctrl->getPriorityLabel(deal.priority), m_ctrl->getPriorityColor(deal.priority)));
    addGridField(g, i++, u"Type"_s, textValue(m_ctrl->getDealTypeLabel(deal.type), u"Type"_s));
    addGridField(g, i++, u"Pipeline"_s, textValue(m_ctrl->getPipelineLabel(deal.pipeline), u"Pipeline"_s));
    addGridField(g, i++, u"Referral source"_s,
                 textValue(m_ctrl->getReferralSourceLabel(deal.referralSource), u"Referral source"_s));
    addGridField(g, i++, u"Closing date"_s,
                 textValue(deal.closedDate && !deal.closedDate->isEmpty() ? formatDateDdMmmYyyy(*deal.closedDate) : QString(),
                           u"Closing date"_s));
    return about;
}

QWidget *DealProfileScreenDesktop::buildBusinessRecord(const DealDetailModel &deal)
{
    QPushButton *editRecord = nullptr;
    QWidget *record = sectionCard(u"Business Record Data"_s, u"briefcase"_s, &editRecord);
    editRecord->setObjectName(u"editBusinessRecordButton"_s);
    // Connected before the early return below, so a deal without a business record can still open
    // the drawer from here.
    connect(editRecord, &QPushButton::clicked, this, [this] { openBusinessRecordDrawer(); });
    if (!deal.businessRecordData) {
        static_cast<QVBoxLayout *>(record->layout())->addWidget(
            iconLine(u"briefcase"_s, kGreyInk, label(u"No business record yet."_s, 12, 400, u"#677489"_s)));
        return record;
    }
    const auto &b = *deal.businessRecordData;
    QGridLayout *bg = grid(record);
    int k = 0;
    // Shares the counter k with the direct calls for links, so the two can be mixed freely. Blank
    // fields are still drawn, as dashes, which keeps each of the 13 fields in its place; the last
    // has index 12 and sits alone in row 6.
    const auto text = [&](const QString &caption, const std::optional<QString> &value) {
        addGridField(bg, k++, caption, textValue(value.value_or(QString()), caption));
    };
    text(u"Business name"_s, b.businessName);
    text(u"Contact name"_s, b.name);
    addGridField(bg, k++, u"Email"_s, linkValue(b.email, LinkType::email));
    addGridField(bg, k++, u"Contact number"_s, linkValue(b.contact, LinkType::phone));
    text(u"Address"_s, b.address);
    text(u"City"_s, b.city);
    text(u"State"_s, b.state);
    text(u"Country"_s, b.country);
    text(u"ZIP code"_s, b.zipCode);
    addGridField(bg, k++, u"Website"_s, linkValue(b.websiteUrl, LinkType::website));
    addGridField(bg, k++, u"LinkedIn"_s, linkValue(b.linkedinUrl, LinkType::website));
    addGridField(bg, k++, u"Facebook"_s, linkValue(b.facebookUrl, LinkType::website));
    addGridField(bg, k++, u"Twitter / X"_s, linkValue(b.xTwitterUrl, LinkType::website));
    return record;
}

QWidget *DealProfileScreenDesktop::buildNotes(const DealDetailModel &deal)
{
    QWidget *notes = sectionCard(u"Description & Notes"_s, u"note"_s);
    // A missing text and an empty one look the same here: a dash under the caption.
    addLongField(notes, u"Description"_s, deal.dealDescription.value_or(QString()));
    addLongField(notes, u"Notes"_s, deal.dealNote.value_or(QString()));
    return notes;
}

QWidget *DealProfileScreenDesktop::buildAllocation(const DealDetailModel &deal)
{
    if (!deal.partnersData) {
        QWidget *none = pageMessageView({.picture = PagePicture{.svg = u"assets/svg/multi_person.svg"_s, .size = 48},
                                         .text = u"No allocations yet"_s});
        // Gives the empty state some height, since the column would otherwise hold it to its
        // natural size at the top.
        none->setMinimumHeight(320);
        return none;
    }
    return allocationCard(*deal.partnersData);
}

// The Activity Logs tab: the failure, the spinner or the empty state in
// the list's place, else the card of entries.
void DealProfileScreenDesktop::showLogsTab()
{
    const auto &logs = m_ctrl->dealLogs();
    const bool ours = logs && logs->dealId == m_dealId;
    const std::optional<QString> failure = m_ctrl->logsFailureOf(m_dealId);
    // A failure hides entries that are already held, while a reload does not: loading is looked at
    // only when there is no log of this deal.
    const bool listed = !failure && ours && !logs->logs.isEmpty();
    // This text is both the section's key and what its builder branches on. The message is part of
    // the failed state, so a different failure remakes the panel, while a repeated spinner or
    // empty state is kept.
    const QString state = failure                                ? u"failed:"_s + *failure
                          : m_ctrl->isLoadingLogs() && !ours ? u"loading"_s
                          : listed                           ? QString()
                                                             : u"empty"_s;
    m_logsState->show(state.toUtf8(), [&]() -> QWidget * {
        if (failure)
            return dealLogsFailure(*m_ctrl, m_dealId);
        if (state == u"loading")
            return pageLoadingView({.diameter = 28, .color = dtColor(kAccent)});
        if (state == u"empty")
            return pageMessageView({.picture = PagePicture{.svg = u"assets/svg/history.svg"_s, .size = 48},
                                    .text = u"No activity logs yet"_s});
        // With entries to list the section has nothing to draw, and it is hidden just below.
        return nullptr;
    });
    m_logsState->setVisible(!listed);
    m_logsCard->setVisible(listed);
    // Outside the listed state the rows are cleared, so entries of a failed or foreign log do not
    // stay behind in the hidden card.
    m_logRows->update(listed ? logs->logs : QList<DealLog>());
}

void DealProfileScreenDesktop::openAboutDrawer()
{
    // The drawer's callback may run after the page is gone, so it goes through a guarded pointer.
    // It only starts a reload; the changed sections then redraw through the watches.
    QPointer<DealProfileScreenDesktop> self(this);
    showDealAboutEditDrawer(this, m_dealId, [self] {
        if (self)
            self->refresh();
    });
}

void DealProfileScreenDesktop::openBusinessRecordDrawer()
{
    QPointer<DealProfileScreenDesktop> self(this);
    // Works as in openAboutDrawer(). The reload also brings in a record that did not exist before,
    // which replaces the "No business record yet." line and may change the Email and Call tiles.
    showDealBusinessRecordEditDrawer(this, m_dealId, [self] {
        if (self)
            self->refresh();
    });
}
