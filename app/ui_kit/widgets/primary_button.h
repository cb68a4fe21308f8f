#pragma once
#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/ui_kit/text_style.h"

#include <QAbstractButton>
#include <QIcon>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class LoadingSpinner;
namespace platform {
template <typename T> class Rx;
}

// The filled action button. Without an action it is disabled; while busy it
// shows a spinner in place of its content and ignores presses.
class PrimaryButton : public PaintedTextButton
{
    Q_OBJECT
public:
    explicit PrimaryButton(const QString &title, QWidget *parent = nullptr);

    // The press action; an empty one disables the button.
    void setAction(std::function<void()> action);
    bool hasAction() const { return bool(m_action); }

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // Follows a controller's busy flag for as long as the button lives.
    void bindLoading(platform::Rx<bool> &busy);

    void setTitle(const QString &title);
    QString title() const;

    void setRadius(qreal radius);            // design units, scaled
    void setColor(const QColor &color);      // flat background; #2196F3 keeps the gradient
    // The colour given fills the button flat, the brand blue too (off: the
    // brand blue draws the gradient).
    void setFlatFill(bool flat);
    void setDisabledColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setFontWeight(int weight);
    void setTextStyle(const TextStyle &style); // replaces the label's default style
    void setLoaderColor(const QColor &color);
    void setBorderColor(const QColor &color);
    void setPadding(const QMargins &padding); // design units, scaled
    void setPrefix(QWidget *prefix);          // the button takes it over
    void setSuffixIcon(const QIcon &icon);
    void setFixedButtonWidth(int width);
    void setFixedButtonHeight(int height);

    // Whether the brand gradient fills the button in its current state.
    bool showsGradient() const;
    // The flat background in its current state (invalid with the gradient).
    QColor flatBackground() const;
    // The opacity the button is drawn at.
    qreal drawnOpacity() const;
    bool isDisabledLook() const { return !m_loading && !m_action; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updateState();
    void updateLabelStyle();

    std::function<void()> m_action;
    bool m_loading = false;
    bool m_keyboardFocus = false; // reached with Tab: the focus ring shows
    qreal m_radius = 0;
    std::optional<QColor> m_color;
    bool m_flatFill = false;
    std::optional<QColor> m_disabledColor;
    std::optional<QColor> m_textColor;
    std::optional<QColor> m_borderColor;
    std::optional<TextStyle> m_textStyle;
    int m_fontWeight = 600;
    QWidget *m_content = nullptr;
    QHBoxLayout *m_row = nullptr;
    QWidget *m_prefix = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_suffix = nullptr;
    LoadingSpinner *m_spinner = nullptr;
    QMargins m_padding;
};
