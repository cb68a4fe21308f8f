/*
 * Lists the meetings as cards, with search, selection and delete, paging and a prompt to connect a
 * calendar. The controller holds the state; the screen watches it and answers in two ways:
 * refresh() adjusts visibility, counts and selection on widgets that exist, while rebuild() also
 * lays the list out again, reusing cards by meeting id through m_tiles. A card only reports taps,
 * long presses and edit clicks; the screen turns those into controller calls or routes. Deleting
 * is a coroutine, so it guards against the screen or the controller going away while it waits.
 */
#include "app/meetings/mobile/meeting_screen.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/small_selection_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/small_cards.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/sheets/delete_confirm_dialog.h"
#include "app/meetings/meeting_calendar_status.h"
#include "app/meetings/meeting_controller.h"
#include "app/meetings/meeting_time.h"
#include "app/meetings/schedule_meeting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/soft_shadow.h"

#include "platform/clock/clock.h"
#include "platform/router/router.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// "07 Mar 2026", or the text as stored when it is no date.
QString meetingTileDate(const QString &text)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The day is taken as written, with no change of time zone: "2026-03-07T23:30:00.000Z" gives
    // "07 Mar 2026" even where it is already the 8th. Text that neither parse accepts is returned
    // unchanged, so an empty value stays empty.
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        return day.isValid() ? english.toString(day, u"dd MMM yyyy"_s) : text;
    }
    return english.toString(at.date(), u"dd MMM yyyy"_s);
}

// One line of the card, cut with "…" where the card is too narrow for it.
QLabel *meetingTileText(const QString &text, const QString &style)
{
    auto *label = new ElidedLabel(text);
    label->setStyleSheet(style);
    return label;
}

// "Delete Meetings", asked of `count` selected meetings.
DeleteConfirmDialog *meetingsDeleteDialog(int count)
{
    auto *dialog = new DeleteConfirmDialog(u"MeetingsDeleteDialog"_s, 320, u"Delete Meetings"_s);
    dialog->question()->setText(u"Are you sure you want to delete "_s + QString::number(count) + u" meeting(s)?"_s);
    return dialog;
}

} // namespace

// ---- The card ---------------------------------------------------------------------------

