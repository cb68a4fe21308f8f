// The small-screen deal page's Overview tab.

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

// ---- Overview ----------------------------------------------------------

namespace {

// One section of the overview: its header with the action (pinned at the
// top while its panel scrolls under it), and a panel of rows under a thin
// rule (a bold heading line first, or a centred picture when it has nothing
// to show). The keys hold everything drawn and what the action acts on, so a
// reload that changes none of it keeps the header and the panel.
struct DealPanelRow
{
    QString label;
    QString value;
    // With no colour the row is drawn without one of its own; most rows leave it unset.
    std::optional<QColor> color;
};

struct DealPanelView
{
    QString title;
    QString action; // "Edit", "Add" or none
    // The id of the linked company or contact as text; empty where the action depends on the deal
    // alone.
    QString target; // what the action acts on
    std::optional<QString> heading;
    QList<DealPanelRow> rows;
    QString emptyIcon;
    // This text decides whether the centred picture is drawn. An icon without a text shows
    // nothing.
    QString emptyText;

    // The target is part of the key because the header keeps the action it was built with. If the
    // deal's company changes from id 7 to id 9, the title and "Edit" stay the same, and only the
    // target makes the header be rebuilt so that it opens company 9.
    QByteArray headerKey() const { return valuesKey({title, action, target}); }
    QByteArray bodyKey() const
    {
        // The leading digit separates an empty heading, "1", from no heading, "0"; a heading
        // "Acme" gives "1Acme". Anything new that the panel draws has to be added here too.
        QStringList parts{heading ? u"1"_s + *heading : u"0"_s, emptyIcon, emptyText};
        for (const DealPanelRow &row : rows)
            parts << row.label << row.value << (row.color ? row.color->name() : QString());
        return valuesKey(parts);
    }
};

// The section's header: the title at the left, its action at the right.
QWidget *dealMobileSectionHeader(const DealPanelView &view, std::function<void()> onAction)
{
    // A view without an action gets a header without a button, and the callback is then dropped;
    // Data Highlights passes an empty one for this reason. The flag is true for "Add" and false
    // for "Edit", so the action's text must stay exactly "Add".
    std::optional<SectionHeaderBar::Action> action;
    if (!view.action.isEmpty())
        action = SectionHeaderBar::Action{view.action, view.action == u"Add", std::move(onAction)};
    return new SectionHeaderBar(view.title, action);
}

// The section's panel of rows.
QWidget *dealMobileSectionBody(const DealPanelView &view)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The heading, the rows and the picture go into the inner layout returned here, not into
    // `column`, which holds the panel itself.
    QVBoxLayout *rows = dealMobilePanel(column);
    if (view.heading) {
        QLabel *heading = textLabel(*view.heading, AppTextStyle::text16StyleW700().withColor(lead_mobile::kDark));
        heading->setObjectName(u"panelHeading"_s);
        rows->addWidget(heading);
    }
    for (const DealPanelRow &row : view.rows)
        dealMobileRow(rows, row.label, row.value, row.color);
    if (!view.emptyText.isEmpty())
        rows->addWidget(dealMobileCentred(view.emptyIcon, view.emptyText, nullptr));
    return body;
}

QString fullName(const QString &name, const QString &last)
{
    // "Ann" and "Lee" give "Ann Lee", while an empty last name gives "Ann" with no space after it.
    return last.isEmpty() ? name : name + u' ' + last;
}



} // namespace

struct DealOverviewTab::Parts
{
    // The framed box around the recent log entries. showActivity() fixes its height to suit the
    // page on show.
    QWidget *activityBox = nullptr;
    QStackedWidget *activityStates = nullptr;
    QWidget *activityLoading = nullptr;
    KeptSection *activityState = nullptr;
    std::unique_ptr<DealLogList> activityList;
    struct Section
    {
        // Header and body are kept apart, each under its own key, so new values in the rows leave
        // the header and its button untouched.
        KeptSection *header = nullptr;
        KeptSection *body = nullptr;
    };
    Section highlights;
    Section about;
    Section record;
    Section companies;
    Section contacts;
};

