#pragma once

// The small-screen meetings list ("/meetings"): cards with pull-to-refresh
// and load-more, search, the count line, selection with bulk delete and the
// new-meeting button. Without a connected Google calendar the search, the
// selection action and the new-meeting button give way to a card that asks
// the user to connect it.

#include "app/lists/controls/card_press.h"
#include "app/meetings/meeting_models.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppSmartRefresh;
class SmallSelectionBar;
class MeetingController;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One meeting's card.
class CommonMeetingsTile : public QWidget
{
    Q_OBJECT
public:
    CommonMeetingsTile(const MeetingModel &meeting, bool selectionMode, bool selected, QWidget *parent = nullptr);

    // Texts shown, top to bottom (title, organizer, date line, slot line, guests).
    QStringList texts() const;
    QPushButton *editButton() const { return m_edit; }

signals:
    void tapped();
    void longPressed();
    void editRequested();

protected:
    void mousePressEvent(class QMouseEvent *event) override;
    void mouseReleaseEvent(class QMouseEvent *event) override;

private:
    QList<QLabel *> m_texts;
    QPushButton *m_edit = nullptr;
    CardPress m_press;
};

class MeetingScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    explicit MeetingScreen(QWidget *parent = nullptr);

    bool calendarConnected() const;
    QList<CommonMeetingsTile *> tiles() const;
    QWidget *searchBar() const { return m_search; }
    QWidget *calendarPrompt() const { return m_prompt; }
    QLabel *countLine() const { return m_count; }
    QPushButton *selectionAction() const { return m_selectAction; }
    QPushButton *addButton() const { return m_add; }
    QWidget *selectionBar() const;
    QPushButton *deleteButton() const;
    // The empty state's title, or empty when none shows.
    QString emptyTitle() const;

    void openNewMeeting();
    void openEditor(const MeetingModel &meeting);
    void longPress(const MeetingModel &meeting);
    void tap(const MeetingModel &meeting);
    QCoro::Task<void> deleteSelected();

protected:
    void keyPressEvent(class QKeyEvent *event) override;
    void resizeEvent(class QResizeEvent *event) override;

private:
    void rebuild();
    void goBack();

    MeetingController &m_ctrl;
    AppSmartRefresh *m_smart = nullptr;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_search = nullptr;
    QWidget *m_prompt = nullptr;
    QLabel *m_count = nullptr;
    SmallSelectionBar *m_selectionBar = nullptr;
    QPushButton *m_selectAction = nullptr;
    QPushButton *m_add = nullptr;
    QString m_emptyTitle;
};
