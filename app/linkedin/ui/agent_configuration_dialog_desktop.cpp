/*
 * Builds the desktop dialog for editing one LinkedIn agent's configuration, and the small controls
 * its panes are put together from. The dialog works on an AgentConfigurationState made from the
 * agent: a click in the rail changes its section and rebuilds rail and pane, while changed()
 * updates the pane in place and refreshes the footer. Save Changes is enabled while that state is
 * dirty and no save is out. save() hands the request body to the coroutine runSave, which reaches
 * the dialog through a QPointer and so can finish after the dialog has closed. show() sizes and
 * presents the dialog and passes on its result.
 */
#include "app/linkedin/ui/agent_configuration_dialog_desktop.h"
#include "app/linkedin/ui/agent_configuration_controls.h"
#include "app/ui_kit/widgets/app_icon.h"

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
#include "app/ui_kit/widgets/elided_label.h"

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
    // Pads to two digits, so 7 gives "07:00" and 18 gives "18:00"; the hour's range is not
    // checked.
    return u"%1:00"_s.arg(hour, 2, 10, QChar(u'0'));
}

QString cfgLastSentText(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The form with milliseconds is tried first, then the plain one.
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        return text;
    // A text with a zone is converted: 09:30 marked as UTC shows 11:30 on a machine at UTC+2. A
    // text without a zone already counts as local time and keeps its hour.
    return moment.toLocalTime().toString(u"dd/MM/yyyy HH:mm"_s);
}


