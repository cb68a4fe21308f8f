#pragma once

// The buttons with which a user reaches a person from a record page (call,
// e-mail, WhatsApp, meeting), all drawn by ContactActionButton, and the links
// they build: the mail link with a subject and body, the WhatsApp link with
// a message, and the filling of template placeholders.
//
// Meetings are scheduled by the meetings feature, which sits above this
// library: it installs its schedule step with LeadMeetingSeam::setOpener.
// Until one is installed the Meet button tells the user that scheduling is
// not available yet.

#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/templates/template.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QVariantAnimation;

enum class ContactActionButtonVariant { primary, secondary };

// A 48-high rounded button with an SVG icon and an optional label. A button
// that is not enabled is drawn faded but still runs its action on a tap, so
// it can tell the user what is missing; only an enabled one shrinks to 96 %
// while pressed.
class ContactActionButton : public PaintedTextButton
{
    Q_OBJECT
public:
    struct Look
    {
        ContactActionButtonVariant variant = ContactActionButtonVariant::secondary;
        int iconSize = 18;
        bool showLabel = true;
        qreal borderRadius = 4;
        std::optional<QColor> iconColor;
    };

    ContactActionButton(const QString &label, const QString &iconAsset, Look look, QWidget *parent = nullptr);

    void setActionEnabled(bool enabled);
    bool isActionEnabled() const { return m_enabled; }
    ContactActionButtonVariant variant() const { return m_look.variant; }
    QString iconAsset() const { return m_iconAsset; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // The drawn size, from 0.96 (pressed) to 1.
    qreal scale() const { return m_scale; }
    // The label's font in a box `boxWidth` wide: the button's own while the
    // label fits beside the icon, else shrunk until it does.
    QFont fittedLabelFont(qreal boxWidth) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void animateScale(qreal to);

    QString m_iconAsset;
    Look m_look;
    bool m_enabled = true;
    bool m_busy = false;
    QPointer<QWidget> m_spinner;
    qreal m_scale = 1.0;
    QPointer<QVariantAnimation> m_animation;
};

// Dials the phone text's digits and "+".
class CallButtonUpdate : public ContactActionButton
{
    Q_OBJECT
public:
    explicit CallButtonUpdate(const QString &phone, QWidget *parent = nullptr);
    QString dialText() const { return m_dial; }

    // Opens "tel:" and `number` in an external application; when that does
    // not open and `context` is still shown, a plain bar says "Unable to
    // open dialer" for 4 seconds. The small partner and business cards'
    // calls go this way too.
    static QCoro::Task<void> dial(QPointer<QWidget> context, QString number);

private:

    QString m_dial;
};

// Picks an e-mail template and opens a mail to the address with it.
class EmailButtonUpdate : public ContactActionButton
{
    Q_OBJECT
public:
    EmailButtonUpdate(const QString &email, const QString &name,
                      ContactActionButtonVariant variant = ContactActionButtonVariant::secondary,
                      QWidget *parent = nullptr);
    // The address trimmed, without white space, in lower case.
    QString address() const { return m_email; }

private:
    QString m_email;
    QString m_name;
};

// Picks a WhatsApp template (when the business has any) and opens the chat
// with the message.
class WhatsAppButtonUpdate : public ContactActionButton
{
    Q_OBJECT
public:
    WhatsAppButtonUpdate(const QString &phone, const QString &name, QWidget *parent = nullptr);
    QString number() const { return m_number; }

private:
    QCoro::Task<void> start();
    QString m_number;
    QString m_name;
};

// What a meeting is about: the attendee, the kind of record ("Contacts",
// "leads", "deals") and its id as text.
struct LeadMeetingRequest
{
    QString attendeeEmail;
    QString sourceType;
    QString sourceId;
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
class MeetingButtonUpdate : public ContactActionButton
{
    Q_OBJECT
public:
    MeetingButtonUpdate(const QString &email, const QString &module, const QString &recordId, QWidget *parent = nullptr);
    const LeadMeetingRequest &request() const { return m_request; }

private:
    QCoro::Task<void> run();
    LeadMeetingRequest m_request;
};

// An outlined "Email" button that opens the thank-you mail, no template.
class EmailButton : public QAbstractButton
{
    Q_OBJECT
public:
    EmailButton(const QString &email, const QString &name, QWidget *parent = nullptr);
    // The link a tap opens.
    QString mailLink(QDate today) const;
    QSize sizeHint() const override { return {112, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_email;
    QString m_name;
};

// The links and texts behind the buttons. `today` defaults to the clock's.
struct ContactActionLinks
{
    ContactActionLinks() = delete;

    // UTF-8 percent-encoding keeping only letters, digits and - . _ ~ (a
    // blank is %20, "+" %2B, a line break %0A).
    static QString _encodeMailto(const QString &text);
    // The thank-you body greeting `name` and naming today's date.
    static QString _generateEmailTemplate(const QString &name, std::optional<QDate> today = std::nullopt);
    static QString mailLink(const QString &email, const QString &name, const std::optional<Template> &template_,
                            std::optional<QDate> today = std::nullopt);
    static QString whatsAppLink(const QString &phone, const QString &name, const std::optional<Template> &template_,
                                std::optional<QDate> today = std::nullopt);
};

// Today's date as "March 5, 2026".
QString contactActionDate(std::optional<QDate> today = std::nullopt);

QString applyTemplateVariables(const QString &text, const QString &email, const QString &name,
                               const QString &phone = QString(), std::optional<QDate> today = std::nullopt);
QCoro::Task<void> launchEmail(QString email, QString name, std::optional<Template> template_ = std::nullopt);
QCoro::Task<void> launchWhatsApp(QString phone, QString name, std::optional<Template> template_ = std::nullopt);
