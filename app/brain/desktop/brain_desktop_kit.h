#pragma once

// The building blocks every desktop brain tab and dialog shares: cards,
// section headers, dividers, field labels, bound text fields, tag inputs and
// chips, the info box and the colour of a buying role. None holds business
// data; each shows what it is given and reports through its callbacks.

#include "app/ui_kit/widgets/elided_label.h"
#include "platform/rx/rx.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class QBoxLayout;

namespace brain_kit {
inline const QColor ink{0x1B, 0x1B, 0x1B};
inline const QColor slate{0x67, 0x74, 0x89};
inline const QColor hint{0x99, 0x99, 0x99};
inline const QColor line{0xE2, 0xE8, 0xF0};
inline const QColor blue{0x21, 0x96, 0xF3};

// The colour of a buying role (lower-cased, not trimmed).
QColor roleColor(const QString &role);
// The grid of profile cards: columns for the width, 1 to 5.
int gridColumns(qreal width);
qreal gridCardWidth(qreal width);
// A label with a style sheet's font size, weight and colour.
QLabel *text(const QString &value, int points, int weight, const QColor &color, QWidget *parent = nullptr);
// The same look on at most `lines` lines, cut with "…" at the width it gets
// (the tooltip then shows it whole); text() keeps the whole text.
ElidedLabel *text(const QString &value, int points, int weight, const QColor &color, int lines,
                  QWidget *parent = nullptr);
// Removes and deletes every item of a layout.
void clearLayout(QBoxLayout *layout);
// After the next layout pass, slides the scroll area to its end over `ms`
// on an ease-out curve.
void animateToEnd(QScrollArea *scroll, int ms);
// Shows the widget's tooltip once the pointer has rested on it for `ms`
// (sooner than the style's own wake-up); leaving it hides the tip.
void tipAfter(QWidget *widget, int ms);
} // namespace brain_kit

// A white rounded card with a light border around its content.
class BrainCard : public QFrame
{
    Q_OBJECT
public:
    explicit BrainCard(int inset, QWidget *parent = nullptr);
    QVBoxLayout *body() const { return m_body; }

private:
    QVBoxLayout *m_body;
};

// A tile with an icon text, a bold title (and an optional trailing
// element) over a grey description.
class BrainSectionHeader : public QWidget
{
    Q_OBJECT
public:
    // `glyphColor` tints the icon; an invalid colour keeps a picture's own.
    BrainSectionHeader(const QString &glyph, const QColor &tile, const QString &title, const QString &description,
                       QWidget *trailing = nullptr, QWidget *parent = nullptr, const QColor &glyphColor = brain_kit::blue);
    QLabel *descriptionLabel() const { return m_description; }

private:
    QLabel *m_description;
};

QWidget *brainSectionDivider(QWidget *parent = nullptr);
QLabel *brainFieldLabel(const QString &text, QWidget *parent = nullptr);

// An outlined text field bound both ways to an observable text. One line
// (maxLines 1) submits on Enter; any other field is multi-line and grows.
class BrainTextField : public QWidget
{
    Q_OBJECT
public:
    BrainTextField(platform::RxString &text, const QString &hint, int minLines = 1,
                   std::optional<int> maxLines = std::nullopt, QWidget *parent = nullptr);
    std::function<void(const QString &)> onSubmitted;
    QString currentText() const;
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *textEdit() const { return m_edit; }
    // The outline at rest (#E2E8F0 unless set); the focused outline stays blue.
    void setRestingOutline(const QColor &color);

protected:
    // A new width wraps the text anew, so the height follows.
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_edit = nullptr;
    int m_minLines;
    std::optional<int> m_maxLines;
};

// A pill with a label and a close mark.
class BrainTagChip : public QFrame
{
    Q_OBJECT
public:
    BrainTagChip(const QString &label, const QColor &background, const QColor &foreground,
                 std::function<void()> onRemove, QWidget *parent = nullptr);
};

// Chips of `values` and an input that adds what is typed on Enter.
class BrainTagInput : public QFrame
{
    Q_OBJECT
public:
    BrainTagInput(QStringList values, std::function<void(const QString &)> onAdd,
                  std::function<void(const QString &)> onRemove, const QColor &chipColor, const QColor &chipText,
                  const QString &hint, QWidget *parent = nullptr);
    void setValues(const QStringList &values);
    QLineEdit *input() const { return m_input; }
    void submit();

private:
    QWidget *m_chips;
    QLineEdit *m_input;
    std::function<void(const QString &)> m_onAdd;
    std::function<void(const QString &)> m_onRemove;
    QColor m_chipColor, m_chipText;
    QString m_hint;
};

