/*
 * Draws the tab for booking links and the sheet with the weekly working hours. Both widgets keep a
 * reference to the same controller: clicks call it, its observable fields change, and the watchers
 * set in each constructor call rebuild(). Each constructor makes its spinner, empty text, failure
 * panel and row box once; rebuild() then updates the keyed rows and settles which of these is
 * visible. The controller therefore has to outlive both widgets, and the row holders have to exist
 * before the first rebuild().
 */
#include "app/meetings/mobile/meeting_link_tab.h"
#include "app/meetings/window_share.h"
#include "app/meetings/event_type_states.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/meetings/desktop/meeting_link_tab_desktop.h"
#include "app/meetings/meeting_controller.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QToolButton *linkCardButton(const QString &iconName, const QString &color, const QString &objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    app_icon::setIcon(button, iconName, 20, QColor(color));
    button->setAutoRaise(true);
    button->setStyleSheet(u"QToolButton{border-radius:14px;padding:4px;border:none;}"_s);
    return button;
}

// Centres `inner` between two equal stretches, in a holder at least 160 px high so that a short
// text or a spinner does not shrink to a thin line. Callers must show and hide the returned
// holder, not `inner`, or the empty 160 px would stay in the page.
QWidget *linkTabCentred(QWidget *inner)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->addStretch(1);
    column->addWidget(inner, 0, Qt::AlignCenter);
    column->addStretch(1);
    holder->setMinimumHeight(160);
    return holder;
}

} // namespace

