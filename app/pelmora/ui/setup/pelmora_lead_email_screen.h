#pragma once

// One discovered person with the outreach e-mail written for them: who they
// are, where the e-mail stands, when it goes or went out, its opens, its
// sender, subject and body. Read-only.

#include "app/pelmora/data/pelmora_v2_models.h"

#include <QWidget>

#include <optional>

class PelmoraV2LeadEmailScreen : public QWidget
{
    Q_OBJECT
public:
    PelmoraV2LeadEmailScreen(PelmoraV2People person, std::optional<PelmoraV2Email> email, QWidget *parent = nullptr);

    QString status() const;
    QString timeText() const;
    QString dateText() const;

private:
    QWidget *contactCard();
    QWidget *statsCard();
    QWidget *emailCard();
    std::optional<QDateTime> shownTime() const;

    PelmoraV2People m_person;
    std::optional<PelmoraV2Email> m_email;
};
