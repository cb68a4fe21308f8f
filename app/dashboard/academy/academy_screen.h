#pragma once

// The small-screen academy ("/academy"): the embedded player of the selected
// video over the playlist; a tap on a row plays that video. Where the host
// has no player, the reason is shown in place of the body.

#include "app/dashboard/academy/academy_controller.h"

#include <QList>
#include <QWidget>

#include <optional>
#include <utility>

class AcademyAspectBox;
class QVBoxLayout;

class AcademyScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AcademyScreen(QWidget *parent = nullptr);

    // "loading", "error", "empty" or "playlist".
    QString state() const { return m_state; }
    // The playlist's rows, in list order.
    QList<QWidget *> rows() const;

    // The still of a row: the record's own http(s) thumbnail when it has one,
    // else the host's derived still.
    static QString stillUrl(const AcademyVideo &video);

private:
    void rebuild();
    // Marks the selected row and puts the player in its place when it is new.
    void showSelected();
    void syncPlayer();
    QWidget *playerOrSpinner();
    // Fills the playlist's column with a row for each video.
    void fillRows();

    AcademyController *m_ctrl = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_playerView = nullptr;
    AcademyAspectBox *m_area = nullptr;
    QVBoxLayout *m_rowsColumn = nullptr; // the playlist's column, while it shows
    QList<std::pair<std::optional<qint64>, QWidget *>> m_rows; // the playlist's rows by video id
    QString m_state;
};
