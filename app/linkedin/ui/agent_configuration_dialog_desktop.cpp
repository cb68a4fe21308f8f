#include "app/linkedin/ui/agent_configuration_dialog_desktop.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/icon_text.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/linkedin/agent_update_body.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/dt_chevron_combo_box.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/log/logger.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimeZone>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Section = AgentConfigurationState::Section;

// ---- Controls ---------------------------------------------------------------

namespace agent_config_detail {

QString cfgHourText(int hour)
{
    return u"%1:00"_s.arg(hour, 2, 10, QChar(u'0'));
}

QString cfgLastSentText(const QString &text)
{
    if (text.isEmpty())
        return {};
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        return text;
    return moment.toLocalTime().toString(u"dd/MM/yyyy HH:mm"_s);
}


const QString kAccent = u"#2563EB"_s;

QLabel *cfgText(const QString &value, const QString &style, QWidget *parent = nullptr)
{
    auto *label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QLabel *cfgIntro(const QString &value)
{
    return cfgText(value, u"color:#677489;font-size:13px;line-height:150%;"_s);
}
QLabel *cfgFieldLabel(const QString &value)
{
    return cfgText(value, u"color:#1B1B1B;font-size:14px;font-weight:700;"_s);
}
QLabel *cfgFieldHint(const QString &value)
{
    return cfgText(value, u"color:#677489;font-size:12px;"_s);
}

QFrame *cfgDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background:#E2E8F0;"_s);
    return line;
}

QWidget *cfgToggleRow(const QString &labelText, const QString &hint, bool value, std::function<void(bool)> onChanged,
                   const QString &name)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(cfgFieldLabel(labelText));
    if (!hint.isEmpty())
        texts->addWidget(cfgFieldHint(hint));
    h->addLayout(texts, 1);
    auto *toggle = new LinkedinSwitch(QColor(0x25, 0x63, 0xEB));
    toggle->setObjectName(name);
    toggle->setAccessibleName(labelText);
    toggle->setChecked(value);
    toggle->setCursor(Qt::PointingHandCursor);
    QObject::connect(toggle, &QCheckBox::toggled, toggle, std::move(onChanged));
    h->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

QPushButton *cfgPill(const QString &labelText, bool selected)
{
    auto *b = new QPushButton(platform::mnemonicSafe(labelText));
    b->setCursor(Qt::PointingHandCursor);
    b->setProperty("selected", selected);
    b->setStyleSheet(selected ? u"QPushButton{background:#EFF6FF;color:#2563EB;font-weight:600;border:2px solid #2563EB;"
                                "border-radius:16px;padding:6px 14px;}"_s
                              : u"QPushButton{background:white;color:#334155;border:1px solid #CBD5E1;"
                                "border-radius:16px;padding:7px 15px;}QPushButton:hover{background:#F8FAFC;}"_s);
    return b;
}

QWidget *cfgSegmentPills(const QList<std::pair<QString, int>> &options, int current, std::function<void(int)> onSelected,
                      const QString &name)
{
    auto *row = new QWidget;
    row->setObjectName(name);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto &[labelText, value] : options) {
        QPushButton *b = cfgPill(labelText, value == current);
        b->setObjectName(name + u'_' + QString::number(value));
        QObject::connect(b, &QPushButton::clicked, b, [onSelected, value] { onSelected(value); });
        h->addWidget(b);
    }
    h->addStretch();
    return row;
}

QFrame *cfgBorderedCard()
{
    auto *card = new QFrame;
    card->setObjectName(u"configCard"_s);
    card->setStyleSheet(u"QFrame#configCard{border:1px solid #E2E8F0;border-radius:10px;background:white;}"
                        "QFrame#configCard QLabel{border:none;}"_s);
    return card;
}

QWidget *cfgChipRow(const QStringList &values, const std::function<void(const QString &)> &onRemove)
{
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &value : values) {
        auto *chip = new QFrame(row);
        chip->setObjectName(u"configChip"_s);
        chip->setStyleSheet(u"QFrame#configChip{background:#F1F5F9;border:1px solid #E2E8F0;border-radius:12px;}"_s);
        auto *h = new QHBoxLayout(chip);
        h->setContentsMargins(10, 3, 4, 3);
        h->setSpacing(4);
        h->addWidget(cfgText(value, u"color:#1B1B1B;font-size:12px;border:none;"_s, chip));
        auto *x = new QPushButton(chip);
        x->setObjectName(u"removeChip"_s);
        app_icon::setIcon(x, u"close"_s, 12, QColor(0x64, 0x74, 0x8B));
        x->setAccessibleName(u"Remove "_s + value);
        x->setCursor(Qt::PointingHandCursor);
        x->setFixedSize(18, 18);
        x->setStyleSheet(u"QPushButton{background:transparent;border:none;padding:0;}"_s);
        QObject::connect(x, &QPushButton::clicked, x, [onRemove, value] { onRemove(value); });
        h->addWidget(x);
        flow->addWidget(chip);
    }
    return row;
}

// Splits at commas and line breaks, trims, drops empty pieces.
QStringList cfgChipPieces(const QString &typed)
{
    QStringList out;
    for (const QString &piece : typed.split(QRegularExpression(u"[,\\r\\n]"_s))) {
        if (!piece.trimmed().isEmpty())
            out.append(piece.trimmed());
    }
    return out;
}

