/*
 * Builds the filter sheet of the campaign list and edits the filter values of CampaignController
 * in place: there is no working copy, so a typed letter or a picked date reaches the controller
 * before Apply is pressed. Watches on the dates, types and statuses call refresh(), which redraws
 * their boxes, while the text fields are filled once and then write through. Date boxes first work
 * out a window of permitted days, await the picker and store the result; types and statuses share
 * pickInto(). Apply has the controller calculate the applied filters, Clear All has it clear them,
 * and both then close the sheet.
 */
#include "app/campaigns/mobile/campaigns_filter_sheet.h"

#include "app/campaigns/campaign_controller.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/pick_multi.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/platform_pickers.h"

#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// %1 is the text colour, filled in by campaignsFilterShow(); any other percent sign followed by a
// digit would be taken as a further placeholder by arg().
const QString kCampaignsFilterBox =
    u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:10px;padding:0 12px;text-align:left;"
    "font-size:14px;color:%1;min-height:44px;}"_s;

// A box that opens a picker.
QPushButton *campaignsFilterBox(const QString &name)
{
    // Has no parent yet; the layout the constructor puts it in gives it one, and with it an owner.
    auto *box = new QPushButton;
    box->setObjectName(name);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

// QPushButton reads "&" as a shortcut marker, hence mnemonicSafe() before the text is set. The
// style is set again each time because the grey of a hint and the dark of a value are part of it.
void campaignsFilterShow(QPushButton *box, const QString &text, bool placeholder)
{
    box->setText(platform::mnemonicSafe(text));
    box->setStyleSheet(kCampaignsFilterBox.arg(placeholder ? u"#94A3B8"_s : u"#1B1B1B"_s));
}

} // namespace

// ---- the sheet ------------------------------------------------------------------

CampaignsFilter::CampaignsFilter(QWidget *parent) : QWidget(parent), m_ctrl(CampaignController::findOrPut())
{
    setObjectName(u"CampaignsFilter"_s);
    // A QWidget subclass does not paint a style sheet background without this attribute. The rule
    // below is tied to the object name, so that the child widgets do not inherit the white fill
    // and rounded corners.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#CampaignsFilter{background:white;border-top-left-radius:16px;border-top-right-radius:16px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 14, 16, 12);
    auto *title = new QLabel(u"Filter"_s);
    title->setStyleSheet(u"font-size:18px;font-weight:600;color:#1B1B1B;"_s);
    header->addWidget(title, 1);
    auto *clear = new QPushButton(u"Clear All"_s);
    clear->setObjectName(u"campaignsFilterClear"_s);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setStyleSheet(u"QPushButton{background:transparent;border:none;color:#2196F3;font-weight:600;padding:6px 10px;}"_s);
    connect(clear, &QPushButton::clicked, this, [this] { clearAll(); });
    header->addWidget(clear);
    auto *apply = new QPushButton(u"Apply"_s);
    apply->setObjectName(u"campaignsFilterApply"_s);
    apply->setCursor(Qt::PointingHandCursor);
    apply->setStyleSheet(
        u"QPushButton{background:#2196F3;border:none;color:white;font-weight:600;border-radius:8px;padding:6px 16px;}"_s);
    // "this->" is needed: the local button named apply hides the method of that name.
    connect(apply, &QPushButton::clicked, this, [this] { this->apply(); });
    header->addWidget(apply);
    column->addLayout(header);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;"_s);
    column->addWidget(divider);

    auto *form = new QWidget;
    form->setObjectName(u"campaignsFilterForm"_s);
    form->setStyleSheet(u"#campaignsFilterForm{background:white;}"_s);
    auto *rows = new QVBoxLayout(form);
    rows->setContentsMargins(16, 12, 16, 16);
    rows->setSpacing(8);

    rows->addWidget(label(u"Campaign Name"_s));
    auto *name = new AppTextField(u"Create campaigns name"_s);
    name->setObjectName(u"campaignsFilterName"_s);
    name->setFillColor(Qt::white);
    name->setText(m_ctrl.filterName());
    connect(name, &AppTextField::textEdited, this, [this](const QString &text) { m_ctrl.filterName.set(text); });
    rows->addWidget(name);

    rows->addWidget(label(u"Close Date"_s));
    auto *dates = new QHBoxLayout;
    dates->setSpacing(10);
    m_start = campaignsFilterBox(u"campaignsFilterStart"_s);
    m_end = campaignsFilterBox(u"campaignsFilterEnd"_s);
    connect(m_start, &QPushButton::clicked, this, [this] { openStart(); });
    connect(m_end, &QPushButton::clicked, this, [this] { openEnd(); });
    dates->addWidget(m_start, 1);
    dates->addWidget(m_end, 1);
    rows->addLayout(dates);

    rows->addWidget(label(u"Task Type "_s));
    // The chosen texts, or the grey hint, with a down arrow; several chosen
    // texts can be longer than the box and scroll sideways in it.
    const auto choiceBox = [this, rows](const QString &name, const QString &hint, bool types) {
        // The lambda runs long after the constructor has returned, so it holds its own copy of
        // types.
        auto *box = new CustomPickerField(std::nullopt, hint, std::nullopt, [this, types] { pickInto(types); });
        box->setObjectName(name);
        box->field()->setFillColor(Qt::white);
        box->setScrollsSideways(true);
        rows->addWidget(box);
        return box;
    };
    m_types = choiceBox(u"campaignsFilterTypes"_s, u"Select Type"_s, true);
    rows->addWidget(label(u"Status"_s));
    m_statuses = choiceBox(u"campaignsFilterStatuses"_s, u"Select Deal Stage"_s, false);
    // Business and Partner: free text, no hint, written through as typed.
    const auto textRow = [this, rows](const QString &caption, const QString &name, platform::RxString &value) {
        rows->addWidget(label(caption));
        auto *field = new AppTextField(QString());
        field->setObjectName(name);
        field->setFillColor(Qt::white);
        field->setText(value());
        // Holds a reference to the RxString itself, not to a copy. That works because the callers
        // pass members of the controller; a local passed here would dangle once the constructor
        // ends.
        connect(field, &AppTextField::textEdited, this, [&value](const QString &text) { value.set(text); });
        rows->addWidget(field);
    };
    textRow(u"Business"_s, u"campaignsFilterBusiness"_s, m_ctrl.filterBusiness);
    textRow(u"Partner"_s, u"campaignsFilterPartner"_s, m_ctrl.filterPartner);
    rows->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the form follow the width of the viewport and fill its height; the stretch at the end
    // of the rows then keeps them at the top.
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);
    column->addWidget(scroll, 1);

    // refresh() writes to all four boxes, so they must exist before it can run. Name, business and
    // partner are not watched, as their fields are where those values are typed.
    m_ctrl.filterClosedFrom.watch(this, [this] { refresh(); });
    m_ctrl.filterClosedTo.watch(this, [this] { refresh(); });
    m_ctrl.filterTypes.watch(this, [this] { refresh(); });
    m_ctrl.filterStatuses.watch(this, [this] { refresh(); });
    refresh();
}

