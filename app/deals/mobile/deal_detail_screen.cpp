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
#include "app/ui_kit/widgets/keyed_row_sync.h"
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

namespace deal_mobile {

QString amountText(const std::optional<qint64> &amount)
{
    return amount ? u"$"_s + QString::number(*amount) : u"N/A"_s;
}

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
    return userId != 0 && entry.performedBy.id == userId;
}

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

namespace {

DealsController &dealMobileController()
{
    return platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
}

QScrollArea *dealMobileScroll(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    area->setWidget(content);
    return area;
}

// A white panel of rows under a thin rule.
QVBoxLayout *dealMobilePanel(QVBoxLayout *column)
{
    auto *panel = new QWidget;
    panel->setObjectName(u"dealPanel"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(u"#dealPanel{background:white;border-top:1px solid #E2E8F0;}"_s);
    auto *rows = new QVBoxLayout(panel);
    rows->setContentsMargins(16, 10, 16, 12);
    rows->setSpacing(10);
    column->addWidget(panel);
    return rows;
}

void dealMobileRow(QVBoxLayout *rows, const QString &label, const QString &value, std::optional<QColor> color = {})
{
    rows->addWidget(new LabeledValue(label, value, color));
}

QString dealMobileShown(const std::optional<QString> &text)
{
    return getDisplayValue(text.value_or(QString()));
}

QWidget *dealMobileCentred(const QString &text, QWidget *parent = nullptr)
{
    auto *label = textLabel(text, AppTextStyle::text14StyleW400().withColor(lead_mobile::kGrey), parent, true);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(80);
    return label;
}

// An empty panel's large grey picture above its centred text.
QWidget *dealMobileCentred(const QString &icon, const QString &text, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(8);
    column->addWidget(app_icon::view(icon, 48, QColor(0xB0, 0xB7, 0xC3), panel), 0, Qt::AlignHCenter);
    auto *label = textLabel(text, AppTextStyle::text14StyleW400().withColor(lead_mobile::kGrey), panel, true);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return panel;
}

QWidget *dealMobileLogEntry(const DealLog &entry, int width)
{
    return new LeadLogEntryView(deal_mobile::asLeadLog(entry), deal_mobile::isOwnEntry(entry, SessionCache::userId),
                                LeadLogEntryView::Look::Overview, width);
}

} // namespace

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
    std::optional<QColor> color;
};

struct DealPanelView
{
    QString title;
    QString action; // "Edit", "Add" or none
    QString target; // what the action acts on
    std::optional<QString> heading;
    QList<DealPanelRow> rows;
    QString emptyIcon;
    QString emptyText;

    QByteArray headerKey() const { return valuesKey({title, action, target}); }
    QByteArray bodyKey() const
    {
        QStringList parts{heading ? u"1"_s + *heading : u"0"_s, emptyIcon, emptyText};
        for (const DealPanelRow &row : rows)
            parts << row.label << row.value << (row.color ? row.color->name() : QString());
        return valuesKey(parts);
    }
};

// The section's header: the title at the left, its action at the right.
QWidget *dealMobileSectionHeader(const DealPanelView &view, std::function<void()> onAction)
{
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
    QVBoxLayout *rows = dealMobilePanel(column);
    if (view.heading)
        rows->addWidget(textLabel(*view.heading, AppTextStyle::text16StyleW500().withColor(lead_mobile::kDark)));
    for (const DealPanelRow &row : view.rows)
        dealMobileRow(rows, row.label, row.value, row.color);
    if (!view.emptyText.isEmpty())
        rows->addWidget(dealMobileCentred(view.emptyIcon, view.emptyText, nullptr));
    return body;
}

QString fullName(const QString &name, const QString &last)
{
    return last.isEmpty() ? name : name + u' ' + last;
}

// A page that scrolls the log's entries, kept by what each shows.
struct DealLogList
{
    QScrollArea *area = nullptr;
    QVBoxLayout *entries = nullptr;
    std::unique_ptr<KeyedRowSync<DealLog, QWidget>> rows;

    DealLogList(QWidget *parent, int margin)
    {
        auto *inner = new QWidget;
        entries = new QVBoxLayout(inner);
        entries->setContentsMargins(margin, margin, margin, margin);
        entries->setSpacing(16);
        entries->addStretch(1);
        area = dealMobileScroll(inner, parent);
        rows = std::make_unique<KeyedRowSync<DealLog, QWidget>>(entries);
    }

