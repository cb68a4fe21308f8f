/*
 * Turns free text into URLs and hands them to the URL-launching plug-in. An operation trims or
 * sanitises its input, tells the user when nothing is left, and otherwise builds an address that
 * ends up in launchFirst, which tries the candidates through tryLaunch and tells the failure only
 * after the last one. The outside addresses live in one shared object that setAddresses replaces,
 * so later calls see the change. LinkText is the widget on top: a click picks the operation by
 * link type and starts it without awaiting it.
 */
#include "app/core/link_launcher.h"

#include "app/core/user_messages.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/url_launching_plugin.h"
#include "platform/url/query.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <exception>

namespace {

// Names of the targets in "Unable to open ...".
//
// GCC 12 destroys some temporaries of a co_await expression twice, so every
// coroutine here is called in a statement of its own and awaited by name.
const QString kLink = QStringLiteral("link");
const QString kLinkedin = QStringLiteral("LinkedIn");
const QString kDialer = QStringLiteral("dialer");
const QString kEmailApp = QStringLiteral("email app");
const QString kWhatsapp = QStringLiteral("WhatsApp");

// The one shared, writable set of addresses. Being local to the function, it is built at first use
// and does not depend on the order of static initialisation.
LinkLauncher::Addresses &configured()
{
    static LinkLauncher::Addresses addresses;
    return addresses;
}

// The context of a call: messages are shown only while the widget given
// still exists (never when none was given).
struct Context
{
    explicit Context(QWidget *widget) : widget(widget) {}
    bool shown() const { return !widget.isNull(); }

    // Qt clears this when the widget is destroyed, which can happen while a coroutine waits for
    // the plug-in; a plain pointer would dangle by the time the failure is told.
    QPointer<QWidget> widget;
};

void tell(const Context &context, const QString &text)
{
    if (context.shown())
        UserMessages::show(text, MessageKind::Failed);
}

// What a launch that opened nothing tells, unless a screen's own wording is
// given.
QString unableToOpen(const QString &name)
{
    return QStringLiteral("Unable to open ") + name;
}

void nothingToOpen(const Context &context)
{
    tell(context, QStringLiteral("Nothing to open"));
}

// A missing plug-in, an invalid URL, an exception and a refused launch all give false, so the
// caller just moves on. `candidate` is a reference, so the caller must keep the string alive until
// the task is done; launchFirst does so by awaiting it inside the loop over its own list.
QCoro::Task<bool> tryLaunch(const QString &candidate, platform::LaunchMode mode)
{
    platform::PluginRegistry *plugins = platform::PluginRegistry::instance();
    platform::UrlLaunchingPlugin *launcher = plugins ? plugins->find<platform::UrlLaunchingPlugin>() : nullptr;
    const QUrl url(candidate);
    if (!launcher || !url.isValid())
        co_return false;
    try {
        auto launching = launcher->launch(url, mode);
        // Awaited inside the try block, so an exception raised after the launch was suspended is
        // caught here too.
        co_return co_await launching;
    } catch (const std::exception &) {
        co_return false; // the next candidate is tried
    }
}

// The parameters are values because the coroutine can outlive the statement that started it. The
// mode is the outer loop: with an app and a web address the order is app external, web external,
// app default, web default, so a single address gets two tries and a pair gets four.
QCoro::Task<void> launchFirst(QStringList candidates, Context context, QString failure)
{
    for (const platform::LaunchMode mode : {platform::LaunchMode::ExternalApplication, platform::LaunchMode::PlatformDefault}) {
        for (const QString &candidate : candidates) {
            auto trying = tryLaunch(candidate, mode);
            if (co_await trying)
                co_return;
        }
    }
    tell(context, failure);
}

QCoro::Task<void> launchOne(QString address, Context context, QString failure)
{
    const QStringList candidates(address);
    auto launching = launchFirst(candidates, context, std::move(failure));
    co_await launching;
}

bool hasWebScheme(const QString &text)
{
    return text.startsWith(u"http://") || text.startsWith(u"https://");
}

QCoro::Task<void> openWhatsapp(QString number, Context context, QString message)
{
    // The number goes out as bare digits: "+44 20 7946" is sanitised to "+44207946" and then loses
    // the plus, giving "44207946".
    QString digits = LinkLauncher::sanitizePhone(number);
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    if (digits.isEmpty()) {
        nothingToOpen(context);
        co_return;
    }
    const QString text = message.trimmed();
    const QString encoded = platform::url::componentEncode(text);
    QString app = QStringLiteral("whatsapp://send?phone=") + digits;
    QString web = QStringLiteral("https://") + configured().whatsappHost + u'/' + digits;
    // A blank message adds no text parameter at all. The app address already has a query, so the
    // text joins with "&"; the web address has the number in its path, so there the text starts
    // the query with "?".
    if (!text.isEmpty()) {
        app += QStringLiteral("&text=") + encoded;
        web += QStringLiteral("?text=") + encoded;
    }
    // The app's own scheme comes first; the web address serves when no application takes it.
    const QStringList candidates{app, web};
    auto launching = launchFirst(candidates, context, unableToOpen(kWhatsapp));
    co_await launching;
}

// What open() does with a non-blank text: a chat on the click-to-chat host
// when the address names a number there, else the one address to open.
struct OpenTarget
{
    // When this is empty, `address` is the field to use; otherwise `address` is empty.
    QString whatsappNumber;
    QString message;
    QString address;
};

OpenTarget openTarget(const QString &trimmed)
{
    const QUrl url(trimmed);
    if (url.isValid() && url.host().compare(configured().whatsappHost, Qt::CaseInsensitive) == 0) {
        const QString path = url.path(QUrl::FullyDecoded);
        const QString first = path.startsWith(u'/') ? path.mid(1).section(u'/', 0, 0) : QString();
        // The bare host without a path step names no number, so it falls through and is opened as
        // an ordinary address.
        if (!first.isEmpty())
            return {first, QUrlQuery(url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), {}};
    }
    if (!url.isValid() || url.scheme().isEmpty())
        return {{}, {}, QStringLiteral("https://") + trimmed};
    return {{}, {}, trimmed};
}

} // namespace

