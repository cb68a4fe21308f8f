/*
 * Keeps a process-wide table from page name to builder and opens pages from it. Features fill the
 * table first; create() then looks a name up and always returns a widget, putting a placeholder in
 * where no real page results. pushShellPage() joins that to the navigation controller, so its
 * callers need neither the table nor the placeholder. The table has no lock, so registering and
 * creating belong on one thread.
 */
#include "app/home/shell/shell_pages.h"
#include "app/home/shell/shell_page_push.h"

#include "app/core/desktop_nav_controller.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"

#include "platform/log/logger.h"

#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A function-local static is built on first use, so registration works even when it runs during
// static initialisation.
QHash<QString, ShellPages::Builder> &builders()
{
    static QHash<QString, ShellPages::Builder> registered;
    return registered;
}

} // namespace

bool ShellPages::registerPage(const QString &pageId, Builder builder)
{
    // Refused here because calling an empty std::function later, in create(), would throw.
    if (!builder) {
        platform::log::warning(u"ShellPages: "_s, u"no builder given for "_s + pageId);
        return false;
    }
    // Tested explicitly because QHash::insert would replace the builder that is already there.
    if (builders().contains(pageId)) {
        platform::log::warning(u"ShellPages: "_s, pageId + u" has a page already"_s);
        return false;
    }
    builders().insert(pageId, std::move(builder));
    return true;
}

bool ShellPages::hasPage(const QString &pageId)
{
    return builders().contains(pageId);
}

QWidget *ShellPages::create(const QString &pageId, const QString &title, const QVariantMap &args)
{
    if (const auto builder = builders().constFind(pageId); builder != builders().cend()) {
        // A builder may return null; that case falls through to the placeholder, so callers need
        // no null check.
        if (QWidget *page = (*builder)(args))
            return page;
        platform::log::warning(u"ShellPages: "_s, pageId + u" built no page"_s);
    }
    return new FeatureUnavailablePage(title, pageId);
}

bool pushShellPage(const QString &pageId, const QString &title, const QVariantMap &args)
{
    // Looked up before the page is built: create() gives the placeholder no parent, so building
    // first would leave a widget behind on the false path.
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
    if (!nav)
        return false;
    nav->push(ShellPages::create(pageId, title, args), title);
    return true;
}

// Names become free again, and until they are registered anew create() returns the placeholder for
// them.
void ShellPages::clear()
{
    builders().clear();
}

FeatureUnavailablePage::FeatureUnavailablePage(const QString &title, const QString &pageId, QWidget *parent)
    : QWidget(parent)
    , m_pageId(pageId)
{
    setObjectName(u"featureUnavailable"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->addStretch(1);
    // The labels start without a parent; adding them to the layout makes this page their owner.
    auto *heading = new QLabel(title.isEmpty() ? u"This page"_s : title);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(widget_style::uiFont(20, 600));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(u"color: #1E293B;"_s);
    column->addWidget(heading);
    column->addSpacing(8);
    m_message = new QLabel(u"This feature is not available yet in this version of Rivevad."_s);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFont(widget_style::uiFont(14));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(u"color: #64748B;"_s);
    column->addWidget(m_message);
    // With a stretch of 1 above and 2 below, the text sits a third of the way down the free
    // height: 300 spare pixels split into 100 and 200.
    column->addStretch(2);
}

QString FeatureUnavailablePage::message() const
{
    return m_message->text();
}

void FeatureUnavailablePage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(0xF8, 0xFA, 0xFC));
}