    void show(const QList<DealLog> &logs, int width)
    {
        rows->sync(
            logs, [](const DealLog &entry) { return qint64(qHash(dealLogKey(entry))); },
            [](const DealLog &a, const DealLog &b) { return dealLogKey(a) == dealLogKey(b); },
            [width](const DealLog &entry) { return dealMobileLogEntry(entry, width); }, [](QWidget *, const DealLog &) {});
    }
};

} // namespace

struct DealOverviewTab::Parts
{
    QWidget *activityBox = nullptr;
    QStackedWidget *activityStates = nullptr;
    QWidget *activityLoading = nullptr;
    KeptSection *activityState = nullptr;
    std::unique_ptr<DealLogList> activityList;
    struct Section
    {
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
    sections->addWidget(recent);

    for (Parts::Section *section : {&m_parts->highlights, &m_parts->about, &m_parts->record, &m_parts->companies,
                                    &m_parts->contacts}) {
        section->header = new KeptSection;
        section->body = new KeptSection;
        sections->addSection(section->header, section->body, 56);
    }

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
    if (failure || !ours || logs->logs.isEmpty()) {
        // A failure with Retry, or the activity picture in the box's middle.
        parts.activityState->show(valuesKey({failure ? u"failed"_s : u"none"_s, failure.value_or(QString())}), [this] {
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
    parts.activityList->show(logs->logs, 260);
    parts.activityStates->setCurrentWidget(parts.activityList->area);
    parts.activityBox->setFixedHeight(300);
}

QStringList DealOverviewTab::sectionActions() const
{
    return m_actions;
}

void DealOverviewTab::showDeal(const DealDetailModel &deal)
{
    DealsController *controller = m_ctrl;
    const qint64 dealId = m_dealId;
    QPointer<DealOverviewTab> self(this);
    QPointer<DealsController> ctrl(controller);
    const auto reload = [ctrl, dealId] {
        if (ctrl)
            ctrl->fetchDealDetail(dealId);
    };
    m_actions.clear();
    const auto show = [this](const Parts::Section &section, const DealPanelView &view, std::function<void()> onAction) {
        m_actions.append(view.action.isEmpty() ? view.title : view.title + u": "_s + view.action);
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
    about.rows.append({u"Deal Owner"_s, getDisplayValue(deal.partnersData ? deal.partnersData->userName : QString())});
    if (deal.dealAmount)
        about.rows.append({u"Deal Amount"_s, deal_mobile::amountText(deal.dealAmount), lead_mobile::kGreen});
    about.rows.append({u"Type"_s, controller->getDealTypeLabel(deal.type)});
    about.rows.append({u"Priority"_s, controller->getPriorityLabel(deal.priority), controller->getPriorityColor(deal.priority)});
    about.rows.append({u"Pipeline"_s, controller->getPipelineLabel(deal.pipeline)});
    about.rows.append({u"Referral Source"_s, controller->getReferralSourceLabel(deal.referralSource)});
    show(m_parts->about, about, [self, dealId, reload] {
        if (self)
            showDealAboutSheet(self, dealId, reload);
    });

    DealPanelView record{.title = u"Business Record Data"_s, .action = u"Edit"_s};
    if (const auto &data = deal.businessRecordData) {
        record.rows.append({u"Business Name"_s, getDisplayValue(data->businessName)});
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
    const auto editThen = [self, reload](OpenForm open, qint64 id) -> std::function<void()> {
        return [self, reload, open, id] {
            if (!self)
                return;
            [](OpenForm opening, QWidget *from, qint64 target, auto again) -> QCoro::Task<void> {
                co_await opening(from, target);
                again();
            }(open, self.data(), id, reload);
        };
    };
    DealPanelView companies{.title = u"Companies"_s};
    std::function<void()> onCompany;
    if (deal.companyData) {
        companies.action = u"Edit"_s;
        companies.target = QString::number(deal.companyData->id);
        companies.heading = deal.companyData->companyName;
        companies.rows = {{u"Email"_s, dealMobileShown(deal.companyData->companyEmail)},
                          {u"Phone"_s, dealMobileShown(deal.companyData->companyPhone)},
                          {u"Website"_s, dealMobileShown(deal.companyData->website)}};
        onCompany = editThen(&lead_sources::openCompanyForm, deal.companyData->id);
    } else {
        companies.action = u"Add"_s;
        companies.emptyIcon = u"building"_s;
        companies.emptyText = u"No company associated"_s;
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
        contacts.heading = fullName(contact.name, contact.lastName);
        contacts.rows = {{u"Email"_s, dealMobileShown(contact.email)},
                         {u"Company"_s, getDisplayValue(contact.businessName)}};
        onContact = editThen(&lead_sources::openContactForm, contact.id);
    } else {
        contacts.action = u"Add"_s;
        if (deal.leadData) {
            const auto &lead = *deal.leadData;
            contacts.heading = fullName(lead.name, lead.lastName.value_or(QString()));
            contacts.rows = {{u"Email"_s, dealMobileShown(lead.email)},
                             {u"Company"_s, dealMobileShown(lead.company)},
                             {u"Country"_s, dealMobileShown(lead.country)}};
        } else {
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
        context, std::move(labelOf), std::move(loader), lead_sources::recordId, false,
        [onPicked](QList<int> ids) -> QCoro::Task<void> {
            if (!ids.isEmpty())
                co_await onPicked(ids.first());
        },
        title, options);
}

} // namespace

void DealOverviewTab::pickContact()
{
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
    QPointer<DealsController> ctrl(m_ctrl);
    const qint64 dealId = m_dealId;
    std::optional<ActionResult> result;
    {
        BlockingProgress progress(this);
        result.emplace(co_await std::move(assigning));
    }
    if (!ctrl)
        co_return;
    if (result->ok()) {
        customSnackBar(what + u" assigned successfully"_s, ToastType::success);
        ctrl->fetchDealDetail(dealId);
    } else {
        customSnackBar(u"Failed to assign "_s + what.toLower(), ToastType::failed);
    }
}

// The outcome goes to associate(), which tells it.
QCoro::Task<void> DealOverviewTab::associateContact(qint64 contactId)
{
    QCoro::Task<ActionResult> assigning = m_ctrl->assignContactToDeal(contactId, m_dealId);
    co_await associate(std::move(assigning), u"Contact"_s);
}

QCoro::Task<void> DealOverviewTab::associateCompany(qint64 companyId)
{
    QCoro::Task<ActionResult> assigning = m_ctrl->assignCompanyToDeal(companyId, m_dealId);
    co_await associate(std::move(assigning), u"Company"_s);
}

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
    const auto &partner = deal.partnersData;
    const QByteArray key = partner ? valuesKey({u"1"_s, partner->userName, partner->businessName,
                                                partner->email.value_or(QString())})
                                   : valuesKey({u"0"_s});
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
        card->setStyleSheet(u"#partnerCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        auto *avatar = new QLabel(partner->userName.isEmpty() ? u"P"_s : partner->userName.left(1).toUpper(), card);
        avatar->setObjectName(u"partnerAvatar"_s);
        avatar->setTextFormat(Qt::PlainText);
        avatar->setFixedSize(48, 48);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(u"color:white;background:#2196F3;border-radius:24px;font-weight:700;font-size:18px;"_s);
        row->addWidget(avatar);
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        text->addWidget(textLabel(partner->userName, AppTextStyle::text16StyleW500().withColor(lead_mobile::kDark), card));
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
    QPointer<DealAllocationTab> alive(this);
    QPointer<HomeController> home(&HomeController::ensureRegistered());
    lead_sources::pickPartners(
        this,
        [home](int page, QString search) -> QCoro::Task<ObjectsPage> {
            if (!home)
                co_return ObjectsPage::loaded({});
            co_return co_await home->fetchPartners(page, std::move(search));
        },
        [alive](QList<int> ids) -> QCoro::Task<void> {
            if (alive)
                co_await alive->assignPartners(std::move(ids));
        },
        u"Allocate Deal To Partners"_s);
}

QCoro::Task<void> DealAllocationTab::assignPartners(QList<int> partnerIds)
{
    if (partnerIds.isEmpty())
        co_return;
    DealsController &deals = dealMobileController();
    QPointer<DealsController> ctrl(&deals);
    const qint64 dealId = m_dealId;
    QList<qint64> partners(partnerIds.cbegin(), partnerIds.cend());
    QList<qint64> only;
    only.append(dealId);
    bool ok = false;
    {
        BlockingProgress progress(this);
        auto assigning = deals.bulkAssignToPartners(partners, only);
        ok = co_await assigning;
    }
    if (!ctrl)
        co_return;
    if (!ok) {
        customSnackBar(u"Failed to assign partners"_s, ToastType::failed);
        co_return;
    }
    customSnackBar(u"%1 partner(s) assigned successfully"_s.arg(partnerIds.size()), ToastType::success);
    co_await ctrl->fetchDealDetail(dealId);
}

// ---- Activity logs -----------------------------------------------------

struct DealActivityLogsTab::Parts
{
    QStackedWidget *states = nullptr;
    QWidget *loading = nullptr;
    KeptSection *state = nullptr;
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

    const auto logsChanged = [this] { refresh(); };
    m_ctrl->dealLogs.watch(this, logsChanged);
    m_ctrl->isLoadingLogs.watch(this, logsChanged);
    m_ctrl->logsError.watch(this, logsChanged);
    refresh();
}

DealActivityLogsTab::~DealActivityLogsTab() = default;

int DealActivityLogsTab::entryCount() const
{
    return m_parts->states->currentWidget() == m_area ? int(m_parts->list->rows->size()) : 0;
}

// The entries are kept by what they show: a reload or a poll that brings
// nothing new leaves the list, its scroll position and the input alone.
void DealActivityLogsTab::refresh()
{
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
            m_openedAtEnd = true;
            QMetaObject::invokeMethod(this, [this] { scrollToBottom(); }, Qt::QueuedConnection);
        }
        return;
    }
    parts.state->show(valuesKey({failure ? u"failed"_s : u"none"_s, failure.value_or(QString())}), [this]() -> QWidget * {
        if (QWidget *shown = dealLogsFailure(*m_ctrl, m_dealId))
            return shown;
        return dealMobileCentred(u"No activity logs yet"_s);
    });
    parts.states->setCurrentWidget(parts.state);
}

void DealActivityLogsTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_openedAtEnd && m_parts->states->currentWidget() == m_area) {
        m_openedAtEnd = true;
        QMetaObject::invokeMethod(this, [this] { scrollToBottom(); }, Qt::QueuedConnection);
    }
}

// While a log is posted the send button shows a small spinner in its icon's place.
void DealActivityLogsTab::showSending(bool sending)
{
    if (sending)
        m_send->setIcon(QIcon());
    setButtonBusy(m_send, sending, QString(), lead_mobile::kBlue);
    if (!sending)
        app_icon::setIcon(m_send, u"send_icon"_s, 18, lead_mobile::kBlue);
}

// Eases to the end of the list over 300 ms.
void DealActivityLogsTab::scrollToBottom()
{
    if (m_parts->states->currentWidget() == m_area)
        eased_scroll::toEnd(m_area, 300);
}

QCoro::Task<void> DealActivityLogsTab::submitCustomLog()
{
    if (m_submitting)
        co_return;
    const QString text = m_input->text().trimmed();
    if (text.isEmpty()) {
        customSnackBar(this, u"Please enter a message"_s, ToastType::failed);
        co_return;
    }
    QPointer<DealActivityLogsTab> alive(this);
    m_submitting = true;
    showSending(true);
    const bool ok = co_await m_ctrl->addCustomDealLog(m_dealId, text);
    if (!alive)
        co_return;
    m_submitting = false;
    showSending(false);
    if (!ok)
        co_return;
    m_input->clear();
    m_input->clearFocus();
    customSnackBar(this, u"Custom log added successfully"_s, ToastType::success);
    co_await platform::delay(100);
    if (alive)
        scrollToBottom();
}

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
    const QVariant id = arguments.value(u"id"_s);
    if (id.isValid() && !id.isNull() && id.canConvert<qint64>())
        m_ctrl->currentDealId.set(id.toLongLong());
    m_dealId = m_ctrl->currentDealId();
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
            if (const DealDetailModel *deal = heldDeal())
                showDeal(*deal);
        });
    if (const DealDetailModel *deal = heldDeal())
        showDeal(*deal);
    updateState();
}

void DealDetailScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The open header is a share of the screen's height.
    if (const DealDetailModel *deal = heldDeal(); deal && m_dealPage && expandedHeight() != m_shownExpanded)
        showDeal(*deal);
}

int DealDetailScreen::expandedHeight() const
{
    const int screen = window() ? window()->height() : height();
    return qRound(screen * (screen >= 724 ? 0.28 : 0.35));
}

CustomSliverAppBar *DealDetailScreen::header() const
{
    return m_header;
}

const DealDetailModel *DealDetailScreen::heldDeal() const
{
    const auto &detail = m_ctrl->dealDetail();
    return detail && m_dealId && detail->id == *m_dealId ? &*detail : nullptr;
}

void DealDetailScreen::updateState()
{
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
            const QPointer<DealDetailScreen> self(this);
            m_failure = pageFailureView(u"deal"_s, QString(), [self] {
                if (self && self->m_dealId) {
                    self->m_ctrl->fetchDealDetail(*self->m_dealId);
                    self->m_ctrl->fetchDealLogs(*self->m_dealId);
                }
            });
            m_failedPage = plainPage(m_failure, u"dealFailed"_s);
        }
        m_failure->setReason(m_ctrl->detailLoadFailure().value_or(QString()));
        page = m_failedPage;
        break;
    case State::Deal:
        page = m_dealPage;
        break;
    }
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
            if (m_header)
                m_header->setScrollOffset(value);
        });
    m_states->addWidget(page);
    m_dealPage = page;
}