// `openEventForm` is called later without a check, so it must hold a callable: an empty
// std::function would throw on the first click. The watchers come last, when every widget that
// rebuild() touches exists.
MeetingLinkTab::MeetingLinkTab(MeetingController &controller,
                               std::function<void(std::optional<MeetingTypeModel>)> openEventForm, QWidget *parent)
    : QWidget(parent), m_ctrl(controller), m_openEventForm(std::move(openEventForm))
{
    setObjectName(u"meetingLinkTab"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScroll();
    auto *page = new QWidget;
    page->setObjectName(u"linkTabPage"_s);
    page->setStyleSheet(u"#linkTabPage{background:#F5F6F8;}"_s);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *pick = new QWidget;
    pick->setObjectName(u"whiteBlock"_s);
    pick->setStyleSheet(u"#whiteBlock{background:white;}"_s);
    auto *pickColumn = new QVBoxLayout(pick);
    pickColumn->setContentsMargins(16, 12, 16, 12);
    pickColumn->addWidget(label(u"Select Availability *"_s));
    m_availability = new QPushButton(u"Select Availability"_s);
    m_availability->setObjectName(u"availabilityField"_s);
    m_availability->setStyleSheet(u"QPushButton{text-align:left;color:#9CA3AF;border:1px solid #D1D5DB;border-radius:8px;"
                                  "padding:10px;background:white;}"_s);
    app_icon::trailing(m_availability, u"arrow_down"_s, 18, QColor(0x6B7280));
    connect(m_availability, &QPushButton::clicked, this, [this] { showAvailabilitySheet(); });
    pickColumn->addWidget(m_availability);
    // The stretch takes up the height that the minimum below adds, so the caption and the field
    // stay at the top. At a height of 800 px the block is at least 112 px high.
    pickColumn->addStretch(1);
    // The block is 0.14 of the screen's height.
    new WindowShare(pick, 0.14, [pick](int height) { pick->setMinimumHeight(height); });
    column->addWidget(pick);

    auto *head = new QWidget;
    head->setObjectName(u"whiteRow"_s);
    head->setStyleSheet(u"#whiteRow{background:white;}"_s);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(16, 10, 16, 10);
    auto *yours = new QLabel(u"Your Event Types"_s);
    yours->setStyleSheet(u"font-size:16px;font-weight:500;color:#1F2937;"_s);
    headRow->addWidget(yours, 1);
    m_addEvent = new QPushButton(u"Add Event"_s);
    m_addEvent->setObjectName(u"addEvent"_s);
    m_addEvent->setStyleSheet(u"QPushButton{color:#2196F3;border:1px solid #2196F3;border-radius:4px;padding:6px 12px;"
                              "background:white;font-size:14px;}"_s);
    connect(m_addEvent, &QPushButton::clicked, this, [this] { m_openEventForm(std::nullopt); });
    headRow->addWidget(m_addEvent);
    column->addWidget(head);

    // The list takes the rest of the tab: the spinner and "No Event" fill it.
    auto *list = new QWidget;
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(12, 0, 12, 12);
    m_list->setSpacing(8);
    column->addWidget(list, 1);
    scroll->setWidget(page);
    outer->addWidget(scroll);

    // The cards stay by event type, in a box of their own that gives way to
    // the spinner while the list loads.
    auto *spinner = new LoadingSpinner;
    spinner->setDiameter(28);
    m_spinner = linkTabCentred(spinner);
    m_spinner->setObjectName(u"eventTypesLoading"_s);
    // The spinner, the empty text and the card box each have stretch 1. A hidden widget takes no
    // room in a layout, so the one that is visible gets the free height.
    m_list->addWidget(m_spinner, 1);
    auto *none = new QLabel(u"No Event"_s);
    none->setObjectName(u"noEvent"_s);
    m_none = linkTabCentred(none);
    m_list->addWidget(m_none, 1);
    m_failed = pageFailureView(u"event types"_s, QString(), [this] { [[maybe_unused]] auto loading = m_ctrl.getEventType(); });
    m_failed->setObjectName(u"eventTypesFailed"_s);
    m_list->addWidget(m_failed);
    m_cardsBox = new QWidget;
    m_cardsBox->setObjectName(u"eventCards"_s);
    auto *cards = new QVBoxLayout(m_cardsBox);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(8);
    cards->addStretch(1);
    m_list->addWidget(m_cardsBox, 1);
    // The rows are matched by event type id, and card() builds the widget for a model. The layout
    // passed here belongs to m_cardsBox, so hiding that box hides the cards without destroying
    // them.
    m_cards = std::make_unique<KeyedRows<qint64, MeetingTypeModel>>(
        cards, &MeetingTypeModel::id, [this](const MeetingTypeModel &type) { return card(type); });
    m_ctrl.eventTypes.watch(this, [this] { rebuild(); });
    m_ctrl.isEventTypesLoading.watch(this, [this] { rebuild(); });
    m_ctrl.eventTypesFailure.watch(this, [this] { rebuild(); });
    // Sets the first visibility from what the controller already holds, since a list loaded
    // earlier need not change again after the watchers are set.
    rebuild();
}

MeetingLinkTab::~MeetingLinkTab() = default;

void MeetingLinkTab::rebuild()
{
    // A reload keeps the cards, hidden behind the spinner until it ends; the
    // reader's place waits for them.
    const ScrollHold hold(m_cardsBox, m_ctrl.isEventTypesLoading() ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);
    // `hold` lives until the function returns, so both the row update and the change of visibility
    // fall inside it. It has to be made before either, while the scroll position is still the
    // reader's.
    m_cards->update(m_ctrl.eventTypes());
    EventTypeStates{m_spinner, m_none, m_failed, m_cardsBox}.follow(m_ctrl);
}

// Builds one card and wires its three buttons. The handlers capture the model or its id by value,
// because `type` is a reference that need not live until a click. The buttons are the senders, so
// the connections end with the card.
QWidget *MeetingLinkTab::card(const MeetingTypeModel &type)
{
    auto *card = new QFrame;
    card->setObjectName(u"eventCard"_s);
    QColor stripe(0xCB, 0xD5, 0xE1);
    // A colour that cannot be parsed must not stop the card from being built. When hexToColor()
    // throws, the assignment does not happen, so the stripe keeps the grey set above.
    try {
        stripe = MeetingController::hexToColor(type.color);
    } catch (const std::exception &) {
    }
    // HexArgb writes the alpha first, as Qt style sheets read it: the grey default becomes
    // "#ffcbd5e1". The #eventCard selector keeps the border off the labels and buttons inside.
    card->setStyleSheet(u"#eventCard{background:white;border:1px solid #E5E7EB;border-left:3px solid %1;}"_s.arg(
        stripe.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 8, 10);
    auto *texts = new QVBoxLayout;
    // At most two lines, the second cut with an ellipsis.
    auto *name = new ElidedLabel(type.name);
    name->setMaxLines(2);
    name->setObjectName(u"eventName"_s);
    name->setStyleSheet(u"font-size:14px;font-weight:600;color:#1F2937;"_s);
    texts->addWidget(name);
    auto *pill = new QLabel(MeetingController::formatDuration(type.duration));
    pill->setObjectName(u"eventDuration"_s);
    pill->setStyleSheet(u"color:#6B7280;font-size:12px;"_s);
    QWidget *durationPill = icon_text::row(u"clock"_s, 12, QColor(0x6B7280), pill);
    durationPill->setObjectName(u"eventDurationPill"_s);
    durationPill->setStyleSheet(u"#eventDurationPill{background:#F3F4F6;border-radius:12px;}"_s);
    durationPill->layout()->setContentsMargins(8, 2, 8, 2);
    keepPillRound(durationPill, 12);
    texts->addWidget(durationPill, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    auto *copy = linkCardButton(u"link"_s, u"#2196F3"_s, u"copyLink"_s);
    auto *edit = linkCardButton(u"edit"_s, u"#2196F3"_s, u"editEvent"_s);
    auto *remove = linkCardButton(u"delete"_s, u"#DB0000"_s, u"deleteEvent"_s);
    row->addWidget(copy);
    row->addWidget(edit);
    row->addWidget(remove);
    connect(copy, &QToolButton::clicked, this, [this, type] { m_ctrl.copyBookingLink(this, type); });
    // The controller takes the event before the form opens; the other way round the form could
    // open on values left from earlier.
    connect(edit, &QToolButton::clicked, this, [this, type] {
        m_ctrl.loadEventForEdit(type);
        m_openEventForm(type);
    });
    // Only the id is needed. The card is not removed here: it goes when eventTypes changes and the
    // watcher calls rebuild().
    connect(remove, &QToolButton::clicked, this,
            [this, id = type.id] { [[maybe_unused]] auto deleting = m_ctrl.deleteEventMeeting(id); });
    return card;
}

// The load is started before the sheet is built, so the sheet's first rebuild() reads the
// controller as that call left it. Each opening asks for the hours again.
void MeetingLinkTab::showAvailabilitySheet()
{
    [[maybe_unused]] auto loading = m_ctrl.getAvailiablity();
    // A grab bar over the title and a thin line under it; the sheet closes by
    // a drag down or a tap outside.
    CustomSheetHeading heading;
    heading.dragHandle = true;
    heading.divider = true;
    [[maybe_unused]] auto showing = CustomBottomSheet::showCustom(new MeetingAvailabilitySheet(m_ctrl), this,
                                                                  u"Select Availability"_s, 0.7, heading);
}

// ---- The working-hours sheet ------------------------------------------------------------

MeetingAvailabilitySheet::MeetingAvailabilitySheet(MeetingController &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    setObjectName(u"MeetingAvailabilitySheet"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScroll();
    auto *body = new QWidget;
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(12, 4, 12, 12);
    m_rows->setSpacing(8);
    auto *spinner = new LoadingSpinner;
    spinner->setDiameter(28);
    m_spinner = linkTabCentred(spinner);
    m_rows->addWidget(m_spinner);
    auto *none = new QLabel(u"No Time Availability"_s);
    none->setObjectName(u"noAvailability"_s);
    none->setStyleSheet(u"font-size:14px;font-weight:500;"_s);
    m_none = linkTabCentred(none);
    m_rows->addWidget(m_none);
    // A failed load says so, with Retry, where the days would stand.
    m_failed = pageFailureView(u"working hours"_s, QString(), [this] {
        [[maybe_unused]] auto loading = m_ctrl.getAvailiablity();
    });
    m_failed->setObjectName(u"availabilityFailed"_s);
    m_rows->addWidget(m_failed);
    // The days, in a box of their own: after each change they give way to
    // the spinner until the server answers.
    m_daysBox = new QWidget;
    m_daysBox->setObjectName(u"availabilityDays"_s);
    auto *days = new QVBoxLayout(m_daysBox);
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(8);
    m_rows->addWidget(m_daysBox);
    m_rows->addStretch(1);
    // m_days works on the layout of m_daysBox, and rebuild() uses it without a null check. It must
    // therefore be set before the watchers and the first rebuild() below.
    m_days = meetingHoursRows(m_ctrl, this, days, 0);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    m_ctrl.availabilityList.watch(this, [this] { rebuild(); });
    m_ctrl.isAvailabilityLoading.watch(this, [this] { rebuild(); });
    m_ctrl.availabilityFailure.watch(this, [this] { rebuild(); });
    rebuild();
}

MeetingAvailabilitySheet::~MeetingAvailabilitySheet() = default;

// Chooses the state in this order: loading shows the spinner alone; a list with rows shows the
// rows; an empty list shows the failure panel if there is a failure, otherwise the empty text. So
// a failed reload with seven days still in the list leaves the seven rows on view and no failure
// panel.
void MeetingAvailabilitySheet::rebuild()
{
    // A day loaded again updates its row in place; while a load or a change
    // runs the rows (kept) give way to the spinner.
    const bool none = m_ctrl.availabilityList.isEmpty();
    const bool loading = m_ctrl.isAvailabilityLoading();
    const ScrollHold hold(m_daysBox, loading ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);
    m_days->update(m_ctrl.availabilityList());
    const std::optional<QString> failure = m_ctrl.availabilityFailure();
    m_spinner->setVisible(loading);
    m_daysBox->setVisible(!loading);
    m_none->setVisible(none && !loading && !failure);
    m_failed->setReason(failure.value_or(QString()));
    m_failed->setVisible(none && !loading && failure.has_value());
}
