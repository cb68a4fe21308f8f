#pragma once

#include "app/ui_kit/widgets/searchable_dropdown.h"

// The desktop page that creates one team member from TeamsController's
// member form: the fields, their checks and the outcome messages.

#include <QCoro/QCoroTask>
#include <QMap>
#include <QWidget>

#include <optional>

class TeamsController;
class DtLoadedSection;
class QLabel;
class QLineEdit;
class QPushButton;

class AddTeamMemberScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("AddTeamMemberScreenDesktop");

    explicit AddTeamMemberScreenDesktop(QWidget *parent = nullptr);

    static std::optional<QString> validateEmail(const QString &text);
    static std::optional<QString> validatePassword(const QString &text);
    // The failed checks by field caption, after the last save.
    const QMap<QString, QString> &errors() const { return m_errors; }
    QLineEdit *field(const QString &caption) const;
    SearchableDropdownField<QString> *picker(const QString &caption) const;
    DtLoadedSection *businessSection() const { return m_businessSection; }
    DtLoadedSection *rolesSection() const { return m_rolesSection; }
    QCoro::Task<bool> save();

private:
    void resetForm();
    void fillPickers();
    void close();

    TeamsController &m_ctrl;
    QMap<QString, QString> m_errors;
    QMap<QString, QLabel *> m_errorLabels;
    QMap<QString, QLineEdit *> m_fields;
    QMap<QString, SearchableDropdownField<QString> *> m_pickers;
    QPushButton *m_save = nullptr;
    DtLoadedSection *m_businessSection = nullptr;
    DtLoadedSection *m_rolesSection = nullptr;
};
