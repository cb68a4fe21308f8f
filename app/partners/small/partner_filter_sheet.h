#pragma once

// The small-screen partner filter sheet: the six filters of
// PartnersController edited in place, "Clear All" and "Apply".

#include <QCoro/QCoroTask>
#include <QWidget>

class CustomPickerField;
class PartnersController;
class QPushButton;

class PartnerFilterSheet : public QWidget
{
    Q_OBJECT
public:
    explicit PartnerFilterSheet(QWidget *parent = nullptr);

    QPushButton *clearButton() const { return m_clear; }
    QPushButton *applyButton() const { return m_apply; }
    QCoro::Task<void> apply();
    QCoro::Task<void> pickCountries();
    CustomPickerField *countryField() const { return m_country; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refreshButtons();

    PartnersController &m_ctrl;
    QPushButton *m_clear = nullptr;
    QPushButton *m_apply = nullptr;
    CustomPickerField *m_country = nullptr;
};

// Opens the sheet over the window holding `context`.
void showPartnerFilterSheet(QWidget *context);
