#pragma once

// The small-screen member filter: name, business name, e-mail, status
// count, countries and business accounts, edited straight in the teams
// controller's filter state, with "Clear All" and "Apply".

#include <QCoro/QCoroTask>
#include <QWidget>

class TeamsController;
class QLineEdit;
class CustomPickerField;
class QMouseEvent;
class QPushButton;

class TeamFilterSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TeamFilterSheet(QWidget *parent = nullptr);

    QLineEdit *field(const QString &label) const;
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *clearButton() const { return m_clear; }
    CustomPickerField *countryBox() const { return m_country; }
    CustomPickerField *businessBox() const { return m_business; }

    QCoro::Task<void> apply();
    void clearAll();
    QCoro::Task<void> pickCountries();
    QCoro::Task<void> pickBusinesses();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refresh();

    TeamsController &m_ctrl;
    QList<std::pair<QString, QLineEdit *>> m_fields;
    QPushButton *m_apply = nullptr;
    QPushButton *m_clear = nullptr;
    CustomPickerField *m_country = nullptr;
    CustomPickerField *m_business = nullptr;
};
