#pragma once

// The desktop form that creates a partner user. Its values live in
// PartnersController, which builds the body and sends it; the form lays
// out the fields, checks them and tells the outcome.

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QWidget>

class PartnersController;
class PhoneNumberField;
template <typename T> class SearchableDropdownField;
class QLabel;
class QLineEdit;
class QPushButton;

class AddPartnerScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("AddPartnerScreenDesktop");

    explicit AddPartnerScreenDesktop(QWidget *parent = nullptr);

    // The messages of the fields that fail, by caption.
    static QMap<QString, QString> validate(const PartnersController &controller);
    QString shownError(const QString &caption) const;
    QCoro::Task<bool> save();
    // The "Business Name", "Business Type" and "Country" pickers.
    SearchableDropdownField<QString> *picker(const QString &caption) const;

private:
    void resetForm();
    void fillPickers();
    void close();

    PartnersController &m_ctrl;
    QMap<QString, QLabel *> m_errorLabels;
    QMap<QString, QLineEdit *> m_fields; // the text inputs by caption
    QMap<QString, QString> m_errors;
    SearchableDropdownField<QString> *m_business = nullptr;
    SearchableDropdownField<QString> *m_type = nullptr;
    SearchableDropdownField<QString> *m_country = nullptr;
    PhoneNumberField *m_phone = nullptr;
    QPushButton *m_save = nullptr;
};
