#pragma once

// The desktop Forms page: a preview of the business's lead-capture form as
// a visitor sees it (static, it sends nothing), its redirection address and
// its public link with a button that copies it. The page reads no data.

#include <QWidget>

class QAbstractButton;

class FormsScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit FormsScreenDesktop(QWidget *parent = nullptr);

    QAbstractButton *copyButton() const { return m_copy; }
    QAbstractButton *submitButton() const { return m_submit; }
    QString shownLink() const;
    QString shownRedirect() const;

private:
    QAbstractButton *m_copy = nullptr;
    QAbstractButton *m_submit = nullptr;
};
