#pragma once

// The filter sheet of the small-screen campaign list: the name, close-date,
// type and status inputs of CampaignController, each written into the
// controller as it changes. "Apply" shows the list narrowed by them, "Clear
// All" empties them; both close the sheet.

#include <QCoro/QCoroTask>
#include <QDate>
#include <QFrame>
#include <QWidget>

#include <optional>

class CampaignController;
class QLabel;
class QPushButton;
class SidewaysScrollArea;

// A choice box of the sheet: the chosen texts (or the grey placeholder) in a
// line that scrolls sideways when it is long, and a down arrow; a tap opens
// its picker.
class CampaignsChoiceBox : public QFrame
{
    Q_OBJECT
public:
    explicit CampaignsChoiceBox(const QString &name, QWidget *parent = nullptr);

    void showChoice(const QString &text, bool placeholder);
    QString text() const;
    SidewaysScrollArea *line() const { return m_area; }

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SidewaysScrollArea *m_area = nullptr;
    QLabel *m_text = nullptr;
    QPoint m_pressedAt;
};

class CampaignsFilter : public QWidget
{
    Q_OBJECT
public:
    explicit CampaignsFilter(QWidget *parent = nullptr);

    // The picker windows of the two close dates: first, initial and last day.
    struct Window
    {
        QDate first;
        QDate initial;
        QDate last;
    };
    static Window startWindow(const std::optional<QDate> &from, QDate today);
    // None without a start date.
    static std::optional<Window> endWindow(const std::optional<QDate> &from, const std::optional<QDate> &to);
    // A start picked after the end clears the end.
    void pickStart(QDate day);
    void pickEnd(QDate day);
    // Opens the end date's picker, or says a start date comes first.
    QCoro::Task<void> openEnd();

    // "a, b", or the placeholder while none is chosen.
    static QString pickerText(const QStringList &chosen, const QString &placeholder);
    CampaignsChoiceBox *typeBox() const { return m_types; }
    CampaignsChoiceBox *statusBox() const { return m_statuses; }

    void apply();
    void clearAll();

    // The sheet, 80 % of the window high.
    static QCoro::Task<void> show(QWidget *context);

private:
    QCoro::Task<void> openStart();
    QCoro::Task<void> pickInto(bool types);
    void refresh();

    CampaignController &m_ctrl;
    QPushButton *m_start = nullptr;
    QPushButton *m_end = nullptr;
    CampaignsChoiceBox *m_types = nullptr;
    CampaignsChoiceBox *m_statuses = nullptr;
};