QWidget *cfgChipInputBar(const QString &placeholder, std::function<void(const QString &)> onAdd, const QString &accent,
                      const QString &name)
{
    auto *bar = new QWidget;
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    auto *field = new QLineEdit(bar);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setStyleSheet(u"QLineEdit{border:1px solid #CBD5E1;border-radius:8px;padding:7px 10px;background:white;}"_s);
    auto *add = new QPushButton(u"Add"_s, bar);
    add->setObjectName(name + u"Add"_s);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(u"QPushButton{background:%1;color:white;border:none;border-radius:8px;padding:8px 16px;"
                       "font-weight:600;}"_s.arg(accent));
    const auto commit = [field, onAdd] {
        const QStringList pieces = cfgChipPieces(field->text());
        field->clear();
        for (const QString &piece : pieces)
            onAdd(piece);
    };
    QObject::connect(field, &QLineEdit::returnPressed, field, commit);
    QObject::connect(add, &QPushButton::clicked, field, commit);
    h->addWidget(field, 1);
    h->addWidget(add);
    return bar;
}

QWidget *cfgPickerField(const QString &value, bool enabled, const QString &name)
{
    auto *text = new QLabel(value);
    text->setObjectName(name);
    text->setTextFormat(Qt::PlainText);
    text->setEnabled(enabled);
    text->setStyleSheet(u"QLabel{background:transparent;border:none;color:%1;}"_s.arg(enabled ? u"#1B1B1B"_s
                                                                                              : u"#94A3B8"_s));
    auto *box = new QFrame;
    box->setObjectName(name + u"Box"_s);
    box->setEnabled(enabled);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(text, 1);
    row->addWidget(app_icon::view(u"arrow_down"_s, 14, QColor(0x67, 0x74, 0x89), box));
    box->setStyleSheet(enabled ? u"QFrame#%1{background:white;border:1px solid #CBD5E1;border-radius:8px;}"_s.arg(box->objectName())
                               : u"QFrame#%1{background:#F1F5F9;border:1px solid #E2E8F0;border-radius:8px;}"_s.arg(box->objectName()));
    return box;
}

QComboBox *cfgCombo(const QStringList &items, const QString &current, const QString &name)
{
    auto *box = new DtChevronComboBox;
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(int(items.indexOf(current)));
    box->setCursor(Qt::PointingHandCursor);
    box->setStyleSheet(u"QComboBox{background:white;color:#1B1B1B;border:1px solid #CBD5E1;border-radius:8px;"
                       "padding:7px 30px 7px 10px;min-width:160px;}"_s
                       + DtChevronComboBox::arrowPlaceStyle());
    return box;
}

QWidget *cfgColumn(std::initializer_list<QWidget *> children, QWidget *into = nullptr)
{
    auto *w = into ? into : new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    for (QWidget *child : children) {
        if (child)
            v->addWidget(child);
    }
    return w;
}

// The column of a pane, without margins.
QVBoxLayout *cfgPaneLayout(QWidget *pane, int spacing)
{
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    return v;
}

struct RailEntry
{
    Section section;
    const char16_t *label;
    const char16_t *icon;
};
const RailEntry kRailEntries[] = {
    {Section::dailyLimits, u"Daily Limits", u"clock"},     {Section::behaviour, u"Behaviour", u"setting_icon"},
    {Section::targeting, u"Targeting", u"user-search-line"}, {Section::messaging, u"Messaging", u"chat"},
    {Section::sleepTime, u"Sleep Time", u"moon"},          {Section::language, u"Language", u"translate"},
    {Section::emailReports, u"Email Reports", u"mail"},    {Section::aiLearning, u"AI Learning", u"globe"},
    {Section::followUp, u"Follow-Up", u"history"},
};

const QString kOutlinedButton = u"QPushButton{background:white;color:#334155;border:1px solid #CBD5E1;border-radius:8px;"
                                "padding:8px 18px;}QPushButton:hover{background:#F8FAFC;}"
                                "QPushButton:disabled{color:#94A3B8;}"_s;
const QString kFilledButton = u"QPushButton{background:#2563EB;color:white;border:none;border-radius:8px;"
                              "padding:9px 20px;font-weight:600;}QPushButton:disabled{background:#93C5FD;}"_s;

} // namespace agent_config_detail

using namespace agent_config_detail;

// ---- Dialog -----------------------------------------------------------------

