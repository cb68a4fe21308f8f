/*
 * Resize, show and currentForm() all go through ensureForm(), which builds or swaps the one form
 * filling the page.
 */
#include "app/auth/layout/responsive_auth_page.h"

#include <QResizeEvent>
#include <QVBoxLayout>

ResponsiveAuthPage::ResponsiveAuthPage(Builder desktop, Builder small, QWidget *parent)
    : QWidget(parent)
    , m_buildDesktop(std::move(desktop))
    , m_buildSmall(std::move(small))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QWidget *ResponsiveAuthPage::currentForm()
{
    ensureForm(width());
    return m_form;
}

void ResponsiveAuthPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ensureForm(event->size().width());
}

void ResponsiveAuthPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ensureForm(width());
}

void ResponsiveAuthPage::ensureForm(int width)
{
    const bool desktop = isDesktopWidth(width);
    // A form destroyed elsewhere reads as null here and is rebuilt; going from 901 to 1200 keeps
    // the form, 901 to 900 swaps it.
    if (m_form && desktop == m_desktop)
        return;
    if (m_form) {
        // Deletion waits for the event loop, so hiding takes the old form out of the layout at
        // once.
        m_form->hide();
        m_form->deleteLater();
    }
    m_desktop = desktop;
    const Builder &build = desktop ? m_buildDesktop : m_buildSmall;
    m_form = build ? build() : nullptr;
    if (m_form) {
        m_form->setParent(this);
        layout()->addWidget(m_form);
        // A child added to an already visible parent stays hidden until shown.
        m_form->show();
    }
    emit formChanged(m_form);
}
