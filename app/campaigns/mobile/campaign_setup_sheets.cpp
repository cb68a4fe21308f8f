/*
 * Builds the four bottom sheets of campaign setup: basic details, time span, recipient list and
 * template. Each is opened through a static show() that completes once the sheet has closed, and
 * hands its result to a shared AddEditCampaignController rather than returning it. Names, dates,
 * ranges and picks stay in the sheet until it saves, so closing it early leaves the controller's
 * values alone; the time zone is the exception and goes over as soon as it is picked. The
 * recipient and template sheets also watch the controller's lists and redraw their rows as
 * loading, failure or content changes.
 */
#include "app/campaigns/mobile/campaign_setup_sheets.h"
#include "app/lists/table/dt_chevron_combo_box.h"

#include "app/ui_kit/forms/edit_marks.h"
#include "app/campaigns/desktop/campaign_page_parts.h"

#include "app/campaigns/add_edit_campaign_controller.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/time_zone_picker_field.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/date_picker_fields.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "platform/clock/clock.h"
#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The disabled rule is needed by the recipient sheet, whose Save button stays off until a list has
// been picked.
const QString kSetupSheetGradient =
    u"QPushButton{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #1E9BE1,stop:1 #2563EB);color:white;"
    "border:none;border-radius:10px;font-weight:600;min-height:44px;padding:0 16px;}"
    "QPushButton:disabled{background:#CBD5E1;color:white;}"_s;
const QString kSetupSheetOutline =
    u"QPushButton{background:white;color:#677489;border:1px solid #CBD5E1;border-radius:10px;font-weight:600;"
    "min-height:44px;padding:0 16px;}"_s;

// The white sheet body with rounded top corners.
void setupSheetFrame(QWidget *sheet, const QString &name)
{
    // The object name doubles as the selector in the style sheet below, so the two must match.
    // Selecting by name also keeps the white background and the round corners from spreading to
    // the child widgets.
    sheet->setObjectName(name);
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the sheet would have no white body.
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(u"#%1{background:white;border-top-left-radius:16px;border-top-right-radius:16px;}"_s.arg(name));
}

QPushButton *setupSheetButton(const QString &text, const QString &style, const QString &name)
{
    // QPushButton takes an ampersand in its text as a shortcut marker, which is why the label
    // passes through mnemonicSafe first.
    auto *button = new QPushButton(platform::mnemonicSafe(text));
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    return button;
}

// Closes the layer that holds the given widget, so a sheet can pass itself. Does nothing when the
// widget is under no overlay host.
void setupSheetClose(QWidget *inside)
{
    if (auto *host = platform::OverlayHost::of(inside))
        host->closeLayerOf(inside);
}

// Shows `sheet` over the window of `context` (`heightFactor` of it high
// when given) and completes when it closes.
QCoro::Task<void> setupSheetShow(QWidget *sheet, QWidget *context, std::optional<double> heightFactor)
{
    platform::OverlayHost *host = context ? platform::OverlayHost::of(context) : nullptr;
    // The sheet arrives without a parent, so with no host to take it over it has to be deleted
    // here or it would leak. The caller then sees the same as a sheet that closed at once.
    if (!host) {
        delete sheet;
        co_return;
    }
    platform::SheetOptions options;
    if (heightFactor) {
        // The height is a share of the whole window and is cut to whole pixels: a factor of 0.6 in
        // a window 801 high gives 480. It is fixed when the sheet opens and is not worked out
        // again on a resize.
        sheet->setFixedHeight(int(host->window()->height() * *heightFactor));
        options.maxHeightFactor = *heightFactor;
    } else {
        // Without a factor the sheet keeps the height of its content, and this only sets the upper
        // limit.
        options.maxHeightFactor = 0.9;
    }
    auto showing = host->showSheetForResult(sheet, options);
    co_await showing;
}

QFrame *setupSheetDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background:#E2E8F0;"_s);
    return line;
}

// Goes through ISO text because formatDate takes a string. No date gives an empty text.
QString setupSheetIsoDate(const std::optional<QDateTime> &at)
{
    return at ? formatDate(at->toString(Qt::ISODate)) : QString();
}

} // namespace

