/*
 * Holds the forms that edit a campaign's basic details and time span in a drawer, and the save
 * they share. A form fills its fields from its own copy of the campaign and records in m_edited
 * which keys the user touched; save() checks the input, builds an EditBody from the stored
 * campaign and those marks, and hands it to saveCampaignEdit(). That sends the PATCH through
 * patchCampaign() and, on success, closes the drawer and runs the caller's action. The drawer can
 * be destroyed while the request is out, so the shared save tests the form pointer after waiting.
 */
#include "app/campaigns/desktop/campaign_edit_drawers.h"

#include "app/ui_kit/forms/edit_marks.h"

#include "app/campaigns/campaign_time.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"

#include "platform/json/json_read.h"

#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct CampaignUnit
{
    QString label;
    QString value;
    friend bool operator==(const CampaignUnit &, const CampaignUnit &) = default;
};

QString toString(const CampaignUnit &unit)
{
    return unit.label;
}

const QList<CampaignUnit> &campaignUnits()
{
    // Built once and returned by reference, so the list stays valid for the whole run. The first
    // entry is also the picker's fallback, so its place matters.
    static const QList<CampaignUnit> units{
        {u"Seconds"_s, u"SECONDS"_s}, {u"Minutes"_s, u"MINUTES"_s}, {u"Hours"_s, u"HOURS"_s}};
    return units;
}

// The form's column under its header, scrolling.
QVBoxLayout *campaignFormColumn(QWidget *form, EditDrawerHeader *header)
{
    auto *outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(header);
    auto *scroll = new QScrollArea(form);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(8);
    // The column is laid on the scrolled content widget, so callers reach the right parent for
    // their fields through its parentWidget().
    return column;
}

// Local time, as the profile shows it.
QString campaignDrawerDate(const std::optional<QDateTime> &at)
{
    if (!at)
        return {};
    // The locale is fixed, so month names stay English on any system. A stored
    // 2025-03-05T04:30:00.000Z reads Mar 05, 2025, 10:00 on a machine set to Indian time.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(at->toLocalTime(), u"MMM dd, yyyy, HH:mm"_s);
}

} // namespace

QCoro::Task<bool> patchCampaign(QPointer<QWidget> form, const CampaignService &service, qint64 id,
                                edit_body::EditBody body)
{
    // The request suspends here and the drawer may be destroyed meanwhile. form is a QPointer kept
    // in the coroutine's own frame, so it turns null in that case and can be tested afterwards.
    const ApiResponse response = co_await service.patch(id, body);
    if (!form) {
        // Closed while the save was out: a failure is told in the window.
        if (!response.isSuccess())
            customSnackBar(response.isTransportError() ? u"Error: "_s + response.transportError : u"Failed to save campaign"_s,
                           ToastType::failed);
        co_return false;
    }
    if (response.isTransportError()) {
        customSnackBar(form, u"Error: "_s + response.transportError, ToastType::failed);
        co_return false;
    }
    if (response.statusCode == 200 || response.statusCode == 201)
        co_return true;
    // The backend's own message is preferred: an answer of {"message":"Name taken"} shows that
    // text. A body that is no JSON object, or a message that is missing, null or empty, shows the
    // general sentence.
    const auto answer = platform::json::parseObject(response.body);
    const QJsonValue message = answer ? answer->value(u"message") : QJsonValue();
    const QString text = message.isUndefined() || message.isNull() ? QString() : platform::json::toText(message).value_or(QString());
    customSnackBar(form, text.isEmpty() ? u"Failed to save campaign"_s : text, ToastType::failed);
    co_return false;
}

void finishCampaignSave(QWidget *form, std::function<void()> afterSave)
{
    // afterSave is taken by value, so it can still run when closing destroys the form that held
    // the original. The toast below is given no widget, since the form may be gone by then.
    closeDesktopEditDrawer(form, true);
    if (afterSave)
        afterSave();
    customSnackBar(u"Campaign updated successfully"_s, ToastType::success);
}

