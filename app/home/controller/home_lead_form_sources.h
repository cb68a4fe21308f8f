#pragma once

// What the lead form takes from the home shell: the contacts HomeController
// has loaded and the companies to link. The sheets come from the shared
// lists kit.

#include "app/leads/lead_form_sources.h"

class HomeLeadFormSources final : public LeadFormSources
{
public:
    QList<LeadContactOption> contacts() const override;
    std::optional<QString> contactsFailure() const override;
    QCoro::Task<QList<LeadCompanyOption>> companies() override;
    std::optional<QString> companiesFailure() const override { return m_companiesFailure; }
    QCoro::Task<std::optional<qsizetype>> pickOne(QWidget *context, QString title, QStringList options) override;
    QCoro::Task<std::optional<QList<qsizetype>>> pickMany(QWidget *context, QString title, QStringList options,
                                                          QList<qsizetype> preselected) override;

private:
    std::optional<QString> m_companiesFailure;
};