QLabel *campaign_sheets::plainText(const QString &text, const QString &style)
{
    auto *label = new QLabel(text);
    // QLabel otherwise guesses the format and would render text that looks like HTML as rich text;
    // here it is shown letter by letter.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// For names of any length, such as those of contact lists and templates, which would otherwise
// push the row wider than the sheet.
QLabel *campaign_sheets::elidedText(const QString &text, const QString &style)
{
    auto *label = new ElidedLabel(text);
    label->setStyleSheet(style);
    return label;
}

DtLoadErrorPanel *campaign_sheets::loadFailure(AddEditCampaignController &ctrl, Reload reload, const QString &what,
                                               const QString &reason, const QString &name)
{
    // The retry runs whenever the user taps it, which may be after the controller is gone, so the
    // panel holds a guarded pointer and not the reference it was given.
    const QPointer<AddEditCampaignController> guarded(&ctrl);
    DtLoadErrorPanel *failed = pageFailureView(what, reason, [guarded, reload] {
        if (!guarded)
            return;
        // Calls whichever fetch method the sheet passed in. The task is dropped on purpose: a
        // QCoro coroutine runs on without its task object, and the sheet learns of the outcome
        // through the values it watches.
        [[maybe_unused]] auto reloading = (guarded.data()->*reload)();
    });
    failed->setObjectName(name);
    return failed;
}

campaign_sheets::TapFrame::TapFrame(std::function<void()> onTap) : m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void campaign_sheets::TapFrame::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget where the press began, even if the pointer has left it,
    // so the position test lets the user slide off a row to cancel. The callback is tested too,
    // since calling an empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

QFrame *campaign_sheets::previewBox(const QString &text)
{
    auto *box = new QFrame;
    // The leading dot matches widgets of exactly the class QFrame. A plain QFrame selector would
    // also match subclasses inside the box, QLabel among them.
    box->setStyleSheet(u".QFrame{background:#F1F5F9;border-radius:8px;border:none;}"_s);
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(8, 8, 8, 8);
    auto *shown = new StyledText(text, TextStyle::make(QFont::Normal, 12, QColor(0x47, 0x55, 0x69)));
    shown->setObjectName(u"previewText"_s);
    // Keeps rows of a similar height however long the text is; what goes past the third line ends
    // in an ellipsis.
    shown->setMaxLines(3);
    shown->setOverflow(TextOverflow::Ellipsis);
    inner->addWidget(shown);
    return box;
}

// ---- basic details -------------------------------------------------------------------

BasicDetailsBottomSheet::BasicDetailsBottomSheet(AddEditCampaignController &ctrl, QWidget *parent)
    : QWidget(parent), m_ctrl(ctrl), m_start(ctrl.startDateTime()), m_end(ctrl.endDateTime())
{
    // m_start and m_end are copies of the controller's dates, and the pickers change only these
    // copies until next() saves them.
    setupSheetFrame(this, u"BasicDetailsBottomSheet"_s);
    m_startText = setupSheetIsoDate(m_start);
    m_endText = setupSheetIsoDate(m_end);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 18, 16, 16);
    column->setSpacing(8);
    column->addWidget(label(u"Campaign Name *"_s));
    m_name = new AppTextField(u"Enter campaign name"_s);
    m_name->setObjectName(u"campaignNameField"_s);
    m_name->setText(ctrl.campaignName());
    column->addWidget(m_name);
    column->addWidget(label(u"Description"_s));
    m_description = new AppTextField(u"Enter description"_s);
    m_description->setObjectName(u"campaignDescriptionField"_s);
    m_description->setKeyboardType(AppTextField::KeyboardType::Multiline);
    m_description->setLines(1, 3);
    m_description->setText(ctrl.campaignDescription());
    // Hooked up after both fields have been filled from the controller, so that the filling itself
    // comes before edits are tracked. The marks go along with the values in next().
    edit_body::markTextEdits(m_name, m_marks, u"campaign_name"_s);
    edit_body::markTextEdits(m_description, m_marks, u"description"_s);
    column->addWidget(m_description);
    column->addWidget(campaign_sheets::plainText(u"Duration"_s, u"font-size:16px;font-weight:600;color:#1B1B1B;margin-top:6px;"_s));
    m_dates = new QVBoxLayout;
    m_dates->setSpacing(8);
    column->addLayout(m_dates);
    // Needs m_dates in place, since the fields are put into it. The date area has a layout of its
    // own so that it can be replaced without touching the name and description being typed.
    rebuildDates();
    column->addWidget(label(u"Time Zone "_s));
    // The field and the watch below share pickedTimeZoneId: a pick is written to it and the watch
    // passes it on to the controller. An empty id means no pick and is ignored.
    auto *zone = new TimeZonePickerField(u"Time Zone"_s, ctrl.pickedTimeZoneId, ctrl.timeZoneLabel,
                                         QColor(0xE2, 0xE8, 0xF0), 10);
    zone->setObjectName(u"campaignTimeZone"_s);
    column->addWidget(zone);
    // The controller moves the campaign's zone with the pick.
    ctrl.pickedTimeZoneId.watch(this, [this](const QString &id) {
        if (!id.isEmpty())
            m_ctrl.pickTimeZone(id.toUtf8());
    });
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *cancel = setupSheetButton(u"Cancel"_s, kSetupSheetOutline, u"basicDetailsCancel"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { setupSheetClose(this); });
    auto *next = setupSheetButton(u"Next"_s, kSetupSheetGradient, u"basicDetailsNext"_s);
    connect(next, &QPushButton::clicked, this, [this] { this->next(); });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(next, 1);
    column->addLayout(buttons);
}