namespace {

// The save of an edit drawer: its header busy while `body` goes as the
// campaign's PATCH; once saved the drawer closes and `afterSave` runs,
// otherwise the header takes clicks again.
QCoro::Task<void> saveCampaignEdit(QPointer<QWidget> form, EditDrawerHeader *header, const CampaignService &service,
                                   qint64 id, edit_body::EditBody body, std::function<void()> afterSave)
{
    // Set before the first suspension, so a second click on SAVE meets isBusy() in save() and
    // sends nothing.
    header->setBusy(true);
    const bool saved = co_await patchCampaign(form, service, id, body);
    // The header is a child of the form and goes with it, so neither may be touched once the form
    // is null.
    if (!form)
        co_return;
    if (saved)
        finishCampaignSave(form, afterSave);
    else
        header->setBusy(false);
}

} // namespace

// ---- basic details ---------------------------------------------------------------------

CampaignBasicDetailsForm::CampaignBasicDetailsForm(Campaign campaign, std::function<void()> afterSave, QWidget *parent)
    : QWidget(parent), m_campaign(std::move(campaign)), m_afterSave(std::move(afterSave))
{
    setObjectName(u"campaignBasicDetailsForm"_s);
    m_header = new EditDrawerHeader(u"Edit Basic Details"_s, u"SAVE"_s, [this] { closeDesktopEditDrawer(this); },
                                    [this] { save(); }, this);
    QVBoxLayout *column = campaignFormColumn(this, m_header);
    QWidget *content = column->parentWidget();
    column->addWidget(new DrawerFieldLabel(u"Campaign Name"_s, true, content));
    m_name = new DrawerTextField(u"Enter campaign name"_s, DrawerTextField::KeyboardType::Text,
                                 [](const QString &text) -> std::optional<QString> {
                                     if (text.trimmed().isEmpty())
                                         return u"Please enter campaign name"_s;
                                     return std::nullopt;
                                 },
                                 1, content);
    m_name->setText(m_campaign.campaignName);
    edit_body::markTextEdits(m_name, m_edited, u"campaign_name"_s);
    column->addWidget(m_name);
    column->addWidget(new DrawerFieldLabel(u"Description"_s, false, content));
    m_description = new DrawerTextField(u"Enter description"_s, DrawerTextField::KeyboardType::Text, {}, 3, content);
    m_description->setText(m_campaign.description.value_or(QString()));
    edit_body::markTextEdits(m_description, m_edited, u"description"_s);
    column->addWidget(m_description);
    column->addWidget(new DrawerSectionTitle(u"Duration"_s, content));
    // The profile shows the last run as the campaign's end date.
    m_start = CampaignTime::parse(m_campaign.startDatetime);
    m_end = CampaignTime::parse(m_campaign.lastExecutedAt);
    const QDate today = QDate::currentDate();
    // The earliest day offered is today, or the stored start if that is older, so an old start is
    // not cut off. With today 10 June, a start of 1 June gives 1 June and a start of 20 June gives
    // 10 June.
    const QDate first = m_start ? qMin(m_start->toLocalTime().date(), today) : today;
    column->addWidget(new DrawerFieldLabel(u"Start Date & Time "_s, true, content));
    m_startField = new DrawerDateField(QString(), u"Select start date"_s, m_start ? m_start->toLocalTime().date() : today,
                                       first, today.addDays(365), [this](QDate day) { pickStart(day); }, content);
    column->addWidget(m_startField);
    column->addWidget(new DrawerFieldLabel(u"End Date & Time"_s, true, content));
    // The end's picker starts at the start: no day before it is offered.
    m_endField = new DrawerDateField(QString(), u"Select end date"_s,
                                     m_end ? m_end->toLocalTime().date() : (m_start ? m_start->toLocalTime().date() : today).addDays(7),
                                     m_start ? m_start->toLocalTime().date() : today, today.addDays(365),
                                     [this](QDate day) { pickEnd(day); }, content);
    column->addWidget(m_endField);
    column->addStretch();
    showDates();
}