AgentConfigurationDialogDesktop::AgentConfigurationDialogDesktop(LinkedinAgent agent, std::function<void()> onSaved,
                                                                 QWidget *parent)
    : DialogContent(parent), m_agent(std::move(agent)), m_onSaved(std::move(onSaved)),
      m_state(AgentConfigurationState::fromAgent(*m_agent))
{
    setObjectName(u"agentConfigurationDialog"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Header: avatar, name, username, active badge and the close button.
    auto *header = new QWidget(this);
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(20, 14, 14, 14);
    h->setSpacing(12);
    auto *avatar = new LinkedinMiniAvatar(m_agent->agentName, m_agent->agentAvatarUrl, 44, false, header);
    avatar->setObjectName(u"headerAvatar"_s);
    avatar->setPlainFallback(true);
    h->addWidget(avatar);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    auto *name = cfgText(m_agent->agentName.isEmpty() ? u"—"_s : m_agent->agentName,
                      u"font-size:16px;font-weight:700;color:#1B1B1B;"_s, header);
    name->setObjectName(u"agentName"_s);
    names->addWidget(name);
    if (!m_agent->linkedinUsername.isEmpty())
        names->addWidget(cfgText(u"@"_s + m_agent->linkedinUsername, u"color:#677489;font-size:12px;"_s, header));
    h->addLayout(names);
    if (m_agent->isActive) {
        QLabel *word = cfgText(u"Active"_s, u"background:transparent;color:#16A34A;font-size:12px;font-weight:600;"_s);
        word->setWordWrap(false);
        QWidget *badge = icon_text::row(u"dot"_s, 8, QColor(0x16, 0xA3, 0x4A), word, 6, header);
        badge->setObjectName(u"activeBadge"_s);
        badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed); // a pill round its word
        badge->setContentsMargins(10, 3, 10, 3);
        badge->setStyleSheet(u"QWidget#activeBadge{background:#DCFCE7;border-radius:11px;}"_s);
        h->addWidget(badge, 0, Qt::AlignVCenter);
    }
    h->addStretch();
    // A drawn × in a round, plain button: no padding to push it out of its box.
    auto *x = new QPushButton(header);
    x->setObjectName(u"headerClose"_s);
    app_icon::setIcon(x, u"close"_s, 18, QColor(0x33, 0x41, 0x55));
    x->setToolTip(u"Close"_s);
    x->setAccessibleName(u"Close"_s);
    x->setCursor(Qt::PointingHandCursor);
    x->setFixedSize(32, 32);
    x->setStyleSheet(u"QPushButton{background:transparent;border:none;border-radius:16px;padding:0;}"
                     "QPushButton:hover{background:#F1F5F9;}"_s);
    connect(x, &QPushButton::clicked, this, [this] { finish(false); });
    h->addWidget(x);
    v->addWidget(header);
    v->addWidget(cfgDivider());

    // Body: the rail, a thin divider and the scrolling pane.
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    auto *rail = new QWidget(this);
    rail->setFixedWidth(220);
    m_rail = new QVBoxLayout(rail);
    m_rail->setContentsMargins(10, 12, 10, 12);
    m_rail->setSpacing(2);
    body->addWidget(rail);
    auto *vline = new QFrame(this);
    vline->setFixedWidth(1);
    vline->setStyleSheet(u"background:#E2E8F0;"_s);
    body->addWidget(vline);
    m_paneArea = new QScrollArea(this);
    m_paneArea->setObjectName(u"configPaneArea"_s);
    m_paneArea->setWidgetResizable(true);
    m_paneArea->setFrameShape(QFrame::NoFrame);
    m_paneArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_paneArea->setStyleSheet(u"QScrollArea{background:white;}"_s);
    body->addWidget(m_paneArea, 1);
    v->addLayout(body, 1);
    v->addWidget(cfgDivider());

    // Footer.
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(20, 12, 20, 12);
    footer->setSpacing(10);
    footer->addStretch();
    m_close = new QPushButton(u"Close"_s, this);
    m_close->setObjectName(u"footerClose"_s);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(kOutlinedButton);
    connect(m_close, &QPushButton::clicked, this, [this] { finish(false); });
    m_save = new QPushButton(u"Save Changes"_s, this);
    m_save->setObjectName(u"saveChanges"_s);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setStyleSheet(kFilledButton);
    m_save->setMinimumWidth(130);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    footer->addWidget(m_close);
    footer->addWidget(m_save);
    v->addLayout(footer);

    rebuildRail();
    rebuildPane();
    rebuildFooter();
}

QCoro::Task<std::optional<bool>> AgentConfigurationDialogDesktop::show(QWidget *context, LinkedinAgent agent,
                                                                        std::function<void()> onSaved)
{
    if (!agent)
        co_return std::nullopt;
    QWidget *window = context ? context->window() : nullptr;
    const QSize room = window ? window->size() : QSize(1280, 800);
    auto *dialog = new AgentConfigurationDialogDesktop(std::move(agent), std::move(onSaved));
    dialog->setFixedSize(std::max(320, std::min(1000, room.width() - 96)), std::max(320, std::min(720, room.height() - 48)));
    auto presenting = presentDialog(context, dialog, DialogLook{24, true});
    const QVariant result = co_await presenting;
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toBool();
}

void AgentConfigurationDialogDesktop::selectSection(Section section)
{
    if (!AgentConfigurationState::selectable(section) || section == m_state.section)
        return;
    m_state.section = section;
    rebuildRail();
    if (m_paneArea->widget())
        m_paneArea->verticalScrollBar()->setValue(0);
    rebuildPane();
}

void AgentConfigurationDialogDesktop::rebuild()
{
    rebuildPane();
    rebuildFooter();
}