CommonMeetingsTile::CommonMeetingsTile(const MeetingModel &meeting, bool selectionMode, bool selected, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"meetingTile"_s);
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the fill, border and round corners set in setSelection() would not show.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    m_meeting = meeting;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 10);
    column->setSpacing(6);
    m_top = new QHBoxLayout;
    auto *top = m_top;
    auto *names = new QVBoxLayout;
    // The labels are read back by index below: 0 title, 1 organiser, 2 date, 3 slot, 4 guests.
    // texts() returns them in the same order, so a line added in between shifts the later indexes.
    m_texts.append(meetingTileText(meeting.internalName, u"font-size:15px;font-weight:600;color:#111827;"_s));
    m_texts.append(meetingTileText(u"By "_s + meeting.organizerName, u"font-size:12px;color:#6B7280;"_s));
    names->addWidget(m_texts.at(0));
    names->addWidget(m_texts.at(1));
    top->addLayout(names, 1);
    top->addWidget(app_icon::view(u"arrow_right_small"_s, 18, QColor(0x9CA3AF)), 0, Qt::AlignTop);
    column->addLayout(top);
    const QColor lineIcon(0x6B7280);
    auto *dateRow = new QHBoxLayout;
    dateRow->setSpacing(6);
    dateRow->addWidget(app_icon::view(u"calender"_s, 14, lineIcon));
    m_texts.append(meetingTileText(meetingTileDate(meeting.meetingDate) + u" • "_s + meeting.timeZoneGmt
                                       + u" ("_s + meeting.timeZone + u')',
                                   u"font-size:12px;color:#374151;"_s));
    dateRow->addWidget(m_texts.at(2), 1);
    column->addLayout(dateRow);
    auto *slotRow = new QHBoxLayout;
    slotRow->setSpacing(6);
    slotRow->addWidget(app_icon::view(u"clock"_s, 14, lineIcon));
    m_texts.append(meetingTileText(meeting.meetingSlot + u" •"_s, u"font-size:12px;color:#374151;"_s));
    // The slot keeps its whole width beside the kind, giving way only when the row is short of room.
    m_texts.at(3)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    slotRow->addWidget(m_texts.at(3));
    // The kind: booked through a link, or made by hand.
    const bool byLink = meeting.scheduleByLink;
    const QColor kindInk = byLink ? QColor(0x1E88E5) : QColor(0x6B7280);
    auto *kind = new QFrame;
    kind->setObjectName(u"meetingKind"_s);
    kind->setStyleSheet(byLink ? u"#meetingKind{background:#E3F2FD;border-radius:8px;}"_s
                               : u"#meetingKind{background:#F3F4F6;border-radius:8px;}"_s);
    auto *kindRow = new QHBoxLayout(kind);
    // Two pixels above and below the 11 px text keep the pill at least 16
    // high, so its 8 px corners stay round; a fixed minimum instead would
    // let a tight row squeeze the text.
    kindRow->setContentsMargins(6, 2, 8, 2);
    kindRow->setSpacing(3);
    kindRow->addWidget(app_icon::view(byLink ? u"link"_s : u"person"_s, 11, kindInk));
    auto *kindText = new QLabel(byLink ? u"Link"_s : u"Manual"_s);
    kindText->setStyleSheet(u"color:%1;font-size:11px;"_s.arg(kindInk.name()));
    kindRow->addWidget(kindText);
    slotRow->addWidget(kind);
    slotRow->addStretch(1);
    column->addLayout(slotRow);
    auto *rule = new QFrame;
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background:#EEEEEE;"_s);
    column->addWidget(rule);
    auto *bottom = new QHBoxLayout;
    m_texts.append(meetingTileText(QString::number(meeting.attendees.size()) + u" Guests"_s,
                                   u"font-size:12px;color:#374151;"_s));
    bottom->addWidget(m_texts.at(4), 1);
    m_edit = new QPushButton(u"Edit"_s);
    app_icon::setIcon(m_edit, u"edit"_s, 14, QColor(0x2196F3));
    m_edit->setObjectName(u"editMeeting"_s);
    m_edit->setFlat(true);
    m_edit->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-size:12px;font-weight:600;}"_s);
    // The button takes its own left clicks, so pressing it does not reach the card's mouse
    // handlers and count as a tap.
    connect(m_edit, &QPushButton::clicked, this, &CommonMeetingsTile::editRequested);
    bottom->addWidget(m_edit);
    column->addLayout(bottom);
    // Has to come after the rows are built: it inserts the avatar at index 0 of m_top, in front of
    // the names, and reads m_meeting.
    setSelection(selectionMode, selected);
}

// Applies the picking state to a card that stays in place. The screen calls it for its cards at
// each refresh(), so an unchanged state returns early; the null avatar of the first call lets that
// one through even if both flags match the members.
void CommonMeetingsTile::setSelection(bool selectionMode, bool selected)
{
    if (m_avatar && selectionMode == m_selectionMode && selected == m_selected)
        return;
    m_selectionMode = selectionMode;
    m_selected = selected;
    setStyleSheet(selected ? u"#meetingTile{background:#EAF4FE;border:1px solid rgba(33,150,243,0.3);border-radius:12px;}"_s
                           : u"#meetingTile{background:white;border:1px solid #E5E7EB;border-radius:12px;}"_s);
    // The avatar: the title's initials, or the check while picking.
    CircularCommonWidget::Params avatar;
    avatar.isSelectable = selectionMode;
    avatar.isSelected = selected;
    avatar.radius = 20;
    avatar.name = m_meeting.internalName;
    auto *fresh = new CircularCommonWidget(avatar);
    if (m_avatar) {
        m_top->replaceWidget(m_avatar, fresh);
        // Deletion waits for the event loop, because the change may come from a click on this very
        // card that is still being handled.
        m_avatar->deleteLater();
    } else {
        m_top->insertWidget(0, fresh);
    }
    m_avatar = fresh;
}

QStringList CommonMeetingsTile::texts() const
{
    QStringList shown;
    for (const QLabel *label : m_texts)
        shown.append(label->text());
    return shown;
}

void CommonMeetingsTile::mousePressEvent(QMouseEvent *event) { m_press.press(event); }

// The press helper gives the time held in milliseconds, or nothing when the release does not
// count, and then no signal is sent. The choice falls at the release, not while the card is still
// held; a hold of exactly kLongPressMs is a long press.
void CommonMeetingsTile::mouseReleaseEvent(QMouseEvent *event)
{
    const std::optional<qint64> held = m_press.release(event, rect());
    if (!held)
        return;
    if (*held >= MeetingScreen::kLongPressMs)
        emit longPressed();
    else
        emit tapped();
}

