#pragma once

// The desktop form that creates a client business account with its own
// login. Every value lives in BusinessController's form fields; the page
// lays them out, validates them on "Save" and reports the outcome. It always
// starts empty.

#include <QCoro/QCoroTask>
#include <QMap>
#include <QWidget>

#include <optional>

class BusinessController;
template <typename T> class SearchableDropdownField;
class QLabel;
class QLineEdit;
class QPushButton;
class PhoneNumberField;

// The desktop add forms' field look: outlined, radius 6, 44 high, 13 px.
QString businessInputDecoration(const QString &selector = QStringLiteral("QLineEdit"));

class AddBusinessScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("AddBusinessScreenDesktop");

    explicit AddBusinessScreenDesktop(QWidget *parent = nullptr);

    // The messages of the last "Save", by caption.
    QMap<QString, QString> validate() const;
    const QMap<QString, QString> &errors() const { return m_errors; }
    QLineEdit *field(const QString &caption) const { return m_fields.value(caption); }
    SearchableDropdownField<QString> *picker(const QString &caption) const { return m_pickers.value(caption); }
    PhoneNumberField *phoneField() const { return m_phone; }
    QPushButton *saveButton() const { return m_save; }

    QCoro::Task<bool> save();
    void close();

private:
    void resetForm();
    void showErrors();
    void fillPickers();

    BusinessController &m_ctrl;
    QMap<QString, QLineEdit *> m_fields;
    QMap<QString, SearchableDropdownField<QString> *> m_pickers;
    QMap<QString, QLabel *> m_errorLabels;
    QMap<QString, QString> m_errors;
    PhoneNumberField *m_phone = nullptr;
    QPushButton *m_save = nullptr;
};
