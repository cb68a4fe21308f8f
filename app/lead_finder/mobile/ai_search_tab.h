#pragma once

// The "AI Search" form of the lead finder: the plain-words description of the
// leads wanted, the four built-in suggestions, and the choice to let
// companies of earlier runs come back. It only edits FindLeadsController;
// the "Find Leads" button under it submits.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

class FindLeadsController;
class AppTextField;
class QAbstractButton;
class QAbstractScrollArea;
class QMouseEvent;

struct AiSearchSuggestion
{
    QString title;
    QString prompt;
};

class AiSearchTab : public QWidget
{
    Q_OBJECT
public:
    explicit AiSearchTab(FindLeadsController &controller, QWidget *parent = nullptr);

    static const QList<AiSearchSuggestion> &suggestions();

    // "View all >": the sheet of every example; a card fills the prompt and
    // closes it, "Close" or a dismissal change nothing.
    QCoro::Task<void> openExampleSearches();
    static QWidget *exampleSearchesSheet();
    QAbstractButton *viewAllLink() const { return m_viewAll; }

    // Taps the chip with that title; false when there is none.
    bool tapSuggestion(const QString &title);
    AppTextField *promptField() const { return m_prompt; }
    QAbstractButton *clearButton() const { return m_clear; }
    QAbstractButton *includePastRow() const { return m_includePast; }

    // Takes the keyboard focus from a field of the form, if one holds it:
    // a tap beside the fields, or a scroll of the form the user starts.
    void dropFocus();
    void followScroll(QAbstractScrollArea *scroll);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    FindLeadsController &m_controller;
    AppTextField *m_prompt = nullptr;
    QAbstractButton *m_clear = nullptr;
    QAbstractButton *m_includePast = nullptr;
    QAbstractButton *m_viewAll = nullptr;
    QList<QAbstractButton *> m_chips;
};
