/*
 * Sizes a push button from the layout set on it, falling back to the plain button's hints while it
 * has none.
 */
#include "app/ui_kit/widgets/layout_sized_button.h"

#include <QLayout>

LayoutSizedButton::LayoutSizedButton(QWidget *parent) : QPushButton(parent)
{
    // Minimum vertically: a parent layout may give more than the hinted height but not less.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize LayoutSizedButton::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QPushButton::sizeHint();
}

QSize LayoutSizedButton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint();
}

bool LayoutSizedButton::hasHeightForWidth() const
{
    return layout() && layout()->hasHeightForWidth();
}

int LayoutSizedButton::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : QPushButton::heightForWidth(width);
}