// ---- The list -----------------------------------------------------------------------------

MeetingScreen::MeetingScreen(QWidget *parent) : QWidget(parent), m_ctrl(MeetingController::findOrPut())
{
    setObjectName(u"MeetingScreen"_s);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    MeetingCalendarStatus::ensureRegistered();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(
        smallCardsAppBar(u"Meetings"_s, m_selectAction, [this] { m_ctrl.toggleSelectionMode(); }, [this] { goBack(); }));

    QScrollArea *scroll = nullptr;
    QVBoxLayout *column = smallCardsColumn(
        scroll, m_selectionBar, [this] { [[maybe_unused]] auto deleting = deleteSelected(); }, [this] { m_ctrl.clearSelection(); });

    m_search = new InlineSearchBar(m_ctrl.searchController, [this](const QString &text) { m_ctrl.onSearchChanged(text); },
                                   u"Search"_s, {}, true);
    m_search->setObjectName(u"meetingSearch"_s);
    // The search floats: it scrolls away with the list and slides back in
    // as soon as the user scrolls up.
    auto *searchBlock = new QWidget;
    searchBlock->setObjectName(u"meetingSearchBlock"_s);
    searchBlock->setStyleSheet(u"QWidget#meetingSearchBlock{background:#F7F7F7;}"_s);
    auto *searchColumn = new QVBoxLayout(searchBlock);
    searchColumn->setContentsMargins(0, 4, 0, 4);
    searchColumn->addWidget(m_search);
    // The layout gets the header's slot, not the block itself, which leaves the header free to
    // move the block. Visibility is therefore changed through m_searchHeader.
    m_searchHeader = new FloatingHeader(scroll, searchBlock);
    column->addWidget(m_searchHeader->slot());

    m_prompt = new QFrame;
    m_prompt->setObjectName(u"calendarPrompt"_s);
    m_prompt->setStyleSheet(u"#calendarPrompt{background:white;border:1px solid #E3EAF3;border-radius:12px;}"_s);
    auto *promptColumn = new QVBoxLayout(m_prompt);
    promptColumn->setContentsMargins(16, 16, 16, 16);
    auto *promptTitle = new QLabel(u"Your Calender is not connected"_s);
    promptTitle->setAlignment(Qt::AlignCenter);
    promptTitle->setStyleSheet(u"font-size:15px;font-weight:600;"_s);
    promptColumn->addWidget(promptTitle);
    auto *promptText = new QLabel(u"Please connect your calendar to activate your scheduling pages."_s);
    promptText->setAlignment(Qt::AlignCenter);
    promptText->setWordWrap(true);
    promptText->setStyleSheet(u"color:#6B7280;"_s);
    promptColumn->addWidget(promptText);
    auto *connectButton = new QPushButton(u"Connect calender"_s);
    connectButton->setObjectName(u"connectCalendar"_s);
    m_connectButton = connectButton;
    connectButton->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:8px;padding:8px 16px;}"_s);
    connect(connectButton, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto showing = ScheduleMeetingButton::showConnectSheet(this); });
    promptColumn->addWidget(connectButton, 0, Qt::AlignHCenter);
    // The card stands on a light shadow; the holder keeps the blur's room.
    m_promptHolder = withSoftShadow(m_prompt, SoftShadow{QColor(0x0F, 0x17, 0x2A), 0x14, {0, 2}, 10}, 12);
    column->addWidget(m_promptHolder);

    m_list = addSmallCardsList(column, m_count, u"meetingCount"_s);
    const QPointer<MeetingController> ctrl(&m_ctrl);
    SmartRefreshLoads loads;
    loads.guard = ctrl;
    loads.refresh = [ctrl] { return ctrl->refreshMeetings(); };
    loads.loadMore = [ctrl] { return ctrl->fetchMeetings(true); };
    // Must run before `loads` is moved into AppSmartRefresh on the next line, since its contents
    // cannot be relied on after that.
    followNextPages(loads, &m_ctrl.isLoading, &m_ctrl.isLoadingMore, &m_ctrl.hasMore, nullptr);
    m_smart = new AppSmartRefresh(scroll, std::move(loads));
    outer->addWidget(m_smart, 1);

    // In no layout: a child of the screen that floats over the list at the place placeAddButton()
    // gives it. The radius of 28 is half of 56, which makes it a circle.
    m_add = new QPushButton(this);
    m_add->setObjectName(u"newMeeting"_s);
    m_add->setToolTip(u"New meeting"_s);
    m_add->setFixedSize(56, 56);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(u"QPushButton{background:#2196F3;border:none;border-radius:28px;}"
                         "QPushButton:pressed{background:#1E88E5;}"_s);
    app_icon::setIcon(m_add, u"plus"_s, 26, Qt::white);
    connect(m_add, &QPushButton::clicked, this, [this] { openNewMeeting(); });

    // The cards follow the list; the picking state and the count change
    // the cards and lines already shown.
    for (auto *field : {static_cast<platform::RxBool *>(&m_ctrl.isLoading), &m_ctrl.hasMore})
        field->watch(this, [this] { rebuild(); });
    m_ctrl.isSelectionMode.watch(this, [this] { refresh(); });
    m_ctrl.meetings.watch(this, [this] { rebuild(); });
    m_ctrl.meetingsLoadError.watch(this, [this] { rebuild(); });
    m_ctrl.selectedIds.watch(this, [this] { refresh(); });
    m_ctrl.totalCount.watch(this, [this] { refresh(); });
    // The search text decides only the empty state's words.
    m_ctrl.searchController.watch(this, [this] {
        if (m_ctrl.meetings.isEmpty())
            rebuild();
    });
    MeetingCalendarStatus::watch(this, [this](std::optional<bool>) { rebuild(); });
    rebuild();
}

