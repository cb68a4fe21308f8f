#pragma once
// The sheet in which the user adds or changes the free-text remark of a
// record. "Save" hands the text, as typed, to the save handler and closes;
// saving and telling the outcome are the handler's task.

#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QPlainTextEdit;

class UpdateRemarkBottomSheet : public QWidget
{
    Q_OBJECT
public:
    using SaveHandler = std::function<void(const QString &remark)>;

    // Opens the sheet over the window holding `context` and returns at once.
    static void show(QWidget *context, const QString &currentRemark, SaveHandler onSave);

    UpdateRemarkBottomSheet(const QString &currentRemark, SaveHandler onSave, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QPlainTextEdit *field() const { return m_field; }
    QAbstractButton *saveButton() const { return m_save; }
    QAbstractButton *cancelButton() const { return m_cancel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_title;
    SaveHandler m_onSave;
    QPlainTextEdit *m_field = nullptr;
    QAbstractButton *m_save = nullptr;
    QAbstractButton *m_cancel = nullptr;
};