DealOverviewTab::DealOverviewTab(qint64 dealId, DealsController *controller, QWidget *parent)
    : QWidget(parent), m_dealId(dealId), m_ctrl(controller), m_parts(std::make_unique<Parts>())
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *sections = new PinnedSectionsView(this);
    sections->column()->setContentsMargins(0, 12, 0, 24);
    // The content's size hint becomes its least height, so the sections are not squeezed below
    // what they need.
    sections->widget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_area = sections;
    outer->addWidget(m_area);

    auto *recent = new QWidget;
    auto *recentColumn = new QVBoxLayout(recent);
    recentColumn->setContentsMargins(0, 0, 0, 0);
    recentColumn->setSpacing(0);
    auto *heading = textLabel(u"Recent Activities"_s, AppTextStyle::text16StyleW500().withColor(lead_mobile::kDark), recent);
    heading->setContentsMargins(16, 0, 16, 8);
    recentColumn->addWidget(heading);
    auto *activity = new QWidget(recent);
    activity->setObjectName(u"recentActivities"_s);
    activity->setAttribute(Qt::WA_StyledBackground);
    activity->setStyleSheet(u"#recentActivities{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *activityColumn = new QVBoxLayout(activity);
    activityColumn->setContentsMargins(12, 12, 12, 12);
    m_parts->activityBox = activity;
    m_parts->activityStates = new QStackedWidget(activity);
    activityColumn->addWidget(m_parts->activityStates);
    m_parts->activityLoading = pageLoadingView({.diameter = 28, .color = lead_mobile::kBlue});
    m_parts->activityStates->addWidget(m_parts->activityLoading);
    m_parts->activityState = new KeptSection;
    m_parts->activityStates->addWidget(m_parts->activityState);
    m_parts->activityList = std::make_unique<DealLogList>(m_parts->activityStates, 0);
    QScrollArea *box = m_parts->activityList->area;
    // The scroll area, its viewport and its content all get a white window colour, so that the
    // list matches the white box around it.
    QPalette white = box->palette();
    white.setColor(QPalette::Window, Qt::white);
    box->setPalette(white);
    box->viewport()->setPalette(white);
    box->widget()->setPalette(white);
    m_parts->activityStates->addWidget(box);
    auto *activityWrap = new QHBoxLayout;
    activityWrap->setContentsMargins(16, 0, 16, 12);
    activityWrap->addWidget(activity);
    recentColumn->addLayout(activityWrap);
    // The recent activities go in as a plain widget with their heading inside, so that heading
    // scrolls away with the box and is not pinned like those of the sections below.
    sections->addWidget(recent);

    // The order of this list is the order on screen. The header and the body start empty and are
    // filled by showDeal().
    for (Parts::Section *section : {&m_parts->highlights, &m_parts->about, &m_parts->record, &m_parts->companies,
                                    &m_parts->contacts}) {
        section->header = new KeptSection;
        section->body = new KeptSection;
        sections->addSection(section->header, section->body, 56);
    }

    // All three values feed the same drawing, so a change in one of them runs showActivity()
    // again. The call at the end draws what the controller already holds.
    const auto logsChanged = [this] { showActivity(); };
    m_ctrl->dealLogs.watch(this, logsChanged);
    m_ctrl->isLoadingLogs.watch(this, logsChanged);
    m_ctrl->logsError.watch(this, logsChanged);
    showActivity();
}

DealOverviewTab::~DealOverviewTab() = default;

void DealOverviewTab::showActivity()
{
    Parts &parts = *m_parts;
    const auto &logs = m_ctrl->dealLogs();
    // Only the open deal's log is shown.
    const bool ours = logs && logs->dealId == m_dealId;
    if (m_ctrl->isLoadingLogs()) {
        // A reload keeps the box's height, so the overview does not jump.
        const bool first = parts.activityBox->minimumHeight() != parts.activityBox->maximumHeight();
        parts.activityStates->setCurrentWidget(parts.activityLoading);
        if (first)
            parts.activityBox->setFixedHeight(200);
        return;
    }
    const std::optional<QString> failure = m_ctrl->logsFailureOf(m_dealId);
    // `ours` is tested before the entries are read, because it also covers the case where no log
    // is held at all. A failure wins even when older entries for this deal are still there.
    if (failure || !ours || logs->logs.isEmpty()) {
        // A failure with Retry, or the activity picture in the box's middle.
        parts.activityState->show(valuesKey({failure ? u"failed"_s : u"none"_s, failure.value_or(QString())}), [this] {
            // The failure view is used when there is one. Otherwise the null result leads on to
            // the picture for an empty log.
            if (QWidget *shown = dealLogsFailure(*m_ctrl, m_dealId))
                return shown;
            auto *none = new QWidget;
            auto *middle = new QVBoxLayout(none);
            middle->addWidget(app_icon::view(u"activity"_s, 64, lead_mobile::kBlue, none), 1, Qt::AlignCenter);
            return none;
        });
        parts.activityStates->setCurrentWidget(parts.activityState);
        parts.activityBox->setFixedHeight(200);
        return;
    }
    // The rows are brought up to date before the list becomes the current page, so an older set
    // does not show first.
    parts.activityList->show(logs->logs, 260);
    parts.activityStates->setCurrentWidget(parts.activityList->area);
    parts.activityBox->setFixedHeight(300);
}

