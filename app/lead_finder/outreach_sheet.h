#pragma once

// The sheet that starts outreach to every person of one run: by e-mail, on
// LinkedIn, or both (the default). It asks for the outreach password when
// one is set, sends one request at a time and closes itself on success. The
// typed password lives only in the sheet's field.

#include "app/lead_finder/find_leads_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class AppTextField;
class OutreachOptionLookBlend;
class PrimaryButton;
class QAbstractButton;

enum class OutreachType { email, linkedin, both };
// The channel the desktop pages keep for their outreach (both by default).
using FlOutreachChannel = OutreachType;

class OutreachSheet : public QWidget
{
    Q_OBJECT
public:
    OutreachSheet(qint64 runId, bool askPassword, FindLeadsService service, QWidget *parent = nullptr);

    // Shows a new sheet titled "Select Outreach Type", `heightFactor` of the
    // window high.
    static void open(QWidget *context, qint64 runId, bool askPassword, double heightFactor);

    static QString wireValue(OutreachType type);
    OutreachType selectedType() const { return m_type; }
    void select(OutreachType type);
    AppTextField *passwordField() const { return m_password; }
    PrimaryButton *startButton() const { return m_start; }
    QAbstractButton *optionButton(OutreachType type) const;
    // How far the option's look stands from plain (0) to selected (1).
    qreal selectedLook(OutreachType type) const;
    bool isSubmitting() const { return m_submitting; }

    QCoro::Task<void> submit();

private:
    void refreshOptions();

    qint64 m_runId;
    FindLeadsService m_service;
    OutreachType m_type = OutreachType::both;
    bool m_submitting = false;
    AppTextField *m_password = nullptr;
    PrimaryButton *m_start = nullptr;
    QList<std::pair<OutreachType, QAbstractButton *>> m_options;
    QList<OutreachOptionLookBlend *> m_looks; // one per option, in their order
};
