/*
 * Builds the contact buttons (call, mail, WhatsApp, meeting) and the links they open. A click
 * checks the stored number or address, or starts the meeting step. The template-aware mail and
 * WhatsApp buttons let the user pick a template, whose placeholders are filled before the text is
 * encoded into a link. Mail and WhatsApp links then go through one helper that checks the scheme,
 * while the call button talks to the launcher itself because it needs the answer. The work runs in
 * coroutines that nobody awaits, so a button may be destroyed midway; code that resumes after a
 * wait uses copied values or a QPointer instead of the bare button.
 */
#include "app/contact_actions/contact_actions.h"

#include "app/contact_actions/plain_snack_bar.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/core/link_launcher.h"
#include "app/core/svg_gen_image.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/templates/template_service.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/value_extensions.h"
#include "platform/clock/clock.h"
#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/url_launching_plugin.h"
#include "platform/text/literal_replace.h"
#include "platform/url/query.h"

#include <QEasingCurve>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>
#include <QVariantAnimation>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString kContactActionDefaultSubject = u"Thank you for reaching out"_s;

// Opens a mail, phone or secure web address in an external application; the
// outcome is not reported. Other schemes are never handed over.
QCoro::Task<void> contactActionOpenExternally(QString address)
{
    // The links arrive already percent-encoded, so they are parsed with fromEncoded. Treating them
    // as plain text could change the escapes in the subject, body or message.
    const QUrl url = QUrl::fromEncoded(address.toUtf8());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"mailto" && scheme != u"https" && scheme != u"tel"))
        co_return;
    platform::PluginRegistry *plugins = platform::PluginRegistry::instance();
    platform::UrlLaunchingPlugin *launcher = plugins ? plugins->find<platform::UrlLaunchingPlugin>() : nullptr;
    // Without a registry or a launching plugin the call ends quietly, just as it does for a
    // refused scheme. A caller that must tell the user about failure needs its own launch, as
    // CallButtonUpdate::dial does.
    if (!launcher)
        co_return;
    try {
        auto launching = launcher->launch(url, platform::LaunchMode::ExternalApplication);
        co_await launching;
    } catch (const std::exception &) {
        // Nothing is shown.
    }
}

// One page of the business's templates of `type`, or why it could not be
// read.
QCoro::Task<LoadResult<QList<Template>>> contactActionTemplatePage(QString type, int page, QString search)
{
    using Page = LoadResult<QList<Template>>;
    // Pages hold 10 templates, and the search term is added only when there is one, so an empty
    // search box sends no search parameter.
    TemplateService::Query query{{u"page"_s, QString::number(page)}, {u"page_size"_s, u"10"_s}, {u"template_type"_s, type}};
    if (!search.isEmpty())
        query.append({u"search"_s, search});
    auto request = TemplateService().list(query);
    const ApiResponse response = co_await request;
    // Only status 200 is read as a page. A 200 whose body cannot be parsed throws in fromBody and
    // also becomes a failed result, so the picker can tell a failure from a page that loaded with
    // no templates.
    if (response.statusCode != 200)
        co_return Page::failedRequest(response);
    try {
        co_return Page::loaded(TemplatesModel::fromBody(response.body).results);
    } catch (const std::exception &) {
        co_return Page::failed(responseFailureReason(response, true));
    }
}