void CampaignBasicDetailsForm::showDates()
{
    // The fields are built with empty text and get it only here, so each change to m_start or
    // m_end has to be followed by this call.
    m_startField->setDisplayText(campaignDrawerDate(m_start));
    m_endField->setDisplayText(campaignDrawerDate(m_end));
}

void CampaignBasicDetailsForm::pickStart(const QDate &day)
{
    m_start = QDateTime(day, QTime(0, 0), CampaignTime::localZone());
    m_edited.mark(u"start_datetime"_s);
    // A picked end is its day's last moment, so an end on the new start day survives: with an end
    // picked as 5 June, a start of 5 June keeps it and 6 June clears it.
    if (m_end && *m_end < *m_start) {
        m_end.reset();
        m_edited.mark(u"end_datetime"_s);
    }
    m_endField->setFirstDate(day);
    m_endField->setInitialDate(m_end ? m_end->toLocalTime().date() : day.addDays(7));
    showDates();
}

void CampaignBasicDetailsForm::pickEnd(const QDate &day)
{
    if (!m_start) {
        customSnackBar(this, u"Please select start date first"_s, ToastType::failed);
        return;
    }
    m_end = CampaignTime::endOfDay(day, CampaignTime::localZone());
    m_edited.mark(u"end_datetime"_s);
    showDates();
}

edit_body::EditBody CampaignBasicDetailsForm::body() const
{
    const QTimeZone zone = CampaignTime::localZone();
    edit_body::EditBody out(m_campaign.stored, m_edited);
    out.put(u"campaign_name"_s, m_name->text().trimmed());
    // A description the campaign never had stays out until one is typed.
    out.put(u"description"_s, m_description->text().trimmed());
    // A date goes only once picked: the shown one is the stored one read
    // back, and the end shown is the last run.
    const bool startPicked = m_edited.has(u"start_datetime"_s);
    // pickStart() marks the end also when it clears it, so a marked end can be empty. The dates
    // are dereferenced below, so the caller must first make sure both are set, as save() does.
    const bool endPicked = m_edited.has(u"end_datetime"_s);
    if (startPicked)
        out.set(u"start_datetime"_s, CampaignTime::toZoneIso(*m_start, zone));
    if (endPicked)
        out.set(u"end_datetime"_s, CampaignTime::toZoneIso(*m_end, zone));
    // The same instants again in UTC. A start of 5 March 2025 picked in Asia/Kolkata goes as
    // 2025-03-05T00:00:00.000+0530 above and as 2025-03-04T18:30:00.000Z here, a different
    // calendar day.
    if (startPicked)
        out.set(u"start_datetime_gmt"_s, CampaignTime::toUtcIso(*m_start));
    if (endPicked)
        out.set(u"end_datetime_gmt"_s, CampaignTime::toUtcIso(*m_end));
    return out;
}

QCoro::Task<void> CampaignBasicDetailsForm::save()
{
    if (m_header->isBusy() || !m_name->validate())
        co_return;
    // Both dates are required even when only the name changed. A campaign with no readable last
    // run opens with an empty end, so one has to be picked before it saves.
    if (!m_start || !m_end) {
        customSnackBar(this, u"Please select start and end dates"_s, ToastType::warning);
        co_return;
    }
    // Stored dates can arrive in the wrong order without either picker being used, so the order is
    // checked here too; equal moments pass.
    if (*m_end < *m_start) {
        customSnackBar(this, u"End date must be after start date"_s, ToastType::warning);
        co_return;
    }
    co_await saveCampaignEdit(this, m_header, m_service, m_campaign.id, body(), m_afterSave);
}

// ---- time span ---------------------------------------------------------------------------

