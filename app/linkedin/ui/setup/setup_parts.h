#pragma once

// The small pieces the agent set-up and small-screen configuration pages
// are built from: text bound to a controller's field, titles and notes, the
// step progress bar, the fold-out card and the account-age card.

#include "platform/rx/rx.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppTextField;
class QLabel;
class QVBoxLayout;
struct AccountAgeOption;

namespace setup_parts {

// Keeps field and value in step both ways: typing writes the value, a new
// value (say, cleared by the controller) is shown in the field.
void bindText(AppTextField *field, platform::Rx<QString> &value);

// A white-filled text field on value; maxLines above 1 makes it grow to that.
AppTextField *textField(platform::Rx<QString> &value, const QString &hint, int maxLines = 1,
                        QWidget *parent = nullptr);

QLabel *title(const QString &text, QWidget *parent = nullptr);   // the step's title
QLabel *heading(const QString &text, QWidget *parent = nullptr); // a group heading
QLabel *note(const QString &text, QWidget *parent = nullptr);    // a grey note line

struct ToggleRowSpec
{
    QString title;
    QString description;
    platform::Rx<bool> *flag;
};

// The five automation switches of the wizard, which the configuration page
// shows first too.
QList<ToggleRowSpec> automationToggles(platform::Rx<bool> &generate, platform::Rx<bool> &comment,
                                       platform::Rx<bool> &invite, platform::Rx<bool> &reply,
                                       platform::Rx<bool> &inviteNote);
// One switch row each, with a line under every row but the last.
void addToggleRows(QVBoxLayout *column, const QList<ToggleRowSpec> &rows);

} // namespace setup_parts

// Four equal segments, the first `currentStep` of them blue.
class SetupProgressBar : public QWidget
{
    Q_OBJECT
public:
    SetupProgressBar(int currentStep, int totalSteps, QWidget *parent = nullptr);
    int filledSegments() const { return m_current; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_current;
    int m_total;
};

// A bordered card whose title row folds its content in and out. The whole
// card is the toggle's target; controls inside keep their own clicks.
class SetupExpandableCard : public QFrame
{
    Q_OBJECT
public:
    SetupExpandableCard(const QString &title, platform::Rx<bool> &open, std::function<void()> toggle,
                        QWidget *content, QWidget *parent = nullptr);
    bool isOpen() const;
    QWidget *content() const { return m_content; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();

    platform::Rx<bool> &m_open;
    std::function<void()> m_toggle;
    QLabel *m_arrow = nullptr;
    QWidget *m_content = nullptr;
};

// One account age as a card: label and limits at the left, the risk pill
// and, when chosen, a check at the right.
class QVariantAnimation;

class SetupAgeOptionCard : public QFrame
{
    Q_OBJECT
public:
    SetupAgeOptionCard(const AccountAgeOption &option, bool selected, std::function<void()> onTap,
                       QWidget *parent = nullptr);
    // The look moves to the new choice over kSelectMs.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QString limitsText() const;
    // How far the drawn look stands towards selected: 0 to 1.
    qreal shownSelection() const { return m_shown; }

    static constexpr int kSelectMs = 200;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onTap;
    QLabel *m_limits = nullptr;
    QLabel *m_check = nullptr;
    bool m_selected = false;
    qreal m_shown = 0;
    QPointer<QVariantAnimation> m_move;
};
