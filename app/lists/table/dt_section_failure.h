#pragma once
// A failed section load shown in the section's own place: a dashboard card,
// a tab's figures, the record a form edits. The section hands over what it
// names ("statistics" gives "Could not load statistics"), the failure of its
// newest load (app/core/section_load.h) and what Retry runs; while that
// failure stands, the section shows the panel and nothing else: no
// placeholder, no empty line, no figures of an earlier load.

#include "app/lists/table/dt_load_error.h"

#include <QStackedWidget>

#include <optional>

class QBoxLayout;

// DtLoadErrorPanel with the margins of a card.
class DtSectionFailure : public DtLoadErrorPanel
{
    Q_OBJECT
public:
    DtSectionFailure(const QString &what, std::function<void()> onRetry, QWidget *parent = nullptr);
};

// The panel with `failure`'s reason, or null while the load has not failed.
DtSectionFailure *dtSectionFailureFor(const QString &what, const std::optional<QString> &failure,
                                      std::function<void()> onRetry);

// For a section that redraws into a layout of its own: when `failure` holds
// a reason, adds a DtSectionFailure to `place` and answers true (the caller
// then draws nothing else there); with none it adds nothing.
bool dtPlaceSectionFailure(QBoxLayout *place, const QString &what, const std::optional<QString> &failure,
                           std::function<void()> onRetry);

// For a section whose content is one widget (a form's body, a tab's page):
// the content, or in its place the failure panel while a failure stands.
class DtLoadedSection : public QStackedWidget
{
    Q_OBJECT
public:
    DtLoadedSection(const QString &what, QWidget *content, std::function<void()> onRetry, QWidget *parent = nullptr);

    // The failure panel with `failure`'s reason, or the content with none.
    void showFailure(const std::optional<QString> &failure);
    bool failed() const { return currentWidget() == m_failure; }
    QWidget *content() const { return m_content; }
    DtSectionFailure *failurePanel() const { return m_failure; }

    // Sized by what it shows, not by the largest of the two: a one-line
    // picker does not take the failure panel's height while it stands.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void followShown();

    QWidget *m_content = nullptr;
    DtSectionFailure *m_failure = nullptr;
};
