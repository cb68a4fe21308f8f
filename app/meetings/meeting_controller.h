#pragma once

// The one controller of every meeting screen: the meetings list with its
// debounced search, device filters, chips and bulk delete; the create and
// edit forms; event types and working hours; and the free-slot grid of the
// chosen day in the chosen zone.
//
// Zones are IANA ids held in `timeZoneId` (the local zone at start, a picked
// entry, or an edited meeting's zone); `timeZoneLabel` is what the forms
// show. The grid, its labels and the sent instants all use that zone.

#include "app/core/edit_body.h"
#include "app/core/paged_loads.h"
#include "app/core/row_writes.h"
#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/applied_values.h"
#include "app/meetings/meeting_models.h"
#include "app/meetings/meeting_service.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QDate>
#include <QSet>
#include <QTimeZone>

#include <functional>
#include <optional>

class QWidget;
namespace platform {
class Timer;
}

class MeetingController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 350;
    static constexpr int kSlotReloadMs = 300;

    MeetingController();
    ~MeetingController() override;
    // The registered controller, registered (and started) first when absent.
    static MeetingController &findOrPut();

    MeetingService service;

    // ---- Tabs and list ---------------------------------------------------
    platform::RxInt currentTabIndex{0};
    platform::RxList<MeetingModel> meetings;
    platform::RxInt totalCount{0};
    int page() const { return m_loads.page(); }
    platform::RxBool isLoading{false};
    platform::RxBool isLoadingMore{false};
    platform::RxBool hasMore{true};
    platform::RxString errorMessage;
    // Why the last load of the meetings list failed; none once one worked.
    // The list pages show it with Retry in place of their empty state.
    platform::Rx<std::optional<QString>> meetingsLoadError;
    platform::RxString searchController;
    platform::RxString searchQuery;
    platform::RxBool isSearchOpen{false};
    platform::RxString filterTitleController;
    platform::RxString filterOrganizerController;
    platform::RxString filterStatus;
    platform::Rx<std::optional<QDate>> filterFromDate;
    platform::Rx<std::optional<QDate>> filterToDate;
    platform::RxList<AppliedFilter> appliedFilters;
    platform::RxBool isSelectionMode{false};
    platform::RxList<qint64> selectedIds;
    platform::RxBool isSaving{false};
    platform::Rx<MeetingModel> selectedMeeting;

    // ---- Create and edit forms -----------------------------------------
    platform::RxString titleController;
    platform::RxString descriptionController;
    platform::RxString emailController;
    platform::RxList<QString> attendees;
    platform::RxString organizerEmail{QStringLiteral("user@example.com")};
    platform::RxString sourceId;
    platform::RxString sourceType;
    MeetingModel editingMeeting;
    platform::RxInt editingMeetingId{0};
    platform::RxString internalNameController;
    platform::RxString organizerNameController;
    platform::RxString eventTitleController;
    platform::RxString schedulingTitleController;
    platform::RxBool cancelReschedule{false};
    platform::RxBool isUpdating{false};

    // ---- Event types and working hours ------------------------------------
    platform::RxList<MeetingTypeModel> eventTypes;
    platform::RxBool isEventTypesLoading{false};
    platform::RxString eventName;
    platform::RxString eventDescription;
    platform::RxInt eventDuration{30};
    platform::RxString eventColor;
    platform::RxInt eventMaxDays{60};
    platform::RxInt eventMinNotice{4};
    platform::RxString eventErrorMessage;
    // Why the last event-type load failed; none once one worked. The tabs
    // show it with Retry in place of their "none" line.
    platform::Rx<std::optional<QString>> eventTypesFailure;
    platform::RxBool isEventSaving{false};
    static const QList<int> &durationOptions();
    static const QStringList &eventColors();
    platform::RxList<AvailabilityModel> availabilityList;
    // Why the last working-hours load failed; none once one worked. The
    // working-hours lists show it with Retry in place of their rows.
    platform::Rx<std::optional<QString>> availabilityFailure;
    platform::RxBool isAvailabilityLoading{false};

    // ---- Free-slot grid ----------------------------------------------------
    platform::Rx<std::optional<QDate>> selectedDate;
    platform::Rx<std::optional<QString>> selectedSlot;
    platform::RxString selectedDuration{QStringLiteral("30m")};
    platform::RxString timeZoneId;
    platform::RxString timeZoneLabel;
    platform::RxString timeZoneName;
    platform::RxList<QString> timeSlots;
    platform::RxBool isSlotAvailable{true};
    platform::RxBool isSlotLoading{false};
    // Why the last free-slot load failed (a transport failure, a refusal
    // other than "Invalid timezone", an answer that does not read); none
    // when it worked. While it stands the grid holds no slot to pick: the
    // slot views show the failure with Retry, not another day's slots.
    platform::Rx<std::optional<QString>> slotLoadFailure;
    // Loads the chosen day's slots again (the failure's Retry).
    void retrySlots();

    // ---- List operations ---------------------------------------------------
    // One page; never throws. A first page asked for while a load runs goes
    // out at once and the older answer is void (the newest wins); a next page
    // is dropped while any page loads.
    QCoro::Task<void> fetchMeetings(bool loadMore = false, std::optional<QString> overrideSearch = std::nullopt);
    QCoro::Task<void> refreshMeetings();
    void onSearchChanged(const QString &text);
    void clearSearch();
    bool toggleSearch();
    // The loaded meetings the applied filters keep: the drawer's fields as
    // they stood at the last Apply, less the chips removed since; none after
    // Clear All.
    QList<MeetingModel> filteredMeetings() const;
    // Takes the drawer's fields as the applied filters and shows their chips.
    void calculateAppliedFilters();
    void applyMeetingFilter();
    void clearMeetingFilter();
    // Drops the chip's filter (and empties its drawer field); the other
    // filters stay as applied.
    void removeAppliedFilter(const QString &key);
    void toggleSelectionMode();
    void toggleSelected(qint64 id);
    void clearSelection();
    QCoro::Task<bool> deleteSelectedMeetings();

    // ---- Forms -------------------------------------------------------------
    void getLoginUserEmail();
    // The attendee address pattern of every meeting form.
    static bool isValidEmail(const QString &text);
    // Adds the trimmed `emailController` text; a bad or repeated address is
    // told with a plain 4-second snack bar on `context`.
    void addEmail(QWidget *context);
    void removeEmail(const QString &email);
    // Throws std::runtime_error with the short text of the first failed check.
    platform::OrderedJsonObject generateMeetingBody();
    // True when the backend created the meeting.
    QCoro::Task<bool> saveMeeting();
    void resetForm();
    void meetingArguments();
    // Empty after showing the failed check's text.
    // The meeting as stored with what the user changed.
    std::optional<edit_body::EditBody> generateUpdateMeetingBody();
    QCoro::Task<bool> saveUpdateMeeting();
    void clearMeetingEditFields();
    // A record hands a person over: the source is set; another record
    // restarts the attendee list with its address, the same record adds a
    // new, non-blank address once.
    void handOff(const QString &type, const QString &id, const QString &email);

    // ---- Event types and working hours ------------------------------------
    QCoro::Task<void> getEventType();
    platform::OrderedJsonObject eventBody() const;
    QCoro::Task<bool> saveEvent();
    QCoro::Task<bool> updateEvent(qint64 id);
    QCoro::Task<void> deleteEventMeeting(qint64 id);
    void loadEventForEdit(const MeetingTypeModel &type);
    void clearEvent();
    static QString defaultInviteUrl();
    // The public booking link: the web app's address (WEB_APP_URL, an
    // http(s) address), "/ext/meeting/", the invitation code and the slug.
    // None without the code or without a usable address: a relative link
    // would open nowhere once shared.
    static std::optional<QString> bookingLink(const MeetingTypeModel &type);
    // Why there is no booking link (empty while there is one).
    static QString bookingLinkUnavailable();
    void copyMeetingLink(QWidget *context, const QString &link);
    // Copies the type's link, or says why there is none.
    void copyBookingLink(QWidget *context, const MeetingTypeModel &type);
    static QString formatDuration(int minutes);
    static QString to12HourFormat(const QString &text);
    // "#2197F3" → opaque; eight digits carry alpha first. Every "#" is
    // dropped; a text that is not hexadecimal throws std::invalid_argument.
    static QColor hexToColor(const QString &text);
    // A palette swatch: exactly six digits after an optional "#", else the
    // screens' blue.
    static QColor swatchColor(const QString &text);
    QCoro::Task<void> getAvailiablity();
    // The day changed at once; the write waits for the day's earlier writes
    // and is built from the record they left; the server's refusal takes
    // back only this change. `key`: the one key of the day the user changed.
    QCoro::Task<bool> changeAvailability(int index, AvailabilityModel changed, QString key);
    QCoro::Task<bool> toggleAvailability(int index, bool isAvailable);
    // Opens the time picker dialog on `parent`.
    QCoro::Task<void> pickStartTime(QWidget *parent, int index);
    QCoro::Task<void> pickEndTime(QWidget *parent, int index);

    // ---- Free-slot grid ------------------------------------------------------
    int durationInMinutes() const;
    // The zone the slot request and the bodies carry.
    QString zoneForServer() const;
    QTimeZone chosenZone() const;
    // Sets the zone id and its label (the offset of today in that zone).
    void setTimeZone(const QString &ianaId, std::optional<QString> label = std::nullopt);
    void loadTimeZone();
    QCoro::Task<void> fetchAvailableTimeSlots(QDate date);
    // A day picked in a calendar: the slot chosen before is dropped.
    void selectDay(const QDate &date);
    void loadSlotsFromMeetingOnly(const MeetingModel &meeting);
    // The Gmail status changed: connected selects today and loads its slots.
    void onCalendarStatus(std::optional<bool> connected);

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<void> pickTime(QWidget *parent, int index, bool start);
    QCoro::Task<bool> sendEvent(platform::RxBool &busy, std::function<QCoro::Task<ApiResponse>()> send,
                                bool (*accepted)(const ApiResponse &), QString failText);
    void reloadSlotsAfterChange();
    void keepEditedSlotFree();

    struct AppliedMeetingFilter {
        QString title;
        QString organizer;
        QString status;
        std::optional<QDate> from;
        std::optional<QDate> to;
    };

    PagedLoads m_loads;
    AppliedValues<AppliedMeetingFilter> m_applied;
    platform::Timer *m_searchDebounce = nullptr;
    platform::Timer *m_slotReload = nullptr;
    QString m_pendingSearchText;
    NewestLoad m_slotLoads;
    QString m_lastRecord; // the record of the last hand-off
    // The keys of the meeting and of the event type being edited that the
    // user changed since the form was filled in (marked from the fields).
    void watchEditMarks();
    edit_body::EditedKeys m_meetingEdited;
    bool m_markMeetingEdits = false;
    StoredRecord m_eventStored;
    edit_body::EditedKeys m_eventEdited;
    bool m_markEventEdits = false;
    // The event-type and working-hours loads, fired unawaited from several
    // places: the newest answer lands, an older one is void.
    NewestLoad m_eventTypesLoad;
    NewestLoad m_availabilityLoad;
    // The writes of each day, one after another; the working hours are
    // busy while their load or a write runs.
    void showAvailabilityBusy();
    RowWrites m_dayWrites{[this] { showAvailabilityBusy(); }};
};

// Empties `layout`; its widgets go on the next turn of the event loop
// (one of them may be the sender of the click that empties it).

// An error's text with its first "Exception: " removed.
QString meetingErrorText(const std::exception &error);
