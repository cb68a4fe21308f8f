/*
 * Paints the call, email and meeting buttons of a lead and runs what a tap on them starts. The
 * shared base draws from its active, busy and pressed states, while the call and email buttons
 * clean their input once, when constructed, and derive the active state from the result. An email
 * tap leads through a template picker to a filled-in mailto link. A meeting tap goes to a
 * process-wide opener, which has to be installed beforehand; until then the user gets a notice.
 */
#include "app/lead_screens/mobile/lead_contact_actions.h"
#include "platform/clock/clock.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/link_launcher.h"
#include "app/core/svg_gen_image.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/template_html.h"
#include "platform/json/json_read.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

void paintCallGlyph(QPainter &painter, const QRectF &box, const QColor &color)
{
    // A handset: the ear piece at the top left, the mouth piece at the
    // bottom right, joined by a curve that bulges towards the bottom left.
    const qreal s = std::min(box.width(), box.height());
    // The arc's centre sits near the top right corner, so the quarter circle around it bulges to
    // the bottom left. In an 18 pixel box it lies 2.16 pixels in from both edges, with a radius of
    // 12.96.
    const QPointF centre(box.right() - 0.12 * s, box.top() + 0.12 * s);
    const qreal radius = 0.72 * s;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 0.2 * s, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // runs from nine o'clock to six o'clock, the two points where the ear and mouth pieces are
    // drawn.
    painter.drawArc(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), 180 * 16, 90 * 16);
    painter.setPen(QPen(color, 0.3 * s, Qt::SolidLine, Qt::RoundCap));
    const QPointF ear(centre.x() - radius, centre.y());
    const QPointF mouth(centre.x(), centre.y() + radius);
    painter.drawLine(ear, ear + QPointF(0.22 * s, 0));
    painter.drawLine(mouth, mouth - QPointF(0, 0.22 * s));
}

} // namespace

LeadActionButton::LeadActionButton(const QString &label, Icon icon, LeadActionVariant variant, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_variant(variant)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AppTextStyle::text14StyleW600().applyTo(this);
}

void LeadActionButton::setActive(bool active)
{
    // Changes the look only. The widget stays enabled and still receives clicks, which is how the
    // call and email buttons can explain what is missing.
    m_active = active;
    update();
}

void LeadActionButton::setBusy(bool busy)
{
    // Also only a matter of painting: whoever sets it has to ignore clicks meanwhile, as
    // LeadMeetButton does.
    m_busy = busy;
    update();
}

QSize LeadActionButton::sizeHint() const { return {120, 48}; }

void LeadActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool primary = m_variant == LeadActionVariant::primary;
    if (!m_active)
        painter.setOpacity(primary ? 0.5 : 0.6);
    const qreal shrink = isDown() && m_active ? 1.5 : 0;
    const QRectF box = QRectF(rect()).adjusted(shrink, shrink, -shrink, -shrink);
    painter.setPen(Qt::NoPen);
    painter.setBrush(primary ? lead_mobile::kBlue : QColor(0xF1, 0xF3, 0xF5));
    painter.drawRoundedRect(box, 12, 12);
    const QColor ink = primary ? QColor(Qt::white) : lead_mobile::kDark;
    if (m_busy) {
        QPen pen(ink, 2.5, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // Three quarters of a circle from twelve o'clock, drawn in place of the icon and the
        // label.
        painter.drawArc(QRectF(box.center() - QPointF(10, 10), QSizeF(20, 20)), 90 * 16, 270 * 16);
        return;
    }
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const qreal iconSize = 18;
    // Icon, gap and label are centred as one group: a 40 pixel label gives 18 + 8 + 40 = 66, so
    // the icon starts 33 pixels left of the middle.
    const qreal total = iconSize + 8 + textWidth;
    const qreal left = box.center().x() - total / 2;
    const QRectF iconBox(left, box.center().y() - iconSize / 2, iconSize, iconSize);
    switch (m_icon) {
    case Icon::Call:
        paintCallGlyph(painter, iconBox, ink);
        break;
    case Icon::Email:
    case Icon::Meeting: {
        const SvgGenImage image(m_icon == Icon::Email ? u"assets/svg/email.svg" : u"assets/svg/meeting.svg");
        // Rendering at the screen's pixel ratio keeps the icon sharp on dense displays. If no
        // picture comes back, its space stays empty and the label does not move.
        const QImage picture = image.image({ink, int(iconSize), int(iconSize)}, devicePixelRatioF());
        if (!picture.isNull())
            painter.drawImage(iconBox, picture);
        break;
    }
    }
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(QRectF(iconBox.right() + 8, box.top(), textWidth + 2, box.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

LeadCallButton::LeadCallButton(const QString &phone, QWidget *parent)
    : LeadActionButton(u"Call"_s, Icon::Call, LeadActionVariant::primary, parent)
{
    setObjectName(u"callButton"_s);
    // Keeps digits and plus signs and drops the rest, so "+1 (555) 01-00" is dialled as
    // "+15550100". Text without either leaves the number empty and the button inactive.
    for (const QChar c : phone) {
        if (c.isDigit() || c == u'+')
            m_dial.append(c);
    }
    m_dial = m_dial.trimmed();
    setActive(!m_dial.isEmpty());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_dial.isEmpty()) {
            customSnackBar(this, u"Phone number required"_s, ToastType::failed);
            return;
        }
        LinkLauncher::phone(m_dial, this);
    });
}

