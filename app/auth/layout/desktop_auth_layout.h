#pragma once

// The two-pane frame of every desktop screen shown before sign-in, and the
// pieces those screens put in its card. Sizes are logical pixels: the
// desktop forms do not use the small-screen design scaling.
//
//   auto *column = new QWidget;            // the screen's own content
//   auto *page = new DesktopAuthLayout(column);
//
// The frame has no breakpoint of its own: the screens choose between their
// desktop and small-screen forms (see ResponsiveAuthPage).

#include "app/ui_kit/widgets/app_form.h"

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace auth_style {
inline const QColor kPrimary{0x21, 0x96, 0xF3};       // #2196F3
inline const QColor kPaneBackground{0xF0, 0xF4, 0xF9}; // the pale grey-blue content pane
inline const QColor kCardBorder{0xE5, 0xEA, 0xF1};
inline const QColor kInputBorder{0xD9, 0xE0, 0xEA};
inline const QColor kHint{0x9A, 0xA4, 0xB2};
inline const QColor kLabel{0x67, 0x74, 0x89};          // grey of labels and lead texts
inline const QColor kTitle{0x1E, 0x29, 0x3B};
inline const QColor kError{0xE6, 0x51, 0x00};          // #E65100
inline const QColor kBadge{0xE3, 0xF2, 0xFD};          // light blue of the icon badge
} // namespace auth_style

// The gradient brand pane with its decorative circles, logo, headline, lead
// text and four feature rows.
class BrandingPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Icon { People, Trend, Group, Sparkle, Person, Briefcase };
    struct Feature
    {
        Icon icon;
        QString text;
    };
    struct Texts
    {
        QString headline1, headline2, lead1, lead2;
        QList<Feature> features;
    };

    explicit BrandingPanel(const Texts &texts, QWidget *parent = nullptr);

    QString headline() const; // both lines, joined by "\n"
    QStringList featureTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Texts m_texts;
};

// The brand pane of the login, code and password screens.
class AuthBrandingPanel : public BrandingPanel
{
    Q_OBJECT
public:
    explicit AuthBrandingPanel(QWidget *parent = nullptr);
};

// The brand pane of the registration wizard.
class RegistrationBrandingPanel : public BrandingPanel
{
    Q_OBJECT
public:
    explicit RegistrationBrandingPanel(QWidget *parent = nullptr);
};

// The white card of the content pane: radius 16, a thin border, one soft
// shadow and 36 pixels of inner space around `content`, which it takes over.
class AuthCard : public QFrame
{
    Q_OBJECT
public:
    explicit AuthCard(QWidget *content, QWidget *parent = nullptr);
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
};

// A white page: the brand pane and the content pane side by side, 42 : 58 at
// every width. The content pane centres an AuthCard (at most 460 wide) in a
// scroll area with 48 pixels of margin; a tall content scrolls there while
// the brand pane stays put.
class AuthFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCardMaxWidth = 460;
    static constexpr int kPaneMargin = 48;

    AuthFrame(BrandingPanel *brand, QWidget *content, QWidget *parent = nullptr);

    BrandingPanel *brandPanel() const { return m_brand; }
    QWidget *rightPanel() const { return m_right; }
    QScrollArea *scrollArea() const { return m_scroll; }
    AuthCard *card() const { return m_card; }
    QWidget *content() const { return m_card->content(); }

private:
    BrandingPanel *m_brand;
    QWidget *m_right;
    QScrollArea *m_scroll;
    AuthCard *m_card;
};

class DesktopAuthLayout : public AuthFrame
{
    Q_OBJECT
public:
    explicit DesktopAuthLayout(QWidget *content, QWidget *parent = nullptr);
};

class DesktopRegistrationLayout : public AuthFrame
{
    Q_OBJECT
public:
    explicit DesktopRegistrationLayout(QWidget *content, QWidget *parent = nullptr);
};

// A 60 x 60 light-blue rounded square with an SVG asset ("assets/svg/…")
// drawn at 28 x 28 in the primary blue.
class AuthIconBadge : public QWidget
{
    Q_OBJECT
public:
    explicit AuthIconBadge(const QString &assetPath, QWidget *parent = nullptr);
    QString assetPath() const { return m_asset; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_asset;
};

// How an auth input looks: grey hint, white fill, optional prefix icon
// (a slot at least 40 wide), prefix text and suffix button (a slot at least
// 44 wide); corner radius 6, a thin light outline, 1.5 px primary blue when
// focused, orange outline and an 11 px orange message below on error.
struct AuthInputDecoration
{
    QString hint;
    QIcon prefixIcon;
    std::optional<QFont> prefixFont;
    std::optional<QColor> prefixColor;
    QString prefixText;
    QIcon suffixIcon;
    std::function<void()> onSuffixPressed; // the suffix is a button when set
};

AuthInputDecoration authInputDecoration(const QString &hint, const QIcon &prefixIcon = {},
                                        std::optional<QFont> prefixFont = std::nullopt,
                                        const QString &prefixText = {}, const QIcon &suffixIcon = {},
                                        std::function<void()> onSuffixPressed = {});

// The text input of the desktop auth screens. It checks its text with its
// validator when its form asks, and on every edit once the user has edited it.
class AuthTextField : public QWidget, public FormFieldHandle
{
    Q_OBJECT
public:
    explicit AuthTextField(const AuthInputDecoration &decoration, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QLineEdit *lineEdit() const { return m_edit; }

    void setDecoration(const AuthInputDecoration &decoration);
    void setValidator(FieldValidator validator) { m_validator = std::move(validator); }
    void setOnChanged(std::function<void(const QString &)> onChanged) { m_onChanged = std::move(onChanged); }
    void setHidden(bool hidden); // password echo
    bool isTextHidden() const;
    QToolButton *suffixButton() const { return m_suffix; }

    QString shownError() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }

    bool validate() override;
    void resetValidation() override;
    void setFormAutovalidateMode(AutovalidateMode mode) override { m_mode = mode; }

signals:
    void textEdited(const QString &text);
    void submitted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Box;
    void showError(std::optional<QString> error);

    Box *m_box;
    QLabel *m_prefixIcon;
    QLabel *m_prefixText;
    QLineEdit *m_edit;
    QToolButton *m_suffix;
    QLabel *m_errorLabel;
    AuthInputDecoration m_decoration;
    FieldValidator m_validator;
    std::function<void(const QString &)> m_onChanged;
    std::optional<QString> m_error;
    AutovalidateMode m_mode = AutovalidateMode::OnUserInteraction;
    bool m_interacted = false;
};

// The full-width main button of the desktop auth cards: 50 high, primary
// blue (60 % opaque while disabled), a white spinner in place of the label
// while busy, when it ignores presses.
class AuthButton : public QWidget
{
    Q_OBJECT
public:
    explicit AuthButton(const QString &label, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const;
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // How opaque the button is drawn while busy (1 by default).
    void setBusyOpacity(qreal opacity);
    // Presses while loading or disabled are ignored.
    void click();

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *m_label;
    QWidget *m_spinner;
    bool m_loading = false;
    qreal m_busyOpacity = 1.0;
    bool m_pressed = false;
    bool m_hovered = false;
};

// A label above an auth input: 12 px, medium, grey.
QLabel *authFieldLabel(const QString &text, QWidget *parent = nullptr);
