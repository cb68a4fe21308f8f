#pragma once

// The building blocks every desktop brain tab and dialog shares: cards,
// section headers, dividers, field labels, bound text fields, tag inputs and
// chips, the info box and the colour of a buying role. None holds business
// data; each shows what it is given and reports through its callbacks.

#include "platform/rx/rx.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class QBoxLayout;
class QScrollArea;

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
// Removes and deletes every item of a layout.
void clearLayout(QBoxLayout *layout);
// After the next layout pass, slides the scroll area to its end over `ms`
// on an ease-out curve.
void animateToEnd(QScrollArea *scroll, int ms);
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
    BrainSectionHeader(const QString &glyph, const QColor &tile, const QString &title, const QString &description,
                       QWidget *trailing = nullptr, QWidget *parent = nullptr);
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

// A blue gradient button with an optional busy state.
class BrainPrimaryButton : public QFrame
{
    Q_OBJECT
public:
    BrainPrimaryButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    void setBusy(bool busy);
    void setEnabledLook(bool enabled);
    bool isBusy() const { return m_busy; }
    QString label() const;
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_label;
    QWidget *m_spinner;
    std::function<void()> m_onTap;
    bool m_busy = false;
    bool m_enabled = true;
};