// Walks the original text once and copies the stretches between matches, so inserted values are
// not searched for placeholders again. With the name "Ann Lee", "Hi {{First_Name}}, {{x}}" becomes
// "Hi Ann, {{x}}": keys ignore case and unknown ones stay as written.
QString fillTemplatePlaceholders(const QString &text, const QString &name, const QString &email, const QString &phone)
{
    const QString trimmedName = name.trimmed();
    // The name is split at its first blank: "Ann Mary Lee" gives "Ann" and "Mary Lee", and a
    // single word leaves the last name empty.
    const qsizetype blank = trimmedName.indexOf(u' ');
    const QString first = blank < 0 ? trimmedName : trimmedName.left(blank);
    const QString last = blank < 0 ? QString() : trimmedName.mid(blank + 1).trimmed();
    // No blanks are allowed inside the braces, so "{{ name }}" is left alone.
    static const QRegularExpression placeholder(u"\\{\\{(\\w+)\\}\\}"_s);
    QString out;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(from, match.capturedStart() - from);
        const QString key = match.captured(1).toLower();
        if (key == u"name" || key == u"full_name")
            out += trimmedName;
        else if (key == u"first_name")
            out += first;
        else if (key == u"last_name")
            out += last;
        else if (key == u"email")
            out += email;
        else if (key == u"phone")
            out += phone;
        else
            out += match.captured(0);
        from = match.capturedEnd();
    }
    // The rest after the last match, or the whole text when nothing matched.
    out += text.mid(from);
    return out;
}

LeadEmailButton::LeadEmailButton(const QString &email, const QString &name, LeadActionVariant variant, QWidget *parent)
    : LeadActionButton(u"Email"_s, Icon::Email, variant, parent), m_name(name)
{
    setObjectName(u"emailButton"_s);
    // Blanks are dropped inside the address as well as around it.
    for (const QChar c : email.trimmed()) {
        if (!c.isSpace())
            m_email.append(c);
    }
    m_email = m_email.toLower();
    setActive(!m_email.isEmpty());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_email.isEmpty()) {
            customSnackBar(this, u"Email Required"_s, ToastType::failed);
            return;
        }
        pickTemplate();
    });
}