// A light-blue box with an icon tile, a title and a body.
QWidget *brainInfoBox(const QString &glyph, const QString &title, const QString &body, QWidget *parent = nullptr);

// A blue gradient button with an optional busy state. Disabled, it draws its
// text in grey on a flat light grey and ignores clicks.
class BrainPrimaryButton : public QFrame
{
    Q_OBJECT
public:
    BrainPrimaryButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    void setBusy(bool busy);
    void setEnabledLook(bool enabled);
    bool isBusy() const { return m_busy; }
    bool isEnabledLook() const { return m_enabled; }
    QString label() const;
    void setLabel(const QString &label);
    // An icon beside the label (before it, or after it when `after`),
    // tinted like the label; a busy button shows its spinner instead.
    void setIcon(const QString &iconName, bool after = false, int size = 16);
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_label;
    QLabel *m_icon = nullptr;
    QString m_iconName;
    int m_iconSize = 16;
    QWidget *m_spinner;
    std::function<void()> m_onTap;
    bool m_busy = false;
    bool m_enabled = true;
};

// A rounded chip that can be picked: blue border and text on light blue when
// selected, grey on white when not; `dot` adds a small disc of that colour
// before the label. A click calls `onTap`.
class BrainChoiceChip : public QPushButton
{
    Q_OBJECT
public:
    BrainChoiceChip(const QString &label, bool selected, std::function<void()> onTap,
                    std::optional<QColor> dot = std::nullopt, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The label as given ("&" is drawn as itself, not as a shortcut mark).
    QString label() const { return m_label; }

private:
    QString m_label;
    bool m_selected = false;
};

// One suggested question of the onboarding chat: a full-width tile whose
// text wraps over as many lines as it needs (the tile as tall as its text),
// with an arrow at its right, or a check mark while it is picked (then
// filled blue with white text). `edge` is the faint border of an unpicked
// tile.
class BrainQuestionTile : public QPushButton
{
    Q_OBJECT
public:
    BrainQuestionTile(const QString &question, QColor edge, QWidget *parent = nullptr);
    QString question() const { return m_question; }
    void setPicked(bool picked);
    bool isPicked() const { return m_picked; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QString m_question;
    QColor m_edge;
    QLabel *m_text;
    QLabel *m_mark;
    bool m_picked = false;
};

// A borderless text button in grey (a dialog's "Cancel").
QPushButton *brainTextButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

// A dialog's scrolling body: it asks for the whole height of its content, so
// a dialog is as tall as what it shows, yet it may be squeezed to `minimum`
// when the window is smaller, and then scrolls.
class BrainDialogScroll : public QScrollArea
{
    Q_OBJECT
public:
    explicit BrainDialogScroll(QWidget *content, int minimum = 120, QWidget *parent = nullptr);
    // The width the content will have, for measuring before the first show.
    void setWidthHint(int width) { m_widthHint = width; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_minimum;
    int m_widthHint = 0;
};

// A dialog's frame: white with rounded corners; the title and a close icon,
// the subtitle, the form (scrolling when taller than the room left), and at
// the right end "Cancel" and the confirm button the caller adds. The close
// icon and "Cancel" close the dialog without a change. It asks for
// `maxSize`'s width and as much height as its content needs, at most
// `maxSize`'s height.
class BrainDialogShell : public QFrame
{
    Q_OBJECT
public:
    BrainDialogShell(const QString &objectName, const QString &title, const QString &subtitle, QSize maxSize,
                     QWidget *parent = nullptr);
    QVBoxLayout *form() const { return m_form; }
    QWidget *formParent() const;
    // The confirm button goes at the right end, after "Cancel".
    void addConfirm(QWidget *button);
    QPushButton *cancelButton() const { return m_cancel; }
    QAbstractButton *closeIcon() const { return m_close; }
    void closeDialog();
    QSize sizeHint() const override;

private:
    QSize m_maxSize;
    QVBoxLayout *m_form = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QPushButton *m_cancel = nullptr;
    QAbstractButton *m_close = nullptr;
    BrainDialogScroll *m_scroll = nullptr;
};
