#include "app/linkedin/ui/linkedin_date_range_dialog.h"

#include "platform/text/plain_labels.h"

#include "app/ui_kit/widgets/widget_style.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton *textButton(const QString &label, QWidget *parent)
{
    auto *button = new QPushButton(platform::mnemonicSafe(label), parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(widget_style::uiFont(14, 600));
    button->setStyleSheet(u"QPushButton{color:#2196F3;background:transparent;border:none;padding:8px 14px;}"
                          "QPushButton:hover{background:#EFF6FF;}QPushButton:disabled{color:#B0BAC7;}"_s);
    return button;
}

QString dayText(QDate day)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(day, u"MMM d, yyyy"_s);
}

} // namespace

LinkedinDateRangeDialog::LinkedinDateRangeDialog(QDate first, QDate last, QWidget *parent) : DialogContent(parent)
{
    setObjectName(u"linkedinDateRangeDialog"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 8);
    column->setSpacing(8);
    auto *title = new QLabel(tr("Select range"), this);
    title->setFont(widget_style::uiFont(14, 500));
    title->setStyleSheet(u"color:#677489;"_s);
    column->addWidget(title);
    m_range = new QLabel(this);
    m_range->setObjectName(u"dateRangeText"_s);
    m_range->setTextFormat(Qt::PlainText);
    m_range->setFont(widget_style::uiFont(17, 500));
    m_range->setStyleSheet(u"color:#1B1B1B;"_s);
    column->addWidget(m_range);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendar->setMinimumWidth(320);
    if (first.isValid())
        m_calendar->setMinimumDate(first);
    if (last.isValid()) {
        m_calendar->setMaximumDate(last);
        m_calendar->setSelectedDate(last);
    }
    column->addWidget(m_calendar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = textButton(tr("Cancel"), this);
    m_ok = textButton(tr("OK"), this);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    column->addLayout(buttons);
    connect(m_calendar, &QCalendarWidget::clicked, this, &LinkedinDateRangeDialog::tapDay);
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_start.isValid())
            finish(QVariantList{m_start, m_end.isValid() ? m_end : m_start});
    });
    setFocusProxy(m_calendar);
    showRange();
}

QCoro::Task<std::optional<std::pair<QDate, QDate>>> LinkedinDateRangeDialog::pick(QWidget *anchor, QDate first, QDate last)
{
    const QVariant chosen = co_await presentDialog(anchor, new LinkedinDateRangeDialog(first, last));
    if (!chosen.isValid())
        co_return std::nullopt;
    const QVariantList days = chosen.toList();
    co_return std::pair{days.value(0).toDate(), days.value(1).toDate()};
}

void LinkedinDateRangeDialog::tapDay(QDate day)
{
    if (!day.isValid())
        return;
    if (!m_start.isValid() || m_end.isValid() || day < m_start) {
        m_start = day;
        m_end = QDate();
    } else {
        m_end = day;
    }
    showRange();
}

void LinkedinDateRangeDialog::showRange()
{
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    if (m_start.isValid()) {
        QTextCharFormat between;
        between.setBackground(QColor(0xDB, 0xEA, 0xFE));
        const QDate last = m_end.isValid() ? m_end : m_start;
        for (QDate day = m_start; day <= last; day = day.addDays(1))
            m_calendar->setDateTextFormat(day, between);
        QTextCharFormat edge;
        edge.setBackground(QColor(0x21, 0x96, 0xF3));
        edge.setForeground(Qt::white);
        m_calendar->setDateTextFormat(m_start, edge);
        m_calendar->setDateTextFormat(last, edge);
    }
    m_range->setText((m_start.isValid() ? dayText(m_start) : tr("Start date")) + u" – "_s
                     + (m_end.isValid() ? dayText(m_end) : tr("End date")));
    m_ok->setEnabled(m_start.isValid());
}
