#pragma once

// The small-screen page of "/add-new-lead": creates a lead, or with the
// route argument {id} edits that lead. The values live in the lead form of
// LeadsController (registered by the home screen); the page lays the
// fields out, checks them on Save and calls saveLead. Its notices are plain
// snackbars.

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class AppForm;
class AppTextField;
class CountryCodePickerField;
class CountryController;
class CustomPickerField;
class FlowLayout;
class LeadsController;
class QAbstractButton;
class QStackedWidget;
namespace small_form {
class SaveAction;
}

class AddLeadScreen : public QWidget
{
    Q_OBJECT
public:
    // The route's argument map; an integer "id" opens the lead in edit mode.
    explicit AddLeadScreen(const QVariantMap &args = {}, QWidget *parent = nullptr);
    ~AddLeadScreen() override;

    // The lead being edited; none in create mode.
    static std::optional<qint64> editingIdOf(const QVariantMap &args);
    std::optional<qint64> editingId() const { return m_editingId; }

    // Save: checks the form and creates or updates the lead; the page closes
    // on success. False when the checks or the save failed.
    QCoro::Task<bool> save();
    void pickCountry();
    void pickCompany();
    void pickContacts();

    QAbstractButton *saveButton() const { return m_save; }
    CountryCodePickerField *phoneField() const { return m_phone; }
    QAbstractButton *companyTile() const { return m_companyTile; }
    QAbstractButton *contactsTile() const { return m_contactsTile; }

private:
    QWidget *buildBasicSection();
    QWidget *buildSocialSection();
    QWidget *buildAssociateSection();
    void open();
    QCoro::Task<void> loadLead(qint64 id);
    void refreshBusy();
    void refreshAssociations();
    void matchPhoneCountryToDialCode();

    LeadsController *m_ctrl = nullptr;
    QPointer<CountryController> m_countryCtrl;
    std::optional<qint64> m_editingId;
    AppForm *m_form = nullptr;
    QStackedWidget *m_body = nullptr;
    QAbstractButton *m_save = nullptr;
    small_form::SaveAction *m_saveAction = nullptr;
    CountryCodePickerField *m_phone = nullptr;
    CustomPickerField *m_country = nullptr;
    QAbstractButton *m_companyTile = nullptr;
    QAbstractButton *m_contactsTile = nullptr;
    QWidget *m_chips = nullptr;
    FlowLayout *m_chipFlow = nullptr;
};
