#include "app/deals/mobile/deal_detail_screen.h"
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
#include "app/ui_kit/widgets/loading_spinner.h"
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

DealOverviewTab::DealOverviewTab(const DealDetailModel &deal, DealsController *controller, QWidget *parent)
    : QWidget(parent), m_dealId(deal.id), m_ctrl(controller)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 12, 0, 24);
    column->setSpacing(0);

    auto *heading = textLabel(u"Recent Activities"_s, AppTextStyle::text16StyleW500().withColor(lead_mobile::kDark), content);
    heading->setContentsMargins(16, 0, 16, 8);
    column->addWidget(heading);
    auto *activity = new QWidget(content);
    activity->setObjectName(u"recentActivities"_s);
    activity->setAttribute(Qt::WA_StyledBackground);
    activity->setStyleSheet(u"#recentActivities{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *activityColumn = new QVBoxLayout(activity);
    activityColumn->setContentsMargins(12, 12, 12, 12);
    activityColumn->setSpacing(16);
    const auto &logs = controller->dealLogs();
    // Only the open deal's log is shown.
    const bool ours = logs && logs->dealId == m_dealId;
    if (controller->isLoadingLogs()) {
        activityColumn->addWidget(pageLoadingView({.diameter = 28, .color = lead_mobile::kBlue}));
        activity->setFixedHeight(200);
    } else if (QWidget *failure = dealLogsFailure(*controller, m_dealId)) {
        activityColumn->addWidget(failure);
        activity->setFixedHeight(200);
    } else if (ours && !logs->logs.isEmpty()) {
        auto *inner = new QWidget;
        auto *entries = new QVBoxLayout(inner);
        entries->setContentsMargins(0, 0, 0, 0);
        entries->setSpacing(16);
        for (const DealLog &entry : logs->logs)
            entries->addWidget(dealMobileLogEntry(entry, 260));
        entries->addStretch(1);
        QScrollArea *box = dealMobileScroll(inner, activity);
        QPalette white = box->palette();
        white.setColor(QPalette::Window, Qt::white);
        box->setPalette(white);
        box->viewport()->setPalette(white);
        inner->setPalette(white);
        activityColumn->addWidget(box);
        activity->setFixedHeight(300);
    } else {
        // No entries: the activity picture in the box's middle.
        activityColumn->addWidget(app_icon::view(u"activity"_s, 64, lead_mobile::kBlue, activity), 1, Qt::AlignCenter);
        activity->setFixedHeight(200);
    }
    auto *activityWrap = new QHBoxLayout;
    activityWrap->setContentsMargins(16, 0, 16, 12);
    activityWrap->addWidget(activity);
    column->addLayout(activityWrap);

    const auto section = [&](const QString &title, std::optional<SectionHeaderBar::Action> action) {
        column->addWidget(new SectionHeaderBar(title, action, content));
        m_actions.append(action ? title + u": "_s + action->text : title);
        return dealMobilePanel(column);
    };

    QVBoxLayout *rows = section(u"Data Highlights"_s, std::nullopt);
    dealMobileRow(rows, u"Created On"_s, getDisplayValue(formatDateTimeReadable(deal.createdOn.value_or(QString()))));
    dealMobileRow(rows, u"Updated At"_s, getDisplayValue(formatDateTimeReadable(deal.updatedAt.value_or(QString()))));
    dealMobileRow(rows, u"Closing Date"_s, getDisplayValue(formatDateDdMmmYyyy(deal.closedDate.value_or(QString()))));
    dealMobileRow(rows, u"Lifecycle Stage"_s, controller->getDealStageLabel(deal.dealStage),
                  controller->getDealStageColor(deal.dealStage));

    const qint64 dealId = m_dealId;
    QPointer<DealsController> ctrl(controller);
    const auto reload = [ctrl, dealId] {
        if (ctrl)
            ctrl->fetchDealDetail(dealId);
    };
    rows = section(u"About Deal"_s, SectionHeaderBar::Action{u"Edit"_s, false, [this, dealId, reload] {
                       showDealAboutSheet(this, dealId, reload);
                   }});
    dealMobileRow(rows, u"Deal Owner"_s, getDisplayValue(deal.partnersData ? deal.partnersData->userName : QString()));
    if (deal.dealAmount)
        dealMobileRow(rows, u"Deal Amount"_s, deal_mobile::amountText(deal.dealAmount), lead_mobile::kGreen);
    dealMobileRow(rows, u"Type"_s, controller->getDealTypeLabel(deal.type));
    dealMobileRow(rows, u"Priority"_s, controller->getPriorityLabel(deal.priority),
                  controller->getPriorityColor(deal.priority));
    dealMobileRow(rows, u"Pipeline"_s, controller->getPipelineLabel(deal.pipeline));
    dealMobileRow(rows, u"Referral Source"_s, controller->getReferralSourceLabel(deal.referralSource));

    rows = section(u"Business Record Data"_s, SectionHeaderBar::Action{u"Edit"_s, false, [this, dealId, reload] {
                       showDealBusinessRecordSheet(this, dealId, reload);
                   }});
    if (const auto &record = deal.businessRecordData) {
        dealMobileRow(rows, u"Business Name"_s, getDisplayValue(record->businessName));
        for (const auto &[label, value] : std::initializer_list<std::pair<QString, std::optional<QString>>>{
                 {u"Address"_s, record->address},       {u"City"_s, record->city},
                 {u"State"_s, record->state},           {u"Country"_s, record->country},
                 {u"ZIP Code"_s, record->zipCode},      {u"Contact Name"_s, record->name},
                 {u"Email"_s, record->email},           {u"Contact Number"_s, record->contact},
                 {u"Website"_s, record->websiteUrl},    {u"LinkedIn"_s, record->linkedinUrl},
                 {u"Facebook"_s, record->facebookUrl},  {u"Twitter"_s, record->xTwitterUrl}})
            dealMobileRow(rows, label, dealMobileShown(value));
    }

    const bool hasCompany = deal.companyData.has_value();
    const qint64 companyId = hasCompany ? deal.companyData->id : 0;
    rows = section(u"Companies"_s,
                   hasCompany ? SectionHeaderBar::Action{u"Edit"_s, false,
                                                         [this, companyId, reload] {
                                                             [](QPointer<QWidget> self, qint64 id, auto again) -> QCoro::Task<void> {
                                                                 co_await lead_sources::openCompanyForm(self, id);
                                                                 again();
                                                             }(this, companyId, reload);
                                                         }}
                              : SectionHeaderBar::Action{u"Add"_s, true, [this] { pickCompany(); }});
    if (hasCompany) {
        rows->addWidget(textLabel(deal.companyData->companyName, AppTextStyle::text16StyleW500().withColor(lead_mobile::kDark), content));
        dealMobileRow(rows, u"Email"_s, dealMobileShown(deal.companyData->companyEmail));
        dealMobileRow(rows, u"Phone"_s, dealMobileShown(deal.companyData->companyPhone));
        dealMobileRow(rows, u"Website"_s, dealMobileShown(deal.companyData->website));
    } else {
        rows->addWidget(dealMobileCentred(u"building"_s, u"No company associated"_s, nullptr));
    }

    const bool hasContact = deal.contactData.has_value();
    const qint64 contactId = hasContact ? deal.contactData->id : 0;
    rows = section(u"Contacts"_s,
                   hasContact ? SectionHeaderBar::Action{u"Edit"_s, false,
                                                         [this, contactId, reload] {
                                                             [](QPointer<QWidget> self, qint64 id, auto again) -> QCoro::Task<void> {
                                                                 co_await lead_sources::openContactForm(self, id);
                                                                 again();
                                                             }(this, contactId, reload);
                                                         }}
                              : SectionHeaderBar::Action{u"Add"_s, true, [this] { pickContact(); }});
    const auto fullName = [](const QString &name, const QString &last) {
        return last.isEmpty() ? name : name + u' ' + last;
    };
    if (hasContact) {
        const auto &contact = *deal.contactData;
        rows->addWidget(textLabel(fullName(contact.name, contact.lastName), AppTextStyle::text16StyleW500().withColor(lead_mobile::kDark), content));
        dealMobileRow(rows, u"Email"_s, dealMobileShown(contact.email));
        dealMobileRow(rows, u"Company"_s, getDisplayValue(contact.businessName));
    } else if (deal.leadData) {
        const auto &lead = *deal.leadData;
        rows->addWidget(textLabel(fullName(lead.name, lead.lastName.value_or(QString())),
                                  AppTextStyle::text16StyleW500().withColor(lead_mobile::kDark), content));
        dealMobileRow(rows, u"Email"_s, dealMobileShown(lead.email));
        dealMobileRow(rows, u"Company"_s, dealMobileShown(lead.company));
        dealMobileRow(rows, u"Country"_s, dealMobileShown(lead.country));
    } else {
        rows->addWidget(dealMobileCentred(u"person"_s, u"No contact associated"_s, nullptr));
    }
    column->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_area = dealMobileScroll(content, this);
    outer->addWidget(m_area);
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

QCoro::Task<void> DealOverviewTab::associate(QCoro::Task<bool> assigning, QString what)
{
    QPointer<DealsController> ctrl(m_ctrl);
    const qint64 dealId = m_dealId;
    bool ok = false;
    {
        BlockingProgress progress(this);
        ok = co_await std::move(assigning);
    }
    if (!ctrl)
        co_return;
    if (ok) {
        customSnackBar(what + u" assigned successfully"_s, ToastType::success);
        ctrl->fetchDealDetail(dealId);
    } else {
        customSnackBar(u"Failed to assign "_s + what.toLower(), ToastType::failed);
    }
}

QCoro::Task<void> DealOverviewTab::associateContact(qint64 contactId)
{
    co_await associate(m_ctrl->assignContactToDeal(contactId, m_dealId), u"Contact"_s);
}

QCoro::Task<void> DealOverviewTab::associateCompany(qint64 companyId)
{
    co_await associate(m_ctrl->assignCompanyToDeal(companyId, m_dealId), u"Company"_s);
}

// ---- Allocation --------------------------------------------------------

DealAllocationTab::DealAllocationTab(const DealDetailModel &deal, QWidget *parent) : QWidget(parent), m_dealId(deal.id)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    column->addWidget(new SectionHeaderBar(u"Assigned Partners"_s,
                                           SectionHeaderBar::Action{u"Add"_s, true, [this] { pickPartners(); }}, content));
    if (!deal.partnersData) {
        column->addSpacing(40);
        column->addWidget(dealMobileCentred(u"partners_more"_s, u"No partners assigned"_s, content));
    } else {
        const auto &partner = *deal.partnersData;
        auto *card = new QWidget(content);
        card->setObjectName(u"partnerCard"_s);
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(u"#partnerCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        auto *avatar = new QLabel(partner.userName.isEmpty() ? u"P"_s : partner.userName.left(1).toUpper(), card);
        avatar->setObjectName(u"partnerAvatar"_s);
        avatar->setFixedSize(48, 48);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(u"color:white;background:#2196F3;border-radius:24px;font-weight:700;font-size:18px;"_s);
        row->addWidget(avatar);
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        text->addWidget(textLabel(partner.userName, AppTextStyle::text16StyleW500().withColor(lead_mobile::kDark), card));
        text->addWidget(textLabel(partner.businessName, AppTextStyle::text14StyleW400().withColor(lead_mobile::kGrey), card));
        if (partner.email && !partner.email->isEmpty())
            text->addWidget(textLabel(*partner.email, AppTextStyle::text14StyleW400().withColor(lead_mobile::kGrey), card));
        row->addLayout(text, 1);
        auto *wrap = new QHBoxLayout;
        wrap->setContentsMargins(16, 12, 16, 0);
        wrap->addWidget(card);
        column->addLayout(wrap);
    }
    column->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_area = dealMobileScroll(content, this);
    outer->addWidget(m_area);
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

DealActivityLogsTab::DealActivityLogsTab(qint64 dealId, QWidget *parent)
    : QWidget(parent), m_dealId(dealId), m_ctrl(&dealMobileController())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(16, 16, 16, 16);
    m_list->setSpacing(16);
    m_area = dealMobileScroll(content, this);
    column->addWidget(m_area, 1);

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

    m_ctrl->dealLogs.watch(this, [this] { rebuild(); });
    m_ctrl->isLoadingLogs.watch(this, [this] { rebuild(); });
    rebuild();
    QMetaObject::invokeMethod(this, [this] { scrollToBottom(); }, Qt::QueuedConnection);
}

void DealActivityLogsTab::rebuild()
{
    while (QLayoutItem *item = m_list->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_entries = 0;
    const auto &logs = m_ctrl->dealLogs();
    if (m_ctrl->isLoadingLogs()) {
        QWidget *loading = pageLoadingView({.diameter = 28, .color = lead_mobile::kBlue});
        loading->setMinimumHeight(200);
        m_list->addWidget(loading);
    } else if (QWidget *failure = dealLogsFailure(*m_ctrl, m_dealId)) {
        m_list->addWidget(failure);
    } else if (logs && logs->dealId == m_dealId && !logs->logs.isEmpty()) {
        for (const DealLog &entry : logs->logs)
            m_list->addWidget(dealMobileLogEntry(entry, 280));
        m_entries = int(logs->logs.size());
    } else {
        m_list->addWidget(dealMobileCentred(u"No activity logs yet"_s));
    }
    m_list->addStretch(1);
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

void DealActivityLogsTab::scrollToBottom()
{
    if (QScrollBar *bar = m_area->verticalScrollBar())
        bar->setValue(bar->maximum());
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
            buildDeal(*deal);
        updateState();
    });
    m_ctrl->errorMessage.watch(this, [this] { updateState(); });
    m_ctrl->isLoadingLogs.watch(this, [this] {
        // The overview's activity box follows the log.
        if (const DealDetailModel *deal = heldDeal(); deal && m_dealPage && !m_ctrl->isLoadingLogs())
            buildDeal(*deal);
    });
    if (const DealDetailModel *deal = heldDeal())
        buildDeal(*deal);
    updateState();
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
    case State::Deal:
        page = m_dealPage;
        break;
    }
    if (page)
        m_states->setCurrentWidget(page);
}

