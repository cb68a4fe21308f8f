#pragma once

// Opening e-mail addresses, phone numbers, websites, LinkedIn profiles and
// WhatsApp chats outside the application, through the URL-launching plug-in.
//
// Every operation tries its candidate addresses in order, first each in an
// external application, then each with the platform's default way, and stops
// at the first that opens. Nothing is ever raised to the caller. When a
// context widget is given and still exists, the user is told "Nothing to
// open" for a blank input and "Unable to open " with the target's name when
// nothing opened, both as failed toasts; without one, nothing is shown.

#include <QCoro/QCoroTask>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

enum class LinkType { email, phone, website, linkedin };

class LinkLauncher
{
public:
    // The outside addresses the launcher knows: the LinkedIn domain (to
    // recognise LinkedIn links), the LinkedIn profile prefix (scheme, host and
    // "/in/") and the WhatsApp click-to-chat host.
    struct Addresses
    {
        QString linkedinDomain = QStringLiteral("linkedin.com");
        QString linkedinProfilePrefix = QStringLiteral("https://www.linkedin.com/in/");
        QString whatsappHost = QStringLiteral("wa.me");
    };
    static const Addresses &addresses();
    static void setAddresses(Addresses addresses);

    LinkLauncher() = delete;

    // Any text: an address on the click-to-chat host with a number goes to
    // whatsapp(); a text without a scheme gets "https://" in front.
    static QCoro::Task<void> open(QString text, QWidget *context = nullptr);
    static QCoro::Task<void> website(QString text, QWidget *context = nullptr);
    // linkedinAddress(text); `failedText`, when given, is told in place of
    // "Unable to open LinkedIn" (a screen whose wording is its own).
    static QCoro::Task<void> linkedin(QString text, QWidget *context = nullptr, QString failedText = {});
    // The address a LinkedIn field opens: an http(s) address as it is, one
    // starting with the LinkedIn domain (or "www." and it) with "https://"
    // in front, and anything else after the profile prefix as one encoded
    // path step; "" when blank.
    static QString linkedinAddress(const QString &text);
    static QCoro::Task<void> phone(QString text, QWidget *context = nullptr);
    // Opens mailtoAddress(text).
    static QCoro::Task<void> email(QString text, QWidget *context = nullptr);
    // "mailto:" and the trimmed address, its part before the last "@" and
    // the part after it each URI-component encoded, so that no "?", "&" or
    // "#" of the address adds a recipient, a subject or a body; "" when blank.
    static QString mailtoAddress(const QString &email);
    // The number's digits; the message, when not blank, URI-component encoded.
    static QCoro::Task<void> whatsapp(QString number, QWidget *context = nullptr, QString message = {});

    static LinkType detectType(const QString &text);

    // Trimmed; the digits 0-9 with a "+" in front when the text began with
    // one; "" when no digit is left.
    static QString sanitizePhone(const QString &text);
};

// A one-line link: the trimmed text in blue (#2196F3), semi-bold and
// underlined, cut with an ellipsis; a click opens it by its link type (or the
// type detectType() finds) with this widget as the context. A blank text
// shows "—" in grey (#677489) and does nothing when clicked.
class LinkText : public QWidget
{
    Q_OBJECT

public:
    // Without a font the link is 13 px in the default family.
    explicit LinkText(const QString &text = {}, std::optional<LinkType> type = std::nullopt,
                      std::optional<QFont> font = std::nullopt,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, QWidget *parent = nullptr);

    void setText(const QString &text);
    // What is shown: the trimmed text, or "—".
    QString displayedText() const;
    bool isLink() const { return !m_text.isEmpty(); }
    LinkType effectiveType() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont shownFont() const;

    QString m_text; // trimmed
    std::optional<LinkType> m_type;
    std::optional<QFont> m_font;
    Qt::Alignment m_alignment;
};