// A status not known yet counts as not connected, so the connect prompt can show until an answer
// arrives, though not while meetings load.
bool MeetingScreen::calendarConnected() const { return MeetingCalendarStatus::current().value_or(false); }

// Reads the layout, so the cards come in the order shown. A stretch has no widget and other
// widgets fail the cast; both are skipped.
QList<CommonMeetingsTile *> MeetingScreen::tiles() const
{
    QList<CommonMeetingsTile *> shown;
    for (int i = 0; i < m_list->count(); ++i)
        if (auto *tile = qobject_cast<CommonMeetingsTile *>(m_list->itemAt(i)->widget()))
            shown.append(tile);
    return shown;
}

QString MeetingScreen::emptyTitle() const { return m_emptyTitle; }

QPushButton *MeetingScreen::deleteButton() const { return m_selectionBar->deleteButton(); }
QWidget *MeetingScreen::selectionBar() const { return m_selectionBar; }

// Changes only widgets that exist and leaves the list's layout alone, so a selection change does
// not rebuild the cards. Selecting hides the search, the prompt, the count and the add button, and
// shows the selection bar.
void MeetingScreen::refresh()
{
    const bool connected = calendarConnected();
    const bool selecting = m_ctrl.isSelectionMode();
    const bool loading = m_ctrl.isLoading();
    const bool any = !m_ctrl.meetings.isEmpty();
    m_selectAction->setVisible(connected && any);
    m_selectionBar->setVisible(selecting);
    const int n = int(m_ctrl.selectedIds.size());
    m_selectionBar->setCount(n);
    m_searchHeader->setVisible(!selecting && connected);
    m_promptHolder->setVisible(!selecting && !connected && !loading);
    m_count->setVisible(!selecting && !loading && any);
    // The number is the controller's total, not the number of cards: with 20 loaded and a total of
    // 57 it says 57.
    m_count->setText(u"Showing <b>%1</b> Meetings"_s.arg(m_ctrl.totalCount()));
    m_add->setVisible(!loading && !selecting && connected);
    placeAddButton();
    // m_tiles must hold live cards only, as each pointer is used here unchecked; rebuild() removes
    // or replaces the entry when it discards a registered card.
    for (CommonMeetingsTile *tile : std::as_const(m_tiles))
        tile->setSelection(selecting, m_ctrl.selectedIds().contains(tile->meeting().id));
}