QStringList DealOverviewTab::sectionActions() const
{
    // These texts are filled by showDeal() in the order of the sections, so the list is empty
    // until a deal has been shown.
    return m_actions;
}

void DealOverviewTab::showDeal(const DealDetailModel &deal)
{
    DealsController *controller = m_ctrl;
    const qint64 dealId = m_dealId;
    QPointer<DealOverviewTab> self(this);
    QPointer<DealsController> ctrl(controller);
    // Not over another deal opened meanwhile.
    const auto reload = [ctrl, dealId] {
        if (ctrl)
            ctrl->reloadShownDeal(dealId);
    };
    // Each call describes all the sections anew, so the texts of the last call must go first or
    // they would pile up.
    m_actions.clear();
    const auto show = [this](const Parts::Section &section, const DealPanelView &view, std::function<void()> onAction) {
        // A section with an action is noted as "About Deal: Edit", one without as "Data
        // Highlights".
        m_actions.append(view.action.isEmpty() ? view.title : view.title + u": "_s + view.action);
        // `onAction` is moved only if the header is really built. When the key is unchanged, the
        // earlier header stays with its earlier callback. That is sound as long as callbacks hold
        // ids and guarded pointers rather than parts of `deal`, and as long as an id that can
        // change is also in the view's target.
        section.header->show(view.headerKey(), [&] { return dealMobileSectionHeader(view, std::move(onAction)); });
        section.body->show(view.bodyKey(), [&] { return dealMobileSectionBody(view); });
    };

    DealPanelView highlights{.title = u"Data Highlights"_s};
    highlights.rows = {
        {u"Created On"_s, getDisplayValue(formatDateTimeReadable(deal.createdOn.value_or(QString())))},
        {u"Updated At"_s, getDisplayValue(formatDateTimeReadable(deal.updatedAt.value_or(QString())))},
        {u"Closing Date"_s, getDisplayValue(formatDateDdMmmYyyy(deal.closedDate.value_or(QString())))},
        {u"Lifecycle Stage"_s, controller->getDealStageLabel(deal.dealStage), controller->getDealStageColor(deal.dealStage)},
    };
    show(m_parts->highlights, highlights, {});

    DealPanelView about{.title = u"About Deal"_s, .action = u"Edit"_s};
    // The owner shown is the user name of the deal's partner; with no partner, getDisplayValue()
    // is given an empty text.
    about.rows.append({u"Deal Owner"_s, getDisplayValue(deal.partnersData ? deal.partnersData->userName : QString())});
    // A deal without an amount has no amount row at all, unlike the other rows, which are there
    // whatever their value.
    if (deal.dealAmount)
        about.rows.append({u"Deal Amount"_s, deal_mobile::amountText(deal.dealAmount), lead_mobile::kGreen});
    about.rows.append({u"Type"_s, controller->getDealTypeLabel(deal.type)});
    about.rows.append({u"Priority"_s, controller->getPriorityLabel(deal.priority), controller->getPriorityColor(deal.priority)});
    about.rows.append({u"Pipeline"_s, controller->getPipelineLabel(deal.pipeline)});
    about.rows.append({u"Referral Source"_s, controller->getReferralSourceLabel(deal.referralSource)});
    // The sheet gets `reload` to run itself, so this callback only needs the tab to be alive when
    // it is pressed.
    show(m_parts->about, about, [self, dealId, reload] {
        if (self)
            showDealAboutSheet(self, dealId, reload);
    });

    DealPanelView record{.title = u"Business Record Data"_s, .action = u"Edit"_s};
    // Without record data the panel has no rows, but the header still offers "Edit", so the data
    // can be entered.
    if (const auto &data = deal.businessRecordData) {
        record.rows.append({u"Business Name"_s, getDisplayValue(data->businessName)});
        // The pairs set the order of the rows. Each optional value goes through dealMobileShown(),
        // so a missing one still has its row.
        for (const auto &[label, value] : std::initializer_list<std::pair<QString, std::optional<QString>>>{
                 {u"Address"_s, data->address},       {u"City"_s, data->city},
                 {u"State"_s, data->state},           {u"Country"_s, data->country},
                 {u"ZIP Code"_s, data->zipCode},      {u"Contact Name"_s, data->name},
                 {u"Email"_s, data->email},           {u"Contact Number"_s, data->contact},
                 {u"Website"_s, data->websiteUrl},    {u"LinkedIn"_s, data->linkedinUrl},
                 {u"Facebook"_s, data->facebookUrl},  {u"Twitter"_s, data->xTwitterUrl}})
            record.rows.append({label, dealMobileShown(value)});
    }
    show(m_parts->record, record, [self, dealId, reload] {
        if (self)
            showDealBusinessRecordSheet(self, dealId, reload);
    });

    // An edit through the company's or contact's own page reloads the deal
    // when that page closes.
    using OpenForm = QCoro::Task<void> (*)(QWidget *, qint64);
    // Builds the "Edit" callback for a linked record. The company and contact forms have the same
    // signature, so one function pointer and an id cover both.
    const auto editThen = [self, reload](OpenForm open, qint64 id) -> std::function<void()> {
        return [self, reload, open, id] {
            if (!self)
                return;
            // The coroutine captures nothing and takes everything as arguments, because arguments
            // are copied into its frame. Captures would live in the lambda object, which is
            // destroyed at the end of this statement while the form is still open.
            [](OpenForm opening, QWidget *from, qint64 target, auto again) -> QCoro::Task<void> {
                co_await opening(from, target);
                // This runs once the form has closed, whether or not something was changed there,
                // and does not touch the tab.
                again();
            }(open, self.data(), id, reload);
        };
    };
    DealPanelView companies{.title = u"Companies"_s};
    std::function<void()> onCompany;
    if (deal.companyData) {
        companies.action = u"Edit"_s;
        // The id goes into the header's key, so linking another company also replaces the callback
        // that opens it.
        companies.target = QString::number(deal.companyData->id);
        companies.heading = deal.companyData->companyName;
        companies.rows = {{u"Email"_s, dealMobileShown(deal.companyData->companyEmail)},
                          {u"Phone"_s, dealMobileShown(deal.companyData->companyPhone)},
                          {u"Website"_s, dealMobileShown(deal.companyData->website)}};
        onCompany = editThen(&lead_sources::openCompanyForm, deal.companyData->id);
    } else {
        // With no company linked the panel shows the picture and the text, and the action opens
        // the picker instead of a form.
        companies.action = u"Add"_s;
        companies.emptyIcon = u"building"_s;
        companies.emptyText = u"No company associated"_s;
        // The callback holds a guarded pointer, since the header may outlive the call that built
        // it by any length of time.
        onCompany = [self] {
            if (self)
                self->pickCompany();
        };
    }
    show(m_parts->companies, companies, std::move(onCompany));

    DealPanelView contacts{.title = u"Contacts"_s};
    std::function<void()> onContact;
    if (deal.contactData) {
        const auto &contact = *deal.contactData;
        contacts.action = u"Edit"_s;
        contacts.target = QString::number(contact.id);
        // The full name is the bold line above the rows, so it has no row of its own.
        contacts.heading = fullName(contact.name, contact.lastName);
        contacts.rows = {{u"Email"_s, dealMobileShown(contact.email)},
                         {u"Company"_s, getDisplayValue(contact.businessName)}};
        onContact = editThen(&lead_sources::openContactForm, contact.id);
    } else {
        // The action stays "Add" even when the lead's details fill the panel: they only stand in
        // for a contact, and none is linked yet. Choosing a contact then replaces them when the
        // deal is shown again.
        contacts.action = u"Add"_s;
        if (deal.leadData) {
            const auto &lead = *deal.leadData;
            contacts.heading = fullName(lead.name, lead.lastName.value_or(QString()));
            contacts.rows = {{u"Email"_s, dealMobileShown(lead.email)},
                             {u"Company"_s, dealMobileShown(lead.company)},
                             {u"Country"_s, dealMobileShown(lead.country)}};
        } else {
            // The picture appears only when the deal has neither a contact nor a lead.
            contacts.emptyIcon = u"person"_s;
            contacts.emptyText = u"No contact associated"_s;
        }
        onContact = [self] {
            if (self)
                self->pickContact();
        };
    }
    show(m_parts->contacts, contacts, std::move(onContact));
}

