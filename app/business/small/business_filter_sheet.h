#pragma once

// The small-screen business filter sheet: the seven filter inputs of
// BusinessController edited in place (nothing is copied, so the desktop
// drawer and the chips show the same values), "Clear All" and "Apply", both
// on only while some filter is set.

#include "app/core/load_result.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class BusinessController;
class QLineEdit;
class CustomPickerField;
class QPushButton;

class BusinessFilter : public QWidget
{
    Q_OBJECT
public:
    explicit BusinessFilter(QWidget *parent = nullptr);

    QPushButton *clearButton() const { return m_clear; }
    QPushButton *applyButton() const { return m_apply; }
    CustomPickerField *countryPicker() const { return m_country; }
    CustomPickerField *statePicker() const { return m_state; }
    CustomPickerField *cityPicker() const { return m_city; }
    CustomPickerField *statusPicker() const { return m_status; }
    QLineEdit *field(const QString &label) const;

    // Applies the filter, then closes the sheet.
    QCoro::Task<void> apply();
    // Starts the reload without the filters and closes the sheet at once.
    void clearAll();
    QCoro::Task<void> pickCountries();
    QCoro::Task<void> pickStatus();

    // The countries for the picker, a page at a time, from HomeController;
    // throws when none is registered.
    static QCoro::Task<LoadResult<QStringList>> fetchCountryOptions(int page, QString search);

private:
    void refresh();

    QPushButton *m_clear = nullptr;
    QPushButton *m_apply = nullptr;
    CustomPickerField *m_country = nullptr;
    CustomPickerField *m_state = nullptr;
    CustomPickerField *m_city = nullptr;
    CustomPickerField *m_status = nullptr;
};

// Opens the sheet over the window holding `context`, 80 % of its height.
void showBusinessFilterSheet(QWidget *context);
