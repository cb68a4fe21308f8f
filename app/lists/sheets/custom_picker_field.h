#pragma once
// The read-only form field that shows the current choice of a picker (the
// hint while there is none) with a down arrow, and opens the picker when
// tapped anywhere. It keeps no text of its own: its owner sets the value.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppTextField;

class CustomPickerField : public QWidget
{
    Q_OBJECT
public:
    CustomPickerField(const std::optional<QString> &value, const QString &hint,
                      const std::optional<QString> &errorText, std::function<void()> onTap,
                      QWidget *parent = nullptr);

    void setValue(const std::optional<QString> &value);
    void setErrorText(const std::optional<QString> &errorText);

    QString shownText() const;
    QString hint() const { return m_hint; }
    AppTextField *field() const { return m_field; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void decorate();

    QString m_hint;
    std::optional<QString> m_error;
    std::function<void()> m_onTap;
    AppTextField *m_field = nullptr;
};