// Shows the template picker and passes the chosen template to `use`. Pages come from
// contactActionTemplatePage with `type` fixed, so the picker itself supplies just the page number
// and search text. The task finishes when the picker's own task does.
QCoro::Task<void> contactActionPickTemplate(QWidget *context, QString type, QString title,
                                            std::function<QCoro::Task<void>(Template)> use)
{
    UnifiedPickerBottomSheet::Options<Template> options;
    options.searchHint = u"Search templates..."_s;
    options.confirmButtonText = u"Use Template"_s;
    options.onConfirmItems = [use](QList<Template> chosen) -> QCoro::Task<void> {
        // Confirming with nothing chosen must stop here, because first() on an empty list is not
        // allowed.
        if (chosen.isEmpty())
            co_return;
        // Even if several templates were handed over, the first one is used, since a link carries
        // a single subject and body.
        co_await use(chosen.first());
    };
    auto picking = UnifiedPickerBottomSheet::show<Template>(
        context, [](const Template &t) { return t.templateName; },
        [type](int page, QString search) { return contactActionTemplatePage(type, page, std::move(search)); },
        [](const Template &t) { return t.id; }, false, [](QList<qint64>) -> QCoro::Task<void> { co_return; },
        std::move(title), options);
    co_await picking;
}

} // namespace

// ---- the button --------------------------------------------------------------

ContactActionButton::ContactActionButton(const QString &label, const QString &iconAsset, Look look, QWidget *parent)
    : PaintedTextButton(parent), m_iconAsset(iconAsset), m_look(std::move(look))
{
    setLabel(label);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(int(ScreenScale::current().h(48)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AppTextStyle::text14StyleW400().applyTo(this);
    // The press shrink is skipped while the action is disabled, but the release below animates
    // back to 1.0 regardless. A button that is disabled while held down therefore still returns to
    // full size.
    connect(this, &QAbstractButton::pressed, this, [this] {
        if (m_enabled)
            animateScale(0.96);
    });
    connect(this, &QAbstractButton::released, this, [this] { animateScale(1.0); });
}

// Changes the look and the press animation, not QWidget's own enabled state. Clicks still arrive
// on a disabled-looking button, and the call, mail and WhatsApp buttons rely on that to explain
// which detail is missing.
void ContactActionButton::setActionEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

void ContactActionButton::setBusy(bool busy)
{
    // Being busy changes what is painted and does not block clicks. A subclass that must not run
    // twice has to check for it in its click handler, as MeetingButtonUpdate does.
    m_busy = busy;
    // While busy the box holds the kit's small turning spinner, centred, in
    // place of the icon and label.
    if (busy && !m_spinner) {
        const bool primary = m_look.variant == ContactActionButtonVariant::primary;
        auto *spinner = new LoadingSpinner(this);
        spinner->setObjectName(u"actionBusy"_s);
        spinner->setDiameter(18);
        spinner->setStrokeWidth(2.5);
        spinner->setColor(primary ? QColor(Qt::white) : QColor(0x2A, 0x2A, 0x2A));
        // The spinner is a child lying over the button, so without this it would take the mouse
        // events in its area away from the button.
        spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_spinner = spinner;
    }
    // The spinner is made on the first busy call and afterwards just hidden and shown again. It is
    // centred on each call here and again in resizeEvent, so it stays in the middle if the layout
    // changes meanwhile.
    if (m_spinner) {
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
        m_spinner->setVisible(busy);
    }
    update();
}

void ContactActionButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (m_spinner)
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

QSize ContactActionButton::sizeHint() const
{
    // The 8 is the gap between icon and label that paintEvent draws, and the 32 below is side
    // room. With a 20 pixel icon and a 40 pixel label the hint is 20 + 48 + 32 = 100 wide; an icon
    // alone gets at least 48.
    const int textWidth = m_look.showLabel ? QFontMetrics(font()).horizontalAdvance(text()) + 8 : 0;
    return {std::max(48, m_look.iconSize + textWidth + 32), minimumHeight()};
}

QFont ContactActionButton::fittedLabelFont(qreal boxWidth) const
{
    // The label keeps its size while it fits beside the icon, and is shrunk
    // to fit when it is too wide: never cut.
    QFont fitted = font();
    if (!m_look.showLabel)
        return fitted;
    // The 24 covers the 8 pixel gap and 16 pixels of edge room. A 100 pixel box with a 20 pixel
    // icon leaves 56 for the label; the floor of 1 keeps the division below meaningful in a tiny
    // box.
    const qreal room = std::max<qreal>(1, boxWidth - m_look.iconSize - 24);
    const auto wide = [&](const QFont &f) { return QFontMetricsF(f).horizontalAdvance(text()) > room; };
    // A font is sized either in pixels or in points, and the unset one reads as -1. The loop must
    // keep working in the unit the font already uses.
    qreal size = fitted.pixelSize() > 0 ? fitted.pixelSize() : fitted.pointSizeF();
    const bool pixels = fitted.pixelSize() > 0;
    while (wide(fitted) && size > 1) {
        // Scales by the overshoot, but by at least 5% a pass so that the loop makes progress. A 14
        // pixel label 80 wide with room for 56 goes to 14 * 0.7 = 9.8, set as 9 pixels, and is
        // measured again. `size` keeps its fraction between passes, so rounding down does not
        // stall it.
        size = std::max<qreal>(1, size * std::min(0.95, room / QFontMetricsF(fitted).horizontalAdvance(text())));
        if (pixels)
            fitted.setPixelSize(std::max(1, int(size)));
        else
            fitted.setPointSizeF(size);
        // Whole-pixel fonts cannot go below 1, so once the size truncates to 1 further passes
        // would change nothing.
        if (pixels && int(size) <= 1)
            break;
    }
    return fitted;
}

void ContactActionButton::animateScale(qreal to)
{
    // The running animation is stopped first so that two of them do not write m_scale in turn. The
    // new one starts from the current m_scale, so a quick tap released at, say, 0.98 grows back
    // from there without a jump.
    if (m_animation)
        m_animation->stop();
    if (qFuzzyCompare(m_scale, to))
        return;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(m_scale);
    animation->setEndValue(to);
    animation->setDuration(120);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_scale = value.toReal();
        update();
    });
    m_animation = animation;
    platform::Clock::startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
}

void ContactActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool primary = m_look.variant == ContactActionButtonVariant::primary;
    const QRectF full(rect());
    // The scale shrinks the box about its centre: at 0.96 a 100 by 48 button is drawn 96 by 46.08,
    // inset 2 pixels left and right. The widget's geometry stays the same, so the layout does not
    // move and the click area is unchanged.
    const QSizeF size = full.size() * m_scale;
    const QRectF box(full.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setPen(Qt::NoPen);
    QColor fill = primary ? QColor(0x21, 0x96, 0xF3) : QColor(0xF2, 0xF2, 0xF2);
    // A disabled primary button shows it by a half-transparent fill, a secondary one by a paler
    // icon. The label ink is the same in both states, and an icon colour given in the look
    // overrides the paler icon too.
    if (primary && !m_enabled)
        fill.setAlphaF(0.5);
    painter.setBrush(fill);
    const qreal radius = ScreenScale::current().r(m_look.borderRadius);
    painter.drawRoundedRect(box, radius, radius);
    const QColor labelInk = primary ? QColor(Qt::white) : QColor(0x2A, 0x2A, 0x2A);
    QColor iconInk = primary ? QColor(Qt::white) : (m_enabled ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xF5, 0xF5, 0xF5));
    if (m_look.iconColor)
        iconInk = *m_look.iconColor;
    if (m_busy)
        return; // the spinner turns in the box
    const qreal iconSize = m_look.iconSize;
    const QString label = text();
    // The font is fitted to the scaled box, not the widget, so the label also respects the
    // narrower width during the press animation. The measured width then centres icon, gap and
    // label as one group.
    const QFont labelFont = fittedLabelFont(box.width());
    const int textWidth = m_look.showLabel ? QFontMetrics(labelFont).horizontalAdvance(label) : 0;
    const qreal total = iconSize + (m_look.showLabel ? 8 + textWidth : 0);
    const qreal left = box.center().x() - total / 2;
    const QRectF iconBox(left, box.center().y() - iconSize / 2, iconSize, iconSize);
    const SvgGenImage image(m_iconAsset);
    const QImage picture = image.image({iconInk, int(iconSize), int(iconSize)}, devicePixelRatioF());
    if (!picture.isNull())
        painter.drawImage(iconBox, picture);
    if (m_look.showLabel) {
        painter.setPen(labelInk);
        painter.setFont(labelFont);
        // The 2 extra pixels give slack over the whole-number text width, as drawText clips to its
        // rectangle by default.
        painter.drawText(QRectF(iconBox.right() + 8, box.top(), textWidth + 2, box.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, label);
    }
}

