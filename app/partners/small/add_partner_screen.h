#pragma once

// "/add-new-partner": the small-screen form that creates a partner, or with
// {id} edits one. Its values live in PartnersController; the form lays out
// the fields, checks them when Save is pressed and tells the outcome.

#include <QCoro/QCoroTask>
#include <QMap>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class PartnersController;
class QLabel;
class QLineEdit;
class CustomPickerField;
class QPushButton;

class AddPartnerScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddPartnerScreen(const QVariantMap &args = {}, QWidget *parent = nullptr);

    std::optional<qint64> editingId() const { return m_editingId; }
    QString title() const;
    // The messages of the fields that fail, by caption; the password counts
    // only when creating.
    static QMap<QString, QString> validate(const PartnersController &controller, bool creating);
    QString shownError(const QString &caption) const;
    QCoro::Task<bool> save();
    QCoro::Task<void> pickBusiness();
    QCoro::Task<void> pickType();
    QCoro::Task<void> pickCountry();

private:
    QCoro::Task<void> prefill(qint64 id);
    void refreshFields();

    PartnersController &m_ctrl;
    std::optional<qint64> m_editingId;
    QMap<QString, QLabel *> m_errorLabels;
    QMap<QString, QLineEdit *> m_fields;
    QPushButton *m_save = nullptr;
    CustomPickerField *m_business = nullptr;
    CustomPickerField *m_type = nullptr;
    CustomPickerField *m_country = nullptr;
    QPushButton *m_nda = nullptr;
    QPushButton *m_agreement = nullptr;
};
