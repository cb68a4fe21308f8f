#pragma once

// The small-screen company filter form, shown in a bottom sheet by the
// Companies tab. It edits CompaniesController's filter state directly:
// "Apply" runs the filtered load and closes the sheet, "Clear All" resets
// the filters and reloads the list; closing the sheet keeps what was set.

#include "app/lists/filters/filter_rows.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class CompaniesController;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A range slider with a row of fixed scale labels under it: a 6 high track,
// `active` between the thumbs and `inactive` outside them.
class CustomLabeledRangeSlider : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kActiveTrack = 0xFF2196F3;
    static constexpr QRgb kInactiveTrack = 0xFFE0E0E0;

    CustomLabeledRangeSlider(FilterRange range, QStringList labels, std::function<void(FilterRange)> onChanged,
                             double min, double max, int divisions, QColor active = QColor(kActiveTrack),
                             QColor inactive = QColor(kInactiveTrack), QWidget *parent = nullptr);
    RangeSlider *slider() const { return m_slider; }
    void setRange(const FilterRange &range);

private:
    RangeSlider *m_slider;
};

class CompanyFilter : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyFilter(QWidget *parent = nullptr);

    QPushButton *applyButton() const { return m_apply; }
    QPushButton *clearButton() const { return m_clear; }
    QString employeeBoundsText() const;
    QString revenueBoundsText() const;

    QCoro::Task<void> apply();
    void clear();
    void pickCountry();

private:
    void buildRows();
    // Brings the picker fields and the date bounds in line with the choices.
    void showPicked();
    void refreshButtons();

    CompaniesController *m_ctrl = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_clear = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<std::function<void()>> m_shows;
    QLabel *m_employeeBounds = nullptr;
    QLabel *m_revenueBounds = nullptr;
};

// Opens the form in a sheet 80 % of the window high; completes when it closes.
QCoro::Task<void> showCompanyFilterSheet(QWidget *context);
