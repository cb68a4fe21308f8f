#pragma once

// The two side drawers of the desktop template page: the filter drawer,
// which edits the controller's filter fields in place and applies them to
// the loaded templates, and the read-only preview drawer of one template
// with its rendered form.

#include "app/templates/template.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QAbstractButton;
class QStackedWidget;
class TemplateController;

class TemplateFilterBody : public QWidget
{
    Q_OBJECT
public:
    explicit TemplateFilterBody(QWidget *parent = nullptr);
    // The "Any", "Yes" and "No" chips of "Default templates only".
    QList<QAbstractButton *> defaultChips() const { return m_chips; }
    void apply();
    void clear();

private:
    void showDefaultChoice();

    TemplateController *m_ctrl = nullptr;
    QList<QAbstractButton *> m_chips;
};

// Opens the filter drawer (420 wide); completes when it closes.
QCoro::Task<void> showTemplateFilterDrawerDesktop(QWidget *context);

class TemplatePreviewBody : public QWidget
{
    Q_OBJECT
public:
    explicit TemplatePreviewBody(Template shown, QWidget *parent = nullptr);
    bool isPreviewShown() const { return m_preview; }
    void openPreview();
    void closePreview();
    QString title() const;
    // The texts a user reads in the view on show, in order.
    QStringList shownTexts() const;

private:
    void rebuild();
    QWidget *buildDetail();
    QWidget *buildFilled();

    Template m_template;
    bool m_preview = false;
    QWidget *m_header = nullptr;
    QWidget *m_view = nullptr;
};

// Opens the preview drawer (560 wide) for `shown`; completes when it closes.
QCoro::Task<void> showTemplatePreviewDrawerDesktop(QWidget *context, Template shown);
