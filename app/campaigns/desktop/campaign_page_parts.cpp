/*
 * Supplies small building blocks for campaign pages: text labels, a page background, a badge and a
 * way back out. The makers return widgets owned by the parent they are given, and nothing here
 * keeps state of its own.
 */
#include "app/campaigns/desktop/campaign_page_parts.h"

#include "app/core/desktop_nav_controller.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/table/dt_style.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using namespace dt_style;

QLabel *campaign_page::label(const QString &text, int size, int weight, const QString &color, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    // QLabel guesses the format unless told, so a name holding markup would be drawn as rich text
    // instead of as typed.
    shown->setTextFormat(Qt::PlainText);
    shown->setFont(dtFont(size, weight));
    shown->setStyleSheet(u"color:%1;background:transparent;border:none;"_s.arg(color));
    return shown;
}

ElidedLabel *campaign_page::elidedLabel(const QString &text, int size, int weight, const QString &color,
                                        QWidget *parent)
{
    auto *shown = new ElidedLabel(text, parent);
    shown->setFont(dtFont(size, weight));
    shown->setStyleSheet(u"color:%1;background:transparent;border:none;"_s.arg(color));
    return shown;
}

void campaign_page::paintPageBackground(QWidget *page)
{
    // A plain child widget paints its Window colour only with this flag set; the palette change
    // alone would not show.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    page->setPalette(palette);
}

QLabel *campaign_page::badge(QWidget *parent)
{
    QLabel *shown = app_icon::view(u"megaphone"_s, 26, dtColor(kAccent), parent);
    shown->setObjectName(u"campaignBadge"_s);
    shown->setFixedSize(56, 56);
    // Half of the 56 pixel side is the 28 pixel radius below, which makes the square a circle.
    shown->setAlignment(Qt::AlignCenter);
    shown->setStyleSheet(u"background:#E3F2FD;border-radius:28px;"_s);
    return shown;
}

void campaign_page::leave()
{
    // Returning after pop() keeps one call to one step back; with neither a stack to pop nor a
    // router, nothing happens.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>(); nav && nav->canPop()) {
        nav->pop();
        return;
    }
    if (auto *router = platform::Router::instance())
        router->back();
}