CampaignTimeSpanForm::CampaignTimeSpanForm(Campaign campaign, std::function<void()> afterSave, QWidget *parent)
    : QWidget(parent), m_campaign(std::move(campaign)), m_afterSave(std::move(afterSave))
{
    setObjectName(u"campaignTimeSpanForm"_s);
    // Assigned directly, since setUnit() would mark the unit as the user's choice.
    m_unit = m_campaign.timeSpanType.value_or(u"SECONDS"_s);
    m_header = new EditDrawerHeader(u"Edit Time Span"_s, u"SAVE"_s, [this] { closeDesktopEditDrawer(this); },
                                    [this] { save(); }, this);
    QVBoxLayout *column = campaignFormColumn(this, m_header);
    QWidget *content = column->parentWidget();
    column->addWidget(new DrawerFieldLabel(u"Select Unit"_s, true, content));
    // A stored unit outside the list is shown as the first entry, while m_unit keeps the stored
    // text until the user picks.
    std::optional<CampaignUnit> shown = campaignUnits().first();
    for (const CampaignUnit &unit : campaignUnits()) {
        if (unit.value == m_unit)
            shown = unit;
    }
    column->addWidget(new DrawerPickerField<CampaignUnit>(
        shown, u"Select unit"_s, campaignUnits(), [this](const CampaignUnit &unit) { setUnit(unit.value); }, true,
        content));
    column->addWidget(new DrawerFieldLabel(u"Start Range"_s, true, content));
    m_startRange = new DrawerTextField(u"Enter start range"_s, DrawerTextField::KeyboardType::Number, {}, 1, content);
    m_startRange->setText(QString::number(m_campaign.timeSpanStartRange.value_or(1)));
    edit_body::markTextEdits(m_startRange, m_edited, u"time_span_start_range"_s);
    column->addWidget(m_startRange);
    column->addWidget(new DrawerFieldLabel(u"End Range"_s, true, content));
    m_endRange = new DrawerTextField(u"Enter end range"_s, DrawerTextField::KeyboardType::Number, {}, 1, content);
    m_endRange->setText(QString::number(m_campaign.timeSpanEndRange.value_or(2)));
    edit_body::markTextEdits(m_endRange, m_edited, u"time_span_end_range"_s);
    column->addWidget(m_endRange);
    column->addStretch();
}

QCoro::Task<void> CampaignTimeSpanForm::save()
{
    if (m_header->isBusy())
        co_return;
    // The flags tell a real 0 from a failed conversion: empty text, 2.5 or a number too large for
    // int leaves its flag false.
    bool startOk = false;
    bool endOk = false;
    const int from = m_startRange->text().trimmed().toInt(&startOk, 10);
    const int to = m_endRange->text().trimmed().toInt(&endOk, 10);
    if (!startOk || !endOk) {
        customSnackBar(this, u"Please enter valid numbers"_s, ToastType::warning);
        co_return;
    }
    if (from >= to) {
        customSnackBar(this, u"End range must be greater than start range"_s, ToastType::warning);
        co_return;
    }
    // The unit and ranges the drawer opens at when the campaign has none go
    // only once the user set them.
    edit_body::EditBody body(m_campaign.stored, m_edited);
    body.put(u"time_span_type"_s, m_unit);
    body.put(u"time_span_start_range"_s, from);
    body.put(u"time_span_end_range"_s, to);
    co_await saveCampaignEdit(this, m_header, m_service, m_campaign.id, body, m_afterSave);
}

QCoro::Task<void> showCampaignBasicDetailsEditDrawer(const Campaign &campaign, QWidget *context,
                                                     std::function<void()> afterSave)
{
    // The form copies the campaign before the first suspension, so the caller's object need not
    // live as long as the drawer.
    auto *form = new CampaignBasicDetailsForm(campaign, std::move(afterSave));
    auto showing = showDesktopEditDrawer(context, form);
    co_await showing;
}

QCoro::Task<void> showCampaignTimeSpanEditDrawer(const Campaign &campaign, QWidget *context,
                                                 std::function<void()> afterSave)
{
    auto *form = new CampaignTimeSpanForm(campaign, std::move(afterSave));
    auto showing = showDesktopEditDrawer(context, form);
    co_await showing;
}
