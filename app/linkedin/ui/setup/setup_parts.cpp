#include "app/linkedin/ui/setup/setup_parts.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/linkedin/agent_setup_controller.h"
#include "app/lists/filters/filter_rows.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/pill_strip.h"
#include "platform/clock/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace setup_parts {

void bindText(AppTextField *field, platform::Rx<QString> &value)
{
    field->setText(value());
    QObject::connect(field, &AppTextField::textEdited, field, [&value](const QString &text) { value.set(text); });
    value.watch(field, [field](const QString &text) {
        if (field->text() != text)
            field->setText(text);
    });
}

AppTextField *textField(platform::Rx<QString> &value, const QString &hint, int maxLines, QWidget *parent)
{
    auto *field = new AppTextField(hint, parent);
    field->setFillColor(Qt::white);
    field->setRadius(8);
    if (maxLines > 1)
        field->setLines(maxLines, maxLines);
    bindText(field, value);
    return field;
}

static QLabel *setupPartsText(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QLabel *title(const QString &text, QWidget *parent)
{
    return setupPartsText(text, u"color:#1B1B1B;font-size:22px;font-weight:700;"_s, parent);
}

QLabel *heading(const QString &text, QWidget *parent)
{
    return setupPartsText(text, u"color:#1B1B1B;font-size:16px;font-weight:600;"_s, parent);
}

QLabel *note(const QString &text, QWidget *parent)
{
    return setupPartsText(text, u"color:#677489;font-size:12px;"_s, parent);
}

QList<ToggleRowSpec> automationToggles(platform::Rx<bool> &generate, platform::Rx<bool> &comment,
                                       platform::Rx<bool> &invite, platform::Rx<bool> &reply,
                                       platform::Rx<bool> &inviteNote)
{
    return {
        {u"Auto-generate leads"_s, u"Automatically discover and queue new leads based on your ICP"_s, &generate},
        {u"Auto-comment on posts"_s, u"Comment on a lead's latest post before connecting"_s, &comment},
        {u"Auto-invite leads"_s, u"Send connection requests after warm-up sequence"_s, &invite},
        {u"Auto-reply to messages"_s, u"Reply to incoming messages using your AI persona"_s, &reply},
        {u"Personalized invite note"_s, u"Include a custom AI-generated note with connection requests"_s, &inviteNote},
    };
}

void addToggleRows(QVBoxLayout *column, const QList<ToggleRowSpec> &rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        column->addWidget(new BehaviorToggleRow(rows.at(i).title, rows.at(i).description, *rows.at(i).flag,
                                                i < rows.size() - 1));
}

} // namespace setup_parts

SetupProgressBar::SetupProgressBar(int currentStep, int totalSteps, QWidget *parent)
    : QWidget(parent), m_current(currentStep), m_total(std::max(1, totalSteps))
{
    setObjectName(u"setupProgressBar"_s);
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SetupProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal gap = 6;
    const qreal segment = (width() - gap * (m_total - 1)) / m_total;
    for (int i = 0; i < m_total; ++i) {
        const QRectF box(i * (segment + gap), 0, segment, height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(i < m_current ? QColor(0x21, 0x96, 0xF3) : QColor(0xE2, 0xE8, 0xF0));
        painter.drawRoundedRect(box, 3, 3);
    }
}

SetupExpandableCard::SetupExpandableCard(const QString &titleText, platform::Rx<bool> &open,
                                         std::function<void()> toggle, QWidget *content, QWidget *parent)
    : QFrame(parent), m_open(open), m_toggle(std::move(toggle)), m_content(content)
{
    setProperty("setupCard", true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"QFrame[setupCard=\"true\"]{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    auto *name = new ElidedLabel(titleText, this);
    name->setObjectName(u"setupCardTitle"_s);
    name->setStyleSheet(u"color:#1B1B1B;font-size:14px;font-weight:600;"_s);
    header->addWidget(name, 1);
    m_arrow = new QLabel(this);
    m_arrow->setStyleSheet(u"color:#677489;font-size:14px;"_s);
    header->addWidget(m_arrow);
    column->addLayout(header);
    content->setParent(this);
    column->addWidget(content);
    m_open.watch(this, [this] { refresh(); });
    refresh();
}

bool SetupExpandableCard::isOpen() const
{
    return m_open();
}

void SetupExpandableCard::refresh()
{
    const QString arrow = m_open() ? u"arrow_up"_s : u"arrow_down"_s;
    m_arrow->setPixmap(app_icon::pixmap(arrow, 18, QColor(u"#677489"_s)));
    app_icon::markIcon(m_arrow, arrow);
    m_content->setVisible(m_open());
}

void SetupExpandableCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_toggle)
        m_toggle();
    QFrame::mouseReleaseEvent(event);
}

