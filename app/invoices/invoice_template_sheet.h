#pragma once

// The e-mail template choice of an invoice's "Send Email": the first page of
// the user's e-mail templates, newest first, each with its subject and body
// rendered from their HTML (nothing fetched, nothing scripted).

#include "app/templates/template.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

class InvoiceTemplateSheet : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceTemplateSheet(QWidget *parent = nullptr);

    // Opens the sheet over the window of `context`; completes with the
    // picked template, or none when the sheet closed otherwise.
    static QCoro::Task<std::optional<Template>> show(QWidget *context);

    // The state text ("Failed to load templates.", "No email templates
    // found."); empty while loading or when rows show.
    QString stateText() const;
    bool isLoading() const { return m_loading; }
    QList<QWidget *> rows() const { return m_rows; }
    void pick(int row);

private:
    QCoro::Task<void> _fetch();
    void showTemplates(const QList<Template> &templates);

    std::shared_ptr<std::optional<Template>> m_picked = std::make_shared<std::optional<Template>>();
    bool m_loading = true;
    QList<Template> m_templates;
    QList<QWidget *> m_rows;
    QWidget *m_spinner = nullptr;
    QLabel *m_state = nullptr;
    QVBoxLayout *m_list = nullptr;
};