const LinkLauncher::Addresses &LinkLauncher::addresses()
{
    return configured();
}

void LinkLauncher::setAddresses(Addresses addresses)
{
    // The object is overwritten in place, so references handed out by addresses() stay valid and
    // show the new values.
    configured() = std::move(addresses);
}

QCoro::Task<void> LinkLauncher::open(QString text, QWidget *widget)
{
    const Context context(widget);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        nothingToOpen(context);
        co_return;
    }
    const OpenTarget target = openTarget(trimmed);
    // Only the chosen branch is evaluated, so just one of the two launches is started.
    auto launching = target.whatsappNumber.isEmpty() ? launchOne(target.address, context, unableToOpen(kLink))
                                                     : openWhatsapp(target.whatsappNumber, context, target.message);
    co_await launching;
}

QCoro::Task<void> LinkLauncher::website(QString text, QWidget *widget)
{
    const Context context(widget);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        nothingToOpen(context);
        co_return;
    }
    // Unlike open(), this does not take a click-to-chat address apart; it is opened as the web
    // address it is.
    const QString address = hasWebScheme(trimmed) ? trimmed : QStringLiteral("https://") + trimmed;
    auto launching = launchOne(address, context, unableToOpen(kLink));
    co_await launching;
}

QCoro::Task<void> LinkLauncher::linkedin(QString text, QWidget *widget, QString failedText)
{
    const Context context(widget);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        nothingToOpen(context);
        co_return;
    }
    const QString address = linkedinAddress(trimmed);
    // The screen's own wording replaces the failed-launch message only; a blank input has already
    // been answered with "Nothing to open".
    auto launching = launchOne(address, context, failedText.isEmpty() ? unableToOpen(kLinkedin) : failedText);
    co_await launching;
}

QString LinkLauncher::linkedinAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (hasWebScheme(trimmed))
        return trimmed;
    // A LinkedIn address without its scheme gets one; anything else is a
    // profile handle, put after the profile prefix as one path step.
    const QString domain = configured().linkedinDomain;
    if (trimmed.startsWith(domain, Qt::CaseInsensitive) || trimmed.startsWith(QStringLiteral("www.") + domain, Qt::CaseInsensitive))
        return QStringLiteral("https://") + trimmed;
    return configured().linkedinProfilePrefix + platform::url::pathSegment(trimmed);
}

QCoro::Task<void> LinkLauncher::phone(QString text, QWidget *widget)
{
    const Context context(widget);
    const QString number = sanitizePhone(text);
    // This covers text without a digit as well as blank text: "n/a" is sanitised to "" and nothing
    // is launched. A leading plus is kept for the dialer.
    if (number.isEmpty()) {
        nothingToOpen(context);
        co_return;
    }
    const QString address = QStringLiteral("tel:") + number;
    auto launching = launchOne(address, context, unableToOpen(kDialer));
    co_await launching;
}

QCoro::Task<void> LinkLauncher::email(QString text, QWidget *widget)
{
    const Context context(widget);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        nothingToOpen(context);
        co_return;
    }
    const QString address = mailtoAddress(trimmed);
    auto launching = launchOne(address, context, unableToOpen(kEmailApp));
    co_await launching;
}

QString LinkLauncher::mailtoAddress(const QString &email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        return {};
    const qsizetype at = trimmed.lastIndexOf(u'@');
    if (at < 0)
        return QStringLiteral("mailto:") + platform::url::componentEncode(trimmed);
    return QStringLiteral("mailto:") + platform::url::componentEncode(QStringView(trimmed).left(at)) + u'@'
        + platform::url::componentEncode(QStringView(trimmed).mid(at + 1));
}

