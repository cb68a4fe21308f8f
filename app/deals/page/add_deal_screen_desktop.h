#pragma once

// The desktop "Create New Deal" page. Its values live in DealsController's
// shared form, which it clears when it opens. Opened for a contact (args
// "contact_id" and "contact_name") the deal carries that contact. The
// company is picked among the companies loaded by the companies feature
// (CompanyPickerSource).

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class DealsController;
class DrawerDateField;
class DrawerTextField;
class PhoneNumberField;
class QLabel;
class SearchableDropdownBox;
template <typename T>
class DrawerPickerField;

class AddDealScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit AddDealScreenDesktop(const QVariantMap &args = {}, QWidget *parent = nullptr);

    // Checks the form and creates the deal; the page closes on success.
    QCoro::Task<void> save();
    // The reasons the form refuses to save now; empty when it may.
    QStringList missing() const;

    DrawerTextField *nameField() const { return m_name; }
    DrawerTextField *amountField() const { return m_amount; }
    DrawerTextField *tagsField() const { return m_tags; }
    PhoneNumberField *phoneField() const { return m_phone; }
    SearchableDropdownBox *companyField() const;

private:
    void close();
    void refreshCompanies();

    DealsController *m_ctrl = nullptr;
    std::optional<qint64> m_contactId;
    QString m_contactName;
    bool m_submitted = false;
    bool m_saving = false;
    DrawerTextField *m_name = nullptr;
    DrawerTextField *m_amount = nullptr;
    DrawerTextField *m_tags = nullptr;
    PhoneNumberField *m_phone = nullptr;
    DrawerDateField *m_date = nullptr;
    DrawerPickerField<QString> *m_company = nullptr;
    QLabel *m_missing = nullptr;
};
