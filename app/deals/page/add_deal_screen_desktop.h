#pragma once

// The desktop "Create New Deal" page. Its values live in DealsController's
// shared form, which it clears when it opens. Opened for a contact (args
// "contact_id" and "contact_name") the deal carries that contact while it
// stays chosen. The company is picked among the companies loaded by the
// companies feature (CompanyPickerSource); the contacts among those
// HomeController has loaded, each chosen one shown as a chip.

#include "platform/rx/rx.h"

#include <QPointer>
#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class AppFilterChip;
class DealsController;
class DrawerDateField;
class DrawerTextField;
class FlowLayout;
class HomeController;
class PhoneNumberField;
class QAbstractButton;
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

    // The header's Save; disabled and turning a spinner while a save runs.
    QAbstractButton *saveButton() const { return m_save; }
    bool saveShowsSpinner() const;
    DrawerTextField *nameField() const { return m_name; }
    DrawerTextField *amountField() const { return m_amount; }
    DrawerTextField *tagsField() const { return m_tags; }
    PhoneNumberField *phoneField() const { return m_phone; }
    SearchableDropdownBox *companyField() const;
    // The contact search drop-down (the names not chosen yet) and the chips
    // of the chosen ones.
    DrawerPickerField<QString> *contactField() const { return m_contact; }
    QList<AppFilterChip *> contactChips() const;
    // The six required drop-downs, in form order, and the closing date.
    QList<DrawerPickerField<QString> *> requiredChoices() const;
    DrawerDateField *dateField() const { return m_date; }

private:
    void close();
    void refreshCompanies();
    void refreshContacts();
    // Marks the empty required choices and date once a save was tried.
    void refreshMarks();

    struct RequiredChoice
    {
        DrawerPickerField<QString> *field;
        platform::Rx<std::optional<QString>> *value;
    };

    QPointer<DealsController> m_ctrl;
    std::optional<qint64> m_contactId;
    QString m_contactName;
    bool m_submitted = false;
    bool m_saving = false;
    QAbstractButton *m_save = nullptr;
    DrawerTextField *m_name = nullptr;
    DrawerTextField *m_amount = nullptr;
    DrawerTextField *m_tags = nullptr;
    PhoneNumberField *m_phone = nullptr;
    DrawerDateField *m_date = nullptr;
    DrawerPickerField<QString> *m_company = nullptr;
    HomeController *m_home = nullptr;
    QWidget *m_contactChips = nullptr;
    FlowLayout *m_contactChipFlow = nullptr;
    DrawerPickerField<QString> *m_contact = nullptr;
    QList<RequiredChoice> m_required;
};