// ---- the specific buttons ------------------------------------------------------

CallButtonUpdate::CallButtonUpdate(const QString &phone, QWidget *parent)
    : ContactActionButton(u"Call"_s, u"assets/svg/call.svg"_s, {ContactActionButtonVariant::primary}, parent),
      m_dial(PhoneExtension::dialable(phone))
{
    setObjectName(u"callButton"_s);
    setActionEnabled(!m_dial.isEmpty());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_dial.isEmpty()) {
            customSnackBar(this, u"Phone number required"_s, ToastType::failed);
            return;
        }
        // The task is dropped when this handler returns, and the coroutine carries on by itself.
        // That is why dial takes a QPointer and its own copy of the number instead of using
        // members.
        [[maybe_unused]] auto dialing = dial(this, m_dial);
    });
}

QCoro::Task<void> CallButtonUpdate::dial(QPointer<QWidget> button, QString number)
{
    // The dialer's own answer decides: when it did not open, and the button
    // is still shown, a plain bar says so.
    bool opened = false;
    platform::PluginRegistry *plugins = platform::PluginRegistry::instance();
    if (auto *launcher = plugins ? plugins->find<platform::UrlLaunchingPlugin>() : nullptr) {
        try {
            auto launching = launcher->launch(QUrl(u"tel:"_s + number), platform::LaunchMode::ExternalApplication);
            opened = co_await launching;
        } catch (const std::exception &) {
            opened = false;
        }
    }
    // A missing plugin, a thrown error and a plain "no" from the launcher all end up here as not
    // opened. The pointer is checked first because the button may have been deleted while the
    // dialer was being asked.
    if (!opened && button && button->isVisible())
        PlainSnackBar::show(button, u"Unable to open dialer"_s);
}

EmailButtonUpdate::EmailButtonUpdate(const QString &email, const QString &name, ContactActionButtonVariant, QWidget *parent)
    : ContactActionButton(u"Email"_s, u"assets/svg/email.svg"_s, {ContactActionButtonVariant::secondary}, parent),
      m_name(name)
{
    setObjectName(u"emailButton"_s);
    // Trimming removes just the outer spaces, so inner ones are dropped here: " Jo @X " ends as
    // "jo@x" after lowercasing. An address made of spaces becomes empty and leaves the button
    // disabled.
    for (const QChar c : email.trimmed()) {
        if (!c.isSpace())
            m_email.append(c);
    }
    m_email = m_email.toLower();
    setActionEnabled(!m_email.isEmpty());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_email.isEmpty()) {
            customSnackBar(this, u"Email Required"_s, ToastType::failed);
            return;
        }
        // Copied into locals so that the picker's callback holds the values themselves. The choice
        // may come long after the click, when this button no longer exists.
        const QString email = m_email;
        const QString name = m_name;
        contactActionPickTemplate(this, u"EMAIL"_s, u"Select Email Template"_s,
                                  [email, name](Template chosen) { return launchEmail(email, name, chosen); });
    });
}

WhatsAppButtonUpdate::WhatsAppButtonUpdate(const QString &phone, const QString &name, QWidget *parent)
    : ContactActionButton(u"WhatsApp"_s, u"assets/svg/whatsapp_action.svg"_s, {ContactActionButtonVariant::secondary}, parent),
      m_number(PhoneExtension::dialable(phone)), m_name(name)
{
    setObjectName(u"whatsAppButton"_s);
    setActionEnabled(!m_number.isEmpty());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_number.isEmpty()) {
            customSnackBar(this, u"Phone number required"_s, ToastType::failed);
            return;
        }
        start();
    });
}