void AgentConfigurationDialogDesktop::rebuildRail()
{
    while (QLayoutItem *item = m_rail->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    for (const RailEntry &entry : kRailEntries) {
        const bool enabled = AgentConfigurationState::selectable(entry.section);
        const bool selected = entry.section == m_state.section;
        auto *item = new QPushButton(m_rail->parentWidget());
        item->setObjectName(u"rail_"_s + QString::fromUtf16(entry.label));
        item->setAccessibleName(QString::fromUtf16(entry.label));
        item->setEnabled(enabled);
        item->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        auto *h = new QHBoxLayout(item);
        h->setContentsMargins(8, 6, 8, 6);
        h->setSpacing(10);
        const QString colour = !enabled ? u"#94A3B8"_s : selected ? kAccent : u"#334155"_s;
        QWidget *icon = app_icon::circle(QString::fromUtf16(entry.icon), 15, QColor(colour),
                                         selected ? QColor(0xDB, 0xEA, 0xFE) : QColor(0xF1, 0xF5, 0xF9), 28, item);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(icon);
        auto *caption = cfgText(QString::fromUtf16(entry.label),
                             u"color:%1;font-size:13px;%2"_s.arg(colour, selected ? u"font-weight:600;"_s : QString()),
                             item);
        caption->setWordWrap(false);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(caption, 1);
        if (!enabled) {
            auto *soon = cfgText(u"SOON"_s, u"background:#F1F5F9;color:#94A3B8;border-radius:6px;padding:1px 5px;"
                                         "font-size:9px;font-weight:700;"_s, item);
            soon->setWordWrap(false);
            h->addWidget(soon);
        }
        item->setFixedHeight(42);
        item->setStyleSheet(selected ? u"QPushButton{background:#EFF6FF;border:none;border-radius:8px;text-align:left;}"_s
                                     : u"QPushButton{background:transparent;border:none;border-radius:8px;}"
                                       "QPushButton:hover{background:#F8FAFC;}"_s);
        connect(item, &QPushButton::clicked, this, [this, s = entry.section] { selectSection(s); });
        m_rail->addWidget(item);
    }
    m_rail->addStretch();
}

void AgentConfigurationDialogDesktop::rebuildPane()
{
    const int scrolled = m_paneArea->verticalScrollBar()->value();
    QWidget *pane = buildPane();
    pane->setObjectName(u"configPane"_s);
    pane->setStyleSheet(u"#configPane{background:white;}"_s);
    auto *padded = new QWidget;
    auto *v = new QVBoxLayout(padded);
    v->setContentsMargins(28, 22, 28, 22);
    v->addWidget(pane);
    v->addStretch();
    padded->setObjectName(u"configPaneHost"_s);
    padded->setStyleSheet(u"#configPaneHost{background:white;}"_s);
    if (QWidget *old = m_paneArea->takeWidget())
        old->deleteLater();
    m_paneArea->setWidget(padded);
    m_paneArea->verticalScrollBar()->setValue(scrolled);
}

void AgentConfigurationDialogDesktop::rebuildFooter()
{
    m_state.noteEdits(*m_agent);
    m_close->setEnabled(!m_saving);
    setButtonBusy(m_save, m_saving, u"Save Changes"_s);
    m_save->setEnabled(!m_saving && m_state.isDirty());
}

QWidget *AgentConfigurationDialogDesktop::buildPane()
{
    switch (m_state.section) {
    case Section::dailyLimits: return dailyLimitsPane();
    case Section::behaviour: return behaviourPane();
    case Section::targeting: return targetingPane();
    case Section::messaging: return messagingPane();
    case Section::sleepTime: return sleepTimePane();
    case Section::language: return languagePane();
    case Section::emailReports: return emailReportsPane();
    case Section::aiLearning:
    case Section::followUp: break;
    }
    return new QWidget;
}

QWidget *AgentConfigurationDialogDesktop::dailyLimitsPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    v->addWidget(cfgIntro(u"How many new leads to add to this agents pipeline each day. Every lead added is processed "
                       "end-to-end — like, comment, invite, and (if messaging is enabled) opening DM — so this single "
                       "number is the throughput knob. Keep it conservative: LinkedIn flags unusually high outbound "
                       "activity."_s));
    auto *top = new QHBoxLayout;
    top->addWidget(cfgColumn({cfgFieldLabel(u"Daily Leads to Add"_s),
                           cfgFieldHint(u"new leads added per day; controls overall throughput"_s)}), 1);
    auto *number = cfgText(QString::number(int(m_state.dailyLeads)), u"color:#2563EB;font-size:30px;font-weight:800;"_s);
    number->setObjectName(u"dailyLeadsValue"_s);
    number->setWordWrap(false);
    top->addWidget(number);
    v->addLayout(top);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(u"dailyLeadsSlider"_s);
    slider->setRange(1, 100);
    slider->setValue(int(m_state.dailyLeads));
    // The pane is rebuilt after the drag, so the handle the user holds stays.
    connect(slider, &QSlider::valueChanged, this, [this, number](int value) {
        m_state.dailyLeads = value;
        number->setText(QString::number(value));
        rebuildFooter();
    });
    v->addWidget(slider);
    auto *ends = new QHBoxLayout;
    ends->addWidget(cfgFieldHint(u"1"_s));
    ends->addStretch();
    ends->addWidget(cfgFieldHint(u"100"_s));
    v->addLayout(ends);
    return pane;
}

