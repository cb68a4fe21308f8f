#pragma once

// The time-zone drawer of the desktop new-meeting page: every zone of the
// time-zone database, sorted by label (so positive offsets come before
// negative ones), with a search over the lower-cased labels.

#include "app/ui_kit/time_zones.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLineEdit;
class QListWidget;

class TimeZonePickerDrawer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kRowHeight = 48;

    explicit TimeZonePickerDrawer(QWidget *parent = nullptr);

    // Shows the entries whose lower-cased label holds the trimmed,
    // lower-cased text; all of them for a blank text.
    void filter(const QString &text);
    QStringList shownLabels() const;
    void pickShownRow(int row);

    QLineEdit *searchInput() const { return m_search; }

signals:
    void picked(const TimeZoneEntry &entry);
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QList<TimeZoneEntry> m_all;
    QList<TimeZoneEntry> m_filtered;
    QLineEdit *m_search = nullptr;
    QListWidget *m_list = nullptr;
};

// Opens the drawer over the window of `context`; completes when it closes
// with the chosen entry, or none when it was closed without a choice.
QCoro::Task<std::optional<TimeZoneEntry>> showTimeZonePickerDrawer(QWidget *context);
