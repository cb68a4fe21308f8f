#pragma once

// The Call, Email and Meet buttons of the small-screen lead header.
//
// Meetings are scheduled by the meetings feature, which is not part of this
// library: it installs its schedule step with LeadMeetingSeam::setOpener.
// Until one is installed the Meet button tells the user that scheduling is
// not available yet.

#include <QAbstractButton>
#include <QDate>
#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

enum class LeadActionVariant { primary, secondary };

// A 48-high rounded button with an icon and a label. A button drawn as not
// enabled is faded but still answers taps (so it can say why it cannot act).
class LeadActionButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Icon { Call, Email, Meeting };

    LeadActionButton(const QString &label, Icon icon, LeadActionVariant variant, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return m_active; }
    LeadActionVariant variant() const { return m_variant; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon m_icon;
    LeadActionVariant m_variant;
    bool m_active = true;
    bool m_busy = false;
};

// Dials the phone text's digits (and a leading "+").
class LeadCallButton : public LeadActionButton
{
    Q_OBJECT
public:
    explicit LeadCallButton(const QString &phone, QWidget *parent = nullptr);
    // The digits and "+" signs of the phone text; empty when none.
    QString dialText() const { return m_dial; }

private:
    QString m_dial;
};

// Picks an e-mail template and composes a mail to the address with it.
class LeadEmailButton : public LeadActionButton
{
    Q_OBJECT
public:
    LeadEmailButton(const QString &email, const QString &name, LeadActionVariant variant, QWidget *parent = nullptr);
    // The address trimmed, without white space, in lower case.
    QString address() const { return m_email; }

    // The "mailto:" address for `templateJson` (an empty object: the
    // thank-you text), the placeholders filled for this address and name.
    QString composeMailto(const QJsonObject &templateJson, QDate today) const;

private:
    void pickTemplate();
    QString m_email;
    QString m_name;
};

struct LeadMeetingRequest {
    QString attendeeEmail;
    QString sourceType; // "leads"
    QString sourceId;   // the record id as text
};

namespace LeadMeetingSeam {
using Opener = std::function<QCoro::Task<void>(QWidget *context, LeadMeetingRequest request)>;
void setOpener(Opener opener);
bool hasOpener();
// The schedule step, or the "not available yet" notice without one.
QCoro::Task<void> open(QWidget *context, LeadMeetingRequest request);
} // namespace LeadMeetingSeam

// Runs the meeting schedule step; while it runs the button shows a spinner
// and further taps are ignored.
class LeadMeetButton : public LeadActionButton
{
    Q_OBJECT
public:
    LeadMeetButton(LeadMeetingRequest request, QWidget *parent = nullptr);
    const LeadMeetingRequest &request() const { return m_request; }

private:
    QCoro::Task<void> run();
    LeadMeetingRequest m_request;
};

// "{{key}}" placeholders of a template filled for a person: name and
// full_name, first_name, last_name, email and phone; others stay.
QString fillTemplatePlaceholders(const QString &text, const QString &name, const QString &email,
                                 const QString &phone);
