#pragma once

// The "Select Slot" card of the desktop new-meeting page and meeting editor:
// the day's slot grid of the shared MeetingController with its states (no
// day, loading, zone refused, load failed with Retry, no slots). Busy entries ("DISABLED|") show
// their bare label in grey and do nothing; a free tile sets the chosen slot.

#include <QColor>
#include <QSize>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class DtSectionFailure;
class MeetingController;
class MeetingMonthCalendar;
class QGridLayout;
class QLabel;
class QPushButton;

// How a grid draws its slot tiles: the size of their text, the ground of a
// busy tile and whether the chosen tile is filled blue (else a light blue
// wash with blue ink).
struct MeetingSlotTileLook {
    int fontPx = 11;
    QColor busyGround{0xF9, 0xFA, 0xFB};
    bool filledChoice = false;
    int choiceWeight = 600;
    bool checkWhenChosen = false; // a check-circle icon before the chosen tile's label
    bool ringMark = false;        // a round mark before every label, a dot in it when chosen
};

class MeetingSlotCard : public QWidget
{
    Q_OBJECT
public:
    struct Look {
        int bodyHeight = 340;
        int columns = 3; // 0: tiles of tileSize flow in rows, as many as fit
        bool needsDay = true; // "Pick a date first" while no day is chosen
        QSize tileSize;       // empty: tiles share the width
        QString title = QStringLiteral("Select Slot");
        bool titleStrip = false; // the title on a light-blue strip over a bordered box
        qreal tileAspect = 0;    // above 0: shared-width tiles this many times as wide as high
        MeetingSlotTileLook tiles;
        // Above 0: the body is this share of its window's height instead
        // (the small screens' slot box, 0.3 of the screen), never below 120.
        qreal windowShare = 0;
    };

    MeetingSlotCard(MeetingController &controller, Look look, QWidget *parent = nullptr);

    // The state line shown instead of tiles; empty while tiles show.
    QString stateText() const;
    QList<QPushButton *> tiles() const;
    QPushButton *tile(const QString &label) const;
    // The failed load's panel while the last slot load failed, else null.
    DtSectionFailure *failurePanel() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void showStrip(bool shown);
    // The body's height in pixels.
    void setBodyHeight(int height);
    void clearTiles();
    void fitTileHeights();

    MeetingController &m_ctrl;
    Look m_look;
    QGridLayout *m_grid = nullptr;
    QLayout *m_tiles = nullptr; // m_grid, or the flow of fixed-size tiles
    QWidget *m_body = nullptr;
    QWidget *m_scroll = nullptr;
    QLabel *m_state = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_box = nullptr; // the small screens' bordered box round the tiles
    QWidget *m_spinner = nullptr;
    DtSectionFailure *m_failure = nullptr;
    // The tiles shown and the grid entries they were made from.
    QList<QPushButton *> m_tileList;
    QStringList m_tileEntries;
};

// One tile of a slot grid showing `text` for `slot`: a free tile sets the
// controller's chosen slot; a busy one does nothing, in a muted grey that
// still reads on its ground.
QPushButton *meetingSlotTile(MeetingController &controller, const QString &text, const QString &slot, bool busy,
                             bool selected, const MeetingSlotTileLook &look);
// Gives a tile its busy or chosen look (and its mark) again.
void styleMeetingSlotTile(QPushButton *tile, bool busy, bool selected, const MeetingSlotTileLook &look);

// The white card around a month calendar whose day taps choose the day
// (dropping the slot) and load its slots; `calendar` receives the calendar.
QWidget *meetingCalendarCard(MeetingController &controller, bool anyDay, MeetingMonthCalendar *&calendar);

// A filled button while its work runs: a small white spinner in place of its
// text (`text` when it is not busy).
void setMeetingButtonBusy(QPushButton *button, bool busy, const QString &text);

// The chosen day or slot of a grid stands on a soft blue shadow: a child of
// `container` whose kSoftGlowProperty is true gets one painted under it (the
// container paints it in its own room, round the child, before the child).
inline constexpr const char *kSoftGlowProperty = "softGlow";
void paintSoftGlowUnder(QWidget *container);
