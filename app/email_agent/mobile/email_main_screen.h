#pragma once

// "/email-stat": the e-mail outreach agent's dashboard, leads and templates
// under one tab bar, with the gear into "/email-settings" and, on the Leads
// tab, the button that offers the ways of adding leads.

#include "app/ui_kit/widgets/elided_label.h"
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <optional>

class EmailMainController;
class QScrollArea;
class QStackedWidget;
class SwipeTabView;
class QToolButton;
class QVBoxLayout;

enum class EmailAddLeadOption { viaList, allContacts, search, importCsv };

class EmailAddLeadBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit EmailAddLeadBottomSheet(QWidget *parent = nullptr);
    // The chosen way, none when the sheet is closed without a choice.
    static QCoro::Task<std::optional<EmailAddLeadOption>> show(QWidget *context);
};

// The funnel totals, four rate cards and the open-timing chart for the
// chosen date range.
class EmailDashboardTab : public QWidget
{
    Q_OBJECT
public:
    explicit EmailDashboardTab(QWidget *parent = nullptr);

    // The rate of `count` in `total` e-mails: "12.5%", "0%" below one e-mail.
    static QString rateOf(int count, int total);
    // The range picked after "Custom Range": from, then to; none on cancel.
    using RangePicker = std::function<QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>>(QWidget *)>;
    static void setRangePickerForTests(RangePicker picker);

    QCoro::Task<void> chooseRange(QString label);

private:
    void rebuild();
    QCoro::Task<void> openRangeSheet();

    EmailMainController *m_ctrl = nullptr;
    // The spinner of the first load, or the scrolled column; the column and
    // its range selector are made once, and only the figures under the
    // selector are drawn again when they change.
    QStackedWidget *m_pages = nullptr;
    QWidget *m_loading = nullptr;
    QScrollArea *m_scroll = nullptr;
    ElidedLabel *m_rangeText = nullptr;
    QVBoxLayout *m_figuresColumn = nullptr;
    QWidget *m_figures = nullptr;
    QString m_figuresKey;
};

class EmailMainScreen : public QWidget
{
    Q_OBJECT
public:
    explicit EmailMainScreen(QWidget *parent = nullptr);

    QToolButton *addButton() const { return m_add; }
    SwipeTabView *pages() const { return m_pages; }
    void showTab(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeAddButton();

    EmailMainController *m_ctrl = nullptr;
    SwipeTabView *m_pages = nullptr;
    QToolButton *m_add = nullptr;
};

// "/email-settings": the agent's three automation settings.
class EmailSettingsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit EmailSettingsScreen(QWidget *parent = nullptr);
};
