#pragma once

// The three edit drawers of the desktop business profile: business details
// (name and address), contact person (name, e-mail, phone) and social media.
// Each edits part of one loaded account and saves it at once with a PUT
// that begins with the account's identity keys; a successful save closes the
// drawer and runs the after-save callback (the profile's reload).

#include "app/business/business_model.h"
#include "app/core/api_service.h"
#include "app/core/edit_body.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppForm;
class DrawerTextField;
class EditDrawerHeader;
class PhoneNumberField;

enum class BusinessDrawer { Details, ContactPerson, SocialMedia };

struct BusinessDrawerTexts {
    QString title;
    QString success;
    QString failure;
};
BusinessDrawerTexts businessDrawerTexts(BusinessDrawer drawer);

// What a rejected save shows: the body's `detail`, else the text of its
// first value (a list as its items joined by ", " in brackets); another
// JSON value as the raw body; `failure` when the body is no JSON or empty.
QString businessSaveErrorText(const ApiResponse &response, const QString &failure);

class BusinessEditForm : public QWidget
{
    Q_OBJECT
public:
    BusinessEditForm(BusinessDrawer drawer, Business business, std::function<void()> afterSave,
                     QWidget *parent = nullptr);

    BusinessDrawer drawer() const { return m_drawer; }
    // The update body of the values shown now.
    edit_body::EditBody body() const;
    DrawerTextField *field(const QString &key) const { return m_fields.value(key); }
    PhoneNumberField *phoneField() const { return m_phone; }
    std::optional<QString> chosenCountry() const { return m_country; }
    std::optional<QString> dialCode() const { return m_dialCode; }
    EditDrawerHeader *header() const { return m_header; }
    bool isSaving() const { return m_saving; }

    void save();

private:
    void addText(const QString &key, const QString &caption, bool required, const QString &hint, const QString &value,
                 int lines = 1);
    void setSaving(bool saving);
    static QCoro::Task<void> submit(QPointer<BusinessEditForm> self, QPointer<QWidget> context, qint64 id,
                                    edit_body::EditBody body, BusinessDrawerTexts texts,
                                    std::function<void()> afterSave);

    BusinessDrawer m_drawer;
    Business m_business;
    std::function<void()> m_afterSave;
    AppForm *m_form;
    EditDrawerHeader *m_header = nullptr;
    QWidget *m_column = nullptr;
    QMap<QString, DrawerTextField *> m_fields;
    // The body keys the user changed since the drawer opened.
    edit_body::EditedKeys m_edited;
    PhoneNumberField *m_phone = nullptr;
    std::optional<QString> m_country;
    std::optional<QString> m_dialCode;
    std::optional<QString> m_startDialCode; // the code the phone opened with
    bool m_saving = false;
};

QCoro::Task<void> showBusinessDetailsEditDrawer(Business business, QWidget *context, std::function<void()> afterSave);
QCoro::Task<void> showBusinessContactPersonEditDrawer(Business business, QWidget *context,
                                                      std::function<void()> afterSave);
QCoro::Task<void> showBusinessSocialMediaEditDrawer(Business business, QWidget *context,
                                                    std::function<void()> afterSave);
