/*
 * Shows a one-row bar with a count, a delete button and a cancel button, and passes both clicks to
 * the callbacks given at construction. The bar keeps no selection of its own: its owner reports
 * each new number through setCount, which updates the label and the delete button together.
 */
#include "app/lists/controls/small_selection_bar.h"
#include "platform/text/plain_labels.h"
#include "app/ui_kit/widgets/app_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

SmallSelectionBar::SmallSelectionBar(std::function<void()> onDelete, std::function<void()> onCancel, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    m_count = new QLabel;
    m_count->setObjectName(u"selectedCount"_s);
    row->addWidget(m_count, 1);
    m_delete = new QPushButton;
    m_delete->setObjectName(u"deleteSelected"_s);
    m_delete->setStyleSheet(u"QPushButton{color:#DC2626;border:none;font-weight:600;}QPushButton:disabled{color:#FCA5A5;}"_s);
    app_icon::setIcon(m_delete, u"delete"_s, 16, QColor(0xDC2626));
    connect(m_delete, &QPushButton::clicked, this, [onDelete = std::move(onDelete)] { onDelete(); });
    row->addWidget(m_delete);
    auto *cancel = new QPushButton(u"Cancel"_s);
    app_icon::setIcon(cancel, u"close"_s, 14, QColor(0x6B7280));
    cancel->setObjectName(u"cancelSelection"_s);
    cancel->setStyleSheet(u"QPushButton{color:#6B7280;border:none;}"_s);
    connect(cancel, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] { onCancel(); });
    row->addWidget(cancel);
    // Puts the bar in its empty state, "0 Selected" with Delete disabled, until the owner reports
    // a count.
    setCount(0);
}

void SmallSelectionBar::setCount(int count)
{
    m_count->setText(QString::number(count) + u" Selected"_s);
    const QString label = u"Delete"_s;
    // A count of 3 gives "Delete (3)"; at 0 the bare word remains and the button is disabled.
    m_delete->setText(count > 0 ? u"%1 (%2)"_s.arg(label, QString::number(count)) : label);
    m_delete->setEnabled(count > 0);
}
