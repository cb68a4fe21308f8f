#pragma once

// "/add-new-business": the small-screen form that creates an account
// (no arguments) or edits one ({id}). Every input edits a form field of
// BusinessController; "Save" validates and saves.

#include <QCoro/QCoroTask>
#include <QMap>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class BusinessController;
class QLabel;
class QLineEdit;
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
    QPushButton *countryPicker() const { return m_country; }
    QPushButton *statusPicker() const { return m_status; }

    QCoro::Task<bool> save();

    // The rules of the inputs, shared with the tests.
    static std::optional<QString> placeRule(const QString &text);
    static std::optional<QString> phoneRule(const QString &text, bool hasDialCode);
    // kind: "website", "linkedin", "facebook" or "twitter".
    static std::optional<QString> addressRule(const QString &text, const QString &kind);

private:
    void refreshPickers();
    void showErrors(const QMap<QString, QString> &errors);
    QCoro::Task<void> loadForEdit(qint64 id);
    QCoro::Task<void> pickStatus();
    QCoro::Task<void> pickCountry();

    BusinessController &m_ctrl;
    std::optional<qint64> m_editingId;
    QMap<QString, QLineEdit *> m_fields;
    QMap<QString, QLabel *> m_errorLabels;
    QPushButton *m_status = nullptr;
    QPushButton *m_country = nullptr;
    QPushButton *m_save = nullptr;
};