void DealDetailScreen::buildDeal(const DealDetailModel &deal)
{
    const int tab = m_tabBar ? m_tabBar->currentIndex() : 0;
    auto *page = new QWidget(m_states);
    page->setObjectName(u"dealPage"_s);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const QString title = StringCasing(deal.dealName);
    auto *content = new QWidget;
    content->setObjectName(u"dealHeaderContent"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, CustomAppBar::kHeight, 16, 12);
    column->setSpacing(10);
    auto *name = textLabel(title, AppTextStyle::text20StyleW600().withColor(lead_mobile::kDark), content, true);
    name->setAlignment(Qt::AlignCenter);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
    column->addWidget(name);
    const QString amount = deal_mobile::amountText(deal.dealAmount);
    const QString stage = m_ctrl->getDealStageLabel(deal.dealStage);
    const QString priority = m_ctrl->getPriorityLabel(deal.priority);
    m_headerLine = u"Amount: "_s + amount + u"  Stage: "_s + stage + u"  Priority: "_s + priority;
    const auto part = [](const QString &label, const QString &value, const QColor &color) {
        return u"<span style=\"color:#677489\">%1</span><b style=\"color:%2\">%3</b>"_s.arg(
            label.toHtmlEscaped(), color.name(), value.toHtmlEscaped());
    };
    auto *line = new QLabel(content);
    line->setObjectName(u"dealHeaderLine"_s);
    line->setTextFormat(Qt::RichText);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    line->setText(part(u"Amount: "_s, amount, lead_mobile::kGreen) + u"&nbsp;&nbsp; "_s
                  + part(u"Stage: "_s, stage, m_ctrl->getDealStageColor(deal.dealStage)) + u"&nbsp;&nbsp; "_s
                  + part(u"Priority: "_s, priority, m_ctrl->getPriorityColor(deal.priority)));
    column->addWidget(line);
    const std::optional<QString> email = deal_mobile::emailOf(deal);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(new EmailButtonUpdate(email.value_or(QString()), title, ContactActionButtonVariant::secondary, content), 1);
    buttons->addWidget(new MeetingButtonUpdate(email.value_or(QString()), u"deals"_s, QString::number(deal.id), content), 1);
    column->addLayout(buttons);
    const int expanded = content->sizeHint().height();

    CommonPopMenuItem remove;
    remove.label = u"Delete deal"_s;
    remove.color = lead_mobile::kRed;
    remove.onTap = [this] { deleteDeal(); };
    auto *more = new CommonPopMenu({remove});
    more->setObjectName(u"moreMenu"_s);
    m_header = new CustomSliverAppBar(title, expanded, content, {more}, [this] { closeCurrentPage(this); }, page);
    m_header->setObjectName(u"dealHeader"_s);
    layout->addWidget(m_header);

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
    m_overview = new DealOverviewTab(deal, m_ctrl, m_tabs);
    m_allocation = new DealAllocationTab(deal, m_tabs);
    // The activity tab keeps its input across redraws.
    if (!m_activity)
        m_activity = new DealActivityLogsTab(deal.id);
    m_tabs->addWidget(m_overview);
    m_tabs->addWidget(m_allocation);
    m_tabs->addWidget(m_activity);
    connect(m_tabBar, &QTabBar::currentChanged, m_tabs, &QStackedWidget::setCurrentIndex);
    m_tabBar->setCurrentIndex(tab);
    m_tabs->setCurrentIndex(tab);
    layout->addWidget(m_tabs, 1);
    const auto follow = [this](QScrollArea *area) {
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, m_header,
                [header = m_header](int value) { header->setScrollOffset(value); });
        m_header->zoomOnOverscroll(area);
    };
    follow(m_overview->scrollArea());
    follow(m_allocation->scrollArea());

    QWidget *old = m_dealPage;
    m_states->addWidget(page);
    m_dealPage = page;
    if (m_state == State::Deal)
        m_states->setCurrentWidget(page);
    if (old) {
        m_states->removeWidget(old);
        old->deleteLater();
    }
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
