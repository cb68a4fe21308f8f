/*
 * Lays out the campaign setup page, four step cards above Cancel and Submit, together with the
 * drawers those cards open. A drawer starts from the controller's values, holds edits in its own
 * fields and hands them back through store() when Save is pressed, so Close drops them. The page
 * watches the controller's values and redraws its cards whenever one changes, which is how a saved
 * drawer shows up on its card. Steps open in order: a card takes clicks only once the steps before
 * it are done, and Submit needs all four. Opening a step and submitting are coroutines, so they
 * check after a wait that the page is still there.
 */
#include "app/campaigns/desktop/campaign_setup_screen_desktop.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "platform/text/plain_labels.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/lists/table/dt_chevron_combo_box.h"

#include "app/campaigns/add_edit_campaign_controller.h"
#include "app/campaigns/campaign_time.h"
#include "app/campaigns/desktop/campaign_page_parts.h"
#include "app/core/desktop_nav_controller.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/layout_sized_button.h"
#include "app/ui_kit/styled_text.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/forms/page_frame.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/growing_text_field.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

const QString kSetupDash = u"—"_s;
// Set once on a whole drawer, from where it reaches the fields inside. It is put together during
// static initialisation, so arrowPlaceStyle() must not depend on a global of another source file
// that may not be initialised yet.
const QString kSetupField =
    u"QLineEdit,QTextEdit,QComboBox{background:white;border:1px solid #CBD5E1;border-radius:8px;padding:8px 10px;"
    "font-size:13px;color:#0F172A;}QLineEdit:focus,QTextEdit:focus,QComboBox:focus{border:1px solid #2196F3;}"_s
    + DtChevronComboBox::arrowPlaceStyle();
// Whoever appends another QPushButton:disabled rule, as the drawer's Save button does, overrides
// the one here: of two equally specific rules the later wins.
const QString kSetupPrimary =
    u"QPushButton{color:white;border:none;border-radius:8px;padding:9px 18px;font-size:13px;font-weight:600;"
    "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #2196F3,stop:1 #1565C0);}"
    "QPushButton:disabled{background:rgba(33,150,243,0.4);}"_s;

// The icons of the four step cards, in step order; a done step shows a
// check mark instead.
const QString kStepIcons[4] = {u"document"_s, u"person"_s, u"megaphone"_s, u"clock"_s};

void setupStepIcon(QLabel *icon, const QString &name, const QColor &tint)
{
    icon->setPixmap(app_icon::pixmap(name, 20, tint));
    app_icon::markIcon(icon, name);
}

QLabel *setupLabel(const QString &text, int size, int weight, const QString &color, QWidget *parent)
{
    return campaign_page::label(text, size, weight, color, parent);
}

// A field label followed by a red star.
QLabel *setupFieldLabel(const QString &text, QWidget *parent)
{
    QLabel *label = requiredCaptionLabel(text, true, parent);
    label->setFont(dtFont(13, 600));
    label->setStyleSheet(u"color:#334155;"_s);
    return label;
}

// The day of `at` in the campaign's zone, the zone its days are picked in.
QString setupDay(const std::optional<QDateTime> &at, const QTimeZone &zone)
{
    // The zone decides the day: 20:00 UTC in a zone at +05:30 is already 01:30 of the next day,
    // and that next day is shown. A missing time gives the dash.
    return at ? at->toTimeZone(zone).date().toString(u"yyyy-MM-dd"_s) : kSetupDash;
}

} // namespace

// Letter case does not matter, so "minutes" and "MINUTES" give the same label. An unknown unit is
// shown as it is in lower case, and an empty one stays empty.
QString campaignUnitLabel(const QString &unit)
{
    const QString upper = unit.toUpper();
    if (upper == u"SECONDS")
        return u"seconds"_s;
    if (upper == u"MINUTES")
        return u"minutes"_s;
    if (upper == u"HOURS")
        return u"hours"_s;
    return unit.toLower();
}

// Both texts must be whole decimal numbers, the start above zero and the end strictly greater:
// "10" and "30" pass, while "5" and "5", "0" and "5" or an empty text fail.
bool campaignRangesValid(const QString &start, const QString &end)
{
    bool startOk = false;
    bool endOk = false;
    // Parsed as 64 bits so that a number too big for an int, such as 3000000000, is still read and
    // then turned down by the limit below.
    const qint64 from = start.trimmed().toLongLong(&startOk, 10);
    const qint64 to = end.trimmed().toLongLong(&endOk, 10);
    // Only the end needs the upper limit, since the start is smaller than it.
    // CampaignFrequencyDrawer::store() relies on this when it converts both texts to int.
    return startOk && endOk && from > 0 && from < to && to <= std::numeric_limits<int>::max();
}

// ---- the drawer frame ---------------------------------------------------------------