// Empties the layout, then fills it with the first case that applies: placeholder, cards, nothing
// without a calendar, failure, empty state. Cards come before the calendar check, so meetings
// already loaded stay visible even when the calendar is not connected.
void MeetingScreen::rebuild()
{
    refresh();
    const bool connected = calendarConnected();
    const bool loading = m_ctrl.isLoading();
    const bool any = !m_ctrl.meetings.isEmpty();
    // A card stays while its meeting reads the same; the rest of the list
    // (placeholder, empty state, the stretch) is made anew, shown at once,
    // the reader's place held.
    const ColumnChange change(m_list, loading && !any ? ColumnChange::Placeholder : ColumnChange::Rows);
    QSet<qint64> shown;
    if (any)
        for (const MeetingModel &meeting : m_ctrl.meetings())
            shown.insert(meeting.id);
    // Taking and deleting the item frees only the layout entry; the widget lives on. A registered
    // card whose meeting is still listed is passed over and put back below. With ids 1, 2, 3 shown
    // and 2, 3, 4 listed, card 1 is dropped, 2 and 3 wait, and 4 is made later.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        QWidget *widget = item->widget();
        delete item;
        auto *tile = qobject_cast<CommonMeetingsTile *>(widget);
        if (tile && m_tiles.value(tile->meeting().id) == tile && shown.contains(tile->meeting().id))
            continue;
        if (tile && m_tiles.value(tile->meeting().id) == tile)
            m_tiles.remove(tile->meeting().id);
        if (widget) {
            // Hidden at once but deleted later, because this can run inside a signal of that very
            // widget, such as a retry on the failure panel.
            widget->hide();
            widget->deleteLater();
        }
    }
    m_emptyTitle.clear();
    if (loading && !any) {
        m_list->addWidget(new TeamListShimmer(8));
        return;
    }
    if (any) {
        const bool selecting = m_ctrl.isSelectionMode();
        QSet<qint64> placed;
        for (const MeetingModel &meeting : m_ctrl.meetings()) {
            // An id listed twice gets one card, at its first position: 5, 8, 5 shows 5 and 8.
            // There is one widget per id, and a widget cannot stand in the layout twice.
            if (placed.contains(meeting.id))
                continue;
            placed.insert(meeting.id);
            CommonMeetingsTile *tile = m_tiles.value(meeting.id);
            // The same id with other contents gets a new card, since the texts are set only in the
            // constructor. The insert below overwrites the old pointer.
            if (tile && !(tile->meeting() == meeting)) {
                tile->hide();
                tile->deleteLater();
                tile = nullptr;
            }
            if (!tile) {
                tile = new CommonMeetingsTile(meeting, selecting, m_ctrl.selectedIds().contains(meeting.id));
                const qint64 id = meeting.id;
                // Looks the meeting up when the signal arrives and returns a copy, so the handler
                // acts on the controller's present data and keeps a valid object even if the list
                // changes meanwhile. For a meeting no longer listed the handlers do nothing.
                const auto current = [this, id]() -> std::optional<MeetingModel> {
                    for (const MeetingModel &m : m_ctrl.meetings())
                        if (m.id == id)
                            return m;
                    return std::nullopt;
                };
                connect(tile, &CommonMeetingsTile::tapped, this, [this, current] {
                    if (const auto m = current())
                        tap(*m);
                });
                connect(tile, &CommonMeetingsTile::longPressed, this, [this, current] {
                    if (const auto m = current())
                        longPress(*m);
                });
                connect(tile, &CommonMeetingsTile::editRequested, this, [this, current] {
                    if (const auto m = current())
                        openEditor(*m);
                });
                m_tiles.insert(meeting.id, tile);
                ++m_tilesMade;
            }
            m_list->addWidget(tile);
        }
        m_list->addStretch(1);
        return;
    }
    // Without a calendar the list stays blank; the prompt above it takes the place of an empty
    // state.
    if (!connected)
        return;
    // A failed load with nothing loaded shows its failure, never "none".
    if (const std::optional<QString> failure = m_ctrl.meetingsLoadError()) {
        const QPointer<MeetingController> ctrl(&m_ctrl);
        auto *failed = pageFailureView(u"meetings"_s, *failure, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->refreshMeetings();
        });
        failed->setObjectName(u"meetingsLoadFailed"_s);
        m_list->addWidget(failed);
        m_list->addStretch(1);
        return;
    }
    EmptyStateWidget::Options empty;
    empty.imagePath = u"assets/svg/meeting.svg"_s;
    if (!m_ctrl.searchController().isEmpty()) {
        m_emptyTitle = u"No meetings found"_s;
    } else {
        m_emptyTitle = u"Create Meeting"_s;
        empty.description = u"Allow Our Application for meeting creation and scheduling. Coordinate effortlessly, set "
                            "agendas, and invite attendees for seamless collaboration."_s;
        empty.buttonText = u"Create"_s;
        empty.isPrimaryBtnShow = true;
        empty.onButtonPressed = [] {
            if (platform::Router *router = platform::Router::instance())
                router->toNamed(u"/add-new-meeting"_s);
        };
    }
    m_list->addWidget(new EmptyStateWidget(m_emptyTitle, empty));
}

