#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/lists/table/dt_load_error.h"

#include "app/core/link_launcher.h"
#include "app/deals/deal_form.h"
#include "app/deals/deals_controller.h"
#include "app/deals/page/deal_pages.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/activity_log.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/kept_section.h"

#include "app/lists/panels/text_content_dialog.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

const QString kDash = u"—"_s;

// Every text of the page is drawn as typed: names, e-mails, notes and log
// values come from the server.
QLabel *label(const QString &text, int size, int weight, const QString &color, QWidget *parent = nullptr)
{
    auto *l = platform::plainLabel(text, parent);
    l->setFont(dtFont(size, weight));
    l->setStyleSheet(u"color:%1;background:transparent;"_s.arg(color));
    l->setWordWrap(true);
    return l;
}

const QColor kBlueInk(0x21, 0x96, 0xF3);
const QColor kGreyInk(0x67, 0x74, 0x89);

// A sidebar card named `name` (its look is keyed on the name, so a card is
// named here, never renamed after); a titled one opens with its blue icon
// and the title.
QWidget *card(const QString &title, const QString &icon = {}, const QString &name = u"dealCard"_s)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#%1{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s.arg(name));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    if (!title.isEmpty()) {
        auto *head = new QHBoxLayout;
        head->setSpacing(8);
        if (!icon.isEmpty())
            head->addWidget(app_icon::view(icon, 16, kBlueInk, box));
        head->addWidget(label(title, 13, 600, u"#1B1B1B"_s), 1);
        column->addLayout(head);
    }
    return box;
}

// An overview card: a small blue icon tile and the bold title; with an edit
// action the header ends in "Edit" (a pencil and the word, in blue).
QWidget *sectionCard(const QString &title, const QString &icon, QPushButton **edit = nullptr)
{
    QWidget *box = card(QString());
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    QColor fill = kBlueInk;
    fill.setAlphaF(0.12f);
    head->addWidget(app_icon::tile(icon, 16, kBlueInk, fill, 28, 7, box));
    head->addWidget(label(title, 13, 700, u"#1B1B1B"_s), 1);
    if (edit) {
        *edit = new QPushButton(u"Edit"_s);
        app_icon::setIcon(*edit, u"edit"_s, 14, kBlueInk);
        (*edit)->setFlat(true);
        (*edit)->setCursor(Qt::PointingHandCursor);
        (*edit)->setStyleSheet(u"QPushButton{color:#2196F3;font-weight:600;border:none;}"_s);
        head->addWidget(*edit);
    }
    static_cast<QVBoxLayout *>(box->layout())->addLayout(head);
    return box;
}

// A line of a card: a small icon before its value.
QWidget *iconLine(const QString &icon, const QColor &tint, QWidget *value, int iconSize = 14)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(app_icon::view(icon, iconSize, tint, line), 0, Qt::AlignVCenter);
    row->addWidget(value, 1);
    return line;
}

// An association: a small blue icon tile, the caption in grey and the value
// in bold ("—" when empty).
QWidget *assocLine(const QString &icon, const QString &caption, const QString &value)
{
    auto *line = new QWidget;
    line->setObjectName(u"assocLine"_s);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QColor fill = kBlueInk;
    fill.setAlphaF(0.12f);
    row->addWidget(app_icon::tile(icon, 16, kBlueInk, fill, 30, 8, line), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(caption, 11, 500, u"#677489"_s));
    texts->addWidget(label(value.trimmed().isEmpty() ? kDash : value, 13, 600, u"#1B1B1B"_s));
    row->addLayout(texts, 1);
    return line;
}

// A record-info row: a small blue dot, the caption and the value under it.
void addTimelineRow(QWidget *box, const QString &caption, const QString &value)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *dot = new QWidget(line);
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(u"background:#2196F3;border-radius:4px;"_s);
    row->addWidget(dot, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(caption, 11, 500, u"#677489"_s));
    texts->addWidget(label(value, 12, 600, u"#1B1B1B"_s));
    row->addLayout(texts, 1);
    static_cast<QVBoxLayout *>(box->layout())->addWidget(line);
}