CampaignStepDrawer::CampaignStepDrawer(const QString &title, AddEditCampaignController &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    // Builds the frame the step drawers share: a fixed header with Close and Save over a scrolling
    // body that the subclass fills. Save's state is not set here because canSave() reads fields
    // the subclass has yet to make; each subclass constructor therefore ends by reaching
    // updateSave().
    setObjectName(u"campaignStepDrawer"_s);
    setStyleSheet(kSetupField);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    header->setObjectName(u"drawerHeader"_s);
    header->setAttribute(Qt::WA_StyledBackground);
    // The rule names the header by its id, so that the bottom border is not inherited by the label
    // and buttons in it.
    header->setStyleSheet(u"#drawerHeader{border-bottom:1px solid #E2E8F0;background:white;}"_s);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 14, 16, 14);
    row->addWidget(setupLabel(title, 17, 700, u"#1B1B1B"_s, header), 1);
    auto *close = new QPushButton(u"Close"_s, header);
    close->setObjectName(u"drawerClose"_s);
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-size:13px;font-weight:600;padding:6px 10px;}"_s);
    // Closes without calling store(), so the controller keeps the values it had.
    connect(close, &QPushButton::clicked, this, [this] { closeFilterDrawer(this); });
    row->addWidget(close);
    m_save = new QPushButton(u"Save"_s, header);
    m_save->setObjectName(u"drawerSave"_s);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setStyleSheet(kSetupPrimary + u"QPushButton:disabled{background:#E2E8F0;color:#64748B;}"_s);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    row->addWidget(m_save);
    column->addWidget(header);

    auto *content = new QWidget;
    content->setStyleSheet(u"background:white;"_s);
    QScrollArea *scroll = verticalScroll(content, this);
    // The layout sits directly on the content widget, which is why subclasses can get the right
    // parent for their fields from body()->parentWidget().
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(8);
    column->addWidget(scroll, 1);
}

// Asks canSave() again instead of relying on the button's state, because the store() of a subclass
// dereferences optional values that may be empty. Values are stored before closing, while the
// drawer and its fields are certainly still there.
void CampaignStepDrawer::save()
{
    if (!canSave())
        return;
    store();
    closeFilterDrawer(this);
}

// Must run after each change to something canSave() reads, or the button goes on showing the
// answer for the old values.
void CampaignStepDrawer::updateSave()
{
    m_save->setEnabled(canSave());
}

// ---- Basic Details -------------------------------------------------------------------

CampaignBasicDetailsDrawer::CampaignBasicDetailsDrawer(AddEditCampaignController &controller, QWidget *parent)
    : CampaignStepDrawer(u"Basic Details"_s, controller, parent)
{
    // Fields are filled first and connected afterwards, so loading the stored values does not
    // count as an edit. The dates come last, and showDates() then sets both button texts and the
    // first state of Save.
    QWidget *content = body()->parentWidget();
    body()->addWidget(setupFieldLabel(u"Campaign Name"_s, content));
    m_name = new QLineEdit(m_ctrl.campaignName(), content);
    m_name->setObjectName(u"campaignNameField"_s);
    m_name->setPlaceholderText(u"eg: Summer Outreach"_s);
    body()->addWidget(m_name);
    body()->addSpacing(8);
    body()->addWidget(setupFieldLabel(u"Description"_s, content));
    // Three lines high at first, growing with its text up to five.
    m_description = new GrowingTextField(5, content);
    m_description->setMinLines(3);
    m_description->setPlainText(m_ctrl.campaignDescription());
    m_description->setObjectName(u"campaignDescriptionField"_s);
    m_description->setPlaceholderText(u"What is this campaign for?"_s);
    body()->addWidget(m_description);
    body()->addSpacing(8);
    // Makes either date button; the flag is captured by value and tells pick() which of the two
    // days to replace.
    const auto dateButton = [this, content](const QString &name, bool start) {
        auto *button = new QPushButton(content);
        button->setObjectName(name);
        button->setIcon(dtGlyphIcon(DtGlyph::Calendar, dtColor(kMuted), 16));
        // Turning the layout direction round moves the calendar icon to the right of the text.
        button->setLayoutDirection(Qt::RightToLeft);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, start] { pick(start); });
        return button;
    };
    body()->addWidget(setupFieldLabel(u"Start Date"_s, content));
    m_startButton = dateButton(u"startDateField"_s, true);
    body()->addWidget(m_startButton);
    body()->addSpacing(8);
    body()->addWidget(setupFieldLabel(u"End Date"_s, content));
    m_endButton = dateButton(u"endDateField"_s, false);
    body()->addWidget(m_endButton);
    body()->addStretch();
    // Days are taken in the campaign's zone, the same one store() turns them back in, so opening
    // and saving without a change does not shift a day. A missing time leaves its day empty, and
    // Save then waits for a pick.
    const QTimeZone zone = m_ctrl.campaignZone();
    if (m_ctrl.startDateTime())
        m_start = m_ctrl.startDateTime()->toTimeZone(zone).date();
    if (m_ctrl.endDateTime())
        m_end = m_ctrl.endDateTime()->toTimeZone(zone).date();
    // textChanged also fires when code sets the text, so Save follows every change, whereas the
    // marks below are meant for edits.
    connect(m_name, &QLineEdit::textChanged, this, [this] { updateSave(); });
    connect(m_description, &QTextEdit::textChanged, this, [this] { updateSave(); });
    edit_body::markOnChange(m_name, &QLineEdit::textEdited, m_marks, u"campaign_name"_s);
    // QTextEdit has no signal for user edits alone, and textChanged fires for setPlainText() as
    // well. This connection therefore has to come after the stored description is filled in, or
    // the field would be marked as soon as the drawer opens.
    edit_body::markOnChange(m_description, &QTextEdit::textChanged, m_marks, u"description"_s);
    showDates();
}