QString LeadEmailButton::composeMailto(const QJsonObject &templateJson, QDate today) const
{
    namespace json = platform::json;
    QString subject = json::string(templateJson, {u"subject"}).trimmed();
    if (subject.isEmpty())
        subject = u"Thank you for reaching out"_s;
    QString body;
    const QString html = json::string(templateJson, {u"body"});
    if (!html.trimmed().isEmpty()) {
        for (const TemplateSegment &segment : TemplateHtml::parse(html))
            body += segment.text;
    }
    // Tested on the parsed text, so a template made of nothing but empty tags also gets the
    // standard letter.
    if (body.trimmed().isEmpty()) {
        body = u"Dear %1,\n\nThank you for reaching out to us on %2. We have received your message and will "
               "get back to you shortly.\n\nBest regards"_s.arg(m_name, IsoDate::format(today, QTime(0, 0), u"MMMM d, yyyy"));
    }
    // The phone is passed empty, so {{phone}} disappears from the text.
    subject = fillTemplatePlaceholders(subject, m_name, m_email, QString());
    body = fillTemplatePlaceholders(body, m_name, m_email, QString());
    // Encoding has to come after the placeholders are filled, because it turns the braces into %7B
    // and %7D. It also keeps an "&" in the subject from starting a new mailto field.
    return u"mailto:"_s + m_email + u"?subject="_s + QString::fromUtf8(QUrl::toPercentEncoding(subject))
        + u"&body="_s + QString::fromUtf8(QUrl::toPercentEncoding(body));
}

namespace {

// Any status other than 200, or a body that is not a JSON object, yields an empty list rather than
// an error; entries that are not objects are skipped.
QCoro::Task<QList<QJsonObject>> loadEmailTemplates(int page, QString search)
{
    QString address = ApiPath::getTemplates() + u"page=%1&page_size=10&template_type=EMAIL"_s.arg(page);
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    QList<QJsonObject> items;
    if (response.statusCode != 200)
        co_return items;
    const auto body = platform::json::parseObject(response.body);
    if (!body)
        co_return items;
    for (const QJsonValue &value : platform::json::array(*body, {u"results"})) {
        if (value.isObject())
            items.append(value.toObject());
    }
    co_return items;
}

} // namespace

void LeadEmailButton::pickTemplate()
{
    // The confirm step runs later, when the button may already be gone, so it holds a guarded
    // pointer.
    QPointer<LeadEmailButton> alive(this);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.searchHint = u"Search templates..."_s;
    options.confirmButtonText = u"Use Template"_s;
    options.onConfirmItems = [alive](QList<QJsonObject> chosen) -> QCoro::Task<void> {
        if (!alive || chosen.isEmpty())
            co_return;
        co_await LinkLauncher::open(alive->composeMailto(chosen.first(), platform::Clock::currentDateTime().date()), alive);
    };
    // The choice arrives through onConfirmItems as whole rows, since the mail needs the template's
    // subject and body; the callback that receives ids therefore does nothing.
    UnifiedPickerBottomSheet::show<QJsonObject>(
        this, [](const QJsonObject &t) { return platform::json::string(t, {u"name"}); }, loadEmailTemplates,
        [](const QJsonObject &t) { return int(platform::json::integer64(t, {u"id"})); }, false,
        [](QList<int>) -> QCoro::Task<void> { co_return; }, u"Select Email Template"_s, options);
}

namespace LeadMeetingSeam {

namespace {
Opener &installed()
{
    // Created on first use, so an opener can be installed even while other static objects are
    // still being set up.
    static Opener opener;
    return opener;
}
} // namespace

void setOpener(Opener opener) { installed() = std::move(opener); }
bool hasOpener() { return bool(installed()); }

QCoro::Task<void> open(QWidget *context, LeadMeetingRequest request)
{
    if (!installed()) {
        customSnackBar(context, u"Meeting scheduling is not available yet"_s, ToastType::warning);
        co_return;
    }
    // A copy keeps the running callable alive if setOpener replaces the installed one during the
    // wait.
    const Opener opener = installed();
    co_await opener(context, std::move(request));
}

} // namespace LeadMeetingSeam

LeadMeetButton::LeadMeetButton(LeadMeetingRequest request, QWidget *parent)
    : LeadActionButton(u"Meet"_s, Icon::Meeting, LeadActionVariant::secondary, parent), m_request(std::move(request))
{
    setObjectName(u"meetButton"_s);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!isBusy())
            run();
    });
}

QCoro::Task<void> LeadMeetButton::run()
{
    QPointer<LeadMeetButton> alive(this);
    setBusy(true);
    try {
        // The request is passed as a copy, so a later tap sends the same one again.
        co_await LeadMeetingSeam::open(this, m_request);
    } catch (const std::exception &) {
        // The schedule step tells its own failures; the button comes back.
    }
    // The wait may outlast the button, and the member must not be touched once it is gone.
    if (alive)
        alive->setBusy(false);
}