// The cover of the profile card: a green banner with two faint circles and
// the deal's initials on a green badge overlapping its lower edge.
class DealCover : public QWidget
{
public:
    explicit DealCover(const QString &initials, QWidget *parent = nullptr) : QWidget(parent), m_initials(initials)
    {
        setObjectName(u"dealCover"_s);
        setFixedHeight(124);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QString initials() const { return m_initials; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF banner(0, 0, width(), 80);
        QLinearGradient green(banner.topLeft(), banner.bottomRight());
        green.setColorAt(0, QColor(0x16, 0xA3, 0x4A));
        green.setColorAt(1, QColor(0x0F, 0x76, 0x6E));
        QPainterPath top;
        top.addRoundedRect(banner, 10, 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(green);
        painter.drawPath(top);
        painter.save();
        painter.setClipPath(top);
        painter.setBrush(QColor(255, 255, 255, 28));
        painter.drawEllipse(QPointF(banner.right() - 30, 10), 46, 46);
        painter.drawEllipse(QPointF(30, banner.bottom() - 4), 30, 30);
        painter.restore();

        const QRectF badge(width() / 2.0 - 40, 40, 80, 80);
        painter.setBrush(QColor(0, 0, 0, 26)); // the soft shadow
        painter.drawEllipse(badge.translated(0, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(badge);
        QLinearGradient inner(badge.topLeft(), badge.bottomRight());
        inner.setColorAt(0, QColor(0x16, 0xA3, 0x4A));
        inner.setColorAt(1, QColor(0x0F, 0x76, 0x6E));
        painter.setBrush(inner);
        painter.drawEllipse(badge.adjusted(4, 4, -4, -4));
        QFont font = painter.font();
        font.setPixelSize(qRound(80 * 0.36));
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, m_initials);
    }

private:
    QString m_initials;
};

// A quick action: a 40-across circle of its colour with a white icon and the
// label under it; unavailable, a white circle with a grey icon and label.
QWidget *actionTile(const QString &text, const QString &icon, const QColor &color, bool enabled,
                    std::function<void()> action)
{
    auto *tile = new QWidget;
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *button = new QPushButton;
    button->setObjectName(u"dealAction"_s + text);
    button->setEnabled(enabled);
    button->setToolTip(enabled ? text : text + u" unavailable"_s);
    button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    button->setFixedSize(40, 40);
    app_icon::setIcon(button, icon, 18, enabled ? QColor(Qt::white) : QColor(0x94, 0xA3, 0xB8));
    button->setStyleSheet(enabled ? u"QPushButton{background:%1;border:none;border-radius:20px;}"_s.arg(color.name())
                                  : u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:20px;}"_s);
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    column->addWidget(button, 0, Qt::AlignHCenter);
    auto *caption = label(text, 10, 600, enabled ? u"#1B1B1B"_s : u"#94A3B8"_s);
    caption->setWordWrap(false);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption, 0, Qt::AlignHCenter);
    return tile;
}

// A captioned text that may run long: three lines, then "Read more" opens
// the whole text under the caption.
void addLongField(QWidget *box, const QString &caption, const QString &value)
{
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    column->addWidget(label(caption, 11, 500, u"#677489"_s));
    const QString text = value.trimmed();
    if (text.isEmpty()) {
        column->addWidget(label(kDash, 13, 600, u"#94A3B8"_s));
        return;
    }
    auto *clamped = new ClampedTextReadMore(text, caption, 3, TextStyle::make(QFont::DemiBold, 12.5, QColor(0x1B, 0x1B, 0x1B)));
    clamped->setObjectName(u"readMore_"_s + caption);
    column->addWidget(clamped);
}

QGridLayout *grid(QWidget *box)
{
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(20);
    g->setVerticalSpacing(14);
    static_cast<QVBoxLayout *>(box->layout())->addLayout(g);
    return g;
}

// A captioned field in a two-column grid; `span` 2 gives it the whole row.
void addGridField(QGridLayout *g, int index, const QString &caption, QWidget *value, int span = 1)
{
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(label(caption, 11, 500, u"#677489"_s));
    column->addWidget(value);
    g->addWidget(cell, index / 2, index % 2, 1, span);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
}

// A field's text: "—" in faint grey when blank, else up to three lines,
// cut with "…" and a "Read more" that opens it whole under `caption`.
QWidget *textValue(const QString &text, const QString &caption, const QString &color = u"#1B1B1B"_s)
{
    const QString shown = text.trimmed();
    if (shown.isEmpty())
        return label(kDash, 13, 600, u"#94A3B8"_s);
    auto *clamped = new ClampedTextReadMore(shown, caption, 3, TextStyle::make(QFont::DemiBold, 12.5, QColor(color)));
    clamped->setObjectName(u"fieldValue"_s);
    return clamped;
}

// A plain grey line of a card, cut with "…" (the whole text in its tip).
QWidget *elided(const QString &text)
{
    auto *line = new ElidedLabel(text);
    line->setFont(dtFont(12, 400));
    line->setStyleSheet(u"color:#677489;background:transparent;"_s);
    return line;
}

// A link that opens by its kind; server text never opens as anything else.
QWidget *linkValue(const std::optional<QString> &text, LinkType kind)
{
    const QString shown = text.value_or(QString()).trimmed();
    if (shown.isEmpty())
        return textValue(QString(), QString());
    auto *button = new QPushButton(platform::mnemonicSafe(kind == LinkType::website ? dealLinkLabel(shown) : shown));
    button->setToolTip(shown);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QPushButton{color:#2196F3;text-decoration:underline;text-align:left;border:none;"
                          "padding:0;font-weight:600;}"_s);
    QObject::connect(button, &QPushButton::clicked, button, [shown, kind] {
        switch (kind) {
        case LinkType::email:
            LinkLauncher::email(shown);
            break;
        case LinkType::phone:
            LinkLauncher::phone(shown);
            break;
        default:
            LinkLauncher::website(shown);
        }
    });
    return button;
}

QWidget *chip(const QString &text, const QColor &color)
{
    if (text.trimmed().isEmpty())
        return textValue(QString(), QString());
    auto *l = label(text, 11, 700, color.name());
    l->setWordWrap(false);
    l->setStyleSheet(u"color:%1;background:rgba(%2,%3,%4,31);border:1px solid rgba(%2,%3,%4,77);"
                     "border-radius:10px;padding:3px 10px;"_s.arg(color.name(), QString::number(color.red()),
                                                                  QString::number(color.green()),
                                                                  QString::number(color.blue())));
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

// A tinted pill with a small icon before its bold label.
QWidget *iconChip(const QString &text, const QColor &color, const QString &icon)
{
    auto *pill = new QFrame;
    pill->setObjectName(u"iconChip"_s);
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(u".QFrame{background:rgba(%1,%2,%3,31);border:1px solid rgba(%1,%2,%3,77);border-radius:10px;}"_s
                            .arg(QString::number(color.red()), QString::number(color.green()), QString::number(color.blue())));
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(app_icon::view(icon, 12, color, pill));
    auto *text_ = label(text, 11, 700, color.name());
    text_->setWordWrap(false);
    row->addWidget(text_);
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}

QString fullName(const QString &name, const std::optional<QString> &last)
{
    return (name + (last && !last->isEmpty() ? u" "_s + *last : QString())).trimmed();
}

QWidget *scrolling(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    area->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    content->setStyleSheet(content->styleSheet() + u"background:transparent;"_s);
    return area;
}

QWidget *logRow(const DealLog &log)
{
    auto *row = new QWidget;
    row->setObjectName(u"dealLogRow"_s);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    const QString who = log.performedBy.name.trimmed();
    auto *badge = label(who.isEmpty() ? u"?"_s : dealInitials(who), 11, 700, u"white"_s);
    badge->setObjectName(u"logBadge"_s);
    badge->setWordWrap(false);
    badge->setFixedSize(30, 30);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(u"color:white;border-radius:15px;"
                         "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #22C55E,stop:1 #15803D);"_s);
    line->addWidget(badge, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *name = label(who.isEmpty() ? kDash : who, 12, 700, u"#1B1B1B"_s);
    name->setObjectName(u"logPerformer"_s);
    name->setWordWrap(false);
    head->addWidget(name);
    auto *time = label(formatDateTimeReadable(log.timestamp), 11, 400, u"#94A3B8"_s);
    time->setObjectName(u"logTime"_s);
    time->setWordWrap(false);
    head->addWidget(time);
    head->addStretch(1);
    text->addLayout(head);
    QWidget *action = chip(dealActionText(log.action), QColor(0x16, 0xA3, 0x4A));
    action->setObjectName(u"logAction"_s);
    text->addWidget(action, 0, Qt::AlignLeft);
    // The shared log sentence is markup built from escaped parts.
    QLabel *sentence = platform::richLabel(
        buildLogDescription(log.action, log.dealName, QJsonObject::fromVariantMap(log.extraInfo.value_or(QVariantMap())), who));
    sentence->setObjectName(u"logSentence"_s);
    sentence->setFont(dtFont(12, 400));
    sentence->setStyleSheet(u"color:#475569;background:transparent;"_s);
    sentence->setWordWrap(true);
    sentence->setOpenExternalLinks(false);
    sentence->setTextInteractionFlags(Qt::NoTextInteraction);
    text->addWidget(sentence);
    line->addLayout(text, 1);
    return row;
}

// The partner the deal is allocated to: a 34-across initials badge, the
// name, and the partner user and e-mail side by side.
QWidget *allocationCard(const DealDetailParts::PartnerData &partner)
{
    QWidget *box = card(QString(), QString(), u"allocationCard"_s);
    auto *boxColumn = static_cast<QVBoxLayout *>(box->layout());
    const QString shown = partner.businessName.isEmpty() ? partner.userName : partner.businessName;
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    const QString trimmed = shown.trimmed();
    auto *badge = label(trimmed.isEmpty() ? u"?"_s : dealInitials(trimmed), 12, 700, u"white"_s);
    badge->setObjectName(u"allocationBadge"_s);
    badge->setWordWrap(false);
    badge->setFixedSize(34, 34);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(u"color:white;border-radius:17px;"
                         "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #22C55E,stop:1 #15803D);"_s);
    head->addWidget(badge);
    auto *name = label(shown.isEmpty() ? kDash : shown, 13, 700, u"#1B1B1B"_s);
    name->setObjectName(u"allocationName"_s);
    head->addWidget(name, 1);
    boxColumn->addLayout(head);
    QGridLayout *pair = grid(box);
    addGridField(pair, 0, u"Partner user"_s, textValue(partner.userName, u"Partner user"_s));
    addGridField(pair, 1, u"Email"_s, textValue(partner.email.value_or(QString()), u"Email"_s));
    return box;
}

} // namespace

DealProfileSettings &DealProfileSettings::current()
{
    static DealProfileSettings settings;
    return settings;
}

QString dealInitials(const QString &name)
{
    const QStringList words = name.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return u"D"_s;
    QString initials;
    for (const QString &word : words.mid(0, 2))
        initials += word.at(0);
    return initials.toUpper();
}

QString dealActionText(const QString &code)
{
    QStringList words = QString(code).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString &word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

QString dealLinkLabel(const QString &address)
{
    QString text = address.trimmed();
    if (text.isEmpty())
        return u"—"_s;
    static const QRegularExpression scheme(u"^https?://"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression profileHost(
        u"^(www\\.)?(linkedin\\.com/(in|company)/|(facebook|twitter|x)\\.com/)"_s,
        QRegularExpression::CaseInsensitiveOption);
    text.remove(scheme);
    text.remove(profileHost);
    const qsizetype slash = text.indexOf(u'/');
    return slash < 0 ? text : text.left(slash);
}

QWidget *dealLogsFailure(DealsController &controller, qint64 dealId)
{
    const QPointer<DealsController> self(&controller);
    DtSectionFailure *panel = dtSectionFailureFor(u"activity"_s, controller.logsFailureOf(dealId), [self, dealId] {
        if (self)
            [[maybe_unused]] auto loading = self->fetchDealLogs(dealId);
    });
    if (panel)
        panel->setObjectName(u"dealLogsFailure"_s);
    return panel;
}

QString dealLogKey(const DealLog &log)
{
    return QStringList{log.timestamp, log.action, QString::number(log.performedBy.id), log.performedBy.name,
                       QString::number(log.objectId), log.dealName,
                       QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(log.extraInfo.value_or(QVariantMap())))
                                             .toJson(QJsonDocument::Compact))}
        .join(QChar(0x1F));
}

QString dealAttendeeEmail(const DealDetailModel &deal)
{
    for (const std::optional<QString> &candidate : {deal.contactData ? deal.contactData->email : std::nullopt,
                                                    deal.leadData ? deal.leadData->email : std::nullopt,
                                                    deal.companyData ? deal.companyData->companyEmail : std::nullopt,
                                                    deal.businessRecordData ? deal.businessRecordData->email : std::nullopt})
        if (candidate && !candidate->trimmed().isEmpty())
            return candidate->trimmed();
    return {};
}

DealProfileScreenDesktop::DealProfileScreenDesktop(qint64 dealId, QWidget *parent)
    : QWidget(parent), m_dealId(dealId)
{
    setObjectName(u"DealProfileScreenDesktop"_s);
    m_ctrl = &platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_ctrl->isLoadingDetail.watch(this, [this] { rebuild(); });
    m_ctrl->dealDetail.watch(this, [this] { rebuild(); });
    m_ctrl->detailLoadFailure.watch(this, [this] { rebuild(); });
    // The option lists name the stages, priorities and types shown.
    for (auto *options : {&m_ctrl->dealStages, &m_ctrl->pipelines, &m_ctrl->priorities, &m_ctrl->dealTypes,
                          &m_ctrl->referralSources})
        options->watch(this, [this] { rebuild(); });
    const auto logsChanged = [this] { showLogs(); };
    m_ctrl->dealLogs.watch(this, logsChanged);
    m_ctrl->isLoadingLogs.watch(this, logsChanged);
    m_ctrl->logsError.watch(this, logsChanged);
    m_ctrl->currentDealId.set(dealId);
    rebuild();
    refresh();
}

void DealProfileScreenDesktop::refresh()
{
    if (!m_ctrl)
        return;
    m_ctrl->fetchDealDetail(m_dealId);
    m_ctrl->fetchDealLogs(m_dealId);
}

// The columns are made once; a reload, a save's refresh or a log poll
// remakes only the sections whose values changed, so every column keeps its
// scroll position and the meeting tab what is typed in it.
void DealProfileScreenDesktop::rebuild()
{
    if (!m_ctrl)
        return;
    const auto &detail = m_ctrl->dealDetail();
    const bool held = detail && detail->id == m_dealId;
    // A load that failed while the deal may exist says so, with Retry;
    // "Deal not found" is for a deal the server does not have.
    const std::optional<QString> failure = m_ctrl->detailLoadFailure();
    const QString state = m_ctrl->isLoadingDetail() && !held ? u"loading"_s
                          : held                            ? u"deal"_s
                          : failure                         ? u"failed"_s
                                                            : u"missing"_s;
    m_state = state;
    if (state != u"deal") {
        if (m_stateView && (m_stateView->objectName() != state || state == u"failed")) {
            m_stack->removeWidget(m_stateView);
            m_stateView->deleteLater();
            m_stateView = nullptr;
        }
        if (!m_stateView) {
            const QPointer<DealProfileScreenDesktop> self(this);
            m_stateView = state == u"loading" ? pageLoadingView({.diameter = 32, .color = dtColor(kAccent)})
                          : state == u"failed"
                              ? static_cast<QWidget *>(pageFailureView(u"deal"_s, failure.value_or(QString()), [self] {
                                    if (self)
                                        self->refresh();
                                }))
                              : pageMessageView({.picture = PagePicture{.svg = u"assets/svg/handshake.svg"_s, .size = 72},
                                                 .text = u"Deal not found"_s});
            m_stateView->setObjectName(state);
            m_stack->addWidget(m_stateView);
        }
        m_stack->setCurrentWidget(m_stateView);
        return;
    }
    if (m_stateView) {
        m_stack->removeWidget(m_stateView);
        m_stateView->deleteLater();
        m_stateView = nullptr;
    }
    if (!m_content)
        buildColumns();
    showDeal(*detail);
    m_stack->setCurrentWidget(m_content);
}

void DealProfileScreenDesktop::buildColumns()
{
    m_content = new QWidget;
    m_content->setObjectName(u"dealColumns"_s);
    auto *row = new QHBoxLayout(m_content);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    const auto sections = [](std::initializer_list<KeptSection **> parts, int spacing = 14) {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(spacing);
        for (KeptSection **part : parts) {
            *part = new KeptSection;
            column->addWidget(*part);
        }
        column->addStretch(1);
        return box;
    };
    QWidget *leftScroll = scrolling(sections({&m_profileCard, &m_snapshot, &m_associations}));
    leftScroll->setObjectName(u"dealLeftColumn"_s);
    leftScroll->setFixedWidth(280);
    row->addWidget(leftScroll);

    // The middle column is one white card: the tab strip, a divider, the body.
    auto *middle = new QWidget;
    middle->setObjectName(u"dealMiddleCard"_s);
    middle->setAttribute(Qt::WA_StyledBackground);
    middle->setStyleSheet(u"#dealMiddleCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    m_middle = new QVBoxLayout(middle);
    m_middle->setContentsMargins(8, 8, 8, 0);
    m_middle->setSpacing(12);
    // The strip is made once: a tab change moves its choice eased.
    m_strip = new DtTabStrip({{u"Overview"_s, {}, u"dashboard"_s},
                              {u"Allocation"_s, 0, u"groups"_s},
                              {u"Activity Logs"_s, {}, u"history"_s},
                              {u"Meeting"_s, {}, u"event"_s}},
                             m_tab, [this](int index) { selectTab(index); });
    m_middle->addWidget(m_strip);
    m_tabs = new QStackedWidget;
    m_tabs->setObjectName(u"dealTabBodies"_s);
    QWidget *overview = sections({&m_recentActivity, &m_aboutDeal, &m_businessRecord, &m_notes});
    m_tabs->addWidget(scrolling(overview));
    QWidget *allocation = sections({&m_allocation});
    m_tabs->addWidget(scrolling(allocation));
    m_logsTab = new KeptSection;
    m_tabs->addWidget(m_logsTab);
    m_tabs->addWidget(new QWidget); // the meeting scheduler, made when first chosen
    m_middle->addWidget(m_tabs, 1);
    row->addWidget(middle, 1);

    QWidget *rightScroll = scrolling(sections({&m_recordInfo, &m_companyCard, &m_contactCard, &m_leadCard}));
    rightScroll->setObjectName(u"dealRightColumn"_s);
    rightScroll->setFixedWidth(280);
    row->addWidget(rightScroll);
    m_stack->addWidget(m_content);
}

namespace {

QString optText(const std::optional<QString> &text)
{
    return text ? u"1"_s + *text : u"0"_s;
}

} // namespace

void DealProfileScreenDesktop::showDeal(const DealDetailModel &deal)
{
    DealsController &c = *m_ctrl;
    const QJsonObject json = deal.stored.json();
    const QString stage = c.getDealStageLabel(deal.dealStage) + c.getDealStageColor(deal.dealStage).name();
    const QString priority = c.getPriorityLabel(deal.priority) + c.getPriorityColor(deal.priority).name();
    const QString type = c.getDealTypeLabel(deal.type);
    const QString pipeline = c.getPipelineLabel(deal.pipeline);
    const QByteArray everything = QJsonDocument(json).toJson(QJsonDocument::Compact);
    const auto keyed = [&](std::initializer_list<const char16_t *> keys, const QStringList &more = {}) {
        return sectionKey(json, keys) + valuesKey(more);
    };
    // Sections read the typed record; a test record without its stored
    // answer is keyed by what it shows.
    const bool stored = !json.isEmpty();
    const QString shownName = deal.dealName + optText(deal.dealAmount ? std::optional<QString>(QString::number(*deal.dealAmount))
                                                                      : std::nullopt);
    m_profileCard->show(stored ? keyed({u"deal_name", u"deal_amount", u"contact_data", u"lead_data", u"company_data",
                                        u"business_record_data"})
                               : valuesKey({shownName, dealAttendeeEmail(deal)}),
                        [&] { return buildProfileCard(deal); });
    m_snapshot->show(valuesKey({stage, priority, type, pipeline}), [&] { return buildSnapshot(deal); });
    m_associations->show(stored ? keyed({u"contact_data", u"lead_data", u"company_data", u"partners_data"}) : everything,
                         [&] { return buildAssociations(deal); });
    m_recordInfo->show(valuesKey({optText(deal.createdOn), optText(deal.updatedAt), optText(deal.closedDate)}),
                       [&] { return buildRecordInfo(deal); });
    m_companyCard->show(stored ? keyed({u"company_data"}) : everything, [&] { return buildCompanyCard(deal); });
    m_contactCard->show(stored ? keyed({u"contact_data"}) : everything, [&] { return buildContactCard(deal); });
    m_leadCard->show(stored ? keyed({u"lead_data"}) : everything, [&] { return buildLeadCard(deal); });

    const bool allocated = bool(deal.partnersData);
    if (AnimatedPill *pill = m_strip->pill(Allocation))
        pill->setCount(allocated ? 1 : 0);
    m_aboutDeal->show(valuesKey({deal.dealName, shownName, stage, priority, type, pipeline,
                               c.getReferralSourceLabel(deal.referralSource), optText(deal.closedDate)}),
                      [&] { return buildAboutDeal(deal); });
    m_businessRecord->show(stored ? keyed({u"business_record_data"}) : everything, [&] { return buildBusinessRecord(deal); });
    m_notes->show(valuesKey({optText(deal.dealDescription), optText(deal.dealNote)}), [&] { return buildNotes(deal); });
    m_allocation->show(stored ? keyed({u"partners_data"}) : everything, [&] { return buildAllocation(deal); });
    showLogs();
    showTab();
}

void DealProfileScreenDesktop::selectTab(int tab)
{
    if (tab == m_tab || tab < Overview || tab > Meeting)
        return;
    m_tab = tab;
    if (m_strip)
        m_strip->setCurrentIndex(tab);
    showTab();
}

QWidget *DealProfileScreenDesktop::tabBody(int tab) const
{
    return m_tabs ? m_tabs->widget(tab) : nullptr;
}

void DealProfileScreenDesktop::showTab()
{
    if (!m_tabs)
        return;
    if (m_tab == Meeting && !m_scheduler && m_ctrl && m_ctrl->dealDetail() && m_ctrl->dealDetail()->id == m_dealId) {
        const DealDetailModel &deal = *m_ctrl->dealDetail();
        m_scheduler = ShellPages::create(DealPageIds::meetingScheduler, u"Meeting"_s,
                                         {{u"sourceType"_s, u"deal"_s},
                                          {u"sourceId"_s, QString::number(deal.id)},
                                          {u"email"_s, dealAttendeeEmail(deal)}});
        QWidget *placeholder = m_tabs->widget(Meeting);
        m_tabs->insertWidget(Meeting, m_scheduler);
        m_tabs->removeWidget(placeholder);
        placeholder->deleteLater();
    }
    m_tabs->setCurrentIndex(m_tab);
}

// The recent activity of the Overview and the Activity Logs tab follow the
// log of the deal shown.
void DealProfileScreenDesktop::showLogs()
{
    if (!m_ctrl || !m_recentActivity || !m_logsTab)
        return;
    const auto &logs = m_ctrl->dealLogs();
    const bool ours = logs && logs->dealId == m_dealId;
    const std::optional<QString> failure = m_ctrl->logsFailureOf(m_dealId);
    QStringList key{m_ctrl->isLoadingLogs() && !ours ? u"loading"_s : u"held"_s, optText(failure)};
    if (ours)
        for (const DealLog &log : logs->logs)
            key << dealLogKey(log);
    const QByteArray shown = valuesKey(key);
    m_recentActivity->show(shown, [this] { return buildRecentActivity(); });
    m_logsTab->show(shown, [this] { return buildLogsTab(); });
}

QWidget *DealProfileScreenDesktop::buildProfileCard(const DealDetailModel &deal)
{
    QWidget *profile = card(QString());
    auto *profileColumn = static_cast<QVBoxLayout *>(profile->layout());
    profileColumn->addWidget(new DealCover(dealInitials(deal.dealName)));
    // At most two lines, the second cut with "…"; the whole name in its tip.
    QLabel *name = lead_profile::centredLines(deal.dealName.trimmed().isEmpty() ? kDash : deal.dealName.trimmed(), 15,
                                             QFont::Bold, QColor(0x1B, 0x1B, 0x1B), 2);
    name->setObjectName(u"dealName"_s);
    profileColumn->addWidget(name);
    if (deal.dealAmount) {
        auto *amount = iconChip(u"$"_s + QString::number(*deal.dealAmount), QColor(0x00, 0x90, 0x56), u"payments"_s);
        amount->setObjectName(u"dealAmount"_s);
        profileColumn->addWidget(amount, 0, Qt::AlignHCenter);
    }
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color:#E2E8F0;"_s);
    profileColumn->addWidget(divider);
    // Email, Call, Meet: each opens only as its own kind.
    std::optional<QString> phone;
    for (const auto &candidate : {deal.businessRecordData ? deal.businessRecordData->contact : std::nullopt,
                                  deal.companyData ? deal.companyData->companyPhone : std::nullopt})
        if (!phone && candidate)
            phone = candidate;
    auto *actions = new QHBoxLayout;
    const auto tile = [&](const QString &text, const QString &icon, const QString &color, bool enabled,
                          std::function<void()> action) {
        actions->addWidget(actionTile(text, icon, QColor(color), enabled, std::move(action)), 1);
    };
    const QString mail = dealAttendeeEmail(deal);
    const QString dial = phone.value_or(QString()).trimmed();
    tile(u"Email"_s, u"mail"_s, u"#EA4335"_s, !mail.isEmpty(), [mail] { LinkLauncher::email(mail); });
    tile(u"Call"_s, u"call"_s, u"#22C55E"_s, !dial.isEmpty(), [dial] { LinkLauncher::phone(dial); });
    tile(u"Meet"_s, u"video"_s, u"#1A73E8"_s, true, [] {
        const QUrl meet(DealProfileSettings::current().meetAddress);
        if (meet.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0)
            LinkLauncher::website(meet.toString());
    });
    profileColumn->addLayout(actions);
    return profile;
}

// Stage and priority each on a row of their own, then the type and the
// pipeline side by side.
QWidget *DealProfileScreenDesktop::buildSnapshot(const DealDetailModel &deal)
{
    QWidget *snapshot = card(u"Deal Snapshot"_s, u"flag"_s, u"dealSnapshot"_s);
    auto *column = static_cast<QVBoxLayout *>(snapshot->layout());
    column->setSpacing(14);
    QGridLayout *stageRow = grid(snapshot);
    addGridField(stageRow, 0, u"Stage"_s,
                 chip(m_ctrl->getDealStageLabel(deal.dealStage), m_ctrl->getDealStageColor(deal.dealStage)), 2);
    QGridLayout *priorityRow = grid(snapshot);
    addGridField(priorityRow, 0, u"Priority"_s,
                 chip(m_ctrl->getPriorityLabel(deal.priority), m_ctrl->getPriorityColor(deal.priority)), 2);
    QGridLayout *pair = grid(snapshot);
    addGridField(pair, 0, u"Type"_s, textValue(m_ctrl->getDealTypeLabel(deal.type), u"Type"_s));
    addGridField(pair, 1, u"Pipeline"_s, textValue(m_ctrl->getPipelineLabel(deal.pipeline), u"Pipeline"_s));
    return snapshot;
}

QWidget *DealProfileScreenDesktop::buildAssociations(const DealDetailModel &deal)
{
    QWidget *assoc = card(u"Associations"_s, u"hub"_s);
    auto *assocColumn = static_cast<QVBoxLayout *>(assoc->layout());
    if (!deal.contactData && !deal.leadData && !deal.companyData && !deal.partnersData)
        assocColumn->addWidget(label(u"No associations yet."_s, 12, 400, u"#677489"_s));
    if (deal.contactData)
        assocColumn->addWidget(assocLine(u"person"_s, u"Contact"_s, fullName(deal.contactData->name, deal.contactData->lastName)));
    if (deal.leadData)
        assocColumn->addWidget(assocLine(u"person"_s, u"Lead"_s, fullName(deal.leadData->name, deal.leadData->lastName)));
    if (deal.companyData)
        assocColumn->addWidget(assocLine(u"building"_s, u"Company"_s, deal.companyData->companyName));
    if (deal.partnersData)
        assocColumn->addWidget(assocLine(u"handshake"_s, u"Partner"_s,
                                         deal.partnersData->businessName.isEmpty() ? deal.partnersData->userName
                                                                                   : deal.partnersData->businessName));
    return assoc;
}

QWidget *DealProfileScreenDesktop::buildRecordInfo(const DealDetailModel &deal)
{
    QWidget *info = card(u"Record Info"_s, u"fingerprint"_s);
    const auto orNotAvailable = [](const std::optional<QString> &text, QString (*format)(const QString &)) {
        return text && !text->isEmpty() ? format(*text) : u"Not Available"_s;
    };
    addTimelineRow(info, u"Created On"_s, orNotAvailable(deal.createdOn, &formatDateTimeReadable));
    addTimelineRow(info, u"Updated At"_s, orNotAvailable(deal.updatedAt, &formatDateTimeReadable));
    addTimelineRow(info, u"Closing Date"_s, orNotAvailable(deal.closedDate, &formatDateDdMmmYyyy));
    return info;
}

QWidget *DealProfileScreenDesktop::buildCompanyCard(const DealDetailModel &deal)
{
    QWidget *company = card(u"Associated Company"_s, u"building"_s);
    auto *companyColumn = static_cast<QVBoxLayout *>(company->layout());
    if (!deal.companyData) {
        companyColumn->addWidget(label(u"See the company associated with this deal."_s, 12, 400, u"#677489"_s));
        return company;
    }
    companyColumn->addWidget(label(deal.companyData->companyName, 13, 600, u"#2196F3"_s));
    if (!deal.companyData->companyEmail.value_or(QString()).trimmed().isEmpty())
        companyColumn->addWidget(iconLine(u"mail"_s, kGreyInk, linkValue(deal.companyData->companyEmail, LinkType::email)));
    if (!deal.companyData->companyPhone.value_or(QString()).trimmed().isEmpty())
        companyColumn->addWidget(iconLine(u"call"_s, kGreyInk, linkValue(deal.companyData->companyPhone, LinkType::phone)));
    if (!deal.companyData->website.value_or(QString()).trimmed().isEmpty())
        companyColumn->addWidget(iconLine(u"globe"_s, kGreyInk, linkValue(deal.companyData->website, LinkType::website)));
    return company;
}

QWidget *DealProfileScreenDesktop::buildContactCard(const DealDetailModel &deal)
{
    QWidget *contact = card(u"Associated Contact"_s, u"person"_s);
    auto *contactColumn = static_cast<QVBoxLayout *>(contact->layout());
    if (!deal.contactData) {
        contactColumn->addWidget(label(u"See the contact associated with this deal."_s, 12, 400, u"#677489"_s));
        return contact;
    }
    contactColumn->addWidget(label(fullName(deal.contactData->name, deal.contactData->lastName), 13, 600, u"#2196F3"_s));
    if (!deal.contactData->email.value_or(QString()).trimmed().isEmpty())
        contactColumn->addWidget(iconLine(u"mail"_s, kGreyInk, linkValue(deal.contactData->email, LinkType::email)));
    if (!deal.contactData->businessName.isEmpty())
        contactColumn->addWidget(iconLine(u"building"_s, kGreyInk, elided(deal.contactData->businessName)));
    return contact;
}

QWidget *DealProfileScreenDesktop::buildLeadCard(const DealDetailModel &deal)
{
    QWidget *lead = card(u"Associated Lead"_s, u"person"_s);
    auto *leadColumn = static_cast<QVBoxLayout *>(lead->layout());
    if (!deal.leadData) {
        leadColumn->addWidget(label(u"See the lead associated with this deal."_s, 12, 400, u"#677489"_s));
        return lead;
    }
    leadColumn->addWidget(label(fullName(deal.leadData->name, deal.leadData->lastName), 13, 600, u"#2196F3"_s));
    const std::pair<QString, std::optional<QString>> lines[] = {
        {u"mail"_s, deal.leadData->email}, {u"building"_s, deal.leadData->company}, {u"flag"_s, deal.leadData->country}};
    for (const auto &[icon, line] : lines)
        if (!line.value_or(QString()).trimmed().isEmpty())
            leadColumn->addWidget(iconLine(icon, kGreyInk, elided(*line)));
    return lead;
}

QWidget *DealProfileScreenDesktop::buildRecentActivity()
{
    const auto &logs = m_ctrl->dealLogs();
    const bool ours = logs && logs->dealId == m_dealId;
    QWidget *box = sectionCard(u"Recent Activity"_s, u"history"_s);
    auto *boxColumn = static_cast<QVBoxLayout *>(box->layout());
    if (QWidget *failure = dealLogsFailure(*m_ctrl, m_dealId)) {
        boxColumn->addWidget(failure);
    } else if (m_ctrl->isLoadingLogs() && !ours) {
        boxColumn->addWidget(pageLoadingView({.diameter = 18, .stroke = 2, .centred = false}));
    } else if (!ours || logs->logs.isEmpty()) {
        QWidget *hint = pageMessageView({.picture = PagePicture{.svg = u"assets/svg/history.svg"_s, .size = 22},
                                         .text = u"No activity recorded yet."_s,
                                         .textPx = 12,
                                         .textWeight = 400,
                                         .gap = 6});
        hint->setObjectName(u"recentActivityEmpty"_s);
        hint->setAttribute(Qt::WA_StyledBackground);
        hint->setStyleSheet(u"#recentActivityEmpty{background:#FAFBFC;border:1px solid #EEF1F4;border-radius:8px;}"_s);
        boxColumn->addWidget(hint);
    } else {
        for (const DealLog &log : logs->logs.mid(0, 3))
            boxColumn->addWidget(logRow(log));
    }
    return box;
}

QWidget *DealProfileScreenDesktop::buildAboutDeal(const DealDetailModel &deal)
{
    QPushButton *editAbout = nullptr;
    QWidget *about = sectionCard(u"About Deal"_s, u"info"_s, &editAbout);
    editAbout->setObjectName(u"editAboutButton"_s);
    connect(editAbout, &QPushButton::clicked, this, [this] { openAboutDrawer(); });
    QGridLayout *g = grid(about);
    int i = 0;
    addGridField(g, i++, u"Deal name"_s, textValue(deal.dealName, u"Deal name"_s));
    addGridField(g, i++, u"Deal amount"_s,
                 deal.dealAmount ? textValue(u"$"_s + QString::number(*deal.dealAmount), u"Deal amount"_s, u"#009056"_s)
                                 : textValue(QString(), QString()));
    addGridField(g, i++, u"Stage"_s, chip(m_ctrl->getDealStageLabel(deal.dealStage), m_ctrl->getDealStageColor(deal.dealStage)));
    addGridField(g, i++, u"Priority"_s, chip(m_ctrl->getPriorityLabel(deal.priority), m_ctrl->getPriorityColor(deal.priority)));
    addGridField(g, i++, u"Type"_s, textValue(m_ctrl->getDealTypeLabel(deal.type), u"Type"_s));
    addGridField(g, i++, u"Pipeline"_s, textValue(m_ctrl->getPipelineLabel(deal.pipeline), u"Pipeline"_s));
    addGridField(g, i++, u"Referral source"_s,
                 textValue(m_ctrl->getReferralSourceLabel(deal.referralSource), u"Referral source"_s));
    addGridField(g, i++, u"Closing date"_s,
                 textValue(deal.closedDate && !deal.closedDate->isEmpty() ? formatDateDdMmmYyyy(*deal.closedDate) : QString(),
                           u"Closing date"_s));
    return about;
}

QWidget *DealProfileScreenDesktop::buildBusinessRecord(const DealDetailModel &deal)
{
    QPushButton *editRecord = nullptr;
    QWidget *record = sectionCard(u"Business Record Data"_s, u"briefcase"_s, &editRecord);
    editRecord->setObjectName(u"editBusinessRecordButton"_s);
    connect(editRecord, &QPushButton::clicked, this, [this] { openBusinessRecordDrawer(); });
    if (!deal.businessRecordData) {
        static_cast<QVBoxLayout *>(record->layout())->addWidget(
            iconLine(u"briefcase"_s, kGreyInk, label(u"No business record yet."_s, 12, 400, u"#677489"_s)));
        return record;
    }
    const auto &b = *deal.businessRecordData;
    QGridLayout *bg = grid(record);
    int k = 0;
    const auto text = [&](const QString &caption, const std::optional<QString> &value) {
        addGridField(bg, k++, caption, textValue(value.value_or(QString()), caption));
    };
    text(u"Business name"_s, b.businessName);
    text(u"Contact name"_s, b.name);
    addGridField(bg, k++, u"Email"_s, linkValue(b.email, LinkType::email));
    addGridField(bg, k++, u"Contact number"_s, linkValue(b.contact, LinkType::phone));
    text(u"Address"_s, b.address);
    text(u"City"_s, b.city);
    text(u"State"_s, b.state);
    text(u"Country"_s, b.country);
    text(u"ZIP code"_s, b.zipCode);
    addGridField(bg, k++, u"Website"_s, linkValue(b.websiteUrl, LinkType::website));
    addGridField(bg, k++, u"LinkedIn"_s, linkValue(b.linkedinUrl, LinkType::website));
    addGridField(bg, k++, u"Facebook"_s, linkValue(b.facebookUrl, LinkType::website));
    addGridField(bg, k++, u"Twitter / X"_s, linkValue(b.xTwitterUrl, LinkType::website));
    return record;
}

QWidget *DealProfileScreenDesktop::buildNotes(const DealDetailModel &deal)
{
    QWidget *notes = sectionCard(u"Description & Notes"_s, u"note"_s);
    addLongField(notes, u"Description"_s, deal.dealDescription.value_or(QString()));
    addLongField(notes, u"Notes"_s, deal.dealNote.value_or(QString()));
    return notes;
}

QWidget *DealProfileScreenDesktop::buildAllocation(const DealDetailModel &deal)
{
    if (!deal.partnersData) {
        QWidget *none = pageMessageView({.picture = PagePicture{.svg = u"assets/svg/multi_person.svg"_s, .size = 48},
                                         .text = u"No allocations yet"_s});
        none->setMinimumHeight(320);
        return none;
    }
    return allocationCard(*deal.partnersData);
}

QWidget *DealProfileScreenDesktop::buildLogsTab()
{
    const auto &logs = m_ctrl->dealLogs();
    const bool ours = logs && logs->dealId == m_dealId;
    if (QWidget *failure = dealLogsFailure(*m_ctrl, m_dealId))
        return failure;
    if (m_ctrl->isLoadingLogs() && !ours)
        return pageLoadingView({.diameter = 28, .color = dtColor(kAccent)});
    if (!ours || logs->logs.isEmpty())
        return pageMessageView({.picture = PagePicture{.svg = u"assets/svg/history.svg"_s, .size = 48},
                                .text = u"No activity logs yet"_s});
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget *box = sectionCard(u"Activity Logs"_s, u"history"_s);
    auto *boxColumn = static_cast<QVBoxLayout *>(box->layout());
    for (const DealLog &log : logs->logs)
        boxColumn->addWidget(logRow(log));
    column->addWidget(box);
    column->addStretch(1);
    return scrolling(body);
}

void DealProfileScreenDesktop::openAboutDrawer()
{
    QPointer<DealProfileScreenDesktop> self(this);
    showDealAboutEditDrawer(this, m_dealId, [self] {
        if (self)
            self->refresh();
    });
}

void DealProfileScreenDesktop::openBusinessRecordDrawer()
{
    QPointer<DealProfileScreenDesktop> self(this);
    showDealBusinessRecordEditDrawer(this, m_dealId, [self] {
        if (self)
            self->refresh();
    });
}
