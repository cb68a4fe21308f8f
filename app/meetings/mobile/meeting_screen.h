#pragma once

// The small-screen meetings list ("/meetings"): cards with pull-to-refresh
// and load-more, search, the count line, selection with bulk delete and the
// new-meeting button. Without a connected Google calendar the search, the
// selection action and the new-meeting button give way to a card that asks
// the user to connect it.

#include "app/lists/controls/card_press.h"
#include "app/meetings/meeting_models.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

class AppSmartRefresh;
class FloatingHeader;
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
    const MeetingModel &meeting() const { return m_meeting; }
    bool isSelected() const { return m_selected; }
    // Follows the list's picking and whether this card is picked, in place.
    void setSelection(bool selectionMode, bool selected);

signals:
    void tapped();
    void longPressed();
    void editRequested();

protected:
    void mousePressEvent(class QMouseEvent *event) override;
    void mouseReleaseEvent(class QMouseEvent *event) override;

private:
    MeetingModel m_meeting;
    QList<QLabel *> m_texts;
    QPushButton *m_edit = nullptr;
    class QHBoxLayout *m_top = nullptr;
    QWidget *m_avatar = nullptr;
    bool m_selectionMode = false;
    bool m_selected = false;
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
    FloatingHeader *searchHeader() const { return m_searchHeader; }
    // How many cards were made since the screen opened (a card is kept
    // while its meeting reads the same).
    int tilesMade() const { return m_tilesMade; }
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
    // The bars, lines and buttons for the current state, and each card's
    // picked look; no card is made.
    void refresh();
    // `refresh`, then the list: cards by meeting, the placeholder or the
    // empty state.
    void rebuild();
    void placeAddButton();
    void goBack();

    MeetingController &m_ctrl;
    AppSmartRefresh *m_smart = nullptr;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_search = nullptr;
    FloatingHeader *m_searchHeader = nullptr;
    QPushButton *m_connectButton = nullptr;
    QHash<qint64, CommonMeetingsTile *> m_tiles;
    int m_tilesMade = 0;
    QWidget *m_prompt = nullptr;
    QWidget *m_promptHolder = nullptr;
    QLabel *m_count = nullptr;
    SmallSelectionBar *m_selectionBar = nullptr;
    QPushButton *m_selectAction = nullptr;
    QPushButton *m_add = nullptr;
    QString m_emptyTitle;
};
