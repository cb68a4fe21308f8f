#pragma once

// The desktop page that creates a lead ("Create New Lead"). Its values live
// in the lead form of LeadsController, which builds and sends the request;
// the page lays the form out, checks it on Save and reports the outcome.
// Every opening starts from an empty form.
//
// Companies and contacts come through LeadFormSources (the home shell's
// contacts; the companies feature's companies once it is built) and are
// picked by id.

#include "app/lead_screens/add/lead_form_picks.h"
#include "app/ui_kit/forms/record_form_page.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

class FlowLayout;
class HomeController;
class LeadsController;
class CountryController;
template <typename T> class DrawerPickerField;

class AddLeadScreenDesktop : public RecordFormPage
{
    Q_OBJECT
public:
    explicit AddLeadScreenDesktop(QWidget *parent = nullptr);
    ~AddLeadScreenDesktop() override;

    // Save: checks the form, creates the lead, and closes the page on
    // success; false when the form failed its checks or the create failed.
    QCoro::Task<bool> save();
    DrawerPickerField<LeadFormPicks::Choice> *companyPicker() const { return m_company; }
    DrawerPickerField<LeadFormPicks::Choice> *contactPicker() const { return m_contact; }
    DrawerPickerField<QString> *countryPicker() const { return m_country; }

private:
    QWidget *buildBasicSection();
    QWidget *buildSocialSection();
    QWidget *buildAssociateSection();
    QCoro::Task<void> loadCompanies();
    void refreshCountries();
    void refreshCompanies();
    void refreshContacts();
    void refreshBusy();
    QList<LeadContactOption> loadedContacts() const;

    LeadsController *m_ctrl = nullptr;
    QPointer<CountryController> m_countryCtrl;
    QPointer<HomeController> m_home;
    DrawerPickerField<QString> *m_country = nullptr;
    DrawerPickerField<LeadFormPicks::Choice> *m_company = nullptr;
    DrawerPickerField<LeadFormPicks::Choice> *m_contact = nullptr;
    QWidget *m_chips = nullptr;
    FlowLayout *m_chipFlow = nullptr;
    QList<LeadCompanyOption> m_companies;
    bool m_companiesLoading = false;
};
