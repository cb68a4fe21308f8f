#pragma once

// "/add-new-team": the small-screen member form. Without an id it creates a
// member; with one it loads that member, fills the form and updates it. The
// values live in the teams controller's form.

#include <QCoro/QCoroTask>
#include <QMap>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class AppForm;
class AppTextField;
class CountryCodePickerField;
class CustomPickerField;
class TeamsController;
namespace small_form {
class SaveAction;
}

class AddTeamScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddTeamScreen(const QVariantMap &arguments, QWidget *parent = nullptr);
    ~AddTeamScreen() override;

    // The checks of the form, with their messages.
    static std::optional<QString> checkEmail(const QString &text);
    static std::optional<QString> checkPassword(const QString &text);

    std::optional<qint64> editingId() const { return m_id; }
    AppTextField *field(const QString &label) const { return m_fields.value(label); }
    CustomPickerField *picker(const QString &label) const { return m_pickers.value(label); }
    CountryCodePickerField *phoneField() const { return m_phone; }

    QCoro::Task<bool> save();
    QCoro::Task<void> pickRole();
    QCoro::Task<void> pickBusiness();
    QCoro::Task<void> pickCountry();

private:
    QCoro::Task<void> enter();
    void syncFields();
    void showValues();

    TeamsController &m_ctrl;
    std::optional<qint64> m_id;
    QMap<QString, AppTextField *> m_fields;
    QMap<QString, CustomPickerField *> m_pickers;
    CountryCodePickerField *m_phone = nullptr;
    AppForm *m_form = nullptr;
    small_form::SaveAction *m_save = nullptr;
};