QCoro::Task<void> LinkLauncher::whatsapp(QString number, QWidget *widget, QString message)
{
    auto launching = openWhatsapp(std::move(number), Context(widget), std::move(message));
    co_await launching;
}

// The order of the tests decides, since one text can fit several types; whatever fits none ends as
// a website. "+44 20 7946 0000" has 12 digits and is a phone number, but "12345" has only five and
// is taken for a website.
LinkType LinkLauncher::detectType(const QString &text)
{
    static const QRegularExpression domainStart(QStringLiteral("^[a-z0-9-]+\\.[a-z]{2,}"));
    static const QRegularExpression phoneChars(QStringLiteral("^[+0-9()\\-\\s]+$"));

    const QString trimmed = text.trimmed();
    if (trimmed.contains(u'@') && !trimmed.contains(u' ') && !trimmed.startsWith(u"http"))
        return LinkType::email;
    const QString lower = trimmed.toLower();
    if (lower.contains(configured().linkedinDomain.toLower()))
        return LinkType::linkedin;
    if (lower.startsWith(u"http") || lower.startsWith(u"www."))
        return LinkType::website;
    const auto digits = std::count_if(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!domainStart.match(lower).hasMatch() && digits > 5 && phoneChars.match(trimmed).hasMatch())
        return LinkType::phone;
    return LinkType::website;
}

QString LinkLauncher::sanitizePhone(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString digits;
    // Only ASCII digits are kept, so a plus inside the number is dropped with the other signs: "+1
    // (555) 0+1" gives "+155501".
    for (const QChar c : trimmed) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    if (digits.isEmpty())
        return {};
    return trimmed.startsWith(u'+') ? u'+' + digits : digits;
}

// --- LinkText ------------------------------------------------------------

namespace {
const QColor kLinkColour(0x21, 0x96, 0xF3);
const QColor kBlankColour(0x67, 0x74, 0x89);
const QString kBlank = QStringLiteral("—");
} // namespace

LinkText::LinkText(const QString &text, std::optional<LinkType> type, std::optional<QFont> font,
                   Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , m_font(std::move(font))
    , m_alignment(alignment)
{
    // One line of text needs a fixed height, while the width may shrink and let the text be cut.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(text);
}

void LinkText::setText(const QString &text)
{
    // Stored first, because isLink() and the size hints read it. The layout is then told that the
    // hint may have changed, and a repaint is asked for.
    m_text = text.trimmed();
    setCursor(isLink() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateGeometry();
    update();
}

QString LinkText::displayedText() const
{
    return isLink() ? m_text : kBlank;
}

LinkType LinkText::effectiveType() const
{
    // Detection works on the current text, so the type follows setText(); a type given to the
    // constructor stays as it is.
    return m_type.value_or(LinkLauncher::detectType(m_text));
}

QFont LinkText::shownFont() const
{
    if (!isLink())
        return m_font.value_or(font());
    QFont shown = m_font.value_or(font());
    // Only the fallback font is set to 13 px; a given font keeps its size, but as a link it still
    // gets the weight and the underline.
    if (!m_font)
        shown.setPixelSize(13);
    shown.setWeight(QFont::DemiBold);
    shown.setUnderline(true);
    return shown;
}

QSize LinkText::sizeHint() const
{
    // Measured with the same font and text that paintEvent draws, so the hint fits the uncut line.
    const QFontMetrics metrics(shownFont());
    return {metrics.horizontalAdvance(displayedText()), metrics.height()};
}

QSize LinkText::minimumSizeHint() const
{
    const QFontMetrics metrics(shownFont());
    // A layout may squeeze the link down to the width of a lone ellipsis.
    return {metrics.horizontalAdvance(QStringLiteral("…")), metrics.height()};
}

void LinkText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont shown = shownFont();
    painter.setFont(shown);
    painter.setPen(isLink() ? kLinkColour : kBlankColour);
    // Cut anew at each paint, so a resize needs no stored state.
    const QString elided = QFontMetrics(shown).elidedText(displayedText(), Qt::ElideRight, width());
    painter.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, elided);
}

void LinkText::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the widget cancels the click; that, another button or a blank text is left
    // to the base class.
    if (!isLink() || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The launch runs on by itself; this widget is only its context.
    switch (effectiveType()) {
    case LinkType::email: {
        // The operation takes the text by value, so a setText() during the launch does not alter
        // what is opened.
        [[maybe_unused]] auto launching = LinkLauncher::email(m_text, this);
        break;
    }
    case LinkType::phone: {
        [[maybe_unused]] auto launching = LinkLauncher::phone(m_text, this);
        break;
    }
    case LinkType::website: {
        [[maybe_unused]] auto launching = LinkLauncher::website(m_text, this);
        break;
    }
    case LinkType::linkedin: {
        [[maybe_unused]] auto launching = LinkLauncher::linkedin(m_text, this);
        break;
    }
    }
}
