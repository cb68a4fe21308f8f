#pragma once
// The right-side filter panel of the desktop list pages and the look its
// rows share. The panel applies nothing: the page's body decides what
// "Apply" and "Clear All" do, and its rows write straight into the page
// controller's fields.
//
//   co_await showFilterDrawer(new LeadFilterBody(controller), this);
//   // inside the body, on Apply: closeFilterDrawer(this); controller.applyFilters();

#include <QWidget>

#include <QCoroTask>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// Opens `body` as a panel of `width` at the right edge of the window holding
// `context` (black barrier at 32 % labelled "Filter", closed by a tap on it;
// slides in over 220 ms, ease-out cubic). Completes when the panel closes.
QCoro::Task<void> showFilterDrawer(QWidget *body, QWidget *context, int width = 420);

// Closes the panel that holds `inside`; false when it is in none.
bool closeFilterDrawer(const QWidget *inside);

// The white full-height surface the body sits on.
class FilterDrawerScaffold : public QWidget
{
    Q_OBJECT
public:
    FilterDrawerScaffold(QWidget *body, int width, QWidget *parent = nullptr);
    QWidget *body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_body;
};

// "Filter" (18 bold) with "Clear All" (grey) and "Apply" (blue) at the right
// and a divider below.
class FilterDrawerHeader : public QWidget
{
    Q_OBJECT
public:
    FilterDrawerHeader(const QString &title, std::function<void()> onClear, std::function<void()> onApply,
                       QWidget *parent = nullptr);
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *applyButton() const { return m_apply; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_clear;
    QPushButton *m_apply;
};

// Lays `body` out as a filter panel: the "Filter" header with its two
// actions over a white scrolling area named `rowsName`. Gives the column the
// rows go into.
QVBoxLayout *layOutFilterBody(QWidget *body, const QString &rowsName, std::function<void()> onClear,
                              std::function<void()> onApply);

// The caption above every row's input: 12 px medium, dark, 4 above, 6 below.
QWidget *filterFieldLabel(const QString &text, QWidget *parent = nullptr);

// The look of every row's input (white, radius 6, thin light border, blue
// on focus, 13 px text and grey hints) as a style sheet for `selector`.
QString filterInputDecoration(const QString &selector = QStringLiteral("QLineEdit"));
