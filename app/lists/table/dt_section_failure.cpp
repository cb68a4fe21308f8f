/*
 * Puts an error panel with a Retry action where a section's content would stand. A section can
 * take the panel from dtSectionFailureFor, have dtPlaceSectionFailure add it to a layout, or let
 * DtLoadedSection switch between content and panel. In each case the retry callback is first
 * wrapped so that it runs from the event loop.
 */
#include "app/lists/table/dt_section_failure.h"

#include <QBoxLayout>
#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

// Retry runs on a later turn of the event loop: the load it starts redraws
// the section, which deletes this panel, and no button may go inside its own
// click.
std::function<void()> dtSectionRetryLater(std::function<void()> onRetry)
{
    // An empty callback stays empty instead of becoming a wrapper that would call nothing.
    if (!onRetry)
        return {};
    return [onRetry = std::move(onRetry)] {
        // The queued call targets the application object and carries its own copy of the callback,
        // so it still runs if the panel is deleted first.
        QMetaObject::invokeMethod(QCoreApplication::instance(), onRetry, Qt::QueuedConnection);
    };
}

} // namespace

DtSectionFailure::DtSectionFailure(const QString &what, std::function<void()> onRetry, QWidget *parent)
    : DtLoadErrorPanel(what, dtSectionRetryLater(std::move(onRetry)), parent)
{
    setProperty("sectionFailure", true);
    if (layout())
        layout()->setContentsMargins(12, 8, 12, 8);
    setMinimumHeight(150);
}

DtSectionFailure *dtSectionFailureFor(const QString &what, const std::optional<QString> &failure,
                                      std::function<void()> onRetry)
{
    // Only a missing value means no failure; an optional holding an empty string still yields a
    // panel.
    if (!failure)
        return nullptr;
    auto *panel = new DtSectionFailure(what, std::move(onRetry));
    panel->setReason(*failure);
    return panel;
}

bool dtPlaceSectionFailure(QBoxLayout *place, const QString &what, const std::optional<QString> &failure,
                           std::function<void()> onRetry)
{
    DtSectionFailure *panel = dtSectionFailureFor(what, failure, std::move(onRetry));
    if (!panel)
        return false;
    place->addWidget(panel, 1);
    return true;
}

DtLoadedSection::DtLoadedSection(const QString &what, QWidget *content, std::function<void()> onRetry, QWidget *parent)
    : QStackedWidget(parent), m_content(content), m_failure(new DtSectionFailure(what, std::move(onRetry)))
{
    setObjectName(u"loadedSection"_s);
    addWidget(m_content);
    addWidget(m_failure);
    setCurrentWidget(m_content);
    followShown();
}

QSize DtLoadedSection::sizeHint() const
{
    return currentWidget() ? currentWidget()->sizeHint() : QStackedWidget::sizeHint();
}

QSize DtLoadedSection::minimumSizeHint() const
{
    return currentWidget() ? currentWidget()->minimumSizeHint() : QStackedWidget::minimumSizeHint();
}

void DtLoadedSection::followShown()
{
    // The stack takes over the size policy of the page it shows, and updateGeometry makes the
    // parent layout ask for the size hints again.
    if (QWidget *shown = currentWidget())
        setSizePolicy(shown->sizePolicy());
    updateGeometry();
}

void DtLoadedSection::showFailure(const std::optional<QString> &failure)
{
    // Without a failure the reason is left as it was, since the panel is hidden anyway.
    if (failure)
        m_failure->setReason(*failure);
    setCurrentWidget(failure ? static_cast<QWidget *>(m_failure) : m_content);
    followShown();
}
