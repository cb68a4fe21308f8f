#pragma once

// The bottom sheets of the small-screen contact profile: the basic
// information, the social links, the three additional-information groups
// and the overview of all of them opened from the more menu. Each opens over
// the window of `context` and completes when it closes; `onSaved` (the
// profile's reload) runs after a successful save, also when the sheet was
// dismissed while the save ran.

#include "app/contact_screens/profile/mobile/contact_mobile_rules.h"
#include "app/contacts/contact_details.h"
#include "app/core/edit_body.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppTextField;
class CountryCodePickerField;
class CustomTextButton;
class DrawerActionButton;
class HomeController;
class PriorityDropdown;
class QAbstractButton;
class QVBoxLayout;

// The white surface with rounded top corners every sheet here shares.
class ContactMobileSheet : public QWidget
{
    Q_OBJECT
public:
    explicit ContactMobileSheet(std::function<void()> onSaved, QWidget *parent = nullptr);
    // False once the sheet was closed (it may live on while it slides out).
    bool isShown() const { return m_shown; }
    bool isSaving() const { return m_saving; }

    // Opens `sheet` over the window of `context`, `heightFactor` of its height
    // high (0: as high as its content); completes when it closes.
    static QCoro::Task<void> open(ContactMobileSheet *sheet, QWidget *context, double heightFactor);

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual void setSaving(bool saving);
    void close(const QVariant &result = {});
    void tellUser(const QString &text, bool failed);

    std::function<void()> m_onSaved;
    bool m_saving = false;
    // The body keys the user changed since the sheet opened.
    edit_body::EditedKeys m_edited;

private:
    bool m_shown = true;
};

// The sheets with a bar on top: the title, "CLOSE" and "SAVE".
class ContactBarSheet : public ContactMobileSheet
{
    Q_OBJECT
public:
    ContactBarSheet(const QString &title, std::function<void()> onSaved, QWidget *parent = nullptr);
    CustomTextButton *closeButton() const { return m_close; }
    DrawerActionButton *saveButton() const { return m_save; }
    AppTextField *field(const QString &key) const { return m_fields.value(key); }
    virtual void save() = 0;

protected:
    void setSaving(bool saving) override;
    AppTextField *addField(const QString &key, const QString &caption, const QString &hint, const QString &value);
    void addCaptioned(const QString &caption, QWidget *field);

    QVBoxLayout *m_column = nullptr;
    QMap<QString, AppTextField *> m_fields;

private:
    CustomTextButton *m_close = nullptr;
    DrawerActionButton *m_save = nullptr;
};

class ContactSocialMediaBottomSheet : public ContactBarSheet
{
    Q_OBJECT
public:
    ContactSocialMediaBottomSheet(const ContactDetails &contact, std::function<void()> onSaved, QWidget *parent = nullptr);
    static QCoro::Task<void> show(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved);
    void save() override;

private:
    static QCoro::Task<void> send(QPointer<ContactSocialMediaBottomSheet> self, ContactDetails contact,
                                  edit_body::EditBody body, std::function<void()> onSaved);
    ContactDetails m_contact;
};

class ContactBasicInfoBottomSheet : public ContactBarSheet
{
    Q_OBJECT
public:
    ContactBasicInfoBottomSheet(const ContactDetails &contact, std::function<void()> onSaved, QWidget *parent = nullptr);
    static QCoro::Task<void> show(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved);
    void save() override;

    contact_mobile::SmallBasicInfoValues values() const;
    CountryCodePickerField *phoneField() const { return m_phone; }
    AppTextField *countryField() const { return m_countryField; }
    std::optional<QString> dialCode() const { return m_dialCode(); }
    QString country() const { return m_country; }
    // What a tap on the country field runs.
    QCoro::Task<void> pickCountry();
    // Sets the chosen country, and the dial code when the country is known.
    void chooseCountry(const QString &name);

private:
    static QCoro::Task<void> send(QPointer<ContactBasicInfoBottomSheet> self, qint64 id,
                                  edit_body::EditBody body, std::function<void()> onSaved);
    ContactDetails m_contact;
    QString m_country;
    platform::Rx<std::optional<QString>> m_dialCode;
    platform::Rx<std::optional<QString>> m_phoneCountry;
    CountryCodePickerField *m_phone = nullptr;
    AppTextField *m_countryField = nullptr;
};

