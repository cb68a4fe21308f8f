#pragma once

// The three forms that edit one section of a company (details, financial
// information, social media), shown as a side drawer on the desktop and as
// a bottom sheet on small screens. A form fills from the company record,
// checks its fields when SAVE is pressed, sends its section as a partial
// update and tells the outcome itself. `onSaved` (the page's reload) runs
// after a successful save, also when the form was dismissed while the save
// ran: the record changed on the server either way.

#include "app/companies/company_model.h"
#include "app/companies/profile/company_profile_rules.h"
#include "app/ui_kit/widgets/app_form.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class CustomPickerField;
class DrawerActionButton;
class DrawerTextField;
class PhoneNumberField;
class QAbstractButton;
class QVBoxLayout;
template <typename T>
class DrawerPickerField;

// A white strip with a thin grey rule along its bottom (the header of a
// sheet, the top bar of a tab) or its top (a composer under a list).
class CompanyWhiteStrip : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyWhiteStrip(bool ruleAtTop = false, QWidget *parent = nullptr)
        : QWidget(parent), m_ruleAtTop(ruleAtTop)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_ruleAtTop;
};

enum class CompanyEditSection { details, financial, social };
enum class CompanyEditLook { drawer, sheet };

class CompanyEditForm : public QWidget
{
    Q_OBJECT
public:
    CompanyEditForm(CompanyEditSection section, CompanyEditLook look, const CompanyDetailsModel &company,
                    std::function<void()> onSaved, QWidget *parent = nullptr);

    CompanyEditSection section() const { return m_section; }
    CompanyEditLook look() const { return m_look; }
    QString title() const;
    // The text input of a body key ("company_name", "website", …).
    DrawerTextField *textField(const QString &key) const { return m_texts.value(key); }
    PhoneNumberField *phoneField(const QString &key) const { return m_phones.value(key); }
    DrawerPickerField<QString> *pickerField(const QString &key) const { return m_pickers.value(key); }
    // A small screen's industry or country field.
    CustomPickerField *choiceField(const QString &key) const { return m_choices.value(key); }
    QAbstractButton *closeButton() const { return m_close; }
    DrawerActionButton *saveButton() const { return m_save; }
    bool isSaving() const { return m_saving; }
    bool isShown() const { return m_shown; }
    std::optional<QString> selectedCountry() const { return m_country; }
    std::optional<QString> selectedIndustry() const { return m_industry; }

    // The body SAVE would send now.
    edit_body::EditBody body() const;
    // What SAVE runs.
    void save();
    void close();

    // Opens a form over the window of `context`; completes when it closes.
    static QCoro::Task<void> open(CompanyEditSection section, CompanyEditLook look, QWidget *context,
                                  CompanyDetailsModel company, std::function<void()> onSaved);

private:
    void addCaption(QVBoxLayout *column, const QString &caption, bool required);
    DrawerTextField *addText(QVBoxLayout *column, const QString &key, const QString &caption, const QString &hint,
                             const QString &value, AppTextField::KeyboardType keyboard, FieldValidator validator = {},
                             bool required = false);
    PhoneNumberField *addPhone(QVBoxLayout *column, const QString &key, const QString &caption,
                               const company_profile::PhoneStart &start);
    void buildDetails(QVBoxLayout *column);
    void buildFinancial(QVBoxLayout *column);
    void buildSocial(QVBoxLayout *column);
    void refreshPickers();
    void refreshPhoneButtons();
    void addChoice(QVBoxLayout *column, const QString &key, const QString &caption, const QString &hint,
                   const std::optional<QString> &value);
    // Shows the choice of `key` in its field.
    void showChoice(const QString &key, const std::optional<QString> &value);
    // A small screen's tap on the industry or country (its key).
    QCoro::Task<void> pickChoice(QString key);
    void setSaving(bool saving);
    QString phoneOf(const QString &key) const;
    static QCoro::Task<void> send(QPointer<CompanyEditForm> self, CompanyEditSection section, CompanyEditLook look,
                                  qint64 companyId, edit_body::EditBody body, std::function<void()> onSaved);

    CompanyEditSection m_section;
    CompanyEditLook m_look;
    CompanyDetailsModel m_company;
    std::function<void()> m_onSaved;
    AppForm m_form{this, AutovalidateMode::Disabled};
    // The body keys the user changed; a phone's dial code under "<key>/code".
    edit_body::EditedKeys m_edited;
    QMap<QString, DrawerTextField *> m_texts;
    QMap<QString, PhoneNumberField *> m_phones;
    QMap<QString, company_profile::PhoneStart> m_phoneStarts;
    // The small sheet's phones' own dial codes (digits); none until stored or picked.
    QMap<QString, QString> m_dialCodes;
    QMap<QString, DrawerPickerField<QString> *> m_pickers; // the drawer's
    QMap<QString, CustomPickerField *> m_choices;          // the sheet's
    std::optional<QString> m_country;
    std::optional<QString> m_industry;
    QAbstractButton *m_close = nullptr;
    DrawerActionButton *m_save = nullptr;
    QWidget *m_header = nullptr;
    bool m_saving = false;
    bool m_shown = true;
};

QCoro::Task<void> showCompanyDetailsEditDrawer(const CompanyDetailsModel &company, QWidget *context,
                                               std::function<void()> onSaved);
QCoro::Task<void> showCompanyFinancialInfoEditDrawer(const CompanyDetailsModel &company, QWidget *context,
                                                     std::function<void()> onSaved);
QCoro::Task<void> showCompanySocialMediaEditDrawer(const CompanyDetailsModel &company, QWidget *context,
                                                   std::function<void()> onSaved);

class CompanyDetailsBottomSheet
{
public:
    static QCoro::Task<void> show(const CompanyDetailsModel &company, QWidget *context, std::function<void()> onSaved);
};
class CompanyFinancialInfoBottomSheet
{
public:
    static QCoro::Task<void> show(const CompanyDetailsModel &company, QWidget *context, std::function<void()> onSaved);
};
class CompanySocialMediaBottomSheet
{
public:
    static QCoro::Task<void> show(const CompanyDetailsModel &company, QWidget *context, std::function<void()> onSaved);
};
