#pragma once

// The filter sheet of the small-screen campaign list: the name, close-date,
// type and status inputs of CampaignController, each written into the
// controller as it changes. "Apply" shows the list narrowed by them, "Clear
// All" empties them; both close the sheet.

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

#include <optional>

class CampaignController;
class CustomPickerField;
class QPushButton;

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
    CustomPickerField *typeBox() const { return m_types; }
    CustomPickerField *statusBox() const { return m_statuses; }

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
    CustomPickerField *m_types = nullptr;
    CustomPickerField *m_statuses = nullptr;
};