// Replaces both days and marks both as edited, even if one is the same as before. An end before
// the start is accepted and shown here; canSave() is what holds it back.
void CampaignBasicDetailsDrawer::setDates(std::optional<QDate> start, std::optional<QDate> end)
{
    m_start = start;
    m_end = end;
    m_marks.mark(u"start_datetime"_s);
    m_marks.mark(u"end_datetime"_s);
    showDates();
}

// Brings the buttons and Save in line with m_start and m_end, so it has to follow any change to
// either. An empty day shows its hint in a paler colour.
void CampaignBasicDetailsDrawer::showDates()
{
    const auto show = [](QPushButton *button, const std::optional<QDate> &day, const QString &hint) {
        button->setText(day ? day->toString(u"yyyy-MM-dd"_s) : platform::mnemonicSafe(hint));
        button->setStyleSheet(u"QPushButton{text-align:left;background:white;border:1px solid #CBD5E1;border-radius:8px;"
                              "padding:9px 10px;font-size:13px;color:%1;}"_s.arg(day ? u"#0F172A"_s : u"#94A3B8"_s));
    };
    show(m_startButton, m_start, u"Pick start date"_s);
    show(m_endButton, m_end, u"Pick end date"_s);
    updateSave();
}

// The same day for start and end is allowed, since store() makes it run from the first to the last
// moment of that day. Both days have to be present before they are compared here or dereferenced
// in store().
bool CampaignBasicDetailsDrawer::canSave() const
{
    // The end may not come before the start.
    return !m_name->text().trimmed().isEmpty() && !m_description->toPlainText().trimmed().isEmpty() && m_start
        && m_end && *m_end >= *m_start;
}

// Waits for the date picker and replaces one day. The order of the two days is not checked here,
// so a user can change them one after the other even if they are briefly the wrong way round.
QCoro::Task<void> CampaignBasicDetailsDrawer::pick(bool start)
{
    // The drawer can be closed while the picker is open; this pointer lives in the coroutine and
    // turns null then.
    QPointer<CampaignBasicDetailsDrawer> self(this);
    const std::optional<QDate> current = start ? m_start : m_end;
    const QDate initial = current.value_or(QDate::currentDate());
    auto picking = PlatformPickers::pickDate(this, QDate(2000, 1, 1), initial, QDate(2100, 1, 1));
    const std::optional<QDate> picked = co_await picking;
    // The drawer is checked before any member is touched. A picker left without a choice keeps the
    // old day and marks nothing.
    if (!self || !picked)
        co_return;
    if (start)
        m_start = picked;
    else
        m_end = picked;
    // Marked on every pick, also when the chosen day equals the old one.
    m_marks.mark(start ? u"start_datetime"_s : u"end_datetime"_s);
    showDates();
}

void CampaignBasicDetailsDrawer::store()
{
    // Runs only after canSave() has held, which is what allows both days to be dereferenced.
    // m_marks goes along to tell the controller which fields were edited in this drawer.
    const QTimeZone zone = m_ctrl.campaignZone();
    // The start is the beginning of its day, the end the last moment of its day.
    m_ctrl.saveBasicDetails(m_name->text().trimmed(), m_description->toPlainText().trimmed(),
                            QDateTime(*m_start, QTime(0, 0), zone), CampaignTime::endOfDay(*m_end, zone), m_marks);
}

// ---- Recipients and Template -------------------------------------------------------

CampaignChoiceDrawer::CampaignChoiceDrawer(Kind kind, AddEditCampaignController &controller, QWidget *parent)
    : CampaignStepDrawer(kind == Kind::Recipients ? u"Select Recipient List"_s : u"Select Template"_s, controller,
                         parent),
      m_kind(kind)
{
    // The controller's present choice is marked from the start. With none, m_picked stays empty
    // until a row is clicked.
    if (kind == Kind::Recipients && m_ctrl.selectedList())
        m_picked = m_ctrl.selectedList()->id;
    if (kind == Kind::Template && m_ctrl.selectedTemplate())
        m_picked = m_ctrl.selectedTemplate()->id;
    // Only the values of this drawer's own kind are watched. Items, loading and failure each
    // decide what stands in the drawer, so a change to any one of them rebuilds it.
    if (kind == Kind::Recipients) {
        m_ctrl.contactLists.watch(this, [this] { rebuild(); });
        m_ctrl.isListsLoading.watch(this, [this] { rebuild(); });
        m_ctrl.listsFailure.watch(this, [this] { rebuild(); });
    } else {
        m_ctrl.templates.watch(this, [this] { rebuild(); });
        m_ctrl.isTemplatesLoading.watch(this, [this] { rebuild(); });
        m_ctrl.templatesFailure.watch(this, [this] { rebuild(); });
    }
    // Comes after m_picked is set, because the rows read it to draw their marks.
    rebuild();
}

// Takes the choice into the drawer only; the controller learns of it in store(). Since no row is
// rebuilt, the clicked button is not destroyed inside its own click signal.
void CampaignChoiceDrawer::pick(qint64 id)
{
    m_picked = id;
    // The rows stay (and the drawer where it is scrolled); only the marks move.
    for (QWidget *row : m_rows->findChildren<QWidget *>(u"choiceRow"_s, Qt::FindDirectChildrenOnly))
        if (!row->isHidden())
            showPick(row, row->property("choiceId").toLongLong() == id);
    updateSave();
}