QLabel *cfgText(const QString &value, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    // QLabel otherwise guesses the format and would render markup found in a name or value; plain
    // text shows it as typed.
    label->setTextFormat(Qt::PlainText);
    // Wrapping is the default for these texts. A caller that needs a single line turns it off
    // again, as the badge and the rail do.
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
    // Without a hint no label is added, so the row doesn't keep an empty second line.
    if (!hint.isEmpty())
        texts->addWidget(cfgFieldHint(hint));
    h->addLayout(texts, 1);
    auto *toggle = new LinkedinSwitch(QColor(0x25, 0x63, 0xEB));
    toggle->setObjectName(name);
    toggle->setAccessibleName(labelText);
    // Set before the connect below, so putting in the starting value does not call onChanged as if
    // the user had switched it.
    toggle->setChecked(value);
    toggle->setCursor(Qt::PointingHandCursor);
    QObject::connect(toggle, &QCheckBox::toggled, toggle, std::move(onChanged));
    h->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

QPushButton *cfgPill(const QString &labelText, bool selected)
{
    // QPushButton takes a single "&" in its text as a shortcut mark, so the label goes through
    // mnemonicSafe first.
    auto *b = new QPushButton(platform::mnemonicSafe(labelText));
    b->setCursor(Qt::PointingHandCursor);
    cfgSetPillSelected(b, selected);
    return b;
}

void cfgSetPillSelected(QPushButton *pill, bool selected)
{
    // A new pill has no "selected" property yet, so its first call gets past this test and sets
    // the style. Later calls with an unchanged state return early and spare Qt from parsing the
    // style sheet again.
    if (pill->property("selected").isValid() && pill->property("selected").toBool() == selected)
        return;
    pill->setProperty("selected", selected);
    // The selected border is 1px thicker and its padding 1px smaller: 2+6 and 2+14 equal 1+7 and
    // 1+15. The space around the text stays 8 by 16 px, so selecting a pill doesn't make it jump.
    pill->setStyleSheet(selected ? u"QPushButton{background:#EFF6FF;color:#2563EB;font-weight:600;border:2px solid #2563EB;"
                                   "border-radius:16px;padding:6px 14px;}"_s
                                 : u"QPushButton{background:white;color:#334155;border:1px solid #CBD5E1;"
                                   "border-radius:16px;padding:7px 15px;}QPushButton:hover{background:#F8FAFC;}"_s);
}

QWidget *cfgSegmentPills(const QList<std::pair<QString, int>> &options, int current, std::function<void(int)> onSelected,
                      const QString &name)
{
    auto *row = new QWidget;
    row->setObjectName(name);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // If no option has the value current, the row simply starts with no pill selected.
    for (const auto &[labelText, value] : options) {
        QPushButton *b = cfgPill(labelText, value == current);
        b->setObjectName(name + u'_' + QString::number(value));
        // cfgSelectSegment finds the pill to highlight by this property, so the two must use the
        // same name.
        b->setProperty("segmentValue", value);
        // A click just reports the value. The highlight moves when cfgSelectSegment is called or
        // the row is built anew.
        QObject::connect(b, &QPushButton::clicked, b, [onSelected, value] { onSelected(value); });
        h->addWidget(b);
    }
    h->addStretch();
    return row;
}

void cfgSelectSegment(QWidget *row, int current)
{
    // The row's layout makes the pills direct children of the row, so a deeper search is not
    // needed. Pills already in the right state are skipped inside cfgSetPillSelected.
    for (QPushButton *pill : row->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        cfgSetPillSelected(pill, pill->property("segmentValue").toInt() == current);
}

QFrame *cfgBorderedCard()
{
    auto *card = new QFrame;
    card->setObjectName(u"configCard"_s);
    // The rule names configCard because QLabel is itself a QFrame: a plain QFrame rule would draw
    // a border round the labels inside the card as well.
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
        keepPillRound(chip, 12);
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
        // Callback and value are captured as copies, since the loop variable and the parameter are
        // gone by the time of a click. The row does not remove its own chip; the owner has to
        // build a new row. Equal values report the same text, so the owner can't tell which of
        // them was clicked.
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
    // Splits at single characters, so "a, b\r\nc" gives "a", " b", "" and "c"; the empty piece
    // between \r and \n is dropped below. Duplicates are kept.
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
    // The pieces are read and the field is cleared before onAdd runs, so the field isn't touched
    // after a callback that may change the pane. "x, y" calls onAdd twice; blank text clears the
    // field and calls nothing.
    const auto commit = [field, onAdd] {
        const QStringList pieces = cfgChipPieces(field->text());
        field->clear();
        for (const QString &piece : pieces)
            onAdd(piece);
    };
    QObject::connect(field, &QLineEdit::returnPressed, field, commit);
    // Uses field as the context, like the Enter key above, so the connection ends when the field
    // that commit works on is destroyed.
    QObject::connect(add, &QPushButton::clicked, field, commit);
    h->addWidget(field, 1);
    h->addWidget(add);
    return bar;
}

QPushButton *cfgPickerField(const QString &value, bool enabled, const QString &name)
{
    auto *box = new QPushButton;
    // The button gets the name with "Box" and the text inside gets the plain name. Both must be
    // set before cfgSetPickerField, which builds the style sheet from the button's name.
    box->setObjectName(name + u"Box"_s);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    auto *text = new ElidedLabel(value, box);
    text->setObjectName(name);
    // Lets clicks on the text fall through to the button below it; the arrow needs the same.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text, 1);
    QLabel *arrow = app_icon::view(u"arrow_down"_s, 14, QColor(0x67, 0x74, 0x89), box);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    // A QPushButton takes its size from its own text, which is empty here, and not from a layout
    // inside it. Without a minimum the box could be too low for its row.
    box->setMinimumHeight(36);
    cfgSetPickerField(box, value, enabled);
    return box;
}

void cfgSetPickerField(QPushButton *field, const QString &value, bool enabled)
{
    // Takes the first ElidedLabel inside, so this expects a box made by cfgPickerField, which
    // holds one.
    if (auto *text = field->findChild<ElidedLabel *>())
        text->setText(value);
    field->setEnabled(enabled);
    field->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QString name = field->objectName();
    // One arg() call replaces both places of %1. With the object name in the selector, the rules
    // hold for this box and the labels in it.
    field->setStyleSheet(enabled ? u"QPushButton#%1{background:white;border:1px solid #CBD5E1;border-radius:8px;"
                                   "text-align:left;}QPushButton#%1 QLabel{color:#1B1B1B;}"_s.arg(name)
                                 : u"QPushButton#%1{background:#F1F5F9;border:1px solid #E2E8F0;border-radius:8px;"
                                   "text-align:left;}QPushButton#%1 QLabel{color:#94A3B8;}"_s.arg(name));
}

QWidget *cfgColumn(std::initializer_list<QWidget *> children, QWidget *into)
{
    // With into the column is laid out in an existing widget, which must not have a layout yet,
    // because Qt refuses a second one.
    auto *w = into ? into : new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    for (QWidget *child : children) {
        // Null children are skipped, so a caller can pass nullptr for a control that doesn't
        // apply.
        if (child)
            v->addWidget(child);
    }
    return w;
}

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
// The order here is the order in the rail. The label also goes into the button's object name, as
// in "rail_Daily Limits", so rewording one changes the other.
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
    // An agent without a name shows a dash, so the header keeps its first line.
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
        // An 8-wide green dot before the word (the dot picture fills less
        // than half its box, so it is drawn as a round of its own).
        auto *badge = new QWidget(header);
        badge->setObjectName(u"activeBadge"_s);
        badge->setAttribute(Qt::WA_StyledBackground);
        auto *badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        badgeRow->setSpacing(6);
        auto *dot = new QLabel(badge);
        dot->setObjectName(u"activeDot"_s);
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(u"QLabel#activeDot{background:#16A34A;border-radius:4px;}"_s);
        badgeRow->addWidget(dot, 0, Qt::AlignVCenter);
        // The word was made without a parent, so it is handed to the badge here, which then owns
        // it.
        word->setParent(badge);
        badgeRow->addWidget(word, 0, Qt::AlignVCenter);
        badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed); // a pill round its word
        badge->setContentsMargins(10, 3, 10, 3);
        badge->setStyleSheet(u"QWidget#activeBadge{background:#DCFCE7;border-radius:11px;}"_s);
        keepPillRound(badge, 11);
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
    // Both close buttons finish with false and a successful save with true.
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
    // The pane takes the width of the area. As the horizontal scroll bar is off, anything wider
    // would be cut, so the panes have to fit or wrap.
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

    // The frame above is made once. These three calls fill the rail, the pane and the button
    // states from m_state, so they need m_rail, m_paneArea, m_close and m_save to exist already.
    rebuildRail();
    rebuildPane();
    rebuildFooter();
}