// Makes both date fields anew from m_start, m_end and their texts. A field takes its settings when
// it is made, and the end field's range depends on the start, so each pick calls this again.
void BasicDetailsBottomSheet::rebuildDates()
{
    // Both fields and their labels live in one box, so a single delete clears them all and also
    // takes the box out of m_dates. The delete is immediate, so this must not run from inside a
    // callback of one of the fields.
    delete m_datesBox;
    m_datesBox = new QWidget;
    auto *dates = new QVBoxLayout(m_datesBox);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setSpacing(8);
    const QDateTime now = platform::Clock::currentDateTime();
    const QDateTime last = now.addDays(365);
    dates->addWidget(label(u"Start Date & Time "_s));
    AppDatePickerField::Settings start;
    start.displayText = m_startText;
    start.hint = u"Select start date"_s;
    start.initialDate = m_start.value_or(now);
    start.firstDate = now;
    start.lastDate = last;
    start.withTime = true;
    auto *startField = new AppDatePickerField(start);
    startField->setObjectName(u"campaignStartField"_s);
    startField->setOnPicked([this](const QDateTime &at) {
        // Queued because pickStart() rebuilds the dates and so deletes the very field that is
        // calling. By the time the queued call runs, the field's own code has returned. With
        // `this` as context, the call is dropped if the sheet is destroyed first.
        QMetaObject::invokeMethod(this, [this, at] { pickStart(at); }, Qt::QueuedConnection);
    });
    dates->addWidget(startField);
    dates->addWidget(label(u"End Date & Time"_s));
    const QDateTime from = m_start.value_or(now);
    AppDatePickerField::Settings end;
    end.displayText = m_endText;
    end.hint = u"Select end date"_s;
    // Opens on the current end if it lies after the start, otherwise a week after the start. With
    // a start of 10 June and no end, the picker opens on 17 June; with an end of 12 June it opens
    // on that.
    end.initialDate = m_end && *m_end > from ? *m_end : from.addDays(7);
    end.firstDate = from;
    end.lastDate = last;
    end.withTime = true;
    auto *endField = new AppDatePickerField(end);
    endField->setObjectName(u"campaignEndField"_s);
    QPointer<BasicDetailsBottomSheet> self(this);
    // The guard is a coroutine, so it checks through a guarded pointer that the sheet still
    // exists; a sheet that is gone counts as a refusal.
    endField->setGuard([self]() -> QCoro::Task<bool> { co_return self && self->mayPickEnd(); });
    endField->setOnPicked([this](const QDateTime &at) {
        QMetaObject::invokeMethod(this, [this, at] { pickEnd(at); }, Qt::QueuedConnection);
    });
    dates->addWidget(endField);
    m_dates->addWidget(m_datesBox);
}