QWidget *AgentConfigurationDialogDesktop::behaviourPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 10);
    v->addWidget(cfgIntro(u"Control what actions this agent is allowed to perform automatically."_s));

    QFrame *modeCard = cfgBorderedCard();
    auto *mv = new QVBoxLayout(modeCard);
    mv->setContentsMargins(16, 14, 16, 14);
    mv->addWidget(cfgFieldLabel(u"Messaging mode"_s));
    const LinkedinMessagingMode mode = m_state.messagingMode;
    mv->addWidget(cfgFieldHint(mode == LinkedinMessagingMode::noMessages
                                ? u"Connect only — the agent never sends a message."_s
                            : mode == LinkedinMessagingMode::openingOnly
                                ? u"Send the first message after connecting. No replies or follow-ups."_s
                                : u"Send the opening message and keep replying to keep the conversation going."_s));
    auto *modes = new QHBoxLayout;
    const std::pair<const char16_t *, LinkedinMessagingMode> modeOptions[] = {
        {u"No messages", LinkedinMessagingMode::noMessages},
        {u"Opening DM only", LinkedinMessagingMode::openingOnly},
        {u"Full chitchat", LinkedinMessagingMode::fullChitchat}};
    for (const auto &[labelText, value] : modeOptions) {
        QPushButton *b = cfgPill(QString::fromUtf16(labelText), value == mode);
        b->setObjectName(u"mode_"_s + QString::number(int(value)));
        connect(b, &QPushButton::clicked, this, [this, value] {
            m_state.messagingMode = value;
            rebuild();
        });
        modes->addWidget(b);
    }
    modes->addStretch();
    mv->addLayout(modes);
    v->addWidget(modeCard);

    const auto setter = [this](bool AgentConfigurationState::*field) {
        return [this, field](bool on) {
            m_state.*field = on;
            rebuild();
        };
    };
    v->addWidget(cfgToggleRow(u"Auto-generate leads"_s,
                           u"Automatically discover and queue new leads based on your ICP settings."_s,
                           m_state.autoGenerateLeads, setter(&AgentConfigurationState::autoGenerateLeads),
                           u"autoGenerateLeads"_s));
    v->addWidget(cfgToggleRow(u"Auto-comment on posts"_s,
                           u"Post an AI-written comment on the lead's latest post before sending a connection invite."_s,
                           m_state.autoCommentOnPosts, setter(&AgentConfigurationState::autoCommentOnPosts),
                           u"autoCommentOnPosts"_s));
    QFrame *ageCard = cfgBorderedCard();
    auto *av = new QVBoxLayout(ageCard);
    av->setContentsMargins(16, 12, 16, 12);
    av->addWidget(cfgFieldLabel(u"How old can a post be to comment on?"_s));
    av->addWidget(cfgFieldHint(u"The agent only comments when the lead latest post is within this window. Older posts are "
                            "skipped (liking is unaffected)."_s));
    av->addWidget(cfgSegmentPills({{u"Up to 1 week old"_s, 7}, {u"Up to 1 month old"_s, 30}, {u"Up to 3 months old"_s, 90}},
                               m_state.commentMaxPostAgeDays,
                               [this](int days) {
                                   m_state.commentMaxPostAgeDays = days;
                                   rebuild();
                               },
                               u"postAge"_s));
    v->addWidget(ageCard);
    v->addWidget(cfgToggleRow(u"Auto-invite leads"_s,
                           u"Send a connection request automatically after the warm-up sequence completes."_s,
                           m_state.autoInviteLeads, setter(&AgentConfigurationState::autoInviteLeads),
                           u"autoInviteLeads"_s));
    v->addWidget(cfgToggleRow(u"Send invite with personalised note"_s,
                           u"Attach an AI-personalised note to each connection request."_s, m_state.sendInviteWithNote,
                           setter(&AgentConfigurationState::sendInviteWithNote), u"sendInviteWithNote"_s));
    v->addWidget(cfgToggleRow(u"Like post before invite"_s, u"Like the lead's most recent post before sending the invite."_s,
                           m_state.likePostBeforeInvite, setter(&AgentConfigurationState::likePostBeforeInvite),
                           u"likePostBeforeInvite"_s));
    v->addWidget(cfgToggleRow(u"Auto-accept incoming requests"_s,
                           u"Automatically accept unsolicited connection requests received by this account."_s,
                           m_state.handleNewInvitations, setter(&AgentConfigurationState::handleNewInvitations),
                           u"handleNewInvitations"_s));
    v->addWidget(cfgToggleRow(u"Reply to unknown contacts"_s,
                           u"Send AI-generated replies to inbound messages from people not in your lead list. Only "
                           "active when Messaging mode is Full chitchat."_s,
                           m_state.handleNonLeadMessages, setter(&AgentConfigurationState::handleNonLeadMessages),
                           u"handleNonLeadMessages"_s));
    v->addWidget(cfgToggleRow(u"Auto-withdraw unanswered invites"_s,
                           u"Withdraw pending connection requests that have not been accepted within the selected "
                           "period."_s,
                           m_state.autoCleanupStaleInvites, setter(&AgentConfigurationState::autoCleanupStaleInvites),
                           u"autoCleanupStaleInvites"_s));
    v->addWidget(cfgSegmentPills({{u"1 week"_s, 7}, {u"2 weeks"_s, 14}, {u"1 month"_s, 30}}, m_state.inviteWithdrawAfterDays,
                              [this](int days) {
                                  m_state.inviteWithdrawAfterDays = days;
                                  rebuild();
                              },
                              u"withdrawAfter"_s));
    return pane;
}