QCoro::Task<std::optional<bool>> AgentConfigurationDialogDesktop::show(QWidget *context, LinkedinAgent agent,
                                                                        std::function<void()> onSaved)
{
    // The constructor dereferences the agent, so an empty one has to be turned away before it.
    if (!agent)
        co_return std::nullopt;
    QWidget *window = context ? context->window() : nullptr;
    // Without a window to measure, 1280 by 800 is assumed.
    const QSize room = window ? window->size() : QSize(1280, 800);
    auto *dialog = new AgentConfigurationDialogDesktop(std::move(agent), std::move(onSaved));
    // Leaves 96 px of width and 48 px of height free, with 1000 by 720 as the largest size and 320
    // as the smallest side. A 900 by 600 window gives 804 by 552, and 1400 by 900 gives 1000 by
    // 720.
    dialog->setFixedSize(std::max(320, std::min(1000, room.width() - 96)), std::max(320, std::min(720, room.height() - 48)));
    auto presenting = presentDialog(context, dialog, DialogLook{24, true});
    const QVariant result = co_await presenting;
    // No value at all becomes nullopt, which a caller can tell apart from the false of the close
    // buttons.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toBool();
}

void AgentConfigurationDialogDesktop::selectSection(Section section)
{
    // Choosing the open section again does nothing; a rebuild would throw away text typed into a
    // field but not yet added.
    if (!AgentConfigurationState::selectable(section) || section == m_state.section)
        return;
    // Must be set before the rebuilds, as both read the section from m_state.
    m_state.section = section;
    rebuildRail();
    // The scroll bar belongs to the area and outlives the pane, so without this a new section
    // could open partly scrolled down.
    if (m_paneArea->widget())
        m_paneArea->verticalScrollBar()->setValue(0);
    rebuildPane();
}

// For use after an edit to m_state. The callbacks in m_follow update the widgets already there, so
// focus and scroll position survive, which a rebuildPane would lose. The footer comes last,
// because the edit may have changed whether there is something to save.
void AgentConfigurationDialogDesktop::changed()
{
    // A copy: an update may not add or drop followers, but stay safe.
    const std::vector<std::function<void()>> updates = m_follow;
    for (const std::function<void()> &update : updates)
        update();
    rebuildFooter();
}