namespace {

// A one-choice record picker whose confirm runs `onPicked` with the id.
void dealMobilePickRecord(QWidget *context, const QString &title, const QString &icon, const QString &hint,
                          std::function<QString(const QJsonObject &)> labelOf,
                          PageFetch<QJsonObject> loader,
                          std::function<QCoro::Task<void>(qint64)> onPicked)
{
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.iconPath = icon;
    options.searchHint = hint;
    UnifiedPickerBottomSheet::show<QJsonObject>(
        context, std::move(labelOf), std::move(loader), pickerRecordId, false,
        [onPicked](QList<qint64> ids) -> QCoro::Task<void> {
            // The picker hands over a list even for a single choice, so the first id is taken;
            // confirming an empty choice does nothing.
            if (!ids.isEmpty())
                co_await onPicked(ids.first());
        },
        title, options);
}

} // namespace

void DealOverviewTab::pickContact()
{
    // The choice is made later, while the tab may be closed, so the confirm step tests this
    // pointer before it starts the request.
    QPointer<DealOverviewTab> alive(this);
    dealMobilePickRecord(this, u"Associate Contact"_s, u"assets/svg/contact_tab.svg"_s, u"Search contacts..."_s,
                         lead_sources::contactLabel, lead_sources::contactsPage, [alive](qint64 id) -> QCoro::Task<void> {
                             if (alive)
                                 co_await alive->associateContact(id);
                         });
}

