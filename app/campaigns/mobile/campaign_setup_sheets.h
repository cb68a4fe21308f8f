#pragma once

// The four bottom sheets of the small-screen campaign set-up: basic details,
// recipient list, template and time span. Each works on its own copy of its
// step and stores it in AddEditCampaignController only when the user
// confirms (the template with the tap on it); the picked time zone alone
// reaches the controller at once.

#include "app/core/edit_body.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <optional>

class AddEditCampaignController;
class AppTextField;
class DtLoadErrorPanel;
class QComboBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

class BasicDetailsBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit BasicDetailsBottomSheet(AddEditCampaignController &ctrl, QWidget *parent = nullptr);
    static QCoro::Task<void> show(QPointer<AddEditCampaignController> ctrl, QWidget *context);

    void pickStart(const QDateTime &at);
    void pickEnd(const QDateTime &at);
    // False (and the toast) without a start.
    bool mayPickEnd();
    // Stores the step and closes, or warns and stays.
    void next();

    AppTextField *nameField() const { return m_name; }
    AppTextField *descriptionField() const { return m_description; }
    QString startText() const { return m_startText; }
    QString endText() const { return m_endText; }

private:
    void rebuildDates();

    AddEditCampaignController &m_ctrl;
    AppTextField *m_name;
    AppTextField *m_description;
    QVBoxLayout *m_dates;
    QWidget *m_datesBox = nullptr;
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    QString m_startText;
    QString m_endText;
    // The fields the user changed since the sheet opened.
    edit_body::EditedKeys m_marks;
};

class FrequencyBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit FrequencyBottomSheet(AddEditCampaignController &ctrl, QWidget *parent = nullptr);
    static QCoro::Task<void> show(QPointer<AddEditCampaignController> ctrl, QWidget *context);

    void setUnit(const QString &unit);
    void save();
    AppTextField *startField() const { return m_startRange; }
    AppTextField *endField() const { return m_endRange; }
    QString unit() const { return m_unit; }

private:
    AddEditCampaignController &m_ctrl;
    QString m_unit;
    QComboBox *m_units;
    AppTextField *m_startRange;
    AppTextField *m_endRange;
    edit_body::EditedKeys m_marks;
};

class RecipientsBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit RecipientsBottomSheet(AddEditCampaignController &ctrl, QWidget *parent = nullptr);
    static QCoro::Task<void> show(QPointer<AddEditCampaignController> ctrl, QWidget *context);

    void pick(qint64 listId);
    void save();
    QPushButton *saveButton() const { return m_save; }
    QStringList rowTexts() const;

private:
    static void showPick(QRadioButton *radio, bool picked);
    void rebuild();

    AddEditCampaignController &m_ctrl;
    std::optional<qint64> m_pick;
    QPushButton *m_save;
    QVBoxLayout *m_rows;
    QWidget *m_body = nullptr;
};

class TemplateBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TemplateBottomSheet(AddEditCampaignController &ctrl, QWidget *parent = nullptr);
    static QCoro::Task<void> show(QPointer<AddEditCampaignController> ctrl, QWidget *context);

    void choose(qint64 templateId);
    QStringList rowTexts() const;

private:
    void rebuild();

    AddEditCampaignController &m_ctrl;
    QVBoxLayout *m_rows;
    QWidget *m_body = nullptr;
};

namespace campaign_sheets {
// The grey preview box: `text` wrapped to at most three lines, the last cut
// with "…" when more is left. The text label is named "previewText".
QFrame *previewBox(const QString &text);
// A label of plain text in `style`.
QLabel *plainText(const QString &text, const QString &style);
// The same on one line, cut with "…" to its width and whole in its tooltip.
QLabel *elidedText(const QString &text, const QString &style);
// A sheet's list that could not be loaded ("Could not load <what>"), with
// `reason` and Retry, which loads that list again: in place of the rows,
// never as "No … available".
using Reload = QCoro::Task<void> (AddEditCampaignController::*)();
DtLoadErrorPanel *loadFailure(AddEditCampaignController &ctrl, Reload reload, const QString &what, const QString &reason,
                              const QString &name);

// A frame that reacts to a click anywhere on it.
class TapFrame : public QFrame
{
public:
    explicit TapFrame(std::function<void()> onTap);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};
} // namespace campaign_sheets