// Draws one row as chosen or not, for new rows and for a moved choice alike. It finds the mark by
// its object name, so the mark must already be in the row when this is called.
void CampaignChoiceDrawer::showPick(QWidget *row, bool picked)
{
    row->setStyleSheet(u"QPushButton#choiceRow{text-align:left;border-radius:10px;border:1px solid %1;background:%2;}"_s.arg(
        picked ? u"#2196F3"_s : u"#E2E8F0"_s, picked ? u"#E3F2FD"_s : u"white"_s));
    if (auto *mark = row->findChild<QLabel *>(u"choiceMark"_s)) {
        const QString name = picked ? u"radio_on"_s : u"radio_off"_s;
        mark->setPixmap(app_icon::pixmap(name, 18, picked ? QColor(0x21, 0x96, 0xF3) : QColor(0x94, 0xA3, 0xB8),
                                         2.0));
        mark->setProperty("iconName", name);
    }
}

// Gives the titles alone, as the details carry another object name. A title's parent is its row,
// which is what the hidden check looks at.
QStringList CampaignChoiceDrawer::rowTexts() const
{
    QStringList texts;
    // The rows a refill took away are hidden until they go.
    for (const QLabel *label : m_rows->findChildren<QLabel *>(u"choiceText"_s))
        if (!label->parentWidget()->isHidden())
            texts.append(label->text());
    return texts;
}

// Fills the place again from the controller's present state: the choices if there are any,
// otherwise a spinner, a failure or a note that there are none. A fetch may call this several
// times as its values change. The user's choice outlives that because m_picked holds an id and not
// a row.
void CampaignChoiceDrawer::rebuild()
{
    // Made on the first call and kept for later ones, so a refill changes only what is inside it.
    if (!m_rows) {
        m_rows = new QWidget(body()->parentWidget());
        auto *rows = new QVBoxLayout(m_rows);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        body()->insertWidget(0, m_rows);
    }
    auto *column = static_cast<QVBoxLayout *>(m_rows->layout());
    const bool recipients = m_kind == Kind::Recipients;
    const bool loading = recipients ? m_ctrl.isListsLoading() : m_ctrl.isTemplatesLoading();
    struct Choice
    {
        qint64 id;
        QString title;
        QString detail;
    };
    // Lists and templates are brought to one shape here, which lets the row code below serve both
    // kinds.
    QList<Choice> choices;
    if (recipients) {
        // The plural is left off for exactly one: "1 contact", but "0 contacts" and "12 contacts".
        for (const ContactList &list : m_ctrl.contactLists())
            choices.append({list.id, list.listName,
                            u"%1 contact%2"_s.arg(QString::number(list.recordCount),
                                                  list.recordCount == 1 ? u""_s : u"s"_s)});
    } else {
        for (const Template &t : m_ctrl.templates()) {
            // The subject, else the body, as stored.
            QString detail = t.templateSubject.value_or(QString());
            if (detail.isEmpty())
                detail = t.templateBody.value_or(QString());
            // simplified() folds line breaks and runs of spaces into single spaces, so a body of
            // many short lines still fills the two lines a row has for it.
            choices.append({t.id, t.templateName, detail.simplified()});
        }
    }
    const std::optional<QString> failure = recipients ? m_ctrl.listsFailure() : m_ctrl.templatesFailure();
    // The rows go (later) and the new ones keep the drawer where it is read;
    // behind the first load's spinner the place waits for them.
    const ColumnRefill refill(column, choices.isEmpty() && loading ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    // Choices that are already there win over loading and failure: during a reload, or after one
    // that failed, the rows stay and neither state is shown.
    if (choices.isEmpty()) {
        const QString empty = recipients ? u"No contact lists available"_s : u"No templates available"_s;
        // Loading is asked before failure, so a Retry shows the spinner even if the earlier
        // failure is still set.
        if (loading) {
            QWidget *spinner = pageLoadingView({.diameter = 24, .stroke = 2}, m_rows);
            spinner->setObjectName(u"choiceLoading"_s);
            spinner->setMinimumHeight(60);
            column->addWidget(spinner);
        } else if (failure) {
            // A failed load is told with its reason and Retry, never as none.
            const QPointer<AddEditCampaignController> ctrl(&m_ctrl);
            // The panel's callback holds a guarded pointer, not the reference, because the
            // controller may be gone by the time Retry is pressed.
            DtLoadErrorPanel *failed = pageFailureView(recipients ? u"contact lists"_s : u"templates"_s, *failure, [ctrl, recipients] {
                if (!ctrl)
                    return;
                // The task is not awaited: the fetch runs on after the object is dropped, and its
                // result arrives through the values watched in the constructor.
                [[maybe_unused]] auto reloading = recipients ? ctrl->fetchLists() : ctrl->fetchTemplates();
            }, m_rows);
            failed->setObjectName(u"choiceFailure"_s);
            column->addWidget(failed);
        } else {
            auto *label = setupLabel(empty, 13, 400, u"#677489"_s, m_rows);
            label->setObjectName(u"choiceEmpty"_s);
            label->setAlignment(Qt::AlignCenter);
            column->addWidget(label);
        }
    }
    for (const Choice &choice : choices) {
        const bool picked = m_picked == choice.id;
        auto *row = new LayoutSizedButton(m_rows);
        row->setObjectName(u"choiceRow"_s);
        row->setProperty("choiceId", choice.id);
        row->setCursor(Qt::PointingHandCursor);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 10, 12, 10);
        QLabel *mark = app_icon::view(u"radio_off"_s, 18, QColor(0x94, 0xA3, 0xB8), row);
        mark->setObjectName(u"choiceMark"_s);
        line->addWidget(mark, 0, Qt::AlignTop);
        // Follows the adding of the mark, which showPick() looks up in the row.
        showPick(row, picked);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        // A long list or template name is cut with "…", whole in its tooltip.
        QLabel *title = campaign_page::elidedLabel(choice.title, 13, 600, u"#0F172A"_s, row);
        title->setObjectName(u"choiceText"_s);
        texts->addWidget(title);
        if (!choice.detail.isEmpty()) {
            // At most two lines, the second ending in "…" when cut.
            auto *detail = new StyledText(choice.detail, TextStyle::make(QFont::Normal, 11, QColor(0x64, 0x74, 0x8B)), row);
            detail->setObjectName(u"choiceDetail"_s);
            detail->setMaxLines(2);
            detail->setOverflow(TextOverflow::Ellipsis);
            // Lets a click on the detail text fall through to the row, so the whole row can be
            // pressed.
            detail->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(detail);
        }
        line->addLayout(texts, 1);
        row->setMinimumHeight(recipients ? 56 : 64);
        // Copied out because choice refers to an element of a local list that no longer exists
        // when the row is clicked.
        const qint64 id = choice.id;
        connect(row, &QPushButton::clicked, this, [this, id] { pick(id); });
        column->addWidget(row);
    }
    // The rows stand together at the top, whatever height the drawer has.
    column->addStretch(1);
    updateSave();
}