void AgentConfigurationDialogDesktop::rebuildRail()
{
    // takeAt gives back the layout item but leaves its widget alive, so both are released. The
    // button goes through deleteLater because its own click may have led here, and deleting it at
    // once would destroy it in the middle of its signal. The stretch at the end has no widget.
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
        // Disabled is tested first, so an entry that can't be chosen stays grey whatever the
        // selection.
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
        // An entry that can't be selected gets the "SOON" tag; its button is disabled and sends no
        // clicks.
        if (!enabled) {
            auto *soon = cfgText(u"SOON"_s, u"background:#F1F5F9;color:#94A3B8;border-radius:6px;padding:1px 5px;"
                                         "font-size:9px;font-weight:700;"_s, item);
            soon->setWordWrap(false);
            h->addWidget(soon);
        }
        // The button has no text of its own and ignores its inner layout when it works out its
        // size, so the height is fixed here.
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
    // The old callbacks belong to widgets about to go. They must be cleared before buildPane, or
    // callbacks added for the new pane would be lost with them.
    m_follow.clear();
    QWidget *pane = buildPane();
    pane->setObjectName(u"configPane"_s);
    // The rule names the pane, so the white background isn't inherited by the controls inside,
    // which have their own.
    pane->setStyleSheet(u"#configPane{background:white;}"_s);
    auto *padded = new QWidget;
    auto *v = new QVBoxLayout(padded);
    v->setContentsMargins(28, 22, 28, 22);
    v->addWidget(pane);
    // Takes up the spare height, so a short pane stays at the top instead of being stretched.
    v->addStretch();
    padded->setObjectName(u"configPaneHost"_s);
    padded->setStyleSheet(u"#configPaneHost{background:white;}"_s);
    // setWidget would delete the old pane at once, while one of its controls may still be handling
    // the click that caused the rebuild. takeWidget hands the pane back first, so deleteLater can
    // wait for the event loop.
    if (QWidget *old = m_paneArea->takeWidget())
        old->deleteLater();
    m_paneArea->setWidget(padded);
}

void AgentConfigurationDialogDesktop::rebuildFooter()
{
    // Only the footer's Close is disabled during a save. The × in the header still works, which is
    // one way runSave can find its dialog gone.
    m_close->setEnabled(!m_saving);
    setButtonBusy(m_save, m_saving, u"Save Changes"_s);
    // Comes after setButtonBusy so that this line has the last word: no save out and something
    // changed.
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
    // These two sections have no pane and fall out to the empty widget below, so rebuildPane gets
    // a widget it can use without a null check.
    case Section::aiLearning:
    case Section::followUp: break;
    }
    return new QWidget;
}

// ---- Saving -------------------------------------------------------------------

void AgentConfigurationDialogDesktop::save()
{
    if (m_saving)
        return;
    // Set before the coroutine starts, so a second click finds the flag and the footer already
    // shows the save as running.
    m_saving = true;
    rebuildFooter();
    // The id, the body and the callback are passed by value, so the coroutine keeps its own copies
    // if the dialog is deleted while the request is out. The body is taken now; later edits are
    // not part of this save.
    [[maybe_unused]] auto saving = runSave(this, m_agent->id, m_state.body(*m_agent), m_onSaved);
}

// The end of a failed save. The edits are still in m_state, so Save Changes is enabled again and
// the user can retry.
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
    // Any status from 200 to 299 counts, so an empty 204 is a success as well.
    const bool saved = !response.isTransportError() && response.statusCode >= 200 && response.statusCode < 300;
    // The backend has the change once it answers 2xx, so the opener's list
    // reloads even when the dialog was closed meanwhile.
    if (saved && onSaved)
        onSaved();
    // Tested after onSaved has run, so a callback that destroys the dialog is covered too.
    if (!dialog) {
        // Closed while the save was out: the outcome is told in the window.
        customSnackBar(saved ? u"Agent configuration saved successfully"_s : u"Failed to save configuration"_s,
                       saved ? ToastType::success : ToastType::failed);
        co_return;
    }
    if (saved) {
        customSnackBar(u"Agent configuration saved successfully"_s, ToastType::success);
        dialog->m_saving = false;
        // Passes true as the result, and the return after it skips saveEnded, since a finished
        // dialog has no footer to restore.
        dialog->finish(true);
        co_return;
    }
    if (response.isTransportError()) {
        platform::log::debug(u"AgentConfigurationDialogDesktop._save error: ", response.transportError);
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
    } else {
        // The server's own words are shown when the body is an object with a text under "detail".
        // A body that doesn't parse, or a detail that is a list or an object, gives the general
        // message.
        const QJsonDocument doc = QJsonDocument::fromJson(response.body);
        const QJsonValue detail = doc.isObject() ? doc.object().value(u"detail") : QJsonValue();
        customSnackBar(detail.isString() ? detail.toString() : u"Failed to save configuration"_s, ToastType::failed);
    }
    // Reached by both kinds of failure. No await lies between the null check and this line, so the
    // coroutine has not been suspended since.
    dialog->saveEnded();
}