void BasicDetailsBottomSheet::pickStart(const QDateTime &at)
{
    m_start = at;
    m_marks.mark(u"start_datetime"_s);
    m_startText = formatDateTimeReadable(at.toString(Qt::ISODate));
    // An end before the new start is dropped and has to be picked again. Moving the start to 10
    // June clears an end of 5 June but keeps one of 12 June. The end is marked as edited as well,
    // because its value changed even though the user did not touch it.
    if (m_end && *m_end < at) {
        m_marks.mark(u"end_datetime"_s);
        m_end.reset();
        m_endText.clear();
    }
    rebuildDates();
}

// Asked by the end field before it lets the user pick. The end range begins at the start date, so
// a start must be there first; the refusal is explained in a toast.
bool BasicDetailsBottomSheet::mayPickEnd()
{
    if (m_start)
        return true;
    customSnackBar(this, u"Please select start date first"_s, ToastType::failed);
    return false;
}

void BasicDetailsBottomSheet::pickEnd(const QDateTime &at)
{
    m_end = at;
    m_marks.mark(u"end_datetime"_s);
    m_endText = formatDateTimeReadable(at.toString(Qt::ISODate));
    rebuildDates();
}

// Checks run from top to bottom of the form and stop at the first problem, leaving the sheet open
// with what was typed. Only when all pass are the values saved and the sheet closed.
void BasicDetailsBottomSheet::next()
{
    // Trimmed before the test, so a name of spaces counts as empty, and the trimmed form is what
    // gets saved.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        customSnackBar(this, u"Please enter campaign name"_s, ToastType::warning);
        return;
    }
    // Both dates are dereferenced from here on, so neither may be missing.
    if (!m_start || !m_end) {
        customSnackBar(this, u"Please select start and end dates"_s, ToastType::warning);
        return;
    }
    // pickStart() already drops an end that falls before a new start; this also covers a pair of
    // dates that came from the controller and was never picked here.
    if (*m_end < *m_start) {
        customSnackBar(this, u"End date must be after start date"_s, ToastType::warning);
        return;
    }
    m_ctrl.saveBasicDetails(name, m_description->text().trimmed(), *m_start, *m_end, m_marks);
    setupSheetClose(this);
}

QCoro::Task<void> BasicDetailsBottomSheet::show(QPointer<AddEditCampaignController> ctrl, QWidget *context)
{
    if (!ctrl)
        co_return;
    // No height factor: the form is as high as its fields need.
    co_await setupSheetShow(new BasicDetailsBottomSheet(*ctrl), context, std::nullopt);
}

// ---- time span -----------------------------------------------------------------------