// Needs m_picked to be set, which save() has checked through canSave(). The id is looked up in the
// controller's present items, so what is saved is the latest copy of the chosen one, also after a
// reload while the drawer was open.
void CampaignChoiceDrawer::store()
{
    if (m_kind == Kind::Recipients) {
        for (const ContactList &list : m_ctrl.contactLists()) {
            if (list.id == *m_picked)
                return m_ctrl.saveRecipients(list);
        }
        // The choice made earlier may not be among the loaded lists. If it is still the one
        // picked, the controller's own copy is saved again; an id found in neither place stores
        // nothing.
        if (m_ctrl.selectedList() && m_ctrl.selectedList()->id == *m_picked)
            m_ctrl.saveRecipients(*m_ctrl.selectedList());
        return;
    }
    for (const Template &t : m_ctrl.templates()) {
        if (t.id == *m_picked)
            return m_ctrl.saveTemplate(t);
    }
    // The same fallback as for lists: an earlier choice that is not among the loaded templates.
    if (m_ctrl.selectedTemplate() && m_ctrl.selectedTemplate()->id == *m_picked)
        m_ctrl.saveTemplate(*m_ctrl.selectedTemplate());
}

// ---- Time Span -----------------------------------------------------------------------

CampaignFrequencyDrawer::CampaignFrequencyDrawer(AddEditCampaignController &controller, QWidget *parent)
    : CampaignStepDrawer(u"Time Span"_s, controller, parent)
{
    QWidget *content = body()->parentWidget();
    body()->addWidget(setupFieldLabel(u"Select Unit"_s, content));
    m_unit = new DtChevronComboBox(content);
    m_unit->setObjectName(u"unitBox"_s);
    m_unit->addItem(u"Seconds"_s, u"SECONDS"_s);
    m_unit->addItem(u"Minutes"_s, u"MINUTES"_s);
    m_unit->addItem(u"Hours"_s, u"HOURS"_s);
    // Without a stored unit the box starts on seconds.
    const QString unit = m_ctrl.timeSpanType().isEmpty() ? u"SECONDS"_s : m_ctrl.timeSpanType();
    // findData() gives -1 for a unit the box does not hold, and qMax turns that into 0, the first
    // entry, so some unit is always selected.
    m_unit->setCurrentIndex(qMax(0, m_unit->findData(unit)));
    body()->addWidget(m_unit);
    body()->addSpacing(8);
    body()->addWidget(setupFieldLabel(u"Start Range"_s, content));
    // A stored 0 appears as "0", which the range check turns down, so Save stays off until a real
    // range is typed.
    m_start = new QLineEdit(QString::number(m_ctrl.timeSpanStartRange()), content);
    m_start->setObjectName(u"startRangeField"_s);
    m_start->setPlaceholderText(u"Enter start range"_s);
    body()->addWidget(m_start);
    body()->addSpacing(8);
    body()->addWidget(setupFieldLabel(u"End Range"_s, content));
    m_end = new QLineEdit(QString::number(m_ctrl.timeSpanEndRange()), content);
    m_end->setObjectName(u"endRangeField"_s);
    m_end->setPlaceholderText(u"Enter end range"_s);
    body()->addWidget(m_end);
    body()->addStretch();
    connect(m_start, &QLineEdit::textChanged, this, [this] { updateSave(); });
    connect(m_end, &QLineEdit::textChanged, this, [this] { updateSave(); });
    // activated fires for a user's choice and not for the index set above, so the preset is not
    // marked. Save needs no update here because canSave() looks at the two numbers alone.
    edit_body::markOnChange(m_unit, &QComboBox::activated, m_marks, u"time_span_type"_s);
    edit_body::markOnChange(m_start, &QLineEdit::textEdited, m_marks, u"time_span_start_range"_s);
    edit_body::markOnChange(m_end, &QLineEdit::textEdited, m_marks, u"time_span_end_range"_s);
    updateSave();
}