namespace agent_config_detail {

// A labelled chip list with its input bar, editing one list of the state.
QWidget *cfgChipSection(AgentConfigurationDialogDesktop *dialog, QStringList AgentConfigurationState::*field,
                     const QString &labelText, const QString &hint, const QString &placeholder, const QString &name,
                     const QString &accent = kAccent)
{
    auto *section = new QWidget;
    section->setObjectName(name);
    const QStringList &values = dialog->state().*field;
    const auto onRemove = [dialog, field](const QString &value) {
        AgentConfigurationState::remove(dialog->editState().*field, value);
        dialog->rebuild();
    };
    const auto onAdd = [dialog, field](const QString &value) {
        AgentConfigurationState::add(dialog->editState().*field, value);
        dialog->rebuild();
    };
    cfgColumn({cfgFieldLabel(labelText), cfgFieldHint(hint), values.isEmpty() ? nullptr : cfgChipRow(values, onRemove),
            cfgChipInputBar(placeholder, onAdd, accent, name + u"Input"_s)},
           section);
    return section;
}

} // namespace agent_config_detail

QWidget *AgentConfigurationDialogDesktop::targetingPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    v->addWidget(cfgIntro(u"Define who this agent should target. Leads are matched against your ICP before being queued."_s));
    v->addWidget(cfgChipSection(this, &AgentConfigurationState::icpTitles, u"ICP Job Titles"_s,
                             u"Job titles of your ideal customer profile. Press Enter or comma to add."_s,
                             u"e.g. VP of Sales, Head of HR…"_s, u"icpTitles"_s));
    v->addWidget(cfgDivider());
    v->addWidget(cfgChipSection(this, &AgentConfigurationState::icpIndustries, u"ICP Industries"_s,
                             u"Industries to focus on. Leave empty to target all industries."_s,
                             u"e.g. SaaS, Healthcare, Finance…"_s, u"icpIndustries"_s));
    v->addWidget(cfgDivider());
    v->addWidget(cfgChipSection(this, &AgentConfigurationState::monitoredPages, u"Monitored Pages"_s,
                             u"LinkedIn company or profile page URLs the agent will monitor for leads."_s,
                             u"https://www.linkedin.com/company/…"_s, u"monitoredPages"_s));
    return pane;
}

QWidget *AgentConfigurationDialogDesktop::messagingPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    v->addWidget(cfgIntro(u"Fine-tune how this agent communicates — custom instructions, keyword filters, and conversion "
                       "goals."_s));
    // The two texts update the working copy and the footer only, so the
    // field keeps its focus while the user types.
    auto *link = new QLineEdit;
    link->setObjectName(u"meetingLink"_s);
    link->setPlaceholderText(u"https://app.rivevad.com/ext/meeting/…"_s);
    link->setText(m_state.meetingLink);
    link->setStyleSheet(u"QLineEdit{border:1px solid #CBD5E1;border-radius:8px;padding:7px 10px;background:white;}"_s);
    connect(link, &QLineEdit::textChanged, this, [this](const QString &value) {
        m_state.meetingLink = value;
        rebuildFooter();
    });
    v->addWidget(cfgColumn({cfgFieldLabel(u"Meeting link"_s),
                         cfgFieldHint(u"Calendly or booking URL the agent will share when a lead is ready to convert."_s),
                         link}));
    v->addWidget(cfgDivider());
    auto *directions = new QPlainTextEdit;
    directions->setObjectName(u"customDirections"_s);
    directions->setPlaceholderText(u"e.g. Always mention our free trial. Never discuss pricing before a call."_s);
    directions->setPlainText(m_state.customDirections);
    directions->setFixedHeight(110);
    directions->setStyleSheet(u"QPlainTextEdit{border:1px solid #CBD5E1;border-radius:8px;padding:4px;background:white;}"_s);
    connect(directions, &QPlainTextEdit::textChanged, this, [this, directions] {
        m_state.customDirections = directions->toPlainText();
        rebuildFooter();
    });
    v->addWidget(cfgColumn({cfgFieldLabel(u"Custom directions"_s),
                         cfgFieldHint(u"Additional instructions the AI will follow when crafting messages and comments."_s),
                         directions}));
    v->addWidget(cfgDivider());
    v->addWidget(cfgChipSection(this, &AgentConfigurationState::conversionEvents, u"Conversion events"_s,
                             u"Keywords or phrases that signal a lead is ready to convert (e.g. 'interested', 'book a "
                             "call')."_s,
                             u"e.g. let's connect, sounds good…"_s, u"conversionEvents"_s));
    v->addWidget(cfgChipSection(this, &AgentConfigurationState::stopKeywords, u"Stop after keywords"_s,
                             u"If a lead says any of these, the agent will stop messaging them."_s,
                             u"e.g. not interested, unsubscribe…"_s, u"stopKeywords"_s));
    v->addWidget(cfgChipSection(this, &AgentConfigurationState::inclusionKeywords, u"Inclusion keywords"_s,
                             u"Only engage leads whose profile contains at least one of these keywords."_s,
                             u"e.g. hiring, talent acquisition…"_s, u"inclusionKeywords"_s));
    v->addWidget(cfgChipSection(this, &AgentConfigurationState::exclusionKeywords, u"Exclusion keywords"_s,
                             u"Skip leads whose profile contains any of these keywords."_s,
                             u"e.g. intern, student, freelancer…"_s, u"exclusionKeywords"_s, u"#EF4444"_s));
    return pane;
}

