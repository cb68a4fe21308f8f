#pragma once
#include "app/ui_kit/time_zones.h"
#include "platform/rx/rx.h"

#include <QColor>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QLineEdit;
class QListWidget;

// The content of the time-zone sheet: the title, a search input and the
// entries of kTimeZones whose lower-cased label holds the lower-cased
// query. A click on a row closes the sheet with that entry.
class TimeZoneSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TimeZoneSheet(const QString &title, int listHeight, QWidget *parent = nullptr);

    void setQuery(const QString &query);
    QStringList shownLabels() const;
    // Clicks the shown row `row`.
    void pickShownRow(int row);

    QLineEdit *searchInput() const { return m_search; }
    QListWidget *list() const { return m_list; }

signals:
    void picked(const TimeZoneEntry &entry);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_search;
    QListWidget *m_list;
    QList<int> m_shown; // indexes into kTimeZones
};

// Opens the time-zone sheet over the window that holds `context`;
// completes with the chosen entry, or none when it was dismissed.
QCoro::Task<std::optional<TimeZoneEntry>> showTimeZoneSheet(QWidget *context, const QString &title);

// A full-width box showing the chosen zone's label ("Select Time Zone" in
// grey while there is none) with a blue down arrow; a click opens the sheet
// and a chosen entry lands in the two observables, which belong to the
// calling controller and must outlive the field.
class TimeZonePickerField : public QWidget
{
    Q_OBJECT
public:
    TimeZonePickerField(const QString &sheetTitle, platform::RxString &zoneId, platform::RxString &zoneLabel,
                        const QColor &borderColor, qreal radius, std::optional<QColor> fillColor = std::nullopt,
                        QWidget *parent = nullptr);

    QString shownText() const;
    bool showsPlaceholder() const;

    // The click's action.
    void pick();

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitHeight();

    QString m_title;
    platform::RxString *m_zoneId;
    platform::RxString *m_zoneLabel;
    platform::Subscription m_idWatch;
    platform::Subscription m_labelWatch;
    QColor m_border;
    qreal m_radius;
    std::optional<QColor> m_fill;
    QPointer<QWidget> m_window;
    bool m_picking = false;
};