// Shows the controller's current dates and choices. A date that is not set shows its hint in grey;
// a set one reads like "05 Mar 2024".
void CampaignsFilter::refresh()
{
    auto day = [](const std::optional<QDate> &d) { return d ? d->toString(u"dd MMM yyyy"_s) : QString(); };
    campaignsFilterShow(m_start, m_ctrl.filterClosedFrom() ? day(m_ctrl.filterClosedFrom()) : u"Start date"_s,
                        !m_ctrl.filterClosedFrom());
    campaignsFilterShow(m_end, m_ctrl.filterClosedTo() ? day(m_ctrl.filterClosedTo()) : u"End date"_s,
                        !m_ctrl.filterClosedTo());
    m_types->setValue(pickerText(m_ctrl.filterTypes.values(), QString()));
    m_statuses->setValue(pickerText(m_ctrl.filterStatuses.values(), QString()));
}

// Joins the choices in their stored order: "Call" and "Visit" give "Call, Visit".
QString CampaignsFilter::pickerText(const QStringList &chosen, const QString &placeholder)
{
    return chosen.isEmpty() ? placeholder : chosen.join(u", "_s);
}

// Permits days from 1 January 2000 to 365 days after today, and opens on the stored start or else
// on today. The clamp keeps the opening day inside the range: with today 10 March 2025 and a
// stored start of 1 January 2027, the picker opens on 10 March 2026.
CampaignsFilter::Window CampaignsFilter::startWindow(const std::optional<QDate> &from, QDate today)
{
    const QDate first(2000, 1, 1);
    const QDate last = today.addDays(365);
    return {first, std::clamp(from.value_or(today), first, last), last};
}

// Permits the start day and the 365 days after it; without a start there is no window. The stored
// end can lie beyond the last day, because moving the start back keeps it: with an end of 1 March
// 2026 and the start moved to 1 January 2025, the last day is 1 January 2026 and the picker opens
// there.
std::optional<CampaignsFilter::Window> CampaignsFilter::endWindow(const std::optional<QDate> &from,
                                                                  const std::optional<QDate> &to)
{
    if (!from)
        return std::nullopt;
    const QDate last = from->addDays(365);
    return Window{*from, std::clamp(to.value_or(*from), *from, last), last};
}

