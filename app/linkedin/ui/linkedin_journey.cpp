#include "app/linkedin/ui/linkedin_journey.h"
#include "app/ui_kit/overlay/custom_text_button.h"

#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/widgets/app_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace linkedin_journey {

namespace {

// The fields as written: UTC for a text with an offset, else as named.
std::optional<QDateTime> journeyFields(const QString &text)
{
    const auto parsed = IsoDate::parse(text);
    if (!parsed)
        return std::nullopt;
    return parsed->fieldsAsParsed();
}

} // namespace

QString shortDate(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return u"—"_s;
    const auto at = journeyFields(*text);
    return at ? IsoDate::format(*at, u"yyyy-MM-dd") : *text;
}

QString longDate(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return {};
    const auto at = journeyFields(*text);
    return at ? IsoDate::format(*at, u"MMMM d, yyyy") : *text;
}

QList<Event> events(const LinkedinLeadModel &lead)
{
    const QString n = lead.fullName.value_or(u"—"_s);
    QList<Event> list;
    QString found = u"We discovered **"_s + n + u"** — "_s + lead.company.value_or(QString());
    if (lead.location && !lead.location->isEmpty())
        found += u", "_s + *lead.location;
    found += u" on "_s + shortDate(lead.createdAt) + u"."_s;
    list.append({QColor(0x22, 0xC5, 0x5E), u"globe"_s, found});
    list.append({QColor(0x16, 0xA3, 0x4A), u"clipboard"_s,
                 u"We enriched **"_s + n + u"**'s LinkedIn profile and captured their professional data."_s});
    if (lead.latestComment && !lead.latestComment->isEmpty()) {
        const QString quoted = u"\""_s + *lead.latestComment + u"\""_s;
        list.append({QColor(0xF5, 0x9E, 0x0B), u"chat"_s,
                     lead.latestCommentPosted
                         ? u"We published an AI comment on their latest post: "_s + quoted
                         : u"An AI comment was prepared for their latest post but hasn't been published yet: "_s + quoted});
    }
    if (const QString sent = longDate(lead.inviteSentAt); !sent.isEmpty())
        list.append({QColor(0x63, 0x66, 0xF1), u"person_add"_s,
                     u"We sent **"_s + n + u"** a LinkedIn connection request on "_s + sent + u"."_s});
    if (const QString accepted = longDate(lead.connectedAt); !accepted.isEmpty())
        list.append({QColor(0x22, 0xC5, 0x5E), u"circle_check"_s,
                     u"**"_s + n + u"** accepted the connection request on "_s + accepted
                         + u". You're now connected on LinkedIn."_s});
    if (lead.crmRecordId)
        list.append({QColor(0x16, 0xA3, 0x4A), u"clipboard_check"_s,
                     u"We added **"_s + n + u"** to your CRM as a contact (record #"_s
                         + QString::number(*lead.crmRecordId) + u")."_s});
    if (lead.messagedAt && !lead.messagedAt->isEmpty())
        list.append({QColor(0x3B, 0x82, 0xF6), u"send_icon"_s,
                     u"We sent **"_s + n + u"** an opening message to start the conversation."_s});
    if (!longDate(lead.lastReplyAt).isEmpty())
        list.append({QColor(0x22, 0xC5, 0x5E), u"message_check"_s,
                     u"**"_s + n + u"** replied to our message. The conversation is active — the AI is nurturing this lead."_s});
    return list;
}

QList<Segment> boldSegments(const QString &text)
{
    static const QRegularExpression bold(u"\\*\\*([^*]+)\\*\\*"_s);
    QList<Segment> segments;
    qsizetype at = 0;
    for (auto it = bold.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() > at)
            segments.append({text.mid(at, match.capturedStart() - at), false});
        segments.append({match.captured(1), true});
        at = match.capturedEnd();
    }
    if (at < text.size())
        segments.append({text.mid(at), false});
    return segments;
}

} // namespace linkedin_journey