FrequencyBottomSheet::FrequencyBottomSheet(AddEditCampaignController &ctrl, QWidget *parent)
    : QWidget(parent), m_ctrl(ctrl), m_unit(ctrl.timeSpanType())
{
    // m_unit holds the unit's code and not its label, and is the value that save() passes on.
    setupSheetFrame(this, u"FrequencyBottomSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 18, 16, 16);
    column->setSpacing(8);
    column->addWidget(campaign_sheets::plainText(u"Time Span"_s, u"font-size:18px;font-weight:600;color:#1B1B1B;"_s));
    const QString caption = u"font-size:13px;color:#475569;"_s;
    column->addWidget(campaign_sheets::plainText(u"Select Unit *"_s, caption));
    // Drawn as the kit's text fields below it: square, light border, 16 px.
    m_units = new DtChevronComboBox;
    m_units->setObjectName(u"timeSpanUnit"_s);
    m_units->setMinimumHeight(44);
    m_units->setStyleSheet(u"QComboBox{border:1px solid #E2E8F0;border-radius:0;padding:0 16px;font-size:16px;background:white;color:#1B1B1B;}"
                           "QComboBox:focus{border:1.5px solid #2196F3;}"_s
                           + DtChevronComboBox::arrowPlaceStyle());
    // The second argument is the code stored with the item; the lookups and setUnit() work with
    // it, so the label can change freely.
    m_units->addItem(u"Seconds"_s, u"SECONDS"_s);
    m_units->addItem(u"Minutes"_s, u"MINUTES"_s);
    m_units->addItem(u"Hours"_s, u"HOURS"_s);
    // findData gives -1 for a code that is not in the list, which would leave the box blank; the
    // max turns that into the first entry. "MINUTES" gives index 1.
    m_units->setCurrentIndex(std::max(0, m_units->findData(m_unit)));
    // activated is sent for the user's choices only, so setting the index in code, here or in
    // setUnit(), neither marks an edit nor calls back.
    connect(m_units, &QComboBox::activated, this, [this](int index) { setUnit(m_units->itemData(index).toString()); });
    column->addWidget(m_units);
    column->addWidget(campaign_sheets::plainText(u"Start Range *"_s, caption));
    m_startRange = new AppTextField(u"Enter start range"_s);
    m_startRange->setObjectName(u"timeSpanStart"_s);
    m_startRange->setKeyboardType(AppTextField::KeyboardType::Number);
    m_startRange->setText(QString::number(ctrl.timeSpanStartRange()));
    column->addWidget(m_startRange);
    column->addWidget(campaign_sheets::plainText(u"End Range *"_s, caption));
    m_endRange = new AppTextField(u"Enter end range"_s);
    m_endRange->setObjectName(u"timeSpanEnd"_s);
    m_endRange->setKeyboardType(AppTextField::KeyboardType::Number);
    m_endRange->setText(QString::number(ctrl.timeSpanEndRange()));
    edit_body::markTextEdits(m_startRange, m_marks, u"time_span_start_range"_s);
    edit_body::markTextEdits(m_endRange, m_marks, u"time_span_end_range"_s);
    column->addWidget(m_endRange);
    column->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *cancel = setupSheetButton(u"Cancel"_s, kSetupSheetOutline, u"timeSpanCancel"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { setupSheetClose(this); });
    auto *save = setupSheetButton(u"Save"_s, kSetupSheetGradient, u"timeSpanSave"_s);
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(save, 1);
    column->addLayout(buttons);
}

void FrequencyBottomSheet::setUnit(const QString &unit)
{
    m_unit = unit;
    m_marks.mark(u"time_span_type"_s);
    // After a choice in the box the index is already right; this brings the box in line when
    // setUnit() is called from elsewhere.
    m_units->setCurrentIndex(std::max(0, m_units->findData(unit)));
}

void FrequencyBottomSheet::save()
{
    // toInt returns 0 on failure, which could also be a typed number, so the flags tell the two
    // apart. Empty text, "1.5" and a number too large for an int all fail.
    bool startOk = false;
    bool endOk = false;
    const int start = m_startRange->text().trimmed().toInt(&startOk);
    const int end = m_endRange->text().trimmed().toInt(&endOk);
    if (!startOk || !endOk) {
        customSnackBar(this, u"Please enter valid numbers"_s, ToastType::warning);
        return;
    }
    // Equal ends are refused too: 1 and 2 pass, 5 and 5 do not.
    if (start >= end) {
        customSnackBar(this, u"End range must be greater than start range"_s, ToastType::warning);
        return;
    }
    m_ctrl.saveFrequency(m_unit, start, end, m_marks);
    setupSheetClose(this);
}

QCoro::Task<void> FrequencyBottomSheet::show(QPointer<AddEditCampaignController> ctrl, QWidget *context)
{
    if (!ctrl)
        co_return;
    co_await setupSheetShow(new FrequencyBottomSheet(*ctrl), context, std::nullopt);
}

// ---- recipient list ------------------------------------------------------------------

RecipientsBottomSheet::RecipientsBottomSheet(AddEditCampaignController &ctrl, QWidget *parent)
    : QWidget(parent), m_ctrl(ctrl)
{
    setupSheetFrame(this, u"RecipientsBottomSheet"_s);
    // Starts from the list the campaign already has, so its radio is checked and Save is on from
    // the first drawing.
    if (ctrl.selectedList())
        m_pick = ctrl.selectedList()->id;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 14, 16, 12);
    header->addWidget(campaign_sheets::plainText(u"Select Recipient List"_s, u"font-size:17px;font-weight:600;color:#1B1B1B;"_s), 1);
    auto *close = setupSheetButton(u"Close"_s, u"QPushButton{background:transparent;border:none;color:#677489;font-weight:600;padding:6px 10px;}"_s,
                                   u"recipientsClose"_s);
    connect(close, &QPushButton::clicked, this, [this] { setupSheetClose(this); });
    header->addWidget(close);
    // Made before the first rebuild(), which switches this button on or off.
    m_save = setupSheetButton(u"Save"_s, kSetupSheetGradient, u"recipientsSave"_s);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    header->addWidget(m_save);
    column->addLayout(header);
    column->addWidget(setupSheetDivider());
    auto *content = new QWidget;
    content->setObjectName(u"recipientsRows"_s);
    content->setStyleSheet(u"#recipientsRows{background:white;}"_s);
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    // Any of the three changing redraws the rows, so one load can redraw them several times. The
    // first drawing is the direct call below.
    ctrl.contactLists.watch(this, [this] { rebuild(); });
    ctrl.isListsLoading.watch(this, [this] { rebuild(); });
    ctrl.listsFailure.watch(this, [this] { rebuild(); });
    rebuild();
}

