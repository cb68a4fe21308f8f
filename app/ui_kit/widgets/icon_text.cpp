/*
 * Builds a box whose horizontal layout holds an icon and a label the caller has made.
 */
#include "app/ui_kit/widgets/icon_text.h"

#include "app/ui_kit/widgets/app_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace icon_text {

QWidget *row(const QString &iconName, int iconSize, const QColor &tint, QLabel *label, int spacing, QWidget *parent)
{
    auto *box = new QWidget(parent);
    // Lets the box paint a background set by style sheet.
    box->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(app_icon::view(iconName, iconSize, tint, box), 0, Qt::AlignVCenter);
    // The box now owns the label, which must not be null.
    label->setParent(box);
    // Stretch 1 gives the label the spare width, while the icon has none.
    layout->addWidget(label, 1, Qt::AlignVCenter);
    return box;
}

} // namespace icon_text