// Asks for templates before deciding what to open. With no answer from the server it reports the
// error and stops; with a failed status, an unreadable body or no templates it opens the chat
// without a message; otherwise it shows the picker.
QCoro::Task<void> WhatsAppButtonUpdate::start()
{
    // The guard and both copies must be made before the first co_await, since members cannot be
    // read once the button is gone.
    QPointer<WhatsAppButtonUpdate> alive(this);
    const QString number = m_number;
    const QString name = m_name;
    auto request = TemplateService().list({{u"page"_s, u"1"_s}, {u"page_size"_s, u"10"_s}, {u"template_type"_s, u"WHATSAPP"_s}});
    const ApiResponse response = co_await request;
    if (response.isTransportError()) {
        // No answer at all: told, and WhatsApp is not opened.
        if (alive)
            customSnackBar(alive, u"Failed to load templates: "_s + responseFailureReason(response), ToastType::failed);
        co_return;
    }
    QList<Template> first;
    if (response.statusCode == 200) {
        try {
            first = TemplatesModel::fromBody(response.body).results;
        } catch (const std::exception &) {
        }
    }
    // This list only decides whether a picker is worth showing; the picker loads its pages through
    // contactActionTemplatePage. Opening the chat directly needs no widget, so it happens even if
    // the button has gone, while the picker needs a live one as its context.
    if (first.isEmpty()) {
        co_await launchWhatsApp(number, name);
        co_return;
    }
    if (!alive)
        co_return;
    const auto launch = [number, name](Template chosen) { return launchWhatsApp(number, name, chosen); };
    co_await contactActionPickTemplate(alive, u"WHATSAPP"_s, u"Select WhatsApp Template"_s, launch);
}

namespace LeadMeetingSeam {

namespace {
Opener &leadMeetingInstalled()
{
    // A function-local static is built on first use, so setOpener works even when called during
    // static initialisation. Installing again replaces the earlier opener.
    static Opener opener;
    return opener;
}
} // namespace

void setOpener(Opener opener) { leadMeetingInstalled() = std::move(opener); }
bool hasOpener() { return bool(leadMeetingInstalled()); }

QCoro::Task<void> open(QWidget *context, LeadMeetingRequest request)
{
    // The meetings feature installs the step when the features load, before
    // any page that asks for a meeting is built.
    if (!leadMeetingInstalled()) {
        // Returning normally, not throwing, lets the waiting meeting button simply leave its busy
        // state.
        platform::log::warning(u"LeadMeetingSeam: ", u"no meeting step is installed");
        co_return;
    }
    // The copy lives in this coroutine's frame, so the running opener stays intact if setOpener
    // replaces the installed one during the wait.
    const Opener opener = leadMeetingInstalled();
    co_await opener(context, std::move(request));
}

} // namespace LeadMeetingSeam

MeetingButtonUpdate::MeetingButtonUpdate(const QString &email, const QString &module, const QString &recordId, QWidget *parent)
    : ContactActionButton(u"Meet"_s, u"assets/svg/meeting.svg"_s, {ContactActionButtonVariant::secondary}, parent),
      m_request{email, module, recordId}
{
    setObjectName(u"meetButton"_s);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // run sets busy before it first waits, so a second click while the meeting step is open is
        // ignored here.
        if (!isBusy())
            run();
    });
}

QCoro::Task<void> MeetingButtonUpdate::run()
{
    QPointer<MeetingButtonUpdate> alive(this);
    setBusy(true);
    try {
        auto opening = LeadMeetingSeam::open(this, m_request);
        co_await opening;
    } catch (const std::exception &) {
        // The schedule step tells its own failures; the button comes back.
    }
    // Reached after success and after a caught error alike, so the spinner cannot stay on because
    // the step threw. The button may have been deleted while the step was open, hence the guard.
    if (alive)
        alive->setBusy(false);
}

