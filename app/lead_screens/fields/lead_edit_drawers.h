#pragma once

// The desktop side drawers that edit one field group of a lead. Each opens
// over the profile, sends its own update and tells the outcome itself;
// `onSaved` (the profile's reload) runs after a successful save, also when
// the drawer was dismissed while the save ran.

#include "app/lead_screens/fields/lead_field_groups.h"
#include "app/ui_kit/widgets/app_form.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class DrawerTextField;
class EditDrawerHeader;
class PhoneNumberField;
template <typename T>
class DrawerPickerField;

// The form of one group inside its drawer: the header with "Close" and
// "SAVE" over a scrolling column of the group's fields.
class LeadEditDrawerForm : public QWidget
{
    Q_OBJECT
public:
    LeadEditDrawerForm(LeadFieldGroup group, const LeadDetails &lead, std::function<void()> onSaved,
                       QWidget *parent = nullptr);

    LeadFieldGroup group() const { return m_group; }
    EditDrawerHeader *header() const { return m_header; }
    // The input of a field by its body key (nullptr when the group has none of that kind).
    DrawerTextField *textField(const QString &key) const { return m_texts.value(key); }
    PhoneNumberField *phoneField(const QString &key) const { return m_phones.value(key); }
    DrawerPickerField<QString> *pickerField(const QString &key) const { return m_pickers.value(key); }
    bool isSaving() const { return m_saving; }
    // False once the drawer was closed (the form may live on while it slides out).
    bool isShown() const { return m_shown; }

    // The values as the form holds them now (dial codes as shown).
    LeadFieldValues currentValues() const;

    // What SAVE runs.
    void save();

private:
    friend QCoro::Task<void> openLeadEditDrawer(QWidget *context, LeadEditDrawerForm *form);

    QWidget *buildField(const LeadFieldDef &field, QWidget *parent);
    QWidget *buildPicker(const LeadFieldDef &field, QWidget *parent);
    void refreshPickers();
    void setSaving(bool saving);
    static QCoro::Task<void> send(QPointer<LeadEditDrawerForm> self, LeadFieldGroup group, qint64 leadId,
                                  edit_body::EditBody body, std::function<void()> onSaved);

    LeadFieldGroup m_group;
    LeadDetails m_lead;
    std::function<void()> m_onSaved;
    LeadFieldValues m_values; // the picked names; typed texts are read from the inputs
    AppForm m_form{this, AutovalidateMode::Disabled};
    EditDrawerHeader *m_header = nullptr;
    QMap<QString, DrawerTextField *> m_texts;
    QMap<QString, PhoneNumberField *> m_phones;
    QMap<QString, DrawerPickerField<QString> *> m_pickers;
    bool m_saving = false;
    bool m_shown = true;
};

// Opens the drawer of `group` over the window of `context` and returns at once.
void showLeadEditDrawer(LeadFieldGroup group, QWidget *context, const LeadDetails &lead,
                        std::function<void()> onSaved);

void showLeadBasicInfoEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved);
void showLeadProfessionalDetailsEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved);
void showLeadSocialMediaEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved);
void showLeadTechnologiesEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved);
void showLeadEngagementEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved);
void showLeadFinancialInfoEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved);
void showLeadRetailInfoEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved);