// Draws one of four states, tested in this order: loading, failed, empty, rows. Loading comes
// first so that a retry shows the spinner even if the earlier failure is still set.
void RecipientsBottomSheet::rebuild()
{
    // The rows go (later) and the new ones keep the place read; across a
    // load the place waits for them behind the spinner.
    const ColumnRefill refill(m_rows, m_ctrl.isListsLoading() ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    // The old rows may still exist for a while, so m_body is pointed at the new container at once;
    // pick() and rowTexts() search under it and so never meet rows on their way out.
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_save->setEnabled(m_pick.has_value());
    if (m_ctrl.isListsLoading()) {
        auto *ring = new LoadingSpinner;
        ring->setDiameter(28);
        column->addSpacing(40);
        column->addWidget(ring, 0, Qt::AlignCenter);
    } else if (const std::optional<QString> failure = m_ctrl.listsFailure()) {
        column->addWidget(campaign_sheets::loadFailure(m_ctrl, &AddEditCampaignController::fetchLists, u"contact lists"_s,
                                                       *failure, u"recipientsFailure"_s));
    } else if (m_ctrl.contactLists.isEmpty()) {
        column->addSpacing(40);
        column->addWidget(campaign_sheets::plainText(u"No lists available"_s, u"font-size:14px;color:#677489;"_s), 0, Qt::AlignCenter);
    } else {
        for (const ContactList &list : m_ctrl.contactLists.values()) {
            // The id is copied for the lambdas, which outlive the loop and must not refer to a
            // list entry that a reload replaces.
            const qint64 id = list.id;
            auto *row = new campaign_sheets::TapFrame([this, id] { pick(id); });
            row->setObjectName(u"recipientRow"_s);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(16, 10, 16, 10);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(campaign_sheets::elidedText(list.listName, u"font-size:15px;font-weight:500;color:#1B1B1B;"_s));
            texts->addWidget(campaign_sheets::plainText(QString::number(list.recordCount) + u" contacts"_s,
                                            u"font-size:12px;color:#677489;"_s));
            line->addLayout(texts, 1);
            auto *radio = new QRadioButton;
            radio->setObjectName(u"recipientRadio"_s);
            radio->setProperty("listId", id);
            // Qt keeps radios exclusive only among siblings, and here each sits in a row of its
            // own, so pick() does that work instead. With this off, a click on a checked radio
            // unchecks it, and pick() then checks it again.
            radio->setAutoExclusive(false);
            // With nothing picked yet the comparison is false for every row, so no radio is
            // checked.
            showPick(radio, m_pick == id);
            // The radio handles its own mouse events, so a click on it does not reach the row's
            // tap handler and needs its own connection.
            connect(radio, &QRadioButton::clicked, this, [this, id] { pick(id); });
            line->addWidget(radio);
            column->addWidget(row);
            column->addWidget(setupSheetDivider());
        }
    }
    column->addStretch(1);
    m_rows->addWidget(m_body);
}

// Sets every radio from its stored listId, which both checks the new one and clears the old. With
// lists 3, 7 and 9, pick(7) leaves only the radio of 7 checked. Nothing reaches the controller
// before save().
void RecipientsBottomSheet::pick(qint64 listId)
{
    m_pick = listId;
    // The rows stay where they are scrolled; only the radios change.
    if (m_body)
        for (QRadioButton *radio : m_body->findChildren<QRadioButton *>(u"recipientRadio"_s))
            showPick(radio, radio->property("listId").toLongLong() == listId);
    m_save->setEnabled(true);
}

void RecipientsBottomSheet::showPick(QRadioButton *radio, bool picked)
{
    radio->setChecked(picked);
    radio->setStyleSheet(picked ? u"QRadioButton::indicator:checked{background:#16A34A;border-radius:7px;}"_s : QString());
}

void RecipientsBottomSheet::save()
{
    if (!m_pick)
        return;
    // Only the id is kept between redraws, while the controller takes the whole record, so it is
    // looked up in the lists as they are now.
    for (const ContactList &list : m_ctrl.contactLists.values()) {
        if (list.id == *m_pick) {
            m_ctrl.saveRecipients(list);
            break;
        }
    }
    setupSheetClose(this);
}

QStringList RecipientsBottomSheet::rowTexts() const
{
    QStringList out;
    for (const QLabel *text : m_body->findChildren<QLabel *>())
        out << text->text();
    return out;
}

QCoro::Task<void> RecipientsBottomSheet::show(QPointer<AddEditCampaignController> ctrl, QWidget *context)
{
    // The load below can take a while, and the page may close meanwhile. Both the page and the
    // controller are held by guarded pointers and tested again after the wait.
    QPointer<QWidget> alive(context);
    if (!ctrl)
        co_return;
    // Loads only when no lists are held yet, and before the sheet appears. A load that leaves the
    // lists empty still opens the sheet, which then shows the failure or the empty text.
    if (ctrl->contactLists.isEmpty())
        co_await ctrl->fetchLists();
    if (!alive || !ctrl)
        co_return;
    co_await setupSheetShow(new RecipientsBottomSheet(*ctrl), alive, 0.6);
}

// ---- template ------------------------------------------------------------------------

TemplateBottomSheet::TemplateBottomSheet(AddEditCampaignController &ctrl, QWidget *parent) : QWidget(parent), m_ctrl(ctrl)
{
    // This sheet has no Save button: a tap on a row saves that template and closes the sheet.
    setupSheetFrame(this, u"TemplateBottomSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = campaign_sheets::plainText(u"Select Template"_s, u"font-size:17px;font-weight:600;color:#1B1B1B;"_s);
    title->setContentsMargins(16, 16, 16, 12);
    column->addWidget(title);
    column->addWidget(setupSheetDivider());
    auto *content = new QWidget;
    content->setObjectName(u"templateRows"_s);
    content->setStyleSheet(u"#templateRows{background:white;}"_s);
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    ctrl.templates.watch(this, [this] { rebuild(); });
    ctrl.isTemplatesLoading.watch(this, [this] { rebuild(); });
    ctrl.templatesFailure.watch(this, [this] { rebuild(); });
    rebuild();
}

// Works as the recipient sheet's rebuild() does, with the same order of states. The chosen row is
// read from the controller each time, as this sheet keeps no pick of its own.
void TemplateBottomSheet::rebuild()
{
    // The rows go (later) and the new ones keep the place read; across a
    // load the place waits for them behind the spinner.
    const ColumnRefill refill(m_rows, m_ctrl.isTemplatesLoading() ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_ctrl.isTemplatesLoading()) {
        auto *ring = new LoadingSpinner;
        ring->setDiameter(28);
        column->addSpacing(40);
        column->addWidget(ring, 0, Qt::AlignCenter);
    } else if (const std::optional<QString> failure = m_ctrl.templatesFailure()) {
        column->addWidget(campaign_sheets::loadFailure(m_ctrl, &AddEditCampaignController::fetchTemplates, u"templates"_s,
                                                       *failure, u"templatesFailure"_s));
    } else if (m_ctrl.templates.isEmpty()) {
        column->addSpacing(40);
        column->addWidget(campaign_sheets::plainText(u"No templates available"_s, u"font-size:14px;color:#677489;"_s), 0,
                          Qt::AlignCenter);
    } else {
        // Held as an optional id so that having no template selected matches no row.
        const std::optional<qint64> chosen =
            m_ctrl.selectedTemplate() ? std::optional<qint64>(m_ctrl.selectedTemplate()->id) : std::nullopt;
        for (const Template &entry : m_ctrl.templates.values()) {
            const qint64 id = entry.id;
            auto *row = new campaign_sheets::TapFrame([this, id] { choose(id); });
            row->setObjectName(u"templateRow"_s);
            const bool selected = chosen == id;
            row->setStyleSheet(selected ? u"#templateRow{background:#F0F7FF;}"_s : QString());
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(16, 10, 16, 10);
            line->setSpacing(12);
            QWidget *badge = app_icon::circle(u"document"_s, 18, QColor(0x21, 0x96, 0xF3), QColor(0xE3, 0xF2, 0xFD), 36);
            // Lets taps on the icon fall through to the row; the preview and the mark below do the
            // same, so the row reacts across its full width.
            badge->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(badge, 0, Qt::AlignTop);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(4);
            texts->addWidget(campaign_sheets::elidedText(entry.templateName, u"font-size:15px;font-weight:500;color:#1B1B1B;"_s));
            texts->addWidget(campaign_sheets::plainText(u"Preview"_s, u"font-size:11px;color:#94A3B8;"_s));
            // The body as stored: placeholders and markup are shown as written.
            const bool hasBody = entry.templateBody && !entry.templateBody->isEmpty();
            QFrame *preview = campaign_sheets::previewBox(hasBody ? *entry.templateBody : u"No preview available"_s);
            preview->setObjectName(u"templatePreview"_s);
            preview->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(preview);
            line->addLayout(texts, 1);
            // The chosen template carries a green check circle, the others a grey chevron.
            QLabel *mark = selected ? app_icon::view(u"circle_check_filled"_s, 20, QColor(0x16, 0xA3, 0x4A))
                                    : app_icon::view(dtGlyphName(DtGlyph::ChevronRight), 20, QColor(0x94, 0xA3, 0xB8));
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(mark);
            column->addWidget(row);
            column->addWidget(setupSheetDivider());
        }
    }
    column->addStretch(1);
    m_rows->addWidget(m_body);
}

// Looks the id up again in the current templates because the controller takes the whole record. An
// id that is no longer there saves nothing, and the sheet closes either way.
void TemplateBottomSheet::choose(qint64 templateId)
{
    for (const Template &entry : m_ctrl.templates.values()) {
        if (entry.id == templateId) {
            m_ctrl.saveTemplate(entry);
            break;
        }
    }
    setupSheetClose(this);
}

QStringList TemplateBottomSheet::rowTexts() const
{
    QStringList out;
    for (const QLabel *text : m_body->findChildren<QLabel *>())
        if (!text->text().isEmpty())
            out << text->text();
    return out;
}

QCoro::Task<void> TemplateBottomSheet::show(QPointer<AddEditCampaignController> ctrl, QWidget *context)
{
    // As in the recipient sheet, the page or the controller can go away during the load, so both
    // are tested again before the sheet is made.
    QPointer<QWidget> alive(context);
    if (!ctrl)
        co_return;
    if (ctrl->templates.isEmpty())
        co_await ctrl->fetchTemplates();
    if (!alive || !ctrl)
        co_return;
    co_await setupSheetShow(new TemplateBottomSheet(*ctrl), alive, 0.6);
}