SetupAgeOptionCard::SetupAgeOptionCard(const AccountAgeOption &option, bool selected, std::function<void()> onTap,
                                       QWidget *parent)
    : QFrame(parent), m_onTap(std::move(onTap))
{
    setObjectName(u"ageOptionCard"_s);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *age = new QLabel(option.ageLabel, this);
    age->setTextFormat(Qt::PlainText);
    age->setStyleSheet(u"color:#1B1B1B;font-size:14px;font-weight:600;background:transparent;border:none;"_s);
    texts->addWidget(age);
    m_limits = new QLabel(option.limitsText(), this);
    m_limits->setTextFormat(Qt::PlainText);
    m_limits->setStyleSheet(u"color:#677489;font-size:12px;background:transparent;border:none;"_s);
    texts->addWidget(m_limits);
    row->addLayout(texts, 1);
    auto *risk = new QLabel(option.riskLabel, this);
    risk->setObjectName(u"riskPill"_s);
    risk->setTextFormat(Qt::PlainText);
    QColor tint = option.riskColor;
    tint.setAlphaF(0.12f);
    risk->setStyleSheet(u"QLabel#riskPill{color:%1;background:%2;border:none;border-radius:8px;padding:2px 8px;"
                        "font-size:10px;font-weight:700;}"_s.arg(option.riskColor.name(), tint.name(QColor::HexArgb)));
    row->addWidget(risk, 0, Qt::AlignVCenter);
    m_check = app_icon::view(u"circle_check_filled"_s, 20, QColor(u"#2196F3"_s), this);
    m_check->setObjectName(u"ageCheck"_s);
    m_check->setStyleSheet(u"QLabel#ageCheck{background:transparent;border:none;}"_s);
    row->addWidget(m_check, 0, Qt::AlignVCenter);
    m_selected = selected;
    m_shown = selected ? 1 : 0;
    m_check->setVisible(selected);
}

QString SetupAgeOptionCard::limitsText() const
{
    return m_limits->text();
}

void SetupAgeOptionCard::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_check->setVisible(selected);
    if (m_move)
        m_move->stop();
    auto *move = new QVariantAnimation(this);
    move->setDuration(kSelectMs);
    move->setEasingCurve(QEasingCurve::OutCubic);
    move->setStartValue(m_shown);
    move->setEndValue(selected ? 1.0 : 0.0);
    connect(move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toReal();
        update();
    });
    m_move = move;
    platform::Clock::startAnimation(move, QAbstractAnimation::DeleteWhenStopped);
}

void SetupAgeOptionCard::paintEvent(QPaintEvent *)
{
    // White with a light grey hairline, or pale blue with a blue border.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = 1.0 + 0.5 * m_shown;
    painter.setPen(QPen(mixColor(QColor(0xE2, 0xE8, 0xF0), QColor(0x21, 0x96, 0xF3), m_shown), border));
    painter.setBrush(mixColor(Qt::white, QColor(0xEF, 0xF6, 0xFF), m_shown));
    painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 10, 10);
}

void SetupAgeOptionCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
    QFrame::mouseReleaseEvent(event);
}