QWidget *AgentConfigurationDialogDesktop::sleepTimePane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    v->addWidget(cfgIntro(u"Block the agent from any outbound actions during specific hours — ideal for respecting business "
                       "hours or avoiding activity overnight."_s));
    v->addWidget(cfgToggleRow(u"Enable sleep time"_s, u"Outbound actions pause during the window and resume automatically."_s,
                           m_state.sleepEnabled,
                           [this](bool on) {
                               m_state.sleepEnabled = on;
                               rebuild();
                           },
                           u"sleepEnabled"_s));
    QStringList hours;
    for (int hour = 0; hour < 24; ++hour)
        hours.append(cfgHourText(hour));
    auto *pickers = new QHBoxLayout;
    const auto hourPicker = [&](const QString &caption, int AgentConfigurationState::*field, const QString &name) {
        QWidget *box = nullptr;
        if (m_state.sleepEnabled) {
            QComboBox *picker = cfgCombo(hours, cfgHourText(m_state.*field), name);
            connect(picker, &QComboBox::activated, this, [this, field](int hour) {
                m_state.*field = hour;
                rebuild();
            });
            box = picker;
        } else {
            box = cfgPickerField(cfgHourText(m_state.*field), false, name);
        }
        pickers->addWidget(cfgColumn({cfgFieldLabel(caption), box}), 1);
    };
    hourPicker(u"Sleep from"_s, &AgentConfigurationState::sleepFromHour, u"sleepFrom"_s);
    hourPicker(u"Wake at"_s, &AgentConfigurationState::wakeAtHour, u"wakeAt"_s);
    v->addLayout(pickers);
    v->addWidget(cfgColumn({cfgFieldLabel(u"Timezone"_s), cfgPickerField(m_state.sleepTimezone, false, u"timezone"_s)}));
    return pane;
}

QWidget *AgentConfigurationDialogDesktop::languagePane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    QStringList tones{u"Professional"_s, u"Friendly"_s, u"Casual"_s, u"Formal"_s, u"Direct"_s, u"Funny"_s};
    // A stored tone outside the six is shown as it stands.
    if (!tones.contains(m_state.commentTone))
        tones.prepend(m_state.commentTone);
    QComboBox *tone = cfgCombo(tones, m_state.commentTone, u"commentTone"_s);
    connect(tone, &QComboBox::activated, this, [this, tone](int index) {
        m_state.commentTone = tone->itemText(index);
        rebuild();
    });
    auto *toneRow = new QHBoxLayout;
    toneRow->addWidget(tone);
    toneRow->addStretch();
    auto *toneBox = cfgColumn({cfgFieldLabel(u"Comment tone"_s),
                            cfgFieldHint(u"Controls the tone used in AI-generated comments and messages sent to leads."_s)});
    static_cast<QVBoxLayout *>(toneBox->layout())->addLayout(toneRow);
    v->addWidget(toneBox);
    v->addWidget(cfgDivider());

    const auto onRemove = [this](const QString &value) {
        AgentConfigurationState::remove(m_state.allowedLanguages, value);
        rebuild();
    };
    const auto onAdd = [this](const QString &value) {
        AgentConfigurationState::add(m_state.allowedLanguages, value);
        rebuild();
    };
    auto *quick = new QWidget;
    quick->setObjectName(u"quickAdd"_s);
    auto *flow = new FlowLayout(quick, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const char16_t *language : {u"Spanish", u"French", u"German", u"Portuguese", u"Italian", u"Dutch", u"Hindi",
                                     u"Arabic", u"Chinese", u"Japanese", u"Korean"}) {
        const QString name = QString::fromUtf16(language);
        if (m_state.allowedLanguages.contains(name))
            continue;
        auto *chip = new QPushButton(platform::mnemonicSafe(u"+ "_s + name), quick);
        chip->setObjectName(u"quick_"_s + name);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(u"QPushButton{background:white;color:#2563EB;border:1px dashed #93C5FD;border-radius:12px;"
                            "padding:4px 10px;font-size:12px;}QPushButton:hover{background:#EFF6FF;}"_s);
        connect(chip, &QPushButton::clicked, this, [onAdd, name] { onAdd(name); });
        flow->addWidget(chip);
    }
    v->addWidget(cfgColumn({cfgFieldLabel(u"Allowed languages"_s),
                         cfgFieldHint(u"The agent will only engage with leads in these languages. Leave empty to use English "
                                   "and engage all leads."_s),
                         m_state.allowedLanguages.isEmpty() ? nullptr : cfgChipRow(m_state.allowedLanguages, onRemove),
                         cfgChipInputBar(u"Type a language…"_s, onAdd, kAccent, u"languageInput"_s),
                         cfgText(u"QUICK ADD"_s, u"color:#94A3B8;font-size:11px;font-weight:700;"_s), quick}));
    return pane;
}