void MeetingScreen::tap(const MeetingModel &meeting)
{
    if (m_ctrl.isSelectionMode()) {
        m_ctrl.toggleSelected(meeting.id);
        return;
    }
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(u"/meeting-detail"_s, {{u"meeting"_s, QVariant::fromValue(meeting)}});
}

void MeetingScreen::longPress(const MeetingModel &meeting)
{
    // The mode is a toggle, so it is switched only when off; a second long press would otherwise
    // end it. The id is added and not toggled, so holding a selected card keeps it selected.
    if (!m_ctrl.isSelectionMode())
        m_ctrl.toggleSelectionMode();
    if (!m_ctrl.selectedIds().contains(meeting.id))
        m_ctrl.selectedIds.add(meeting.id);
}

void MeetingScreen::openEditor(const MeetingModel &meeting)
{
    // The editor fills its form from this meeting when it opens.
    m_ctrl.selectedMeeting.set(meeting);
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(u"/edit-meeting"_s);
}

void MeetingScreen::openNewMeeting()
{
    // The reset comes first, so that it cannot wipe the date set after it.
    m_ctrl.resetForm();
    // Today is worked out in the local zone, not in UTC: at 20:00 UTC on 7 March a zone at +05:30
    // is already at 01:30 on the 8th, and the form starts on the 8th.
    const QDate today = platform::Clock::currentDateTimeUtc().toTimeZone(MeetingTime::localZone()).date();
    m_ctrl.selectedDate.set(today);
    [[maybe_unused]] auto loading = m_ctrl.fetchAvailableTimeSlots(today);
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(u"/add-new-meeting"_s);
}

QCoro::Task<void> MeetingScreen::deleteSelected()
{
    const int count = int(m_ctrl.selectedIds.size());
    if (count == 0)
        co_return;
    // The locator may end the controller while the question or the delete
    // is out, and the page may close: both are checked before either is read.
    const QPointer<MeetingScreen> self(this);
    const QPointer<MeetingController> controller(&m_ctrl);
    auto asking = presentDialog(this, meetingsDeleteDialog(count));
    const QVariant answer = co_await asking;
    // An invalid QVariant reads as false, so anything but a clear yes ends here.
    if (!self || !controller || !answer.toBool())
        co_return;
    // From here on the code uses `controller` and locals, not members, so the screen may close
    // during the delete and `self` needs no second check.
    auto deleting = controller->deleteSelectedMeetings();
    const bool deleted = co_await deleting;
    // Success is reported before the controller is checked, because this toast needs neither the
    // controller nor the screen; the error text below does need the controller.
    if (deleted) {
        customSnackBar(u"Meetings deleted successfully"_s, ToastType::success);
        co_return;
    }
    if (!controller)
        co_return;
    const QString error = controller->errorMessage();
    customSnackBar(error.isEmpty() ? u"Failed to delete meeting"_s : error, ToastType::failed);
}

void MeetingScreen::goBack()
{
    m_ctrl.clearSearch();
    m_ctrl.toggleSearch();
    if (platform::Router *router = platform::Router::instance())
        router->back();
}

void MeetingScreen::placeAddButton()
{
    // 76 is the button's 56 plus a gap of 20: on a 400 by 800 screen it stands at 324, 724.
    // raise() keeps it above the list, a sibling that could otherwise cover it.
    m_add->move(width() - 76, height() - 76);
    m_add->raise();
}

// The add button is outside the layouts, so each resize has to place it again. For the prompt's
// button 32 px is the least height: 400 by 800 gives 160 by 32, as 3 % is only 24, and a height of
// 1200 gives 36.
void MeetingScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
    // The prompt's button: at least 40 % of the screen's width, 3 % of its height.
    m_connectButton->setMinimumSize(int(width() * 0.4), std::max(32, int(height() * 0.03)));
}

void MeetingScreen::keyPressEvent(QKeyEvent *event)
{
    // Back in selection mode leaves the selection, not the page.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        if (m_ctrl.isSelectionMode())
            m_ctrl.clearSelection();
        else
            goBack();
        // Returning without the base call leaves the event accepted, so the key does not also
        // travel to a parent widget.
        return;
    }
    QWidget::keyPressEvent(event);
}
