#pragma once
#include <QAbstractButton>
#include <QString>

// Gives `button`, which paints its own text (a check box or a push button
// drawn by hand, a PaintedTextButton), `label` as given: its text reads the
// label, and the shortcut QAbstractButton::setText would take from a lone
// "&" is dropped at once.
void setPaintedText(QAbstractButton *button, const QString &label);

// The base of a button that paints its own text. The text is kept here
// (label()) as given, and the shortcut QAbstractButton::setText would take
// from a lone "&" ("Q&A" answering Alt+A) is never registered: a name from
// outside is painted as it stands and claims no key. text() reads the same
// label, and the label is the button's accessible name. Subclasses set
// their text through setLabel alone.
//
//   class Row : public PaintedTextButton { void paintEvent(QPaintEvent *) override; };
//   row->setLabel(workflow.name);  // painted with p.drawText(…, label())
class PaintedTextButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PaintedTextButton(QWidget *parent = nullptr);
    explicit PaintedTextButton(const QString &label, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    // Takes `label` as given (no mnemonic), names the button by it, and
    // lays it out and paints it again.
    void setLabel(const QString &label);

private:
    QString m_label;
};