QWidget *AgentConfigurationDialogDesktop::emailReportsPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *v = cfgPaneLayout(pane, 14);
    v->addWidget(cfgIntro(u"Get an end-of-day email summary of this agents activity — invites sent, comments, accepted "
                       "invitations, chat messages, replies received — plus an AI-written summary of notable lead "
                       "replies (e.g. \"Priya is interested but only free tomorrow\")."_s));
    v->addWidget(cfgToggleRow(u"Send daily report"_s, u"One email per day to every address below."_s, m_state.sendDailyReport,
                           [this](bool on) {
                               m_state.sendDailyReport = on;
                               rebuild();
                           },
                           u"sendDailyReport"_s));
    const QString lastSent = cfgLastSentText(m_agent->dailyEmailReportLastSentAt);
    if (!lastSent.isEmpty())
        v->addWidget(icon_text::row(u"clock"_s, 14, QColor(0x67, 0x74, 0x89),
                                    cfgText(u"Last sent: "_s + lastSent, u"color:#677489;font-size:12px;"_s), 6));
    v->addWidget(cfgDivider());

    auto *head = new QHBoxLayout;
    head->addWidget(cfgFieldLabel(u"Recipients"_s), 1);
    auto *count = cfgText(QString::number(m_state.reportRecipients.size()) + u" / 10"_s, u"color:#677489;font-size:12px;"_s);
    count->setObjectName(u"recipientCount"_s);
    count->setWordWrap(false);
    head->addWidget(count);
    v->addLayout(head);
    if (!m_state.reportRecipients.isEmpty()) {
        v->addWidget(cfgChipRow(m_state.reportRecipients, [this](const QString &value) {
            AgentConfigurationState::remove(m_state.reportRecipients, value);
            rebuild();
        }));
    }
    auto *input = new QLineEdit;
    input->setObjectName(u"recipientInput"_s);
    input->setPlaceholderText(u"name@company.com — press Enter to add"_s);
    app_icon::setIcon(input->addAction(QIcon(), QLineEdit::LeadingPosition), u"mail"_s, 16, QColor(0x94, 0xA3, 0xB8));
    input->setStyleSheet(u"QLineEdit{border:1px solid #CBD5E1;border-radius:8px;padding:7px 10px;background:white;}"_s);
    connect(input, &QLineEdit::returnPressed, this, [this, input] {
        const QString typed = input->text().trimmed();
        if (typed.isEmpty())
            return;
        QStringList list = m_state.reportRecipients;
        for (const QString &piece : typed.split(QRegularExpression(u"[\\s,]+"_s), Qt::SkipEmptyParts)) {
            if (list.size() >= 10)
                break;
            AgentConfigurationState::add(list, piece.trimmed());
        }
        m_state.reportRecipients = list;
        input->clear();
        rebuild();
    });
    v->addWidget(input);
    v->addWidget(cfgFieldHint(u"Separate addresses with Enter, comma, or space. Paste a comma-separated list to add many at "
                           "once."_s));
    v->addWidget(cfgDivider());
    auto *freqHead = new QHBoxLayout;
    freqHead->addWidget(cfgFieldLabel(u"Frequency"_s));
    auto *soon = cfgText(u"MORE OPTIONS SOON"_s, u"background:#F1F5F9;color:#94A3B8;border-radius:6px;padding:1px 6px;"
                                              "font-size:10px;font-weight:700;"_s);
    soon->setWordWrap(false);
    freqHead->addWidget(soon);
    freqHead->addStretch();
    v->addLayout(freqHead);
    v->addWidget(cfgPickerField(m_state.reportFrequency == u"daily" ? u"Daily — end of day (UTC)"_s : m_state.reportFrequency,
                             false, u"frequency"_s));
    QFrame *how = cfgBorderedCard();
    cfgColumn({cfgFieldLabel(u"How its sent"_s),
            cfgFieldHint(u"Reports are sent from the Gmail account connected to your CRM integration (visible on the "
                      "Integration → Email (Gmail) page). The recipients above receive it as a normal email."_s)},
           how);
    how->layout()->setContentsMargins(14, 12, 14, 12);
    v->addWidget(how);
    return pane;
}

// ---- Saving -------------------------------------------------------------------

void AgentConfigurationDialogDesktop::save()
{
    if (m_saving)
        return;
    m_saving = true;
    rebuildFooter();
    [[maybe_unused]] auto saving = runSave(this, m_agent->id, m_state.body(*m_agent), m_onSaved);
}

void AgentConfigurationDialogDesktop::saveEnded()
{
    m_saving = false;
    rebuildFooter();
}

QCoro::Task<void> AgentConfigurationDialogDesktop::runSave(QPointer<AgentConfigurationDialogDesktop> dialog, qint64 id,
                                                          edit_body::EditBody body, std::function<void()> onSaved)
{
    auto request = ApiService().patchRecord(body, ApiPath::getLinkedinAgentDetail(id));
    const ApiResponse response = co_await request;
    const bool saved = !response.isTransportError() && response.statusCode >= 200 && response.statusCode < 300;
    // The backend has the change once it answers 2xx, so the opener's list
    // reloads even when the dialog was closed meanwhile.
    if (saved && onSaved)
        onSaved();
    if (!dialog)
        co_return;
    if (saved) {
        customSnackBar(u"Agent configuration saved successfully"_s, ToastType::success);
        dialog->m_saving = false;
        dialog->finish(true);
        co_return;
    }
    if (response.isTransportError()) {
        platform::log::debug(u"AgentConfigurationDialogDesktop._save error: ", response.transportError);
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
    } else {
        const QJsonDocument doc = QJsonDocument::fromJson(response.body);
        const QJsonValue detail = doc.isObject() ? doc.object().value(u"detail") : QJsonValue();
        customSnackBar(detail.isString() ? detail.toString() : u"Failed to save configuration"_s, ToastType::failed);
    }
    dialog->saveEnded();
}
