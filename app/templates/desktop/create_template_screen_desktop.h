#pragma once

// The desktop page that starts a new message template: its name and type,
// then "Next" opens the e-mail or WhatsApp editor over the window.

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class TemplateController;

class CreateTemplateScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit CreateTemplateScreenDesktop(QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QComboBox *typeField() const { return m_type; }
    QAbstractButton *nextButton() const { return m_next; }
    QString nameError() const;
    bool canSubmit() const;
    void next();
    void cancel();

private:
    void updateNext();

    // The locator may destroy it while the page is on show.
    QPointer<TemplateController> m_ctrl;
    QLineEdit *m_name = nullptr;
    QComboBox *m_type = nullptr;
    QLabel *m_error = nullptr;
    QAbstractButton *m_next = nullptr;
    bool m_touched = false;
};