EmailButton::EmailButton(const QString &email, const QString &name, QWidget *parent)
    : QAbstractButton(parent), m_email(email.trimmed()), m_name(name)
{
    setObjectName(u"plainEmailButton"_s);
    setText(u"Email"_s);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(int(ScreenScale::current().w(112)), int(ScreenScale::current().h(40)));
    AppTextStyle::text14StyleW400().applyTo(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The date is read at the click, not when the button is built, so a page left open past
        // midnight still writes the current day into the mail.
        contactActionOpenExternally(mailLink(platform::Clock::currentDateTime().date()));
    });
}

QString EmailButton::mailLink(QDate today) const
{
    // The thank-you mail, no placeholders; the address and the parts are
    // percent-encoded so a stored address cannot add parameters of its own.
    return ContactActionLinks::mailLink(m_email, m_name, std::nullopt, today);
}

void EmailButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xD0, 0xD5, 0xDD), 1));
    painter.setBrush(isDown() ? QColor(0xF2, 0xF2, 0xF2) : QColor(Qt::white));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const qreal left = (width() - (18 + 8 + textWidth)) / 2.0;
    const QRectF iconBox(left, (height() - 18) / 2.0, 18, 18);
    const QColor ink(0x2A, 0x2A, 0x2A);
    const QImage picture = SvgGenImage(u"assets/svg/email.svg").image({ink, 18, 18}, devicePixelRatioF());
    if (!picture.isNull())
        painter.drawImage(iconBox, picture);
    painter.setPen(ink);
    painter.drawText(QRectF(iconBox.right() + 8, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- links and texts -----------------------------------------------------------

QString contactActionDate(std::optional<QDate> today)
{
    const QDate date = today.value_or(platform::Clock::currentDateTime().date());
    // The pattern has no time fields, so midnight is just a filler for the time argument. The
    // result reads like "March 5, 2030".
    return IsoDate::format(date, QTime(0, 0), u"MMMM d, yyyy");
}

QString ContactActionLinks::_encodeMailto(const QString &text)
{
    return platform::url::percentEncode(text);
}

QString ContactActionLinks::_generateEmailTemplate(const QString &name, std::optional<QDate> today)
{
    // The empty strings become blank lines between paragraphs once the list is joined with
    // newlines. The text is plain here; mailLink encodes it.
    const QStringList lines{
        u"Hi "_s + name + u","_s,
        QString(),
        u"Thank you for reaching out to us on "_s + contactActionDate(today) + u". We're excited to connect with you!"_s,
        QString(),
        u"Our team is dedicated to providing excellent service. We've received your inquiry and will get back to you within 24 hours."_s,
        QString(),
        u"If you have any urgent questions, feel free to reply to this email."_s,
        QString(),
        u"Best regards,\n\nThe Team"_s,
    };
    return lines.join(u'\n').trimmed();
}

QString applyTemplateVariables(const QString &text, const QString &email, const QString &name, const QString &phone,
                               std::optional<QDate> today)
{
    struct Rule
    {
        // Alternative spellings separated by "|". The string is used twice, as part of the regular
        // expression and split into names for the lookup, so names must be lower case and free of
        // regex special characters.
        const char *names;
        QString value;
    };
    const QList<Rule> rules{
        {"name|full_name|customer_name", name},
        {"sender_company_name|senders_company", QString()},
        {"receiver_company_name|receivers_company", QString()},
        {"date", contactActionDate(today)},
        {"email", email},
        {"phone", phone},
    };
    // One pass over every placeholder, each value put in as written: a "\1"
    // or "$" stays, and a name holding "{{email}}" is not filled again.
    QStringList names;
    for (const Rule &rule : rules)
        names << QString::fromLatin1(rule.names);
    // Spaces inside the braces and letter case do not matter, so "{{ Full_Name }}" matches like
    // "{{full_name}}". A name outside the rules, such as "{{city}}", does not match and stays in
    // the text as written.
    const QRegularExpression pattern(u"\\{\\{\\s*("_s + names.join(u'|') + u")\\s*\\}\\}"_s,
                                     QRegularExpression::CaseInsensitiveOption);
    return platform::replaceLiterally(text, pattern, [&rules](const QRegularExpressionMatch &match) {
        // Lowercased because the pattern ignores case while the lookup compares exactly:
        // "Full_Name" must become "full_name" to find its rule.
        const QString name = match.captured(1).toLower();
        for (const Rule &rule : rules)
            if (QString::fromLatin1(rule.names).split(u'|').contains(name))
                return rule.value;
        // The pattern is built from the same rules, so a match normally finds its value above;
        // this keeps the placeholder unchanged if the two ever drift apart.
        return match.captured(0);
    });
}

QString ContactActionLinks::mailLink(const QString &email, const QString &name, const std::optional<Template> &template_,
                                     std::optional<QDate> today)
{
    QString subject = kContactActionDefaultSubject;
    QString body = _generateEmailTemplate(name, today);
    if (template_) {
        // A missing or empty template subject or body leaves the built-in text in place, each
        // judged separately. Whichever text is used then goes through the substitution, with an
        // empty phone, so "Call {{phone}}" becomes "Call " in a mail.
        if (!template_->templateSubject.value_or(QString()).isEmpty())
            subject = *template_->templateSubject;
        if (!template_->templateBody.value_or(QString()).isEmpty())
            body = *template_->templateBody;
        subject = applyTemplateVariables(subject, email, name, QString(), today);
        body = applyTemplateVariables(body, email, name, QString(), today);
    }
    // The address is encoded like the parts (keeping its "@"), so a stored
    // address cannot add parameters to the mail.
    const QString address = _encodeMailto(email).replace(u"%40"_s, u"@"_s);
    // The parts are encoded one by one before joining. An "&" in a subject would otherwise end it
    // and start another parameter.
    return u"mailto:"_s + address + u"?subject="_s + _encodeMailto(subject) + u"&body="_s + _encodeMailto(body);
}

QString ContactActionLinks::whatsAppLink(const QString &phone, const QString &name, const std::optional<Template> &template_,
                                         std::optional<QDate> today)
{
    const QString cleaned = PhoneExtension::dialable(phone);
    QString message;
    // Unlike a mail, a chat has no built-in message: without a template, or with an empty body,
    // the link carries no text. The email value is empty here, so an "{{email}}" placeholder
    // disappears.
    if (template_)
        message = applyTemplateVariables(template_->templateBody.value_or(QString()), QString(), name, cleaned, today);
    QString number = cleaned;
    // The link's path takes the number without its plus, so "+15550100" becomes "15550100". A
    // "{{phone}}" in the message was filled from `cleaned` and keeps the plus.
    if (number.startsWith(u'+'))
        number.remove(0, 1);
    QString link = u"https://"_s + LinkLauncher::addresses().whatsappHost + u"/"_s + platform::url::percentEncode(number);
    if (!message.isEmpty())
        link += u"?text="_s + platform::url::formEncode(message);
    return link;
}

// The arguments are taken by value because the coroutine can outlive the caller's variables;
// references could dangle after the first wait. No date is passed, so the link uses the clock's
// current day.
QCoro::Task<void> launchEmail(QString email, QString name, std::optional<Template> template_)
{
    co_await contactActionOpenExternally(ContactActionLinks::mailLink(email, name, template_));
}

QCoro::Task<void> launchWhatsApp(QString phone, QString name, std::optional<Template> template_)
{
    co_await contactActionOpenExternally(ContactActionLinks::whatsAppLink(phone, name, template_));
}
