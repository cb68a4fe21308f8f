#include "app/lists/controls/back_bar_page.h"

#include "app/lists/controls/custom_app_bar.h"

#include <QStackedWidget>
#include <QVBoxLayout>

QWidget *addBackBarPage(QStackedWidget *states, QWidget *screen, QWidget *body, const QString &objectName)
{
    auto *page = new QWidget(states);
    page->setObjectName(objectName);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CustomAppBar::Params bar;
    bar.showBackButton = true;
    bar.onBackPressed = [screen] { closeCurrentPage(screen); };
    column->addWidget(new CustomAppBar(bar, page));
    body->setParent(page);
    column->addWidget(body, 1);
    states->addWidget(page);
    return page;
}