void DealDetailScreen::showDeal(const DealDetailModel &deal)
{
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
    m_shownExpanded = expandedHeight();
    const QByteArray key = valuesKey({title, amount, stage, stageColor.name(), priority, priorityColor.name(), email,
                                      QString::number(deal.id), QString::number(m_shownExpanded)});
    const bool remade = m_headerSlot->show(key, [&] {
        auto *content = new QWidget;
        content->setObjectName(u"dealHeaderContent"_s);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(16, CustomAppBar::kHeight, 16, 12);
        column->setSpacing(10);
        // At most two lines, the second cut with "…".
        QLabel *name = lead_profile::centredLines(title, 20, QFont::DemiBold, lead_mobile::kDark, 2, content);
        name->setObjectName(u"dealName"_s);
        column->addWidget(name);
        // Each value joins the markup escaped, as typed.
        const auto part = [](const QString &label, const QString &value, const QColor &color) {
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

        CommonPopMenuItem remove;
        remove.label = u"Delete deal"_s;
        remove.color = lead_mobile::kRed;
        remove.onTap = [this] { deleteDeal(); };
        auto *more = new CommonPopMenu({remove});
        more->setObjectName(u"moreMenu"_s);
        auto *header = new CustomSliverAppBar(title, m_shownExpanded, content, {more}, [this] { closeCurrentPage(this); });
        header->setObjectName(u"dealHeader"_s);
        for (QScrollArea *area : {m_overview->scrollArea(), m_allocation->scrollArea()})
            header->zoomOnOverscroll(area);
        m_header = header;
        return header;
    });
    if (remade && m_tabs) {
        // A new header opens as far as the shown tab is scrolled.
        QScrollArea *area = m_tabs->currentWidget() == m_allocation ? m_allocation->scrollArea() : m_overview->scrollArea();
        if (m_tabs->currentWidget() != m_activity)
            m_header->setScrollOffset(area->verticalScrollBar()->value());
    }
    m_overview->showDeal(deal);
    m_allocation->showDeal(deal);
}

QCoro::Task<void> DealDetailScreen::deleteDeal()
{
    if (!m_dealId)
        co_return;
    QPointer<DealDetailScreen> alive(this);
    QPointer<DealsController> ctrl(m_ctrl);
    const qint64 dealId = *m_dealId;
    // Only this deal, whatever was selected elsewhere.
    m_ctrl->selectedDealIds.assignAll({dealId});
    const std::optional<bool> answer = co_await confirmDialog(
        this, u"Delete deal"_s, u"Are you sure you want to delete %1 deal?"_s.arg(m_ctrl->selectedDealIds.size()),
        u"Delete"_s);
    if (!ctrl)
        co_return;
    if (answer != true) {
        ctrl->selectedDealIds.clear();
        co_return;
    }
    const bool deleted = co_await actionDone(ctrl->deleteSelectedDeals());
    if (!alive || !ctrl)
        co_return;
    if (deleted) {
        customSnackBar(this, u"Deals deleted successfully"_s, ToastType::success);
        ctrl->deals.removeIf([dealId](const DealModel &deal) { return deal.id == dealId; });
        closeCurrentPage(this);
    } else {
        customSnackBar(this, ctrl->errorMessage().isEmpty() ? u"Failed to delete deals"_s : ctrl->errorMessage(),
                       ToastType::failed);
    }
}