bool CampaignFrequencyDrawer::canSave() const
{
    return campaignRangesValid(m_start->text(), m_end->text());
}

void CampaignFrequencyDrawer::store()
{
    // The box's data, such as "MINUTES", is stored, not its label. toInt() cannot fail here:
    // canSave() has already accepted the same trimmed texts and kept them within an int.
    m_ctrl.saveFrequency(m_unit->currentData().toString(), m_start->text().trimmed().toInt(),
                         m_end->text().trimmed().toInt(), m_marks);
}

// ---- the page ---------------------------------------------------------------------------

CampaignSetupScreenDesktop::CampaignSetupScreenDesktop(const QString &campaignType, QWidget *parent) : QWidget(parent)
{
    // The page for a new campaign brings its own controller and registers it in place of the
    // earlier one; m_ownsController tells the destructor to take it out again. The controller is
    // set up before build(), which already reads it to draw the cards. With closeRouteOnSave off,
    // submit() leaves the page itself.
    setObjectName(u"CampaignSetupScreenDesktop"_s);
    m_ctrl = &AddEditCampaignController::replaceRegistered();
    m_ownsController = true;
    m_ctrl->closeRouteOnSave = false;
    m_ctrl->editingCampaignId.reset();
    m_ctrl->campaignType.set(campaignType);
    build();
}

