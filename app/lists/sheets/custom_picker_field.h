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
    // Off by default. On, a text longer than the box shows from its start
    // and scrolls sideways under a sideways drag or a sideways wheel (a
    // two-finger swipe); a tap without a drag still opens the picker.
    void setScrollsSideways(bool on);
    bool scrollsSideways() const { return m_scrollsSideways; }

    QString shownText() const;
    QString hint() const { return m_hint; }
    AppTextField *field() const { return m_field; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void decorate();
    // Moves the shown text by dx pixels (negative: towards its end).
    void scrollText(int dx);

    QString m_hint;
    std::optional<QString> m_error;
    std::function<void()> m_onTap;
    AppTextField *m_field = nullptr;
    bool m_scrollsSideways = false;
    bool m_dragging = false;
    int m_pressX = 0;
    int m_lastX = 0;
};
