/*
 * Draws a one-line count such as "Showing 42 leads" as rich text in a single label. The number is
 * never stored: refresh() and text() ask the count callback for it when they run, and
 * setLoading(), setLabel() and a watched field all lead back to refresh(). The second widget wraps
 * one such line in a margin-free row.
 */
#include "app/lists/table/showing_list_count.h"

#include "app/ui_kit/app_text_style.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// The muted grey at two-thirds opacity.
const QString kColor = QStringLiteral("rgba(103,116,137,170)");
} // namespace

ShowingListCount::ShowingListCount(std::function<int()> count, const QString &label, bool observe, bool loading,
                                   QWidget *parent)
    : QWidget(parent), m_count(std::move(count)), m_label(label), m_observe(observe), m_loading(loading)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::RichText);
    QFont font = AppTextStyle::text14StyleW500().font;
    m_text->setFont(font);
    row->addWidget(m_text);
    row->addStretch(1);
    // Comes last because it writes to m_text, which must exist by now.
    refresh();
}

void ShowingListCount::setLoading(bool loading)
{
    m_loading = loading;
    refresh();
}

void ShowingListCount::setLabel(const QString &label)
{
    m_label = label;
    refresh();
}

QString ShowingListCount::text() const
{
    if (m_loading)
        return QStringLiteral("Loading...");
    // An empty callback counts as 0, since calling an empty std::function would throw. The label
    // goes in unescaped, as this text is plain.
    return QStringLiteral("Showing ") + QString::number(m_count ? m_count() : 0) + QLatin1Char(' ') + m_label;
}

void ShowingListCount::refresh()
{
    if (m_loading) {
        m_text->setText(QStringLiteral("<span style='color:%1;font-weight:600'>Loading...</span>").arg(kColor));
        return;
    }
    // The three values go in through one arg() call, so a label that holds "%1" is not taken for a
    // place marker. Escaping keeps a "<" in the label from being read as markup.
    m_text->setText(QStringLiteral("<span style='color:%1;font-weight:500'>Showing </span>"
                                   "<span style='color:%1;font-weight:700'>%2 </span>"
                                   "<span style='color:%1;font-weight:500'>%3</span>")
                        .arg(kColor, QString::number(m_count ? m_count() : 0), m_label.toHtmlEscaped()));
}

CommonListCountSortWidget::CommonListCountSortWidget(std::function<int()> count, const QString &label, bool observe,
                                                     bool loading, QWidget *parent)
    : QWidget(parent), m_count(new ShowingListCount(std::move(count), label, observe, loading, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_count, 1);
}