CampaignSetupScreenDesktop::CampaignSetupScreenDesktop(AddEditCampaignController &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(&controller)
{
    // Here the controller belongs to the caller, so its values are left as they are and the
    // destructor does not unregister it. It closes the route itself after a save.
    setObjectName(u"AddEditCampaignScreen"_s);
    m_ctrl->closeRouteOnSave = true;
    build();
}

void CampaignSetupScreenDesktop::build()
{
    // Makes all widgets first, then the watches, then the first drawing. updateCards() reaches for
    // four cards and the Submit button, so no watch may be set before they exist.
    campaign_page::paintPageBackground(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    auto *card = new QWidget(this);
    card->setObjectName(u"setupCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#setupCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    card->setMaximumWidth(760);
    // The card takes the width it may have: a step card is a button, whose
    // size hint knows nothing of the texts laid out in it.
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    // The stretches share the width 1:10:1 until the card meets its limit. Of 1200 pixels it would
    // get about 1000, is held at 760, and the rest goes evenly to both sides.
    centred->addWidget(card, 10);
    centred->addStretch(1);
    outer->addLayout(centred, 1);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(12);
    column->addWidget(campaign_page::badge(card), 0, Qt::AlignHCenter);
    auto *title = setupLabel(u"Campaign Setup"_s, 20, 700, u"#0F172A"_s, card);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(setupLabel(u"Fill all the details in order make this campaign live"_s, 13, 400, u"#64748B"_s, card),
                      0, Qt::AlignHCenter);
    column->addSpacing(8);

    const QStringList titles{u"Basic Details"_s, u"Recipients"_s, u"Template"_s, u"Frequency"_s};

    for (int i = 0; i < 4; ++i) {
        auto *stepCard = new QPushButton(card);
        stepCard->setObjectName(u"stepCard%1"_s.arg(i + 1));
        stepCard->setCursor(Qt::PointingHandCursor);
        stepCard->setMinimumHeight(72);
        auto *row = new QHBoxLayout(stepCard);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(14);
        auto *icon = new QLabel(stepCard);
        icon->setObjectName(u"stepIcon"_s);
        // Together with the radius of 20 set in updateCards() this square becomes a circle.
        icon->setFixedSize(40, 40);
        icon->setAlignment(Qt::AlignCenter);
        row->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *cardTitle = setupLabel(titles.at(i), 14, 700, u"#0F172A"_s, stepCard);
        cardTitle->setObjectName(u"stepTitle"_s);
        texts->addWidget(cardTitle);
        QLabel *subtitle = campaign_page::elidedLabel(QString(), 12, 400, u"#2196F3"_s, stepCard);
        subtitle->setObjectName(u"stepSubtitle"_s);
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        // A copy for the click handler, since i has moved on by the time a card is clicked. Steps
        // count from 1, list positions from 0.
        const int step = i + 1;
        connect(stepCard, &QPushButton::clicked, this, [this, step] { openStep(step); });
        column->addWidget(stepCard);
        // Both lists grow in step order, so position i belongs to step i + 1; cardTexts() and
        // updateCards() rely on that.
        m_cards.append(stepCard);
        m_subtitles.append(subtitle);
    }
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *cancelButton = new QPushButton(u"Cancel"_s, card);
    cancelButton->setObjectName(u"setupCancel"_s);
    cancelButton->setCursor(Qt::PointingHandCursor);
    cancelButton->setStyleSheet(u"QPushButton{color:#EF4444;background:white;border:1px solid #CBD5E1;border-radius:8px;"
                                "padding:9px 18px;font-size:13px;font-weight:600;}"_s);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    m_submit = new QPushButton(u"Submit"_s, card);
    m_submit->setObjectName(u"setupSubmit"_s);
    m_submit->setCursor(Qt::PointingHandCursor);
    m_submit->setStyleSheet(kSetupPrimary);
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(m_submit, 1);
    column->addLayout(buttons);

    // The done flags decide which cards open, and isSaving drives the Submit button.
    for (platform::RxBool *flag : {&m_ctrl->isBasicDetailsDone, &m_ctrl->isRecipientsDone, &m_ctrl->isTemplateDone,
                                   &m_ctrl->isFrequencyDone, &m_ctrl->isSaving})
        flag->watch(this, [this] { updateCards(); });
    // Every value a card's text is made of.
    m_ctrl->selectedList.watch(this, [this] { updateCards(); });
    m_ctrl->selectedTemplate.watch(this, [this] { updateCards(); });
    m_ctrl->campaignName.watch(this, [this] { updateCards(); });
    m_ctrl->startDateTime.watch(this, [this] { updateCards(); });
    m_ctrl->endDateTime.watch(this, [this] { updateCards(); });
    // The zone matters as well: the same moments can fall on other days in another zone, which
    // changes the first card's text.
    m_ctrl->pickedTimeZoneId.watch(this, [this] { updateCards(); });
    m_ctrl->timeSpanType.watch(this, [this] { updateCards(); });
    m_ctrl->timeSpanStartRange.watch(this, [this] { updateCards(); });
    m_ctrl->timeSpanEndRange.watch(this, [this] { updateCards(); });
    // The first drawing, needed because borders, icons, subtitles and enabled states are set
    // nowhere else.
    updateCards();
}

CampaignSetupScreenDesktop::~CampaignSetupScreenDesktop()
{
    // Only this page's own controller leaves the locator, never a later page's
    // or the route's.
    auto &locator = platform::Locator::instance();
    // m_ctrl is tested before the comparison, so that a controller already gone is not taken for a
    // match with an empty locator.
    if (m_ownsController && m_ctrl && locator.tryFind<AddEditCampaignController>() == m_ctrl.data())
        locator.remove<AddEditCampaignController>();
}

// Says only that all steps are done; a save under way is checked separately by both callers.
bool CampaignSetupScreenDesktop::canSubmit() const
{
    return m_ctrl && m_ctrl->isBasicDetailsDone() && m_ctrl->isRecipientsDone() && m_ctrl->isTemplateDone()
        && m_ctrl->isFrequencyDone();
}

// A step opens when all steps before it are done, and stays open once done itself so that it can
// be edited again. Without a controller, or for a number outside 1 to 4, nothing opens, which
// openStep() relies on as its only check.
bool CampaignSetupScreenDesktop::tappable(int step) const
{
    if (!m_ctrl)
        return false;
    switch (step) {
    case 1:
        return true;
    case 2:
        return m_ctrl->isBasicDetailsDone();
    case 3:
        return m_ctrl->isBasicDetailsDone() && m_ctrl->isRecipientsDone();
    case 4:
        return m_ctrl->isBasicDetailsDone() && m_ctrl->isRecipientsDone() && m_ctrl->isTemplateDone();
    default:
        return false;
    }
}

// Expects a step from 1 to 4, as it indexes the flags with it. With step 1 done and the others
// not, the answers are "done", "active", "locked", "locked".
QString CampaignSetupScreenDesktop::cardState(int step) const
{
    if (!m_ctrl)
        return u"locked"_s;
    const bool done[] = {m_ctrl->isBasicDetailsDone(), m_ctrl->isRecipientsDone(), m_ctrl->isTemplateDone(),
                         m_ctrl->isFrequencyDone()};
    // Asked before the lock, so a finished step keeps its check mark even if an earlier one is no
    // longer done; updateCards() then still disables its card.
    if (done[step - 1])
        return u"done"_s;
    // Step 1 has no step before it, and testing for it first keeps the index from falling to -1.
    const bool active = step == 1 || done[step - 2];
    if (!tappable(step))
        return u"locked"_s;
    return active ? u"active"_s : u"open"_s;
}

QStringList CampaignSetupScreenDesktop::cardTexts(int step) const
{
    const QPushButton *card = m_cards.at(step - 1);
    return {card->findChild<QLabel *>(u"stepTitle"_s)->text(), m_subtitles.at(step - 1)->text()};
}

// Draws all four cards and Submit anew from the controller, whichever value changed. It keeps no
// state between calls, so running several times during one save does no harm.
void CampaignSetupScreenDesktop::updateCards()
{
    if (!m_ctrl)
        return;
    const AddEditCampaignController &c = *m_ctrl;
    // These hints stand until a step is done; the lines below then put a summary in their place.
    QStringList subtitles{u"Add campaign name, description, start and end date."_s, u"Select List"_s,
                          u"Select template for this campaign"_s, u"Set frequency of each message sent"_s};
    if (c.isBasicDetailsDone())
        subtitles[0] = c.campaignName() + u" • "_s + setupDay(c.startDateTime(), c.campaignZone()) + u" → "_s
            + setupDay(c.endDateTime(), c.campaignZone());
    // The flag alone is not enough, as the list itself is dereferenced; without it the hint stays.
    if (c.isRecipientsDone() && c.selectedList())
        subtitles[1] = c.selectedList()->listName + u" • "_s + QString::number(c.selectedList()->recordCount)
            + u" contacts"_s;
    if (c.isTemplateDone() && c.selectedTemplate())
        subtitles[2] = c.selectedTemplate()->templateName;
    // Gives, for instance, "10 – 30 minutes". All three values go into one arg() call, which fills
    // the places in a single pass.
    if (c.isFrequencyDone())
        subtitles[3] = u"%1 – %2 %3"_s
            .arg(QString::number(c.timeSpanStartRange()), QString::number(c.timeSpanEndRange()),
                                           campaignUnitLabel(c.timeSpanType()));
    for (int i = 0; i < 4; ++i) {
        const QString state = cardState(i + 1);
        QPushButton *card = m_cards.at(i);
        const QString border = state == u"done"   ? u"1px solid #22C55E"_s
                               : state == u"active" ? u"2px solid #2196F3"_s
                                                    : u"1px solid #E2E8F0"_s;
        // Naming the card by its id keeps the border off the labels laid out inside it.
        card->setStyleSheet(u"QPushButton#%1{text-align:left;background:white;border:%2;border-radius:12px;}"_s.arg(
            card->objectName(), border));
        auto *icon = card->findChild<QLabel *>(u"stepIcon"_s);
        const bool done = state == u"done";
        icon->setStyleSheet(u"background:%1;border-radius:20px;border:none;"_s.arg(done ? u"#DCFCE7"_s : u"#E3F2FD"_s));
        setupStepIcon(icon, done ? u"check"_s : kStepIcons[i], done ? QColor(0x16, 0xA3, 0x4A) : dtColor(kAccent));
        m_subtitles.at(i)->setText(subtitles.at(i));
        m_subtitles.at(i)->setStyleSheet(u"color:%1;background:transparent;border:none;"_s.arg(done ? u"#64748B"_s : u"#2196F3"_s));
        const bool open = tappable(i + 1);
        card->setEnabled(open);
        // The card owns its effect, so it is made on the first call and found again afterwards,
        // when only its opacity changes.
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(card->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(card);
            card->setGraphicsEffect(effect);
        }
        effect->setOpacity(open ? 1.0 : 0.55);
    }
    setButtonBusy(m_submit, c.isSaving(), u"Submit"_s);
    // Set after setButtonBusy(), so that this line has the last word on whether Submit can be
    // pressed.
    m_submit->setEnabled(canSubmit() && !c.isSaving());
}

// Opens the drawer of one step. Lists and templates are fetched first if there are none yet; the
// drawer opens even if that fetch brings nothing, and then shows the failure or the empty note
// itself.
QCoro::Task<void> CampaignSetupScreenDesktop::openStep(int step)
{
    // Also covers a missing controller, for which tappable() answers false, so m_ctrl can be
    // dereferenced up to the first wait.
    if (!tappable(step))
        co_return;
    QPointer<CampaignSetupScreenDesktop> self(this);
    QWidget *body = nullptr;
    if (step == 1) {
        body = new CampaignBasicDetailsDrawer(*m_ctrl);
    } else if (step == 2) {
        if (m_ctrl->contactLists.isEmpty())
            co_await m_ctrl->fetchLists();
        // Page and controller may each have gone during the fetch, and the drawer needs both.
        if (!self || !m_ctrl)
            co_return;
        body = new CampaignChoiceDrawer(CampaignChoiceDrawer::Kind::Recipients, *m_ctrl);
    } else if (step == 3) {
        if (m_ctrl->templates.isEmpty())
            co_await m_ctrl->fetchTemplates();
        // The same check after the wait for templates.
        if (!self || !m_ctrl)
            co_return;
        body = new CampaignChoiceDrawer(CampaignChoiceDrawer::Kind::Template, *m_ctrl);
    } else {
        // Only step 4 is left here, since tappable() has turned away any other number.
        body = new CampaignFrequencyDrawer(*m_ctrl);
    }
    // The panel of an edit: its barrier is labelled "Edit".
    auto showing = showDesktopEditDrawer(this, body, 460);
    co_await showing;
}

QCoro::Task<void> CampaignSetupScreenDesktop::submit()
{
    // canSubmit() is false without a controller, so it has to be asked before isSaving(). The
    // second test keeps another press from starting a second save.
    if (!canSubmit() || m_ctrl->isSaving())
        co_return;
    // The controller is held while its save runs.
    QPointer<CampaignSetupScreenDesktop> self(this);
    // Read before the wait, because the controller may be gone once the save returns.
    const bool closesRoute = m_ctrl->closeRouteOnSave;
    const bool saved = co_await m_ctrl->saveCampaign();
    // A failed save keeps the page and its steps for another try; on a
    // route the controller has closed it already.
    if (self && saved && !closesRoute)
        cancel();
}

// Serves both the Cancel button and the end of a successful submit; it only leaves the page and
// neither stores nor undoes anything.
void CampaignSetupScreenDesktop::cancel()
{
    campaign_page::leave();
}