// The sheets with a title over the fields and "Cancel" / "Save" under them.
class ContactGroupSheet : public ContactMobileSheet
{
    Q_OBJECT
public:
    ContactGroupSheet(const QString &title, std::function<void()> onSaved, QWidget *parent = nullptr);
    QAbstractButton *cancelButton() const { return m_cancel; }
    QAbstractButton *saveButton() const { return m_save; }
    AppTextField *field(const QString &key) const { return m_fields.value(key); }
    virtual QCoro::Task<void> save() = 0;

protected:
    void setSaving(bool saving) override;
    AppTextField *addField(const QString &key, const QString &label, const QString &value);
    void finishLayout();
    // Sends the record update; closes and tells `done` on success, "Failed
    // to update" on a refusal, nothing when no answer came.
    QCoro::Task<void> sendUpdate(qint64 id, edit_body::EditBody body, QString done);

    QVBoxLayout *m_column = nullptr;
    QMap<QString, AppTextField *> m_fields;

private:
    QAbstractButton *m_cancel = nullptr;
    QAbstractButton *m_save = nullptr;
};

class CallActivityEditSheet : public ContactGroupSheet
{
    Q_OBJECT
public:
    CallActivityEditSheet(const ContactDetails &details, std::function<void()> onSaved, QWidget *parent = nullptr);
    static QCoro::Task<void> show(const ContactDetails &details, QWidget *context, std::function<void()> onSaved);
    QCoro::Task<void> save() override;
    PriorityDropdown *statusDropdown() const { return m_status; }
    PriorityDropdown *remarkDropdown() const { return m_remark; }

private:
    ContactDetails m_details;
    std::optional<QString> m_callStatus;
    std::optional<QString> m_callRemark;
    PriorityDropdown *m_status = nullptr;
    PriorityDropdown *m_remark = nullptr;
};

class LeadInsightsEditSheet : public ContactGroupSheet
{
    Q_OBJECT
public:
    LeadInsightsEditSheet(const ContactDetails &details, std::function<void()> onSaved, QWidget *parent = nullptr);
    static QCoro::Task<void> show(const ContactDetails &details, QWidget *context, std::function<void()> onSaved);
    QCoro::Task<void> save() override;

private:
    ContactDetails m_contact;
};

class PersonalInfoEditSheet : public ContactGroupSheet
{
    Q_OBJECT
public:
    PersonalInfoEditSheet(const ContactDetails &details, std::function<void()> onSaved, QWidget *parent = nullptr);
    static QCoro::Task<void> show(const ContactDetails &details, QWidget *context, std::function<void()> onSaved);
    QCoro::Task<void> save() override;

private:
    ContactDetails m_contact;
};

// The contact's information in three collapsible sections, one open at a
// time (kept in HomeController::expandedOverviewSection), leading to the
// basic-information and social-media sheets.
class EditContactOverviewSheet : public ContactMobileSheet
{
    Q_OBJECT
public:
    EditContactOverviewSheet(qint64 contactId, HomeController &home, const ContactDetails &contact,
                             QWidget *parent = nullptr);
    static QCoro::Task<void> show(qint64 contactId, QWidget *context, HomeController &home, const ContactDetails &contact);

    // The captions of the rows the open section shows.
    QStringList shownCaptions() const;
    QAbstractButton *sectionHeader(const QString &key) const;
    QAbstractButton *editButton(const QString &key) const;

private:
    void rebuild();
    void buildSections();
    // The section's value rows, in its card (emptied first).
    void fillRows(QVBoxLayout *rows, const QList<std::pair<QString, QString>> &values);
    // Shows `contact` as its sections' values (the contact reloaded after
    // an edit saved from here).
    void showContact(const ContactDetails &contact);
    void openEditor(const QString &key);

    struct SectionPart {
        QString key;
        QWidget *rows = nullptr;
        QVBoxLayout *rowColumn = nullptr;
        QWidget *arrowUp = nullptr;
        QWidget *arrowDown = nullptr;
    };
    QList<SectionPart> m_parts;

    qint64 m_contactId;
    QPointer<HomeController> m_home;
    ContactDetails m_contact;
    QVBoxLayout *m_sections = nullptr;
};