void DealOverviewTab::pickCompany()
{
    QPointer<DealOverviewTab> alive(this);
    // The companies feature's picker pages when it is there.
    PageFetch<QJsonObject> page = CompanyPickerSource::current().page;
    if (!page)
        page = lead_sources::companiesPage;
    dealMobilePickRecord(this, u"Associate Company"_s, u"assets/svg/company.svg"_s, u"Search companies..."_s,
                         lead_sources::companyLabel, std::move(page),
                         [alive](qint64 id) -> QCoro::Task<void> {
                             if (alive)
                                 co_await alive->associateCompany(id);
                         });
}

QCoro::Task<void> DealOverviewTab::associate(QCoro::Task<ActionResult> assigning, QString what)
{
    // The guarded controller and the deal's id are taken before the wait. After it the tab may be
    // gone, so the rest reads no member.
    QPointer<DealsController> ctrl(m_ctrl);
    const qint64 dealId = m_dealId;
    std::optional<ActionResult> result;
    {
        // The progress display lasts only for this block. The result is declared outside so that
        // it can be read once the display has ended and the message is about to show.
        BlockingProgress progress(this);
        result.emplace(co_await std::move(assigning));
    }
    if (!ctrl)
        co_return;
    // `what` begins with a capital for the first message and is lowered for the second: "Contact"
    // gives "Contact assigned successfully" or "Failed to assign contact".
    if (result->ok()) {
        customSnackBar(what + u" assigned successfully"_s, ToastType::success);
        // The fetch is started but not awaited, so this coroutine ends while the deal is still
        // loading. The new contact or company appears when the result reaches showDeal().
        ctrl->fetchDealDetail(dealId);
    } else {
        customSnackBar(u"Failed to assign "_s + what.toLower(), ToastType::failed);
    }
}

// The outcome goes to associate(), which tells it.
QCoro::Task<void> DealOverviewTab::associateContact(qint64 contactId)
{
    // A task can be moved but not copied, so it is handed over and must not be used here again.
    QCoro::Task<ActionResult> assigning = m_ctrl->assignContactToDeal(contactId, m_dealId);
    co_await associate(std::move(assigning), u"Contact"_s);
}

QCoro::Task<void> DealOverviewTab::associateCompany(qint64 companyId)
{
    QCoro::Task<ActionResult> assigning = m_ctrl->assignCompanyToDeal(companyId, m_dealId);
    co_await associate(std::move(assigning), u"Company"_s);
}

