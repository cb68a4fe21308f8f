#pragma once

// The small-screen bottom sheets that edit one field group of a lead. Each
// rises over the lead detail, sends its own update and tells the outcome
// itself; `onUpdated` (the reload of the lead and its log) runs after a
// successful save, also when the sheet was dismissed while the save ran.

#include "app/lead_screens/fields/lead_field_groups.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/widgets/app_form.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AppTextField;
class CustomPickerField;
class CustomTextButton;
class DrawerActionButton;
class QLabel;

// One group's sheet: a header with the title, "CLOSE" and "SAVE" over a
// scrolling column of the group's fields.
class LeadEditSheet : public QWidget
{
    Q_OBJECT
public:
    LeadEditSheet(LeadFieldGroup group, const LeadDetails &lead, std::function<void()> onUpdated,
                  QWidget *parent = nullptr);
    ~LeadEditSheet() override;

    // Opens the sheet of `group` over the window of `context`; completes when
    // it closes.
    static QCoro::Task<void> show(LeadFieldGroup group, QWidget *context, const LeadDetails &lead,
                                  std::function<void()> onUpdated);
    // The share of the window's height the sheet takes.
    static double heightFactor(LeadFieldGroup group);

    LeadFieldGroup group() const { return m_group; }
    QString title() const;
    CustomTextButton *closeButton() const { return m_close; }
    DrawerActionButton *saveButton() const { return m_save; }
    AppTextField *textField(const QString &key) const { return m_texts.value(key); }
    CountryCodePickerField *phoneField(const QString &key) const;
    CustomPickerField *pickerField(const QString &key) const { return m_pickerFields.value(key); }
    bool isSaving() const { return m_saving; }
    // False once the sheet was closed (it may live on while it slides out).
    bool isShown() const { return m_shown; }

    // The values as the sheet holds them now (dial codes as the prefixes show them).
    LeadFieldValues currentValues() const;

    // What SAVE runs.
    void save();
    // What a tap on a picker field runs.
    QCoro::Task<void> pick(QString key);

protected:
    // The sheet is as tall as its share of the screen, whatever its rows
    // would wrap to: the layer that holds it asks here.
    int heightForWidth(int width) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The observables one phone field writes when a country is picked.
    struct Phone {
        OptionalText dialCode;
        OptionalText country; // the country whose code the prefix shows
        QPointer<CountryCodePickerField> field;
    };

    QWidget *buildField(const LeadFieldDef &field, QWidget *parent);
    QWidget *buildPhone(const LeadFieldDef &field, QWidget *parent);
    void trimRepeatedDialCode(const QString &key);
    void setSaving(bool saving);
    void tell(const QString &text, bool failed);
    static QCoro::Task<void> send(QPointer<LeadEditSheet> self, LeadFieldGroup group, qint64 leadId,
                                  edit_body::EditBody body, std::function<void()> onUpdated);

    LeadFieldGroup m_group;
    LeadDetails m_lead;
    std::function<void()> m_onUpdated;
    LeadFieldValues m_values; // the picked names; typed texts are read from the inputs
    AppForm m_form{this, AutovalidateMode::Disabled};
    QLabel *m_title = nullptr;
    CustomTextButton *m_close = nullptr;
    DrawerActionButton *m_save = nullptr;
    QMap<QString, AppTextField *> m_texts;
    QMap<QString, std::shared_ptr<Phone>> m_phones;
    QMap<QString, CustomPickerField *> m_pickerFields;
    bool m_saving = false;
    bool m_shown = true;
};

// The seven sheets by their names; each `show` opens its group's sheet.

class LeadBasicInfoBottomSheet
{
public:
    static QCoro::Task<void> show(QWidget *context, const LeadDetails &lead, std::function<void()> onUpdated);
};
class LeadProfessionalDetailsBottomSheet
{
public:
    static QCoro::Task<void> show(QWidget *context, const LeadDetails &lead, std::function<void()> onUpdated);
};
class LeadSocialMediaBottomSheet
{
public:
    static QCoro::Task<void> show(QWidget *context, const LeadDetails &lead, std::function<void()> onUpdated);
};
class LeadTechnologiesBottomSheet
{
public:
    static QCoro::Task<void> show(QWidget *context, const LeadDetails &lead, std::function<void()> onUpdated);
};
class LeadEngagementBottomSheet
{
public:
    static QCoro::Task<void> show(QWidget *context, const LeadDetails &lead, std::function<void()> onUpdated);
};
class LeadFinancialInfoBottomSheet
{
public:
    static QCoro::Task<void> show(QWidget *context, const LeadDetails &lead, std::function<void()> onUpdated);
};
class LeadRetailInfoBottomSheet
{
public:
    static QCoro::Task<void> show(QWidget *context, const LeadDetails &lead, std::function<void()> onUpdated);
};