namespace {

// The orange-to-indigo strip along the dialog's top, its ends following the
// dialog's rounded corners (a style-sheet radius over half its height would
// draw them square).
class JourneyTopStrip final : public QWidget
{
public:
    static constexpr int kRadius = 12;
    explicit JourneyTopStrip(QWidget *parent) : QWidget(parent) { setFixedHeight(4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath top;
        top.addRoundedRect(QRectF(0, 0, width(), height() + 2 * kRadius), kRadius, kRadius);
        painter.setClipPath(top);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(0xF9, 0x73, 0x16));
        gradient.setColorAt(1, QColor(0x63, 0x66, 0xF1));
        painter.fillRect(rect(), gradient);
    }
};

// Rich text whose every segment is escaped: names and comments never become
// markup.
QString journeyHtml(const QString &text)
{
    QString html;
    for (const auto &segment : linkedin_journey::boldSegments(text)) {
        const QString escaped = segment.text.toHtmlEscaped();
        html += segment.bold ? u"<b>"_s + escaped + u"</b>"_s : escaped;
    }
    return html;
}

QLabel *journeyPlain(const QString &text, const QString &style, QWidget *parent)
{
    QLabel *label = linkedinPlainLabel(text, style, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

LinkedinAiJourneyDialog::LinkedinAiJourneyDialog(const LinkedinLeadModel &lead, QWidget *parent)
    : DialogContent(parent)
{
    setObjectName(u"aiJourneyDialog"_s);
    setMaximumSize(540, 720);
    setMinimumWidth(480);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    auto *bar = new JourneyTopStrip(this);
    bar->setObjectName(u"journeyTopStrip"_s);
    column->addWidget(bar);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 14, 14, 12);
    header->setSpacing(8);
    header->addWidget(app_icon::view(u"ai_icon"_s, 20, QColor(0xF9, 0x73, 0x16), this));
    header->addWidget(journeyPlain(u"AI Journey Analysis"_s, u"font-size:16px;font-weight:700;color:#1B1B1B;"_s, this), 1);
    auto *close = new QPushButton(this);
    close->setObjectName(u"journeyClose"_s);
    close->setToolTip(u"Close"_s);
    app_icon::setIcon(close, u"close"_s, 18, QColor(0x64, 0x74, 0x8B));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, [this] { finish(); });
    header->addWidget(close);
    column->addLayout(header);
    const auto divider = [this] {
        auto *line = new QFrame(this);
        line->setFixedHeight(1);
        line->setStyleSheet(u"background:#E2E8F0;"_s);
        return line;
    };
    column->addWidget(divider());

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    auto *lines = new QVBoxLayout(body);
    lines->setContentsMargins(20, 14, 20, 14);
    lines->setSpacing(12);
    auto *name = journeyPlain(lead.fullName.value_or(u"—"_s), u"font-size:15px;font-weight:600;color:#1B1B1B;"_s, body);
    name->setObjectName(u"journeyName"_s);
    lines->addWidget(name);
    if (lead.company && !lead.company->isEmpty())
        lines->addWidget(journeyPlain(*lead.company, u"color:#677489;"_s, body));
    for (const auto &event : linkedin_journey::events(lead)) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        QColor tint = event.color;
        tint.setAlphaF(0.12f);
        row->addWidget(app_icon::circle(event.icon, 16, event.color, tint, 32, body), 0, Qt::AlignTop);
        auto *text = new QLabel(journeyHtml(event.text), body);
        text->setObjectName(u"journeyEvent"_s);
        text->setTextFormat(Qt::RichText);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
        text->setWordWrap(true);
        text->setStyleSheet(u"color:#334155;font-size:13px;"_s);
        row->addWidget(text, 1);
        lines->addLayout(row);
    }
    lines->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    column->addWidget(divider());
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(20, 10, 20, 0);
    footer->addStretch();
    auto *done = new CustomTextButton(u"Close"_s, [this] { finish(); }, this);
    done->setObjectName(u"journeyDone"_s);
    footer->addWidget(done);
    column->addLayout(footer);
}

QCoro::Task<void> LinkedinAiJourneyDialog::show(QWidget *context, LinkedinLeadModel lead)
{
    co_await presentDialog(context, new LinkedinAiJourneyDialog(lead));
}
