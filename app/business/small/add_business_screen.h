#pragma once

// "/add-new-business": the small-screen form that creates an account
// (no arguments) or edits one ({id}). Every input edits a form field of
// BusinessController; "Save" validates and saves.

#include <QCoro/QCoroTask>
#include <QMap>
#include <QSet>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class BusinessController;
class CountryCodePickerField;
class QLabel;
class QLineEdit;
class CustomPickerField;
class QPushButton;

class AddBusinessScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddBusinessScreen(const QVariantMap &args = {}, QWidget *parent = nullptr);

    bool isEditing() const { return m_editingId.has_value(); }
    QString title() const;
    // The messages of the inputs that fail, by label.
    QMap<QString, QString> validate() const;
    QLineEdit *field(const QString &label) const { return m_fields.value(label); }
    CustomPickerField *countryPicker() const { return m_country; }
    CustomPickerField *statusPicker() const { return m_status; }
    CountryCodePickerField *phoneField() const { return m_phone; }
    // The message shown under `label`, empty while none shows.
    QString shownError(const QString &label) const;

    QCoro::Task<bool> save();

    // The rules of the inputs, shared with the tests.
    static std::optional<QString> placeRule(const QString &text);
    static std::optional<QString> phoneRule(const QString &text, bool hasDialCode);
    // kind: "website", "linkedin", "facebook" or "twitter".
    static std::optional<QString> addressRule(const QString &text, const QString &kind);

private:
    void refreshPickers();
    void showErrors(const QMap<QString, QString> &errors);
    // The messages of the inputs the user has typed in.
    void showTouchedErrors();
    QCoro::Task<void> loadForEdit(qint64 id);
    QCoro::Task<void> pickStatus();
    QCoro::Task<void> pickCountry();

    BusinessController &m_ctrl;
    std::optional<qint64> m_editingId;
    QMap<QString, QLineEdit *> m_fields;
    QMap<QString, QLabel *> m_errorLabels;
    QSet<QString> m_touched;
    CountryCodePickerField *m_phone = nullptr;
    CustomPickerField *m_status = nullptr;
    CustomPickerField *m_country = nullptr;
    QPushButton *m_save = nullptr;
};
