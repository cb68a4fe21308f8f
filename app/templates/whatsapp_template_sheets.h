#pragma once

// The WhatsApp template picker ("Select Template") and the confirmation of
// the picked message ("Template Preview"). Callers load the shared
// WhatsAppTemplateController before they open the picker.

#include "app/templates/whatsapp_template.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QVBoxLayout;
class WhatsAppTemplateController;

class WhatsAppTemplateBottomSheet : public QWidget
{
    Q_OBJECT
public:
    // The chosen body with the contact's name put in; none when closed
    // without a choice.
    static QCoro::Task<std::optional<QString>> show(QWidget *context, QString contactName);

    explicit WhatsAppTemplateBottomSheet(QString contactName, QWidget *parent = nullptr);

    QAbstractButton *nextButton() const { return m_next; }
    QAbstractButton *retryButton() const { return m_retry; }
    QList<QAbstractButton *> rowButtons() const;
    // The row shown for template `index`, for a test that taps it.
    QWidget *row(int index) const;

signals:
    // A string for a choice, an invalid value for none.
    void finished(const QVariant &result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void select(int index);
    // Where the picked template stands in the list now: by its id, else by
    // what it says.
    std::optional<int> pickedIndex() const;

    WhatsAppTemplateController &m_tplCtrl;
    QString m_contactName;
    // What the list shows, so that a load that changes nothing (a Retry's
    // busy flag, the same answer) keeps the rows and the choice.
    QString m_shownState;
    QList<QWidget *> m_rowWidgets;
    // The template picked, not its place: a load that adds or moves rows
    // keeps the pick on it, and Next sends what the user picked.
    std::optional<WhatsAppTemplate> m_selected;
    QVBoxLayout *m_rows = nullptr;
    QButtonGroup *m_group = nullptr;
    QAbstractButton *m_next = nullptr;
    QAbstractButton *m_retry = nullptr;
};

class WhatsAppTemplatePreviewBottomSheet : public QWidget
{
    Q_OBJECT
public:
    // True for "Next", false for "Back", none when dismissed.
    static QCoro::Task<std::optional<bool>> show(QWidget *context, QString message);

    explicit WhatsAppTemplatePreviewBottomSheet(const QString &message, QWidget *parent = nullptr);

    QAbstractButton *backButton() const { return m_back; }
    QAbstractButton *nextButton() const { return m_next; }

signals:
    void finished(const QVariant &result);

private:
    QAbstractButton *m_back = nullptr;
    QAbstractButton *m_next = nullptr;
};