// An end earlier than the new start is dropped, so the pair never runs backwards after this call.
// An end on the same day stays.
void CampaignsFilter::pickStart(QDate day)
{
    m_ctrl.filterClosedFrom.set(day);
    if (m_ctrl.filterClosedTo() && *m_ctrl.filterClosedTo() < day)
        m_ctrl.filterClosedTo.set(std::nullopt);
}

// Does not compare with the start itself; the window openEnd() gives the picker sets the range.
void CampaignsFilter::pickEnd(QDate day)
{
    m_ctrl.filterClosedTo.set(day);
}

QCoro::Task<void> CampaignsFilter::openStart()
{
    // The sheet may be destroyed during the await, and m_ctrl is a plain reference that cannot
    // tell whether its object is gone. Both pointers are therefore taken before it and tested
    // before any member is used again. A picker that returns no day changes nothing.
    QPointer<CampaignsFilter> self(this);
    // The list's controller may go with its route while the picker is open.
    const QPointer<CampaignController> ctrl(&m_ctrl);
    const Window window = startWindow(m_ctrl.filterClosedFrom(), QDate::currentDate());
    auto picking = PlatformPickers::pickDate(m_start, window.first, window.initial, window.last);
    const std::optional<QDate> day = co_await picking;
    if (self && ctrl && day)
        pickStart(*day);
}

QCoro::Task<void> CampaignsFilter::openEnd()
{
    QPointer<CampaignsFilter> self(this);
    const QPointer<CampaignController> ctrl(&m_ctrl);
    // Worked out before any picker opens, since the start is the lower bound; with no start the
    // user gets the message instead.
    const std::optional<Window> window = endWindow(m_ctrl.filterClosedFrom(), m_ctrl.filterClosedTo());
    if (!window) {
        customSnackBar(this, u"Please select start date first"_s, ToastType::failed);
        co_return;
    }
    auto picking = PlatformPickers::pickDate(m_end, window->first, window->initial, window->last);
    const std::optional<QDate> day = co_await picking;
    if (self && ctrl && day)
        pickEnd(*day);
}

QCoro::Task<void> CampaignsFilter::pickInto(bool types)
{
    QPointer<CampaignsFilter> self(this);
    const QPointer<CampaignController> ctrl(&m_ctrl);
    // types selects the same side both here and when storing: the types with their options, or the
    // statuses with theirs. Both lists are copied before the await, so later changes in the
    // controller do not alter what this picker was given.
    const QStringList chosen = (types ? m_ctrl.filterTypes : m_ctrl.filterStatuses).values();
    const QStringList options = (types ? m_ctrl.typeOptions : m_ctrl.statusOptions).values();
    CustomBottomSheet::MultiOptions<QString> sheet;
    sheet.heightFactor = 0.5;
    // Captures options by value, so the search does not depend on the controller; query is also by
    // value, which gives the coroutine its own copy.
    sheet.onSearch = [options](QString query) -> QCoro::Task<QList<QString>> {
        co_return pickMultiSearch(options, query);
    };
    auto picking = CustomBottomSheet::showMulti<QString>(
        this, [](const QString &text) { return text; }, options, chosen,
        types ? u"Select Type"_s : u"Select Status"_s, sheet);
    const std::optional<QList<QString>> picked = co_await picking;
    // Replaces the whole selection rather than adding to it. An empty list clears the selection,
    // whereas no result at all leaves it as it was.
    if (self && ctrl && picked)
        (types ? ctrl->filterTypes : ctrl->filterStatuses).assignAll(*picked);
}

// The controller is called even when no overlay host is found. Closing comes last, so nothing here
// touches the sheet afterwards.
void CampaignsFilter::apply()
{
    m_ctrl.calculateAppliedFilters();
    if (auto *host = platform::OverlayHost::of(this))
        host->closeLayerOf(this);
}

// refresh() does not reach the text fields, so they would keep their old text if the sheet stayed
// open after clearing; closing it avoids that, and the next sheet reads the cleared values.
void CampaignsFilter::clearAll()
{
    m_ctrl.clearCampaignFilter();
    if (auto *host = platform::OverlayHost::of(this))
        host->closeLayerOf(this);
}

// Does nothing when context is null or has no overlay host. Otherwise the task finishes once the
// sheet's result is in.
QCoro::Task<void> CampaignsFilter::show(QWidget *context)
{
    platform::OverlayHost *host = context ? platform::OverlayHost::of(context) : nullptr;
    if (!host)
        co_return;
    auto *sheet = new CampaignsFilter;
    // Measured once on opening: a window 901 pixels high gives 720. The factor in the options
    // below must match, or the sheet would be allowed a different height from the one it asks for.
    sheet->setFixedHeight(int(host->window()->height() * 0.8));
    platform::SheetOptions options;
    options.maxHeightFactor = 0.8;
    auto showing = host->showSheetForResult(sheet, options);
    co_await showing;
}
