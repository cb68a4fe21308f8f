/*
 * A text box that shows a list of values as removable chips above a typing line. The list and the
 * typed text both belong to the caller: typing writes to the input value, Enter and the close
 * buttons only call the caller's callbacks, and the watches bring the resulting changes back into
 * the box. Any change of the list rebuilds all the chips.
 */
#include "app/linkedin/ui/setup/setup_chip_input_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/linkedin/ui/linkedin_parts.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// A tap on a chip's text or padding counts as a tap in the box.
class SetupChipFocusFilter : public QObject
{
public:
    // Made with the chip as its parent, so it goes when the chip does. The typing line is only
    // borrowed; it belongs to the field and is kept across chip rebuilds.
    SetupChipFocusFilter(QLineEdit *line, QObject *parent) : QObject(parent), m_line(line) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_line->setFocus(Qt::MouseFocusReason);
        // The press is only observed, never consumed, so its normal handling goes on.
        return false;
    }

private:
    QLineEdit *m_line;
};

// Both values are kept by reference and must outlive the field.
SetupChipInputField::SetupChipInputField(platform::RxList<QString> &values, platform::Rx<QString> &input,
                                         const QString &hint, std::function<void()> onAdd,
                                         std::function<void(const QString &)> onRemove, QWidget *parent)
    : QFrame(parent), m_values(values), m_input(input), m_onAdd(std::move(onAdd)), m_onRemove(std::move(onRemove))
{
    setObjectName(u"setupChipInputField"_s);
    setCursor(Qt::IBeamCursor);
    setStyleSheet(u"QFrame#setupChipInputField{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    m_chipBox = new QWidget(this);
    m_chips = new FlowLayout(m_chipBox, 6, 6);
    m_chips->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chipBox);

    m_line = new QLineEdit(this);
    m_line->setObjectName(u"chipTypingLine"_s);
    m_line->setFrame(false);
    m_line->setPlaceholderText(hint);
    m_line->setStyleSheet(u"QLineEdit{border:none;background:transparent;font-size:14px;}"_s);
    m_line->setText(m_input());
    column->addWidget(m_line);
    // textEdited fires for the user's typing only, not for setText(), so text coming in from the
    // watch below is not written back.
    connect(m_line, &QLineEdit::textEdited, this, [this](const QString &text) { m_input.set(text); });
    // The comparison matters while typing: setText() moves the cursor to the end, which would
    // disturb an edit in the middle of the text.
    m_input.watch(this, [this](const QString &text) {
        if (m_line->text() != text)
            m_line->setText(text);
    });
    // The callback gets no text; it has to read the input value, which typing has kept up to date.
    // If it clears that value, the watch empties the line. Focus then returns to the line for the
    // next entry.
    connect(m_line, &QLineEdit::returnPressed, this, [this] {
        if (m_onAdd)
            m_onAdd();
        m_line->setFocus(Qt::OtherFocusReason);
    });
    m_values.watch(this, [this] { rebuildChips(); });
    rebuildChips();
}

// Reads the full values from the chips' property, so a label cut short on screen makes no
// difference.
QStringList SetupChipInputField::chipTexts() const
{
    QStringList texts;
    for (QWidget *chip : m_chipWidgets)
        texts.append(chip->property("chipText").toString());
    return texts;
}

// An index out of range gives null. The button belongs to a chip and lasts only until the next
// rebuild.
QToolButton *SetupChipInputField::closeButton(int index) const
{
    if (index < 0 || index >= m_chipWidgets.size())
        return nullptr;
    return m_chipWidgets.at(index)->findChild<QToolButton *>();
}

void SetupChipInputField::rebuildChips()
{
    // Later: a chip's own close button may be what asked for the rebuild.
    for (QWidget *chip : std::as_const(m_chipWidgets)) {
        // A chip waiting for its deletion would still take up room, so it leaves the layout and is
        // hidden at once.
        m_chips->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    // Emptied now, so that chipTexts() and closeButton() never see chips about to be deleted.
    m_chipWidgets.clear();
    for (const QString &value : m_values()) {
        auto *chip = new QFrame(m_chipBox);
        chip->setObjectName(u"setupChip"_s);
        chip->setProperty("chipText", value);
        chip->setStyleSheet(u"QFrame#setupChip{background:#E3F2FD;border-radius:12px;}"_s);
        // The same 12 as the border-radius above, which needs a height of at least 24 px to be
        // drawn.
        keepPillRound(chip, 12);
        chip->installEventFilter(new SetupChipFocusFilter(m_line, chip));
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 3, 4, 3);
        row->setSpacing(4);
        // One line, cut with "…" in the font it is drawn with.
        auto *text = new ElidedLabel(value, chip);
        text->setObjectName(u"setupChipText"_s);
        text->setStyleSheet(u"color:#1976D2;font-size:13px;"_s);
        // As wide as its text, up to 200 px (the label otherwise leaves its
        // width to the row it is in).
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        text->setMaximumWidth(200);
        row->addWidget(text);
        auto *close = new QToolButton(chip);
        app_icon::setIcon(close, u"close"_s, 12, QColor(u"#1976D2"_s));
        close->setAccessibleName(u"Remove "_s + value);
        close->setCursor(Qt::PointingHandCursor);
        close->setAutoRaise(true);
        close->setStyleSheet(u"QToolButton{color:#1976D2;border:none;font-size:10px;padding:0 2px;}"_s);
        // The value is copied, because the list may have changed by the time of the click. Removal
        // goes by text, so two equal entries pass the same argument.
        connect(close, &QToolButton::clicked, this, [this, value] {
            if (m_onRemove)
                m_onRemove(value);
        });
        row->addWidget(close);
        m_chips->addWidget(chip);
        m_chipWidgets.append(chip);
    }
    // With no chips the box is hidden, and the column's 6 px spacing goes with it, leaving no gap
    // above the typing line.
    m_chipBox->setVisible(!m_chipWidgets.isEmpty());
}

// Lets a press on the border or the empty part of the box put the cursor in the typing line.
void SetupChipInputField::mousePressEvent(QMouseEvent *event)
{
    m_line->setFocus(Qt::MouseFocusReason);
    QFrame::mousePressEvent(event);
}
