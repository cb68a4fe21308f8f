#pragma once

// The small-screen new-meeting screen ("/add-new-meeting": "Schedule Via
// Link" and "Create Manually") and meeting editor ("/edit-meeting"). Both
// are views of the shared MeetingController; leaving either resets the
// form.

#include "app/meetings/meeting_models.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class AddEventScreen;
class MeetingController;
class MeetingLinkTab;
class MeetingSlotCard;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class SwipeTabView;
namespace small_form {
class SaveAction;
}

class AddMeetings : public QWidget
{
    Q_OBJECT
public:
    explicit AddMeetings(QWidget *parent = nullptr);
    ~AddMeetings() override;

    void selectTab(int index, bool animate = false);
    SwipeTabView *tabViews() const { return m_tabsStack; }
    QPushButton *saveButton() const { return m_save; }
    small_form::SaveAction *saveAction() const { return m_saveAction; }
    MeetingLinkTab *linkTab() const { return m_linkTab; }
    QWidget *slotArea() const { return m_slotArea; }
    MeetingSlotCard *slotBox() const { return m_slots; }
    QWidget *chosenSlot() const { return m_pill; }
    QPushButton *durationField() const { return m_duration; }
    QLineEdit *titleInput() const { return m_title; }
    QLineEdit *emailInput() const { return m_email; }
    // The event-type form shown over the screen, if any.
    AddEventScreen *eventForm() const { return m_eventForm; }
    void openEventForm(std::optional<MeetingTypeModel> type);
    QCoro::Task<void> save();
    // The open part of the pinned header, which collapses as the tab shown
    // scrolls down.
    QWidget *headerGap() const { return m_headerGap; }
    static constexpr int kHeaderCollapse = 20;

private:
    QWidget *buildManualForm();
    static QScrollArea *tabScroll(QWidget *view);
    void followHeaderScroll();
    // The tab buttons, the kept index and Save follow the view shown.
    void showTab(int index);

    QPointer<MeetingController> m_ctrl;
    QStackedWidget *m_pages = nullptr;
    SwipeTabView *m_tabsStack = nullptr;
    QList<QPushButton *> m_tabs;
    small_form::SaveAction *m_saveAction = nullptr;
    QPushButton *m_save = nullptr;
    MeetingLinkTab *m_linkTab = nullptr;
    QWidget *m_manualForm = nullptr;
    QWidget *m_headerGap = nullptr;
    QWidget *m_slotArea = nullptr;
    MeetingSlotCard *m_slots = nullptr;
    QWidget *m_pill = nullptr;
    QPushButton *m_duration = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_email = nullptr;
    QPointer<AddEventScreen> m_eventForm;
};

class EditMeeting : public QWidget
{
    Q_OBJECT
public:
    explicit EditMeeting(QWidget *parent = nullptr);
    ~EditMeeting() override;

    QPushButton *saveButton() const { return m_save; }
    small_form::SaveAction *saveAction() const { return m_saveAction; }
    MeetingSlotCard *slotBox() const { return m_slots; }
    QLineEdit *internalNameInput() const { return m_internalName; }
    QLineEdit *organizerInput() const { return m_organizer; }
    QLineEdit *eventTitleInput() const { return m_eventTitle; }
    QLineEdit *schedulingTitleInput() const { return m_schedulingTitle; }
    QCheckBox *cancelRescheduleBox() const { return m_cancel; }
    QPushButton *durationField() const { return m_duration; }
    // The check message under a field once it was edited; empty when it passes.
    QString fieldMessage(QLineEdit *field) const;
    QCoro::Task<void> save();

private:
    QPointer<MeetingController> m_ctrl;
    small_form::SaveAction *m_saveAction = nullptr;
    QPushButton *m_save = nullptr;
    MeetingSlotCard *m_slots = nullptr;
    QLineEdit *m_internalName = nullptr;
    QLineEdit *m_organizer = nullptr;
    QLineEdit *m_eventTitle = nullptr;
    QLineEdit *m_schedulingTitle = nullptr;
    QCheckBox *m_cancel = nullptr;
    QPushButton *m_duration = nullptr;
};
