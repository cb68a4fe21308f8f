#pragma once

// The small-screen event-type form, opened over the scheduling-link tab:
// create a new event type, or edit the one given. The values are the
// shared MeetingController's working copy; a successful save reloads the
// event types and closes the form.

#include "app/meetings/meeting_event_type_inputs.h"
#include "app/meetings/meeting_models.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class MeetingController;
namespace small_form {
class SaveAction;
}

class AddEventScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddEventScreen(std::optional<MeetingTypeModel> meetingTypeModel = std::nullopt, QWidget *parent = nullptr);

    QString title() const;
    QLineEdit *nameInput() const { return m_inputs.name; }
    QLabel *nameError() const { return m_inputs.nameError; }
    QPushButton *durationField() const { return m_duration; }
    QLineEdit *maxDaysInput() const { return m_inputs.maxDays; }
    QLineEdit *minNoticeInput() const { return m_inputs.minNotice; }
    QPlainTextEdit *descriptionInput() const { return m_inputs.description; }
    QPushButton *saveButton() const { return m_save; }
    small_form::SaveAction *saveAction() const { return m_saveAction; }
    // The colour square outlined in black; empty for none.
    QString outlinedColor() const;
    QCoro::Task<bool> save();

signals:
    void closed();

protected:
    // A tap that no field or button takes ends the typing.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refreshColors();

    MeetingController &m_ctrl;
    std::optional<MeetingTypeModel> m_type;
    QLabel *m_title = nullptr;
    MeetingEventTypeInputs m_inputs;
    QPushButton *m_duration = nullptr;
    small_form::SaveAction *m_saveAction = nullptr;
    QPushButton *m_save = nullptr;
};
