/*
 * Builds the pieces of a small-screen card page as free functions that keep no state between
 * calls. Widgets the page must reach later come back through reference parameters, the rest
 * through the return value. The column from smallCardsColumn is meant to be passed to
 * addSmallCardsList, and the layout that one returns is where the cards go.
 */
#include "app/lists/panels/small_cards.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/small_selection_bar.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QWidget *smallCardsAppBar(const QString &title, QPushButton *&selectAction, std::function<void()> onToggle,
                          std::function<void()> onBack)
{
    selectAction = new QPushButton;
    selectAction->setObjectName(u"selectionAction"_s);
    selectAction->setFlat(true);
    selectAction->setStyleSheet(u"QPushButton{border:none;padding:4px 10px;}"_s);
    app_icon::setIcon(selectAction, u"checklist"_s, 22, QColor(0x2196F3));
    // The button is also the connection's context, so the callback is dropped with the button;
    // whatever onToggle captures has to live at least that long.
    QObject::connect(selectAction, &QPushButton::clicked, selectAction, std::move(onToggle));
    SecondaryAppBarOptions options;
    options.actions = {selectAction};
    options.showBackButton = true;
    options.onBackPressed = std::move(onBack);
    return CustomAppBar::secondary(title, options);
}

QVBoxLayout *smallCardsColumn(QScrollArea *&scroll, SmallSelectionBar *&selectionBar, std::function<void()> onDelete,
                              std::function<void()> onCancel)
{
    auto *content = new QWidget;
    // The column is the layout of content, so the returned pointer is good for as long as content
    // lives.
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 80);
    column->setSpacing(10);
    selectionBar = new SmallSelectionBar(std::move(onDelete), std::move(onCancel));
    column->addWidget(selectionBar);
    scroll = plainScroll(content);
    return column;
}

QVBoxLayout *addSmallCardsList(QVBoxLayout *column, QLabel *&count, const QString &countName)
{
    count = new QLabel;
    count->setObjectName(countName);
    count->setTextFormat(Qt::RichText);
    column->addWidget(count);
    auto *list = new QWidget;
    auto *cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(10);
    column->addWidget(list, 1);
    return cards;
}
