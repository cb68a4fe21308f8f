/*
 * Turns typing and clicks into callbacks and draws whatever list comes back. The Add button and
 * the input's action key both lead to submit(), which hands the trimmed text to m_onAdd, while a
 * chip's cross hands its text to m_onRemove. Neither path touches m_values: setValues() writes it
 * and then runs rebuildChips(), which replaces the chips and switches between them and the grey
 * empty line. An added or removed entry therefore shows once the caller has passed the new list to
 * setValues().
 */
#include "app/ui_kit/widgets/chip_input_field.h"

#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/removable_chip.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace widget_style;

namespace {

class BorderedBox : public QWidget
{
public:
    BorderedBox(const QColor &border, QWidget *parent)
        : QWidget(parent)
        , m_border(border)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_border, 1));
        p.setBrush(Qt::white);
        // Half a pixel of inset puts the 1 px pen on pixel centres, so the outline stays crisp and
        // inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

private:
    QColor m_border;
};

// One entry: its label and a small cross that reports the close.
QWidget *appChip(const QString &label, const QColor &color, std::function<void()> onClose, QWidget *parent)
{
    return new RemovableChip(label, {withOpacity(color, 0.10), {}, color, 4, 12, 500}, std::move(onClose), parent);
}

} // namespace

QString ChipInputField::emptyText(const QString &addLabel)
{
    QString kind = addLabel;
    // The first match goes, wherever it stands and case-sensitively: "Add Language" gives "No
    // languages yet"; "Skill" has no match and gives "No skills yet".
    const qsizetype at = kind.indexOf(QStringLiteral("Add "));
    if (at >= 0)
        kind.remove(at, 4);
    return QStringLiteral("No ") + kind.toLower() + QStringLiteral("s yet");
}

ChipInputField::ChipInputField(const Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (!settings.sectionLabel.isEmpty()) {
        auto *caption = new QLabel(settings.sectionLabel, this);
        caption->setObjectName(QStringLiteral("sectionLabel"));
        caption->setFont(uiFont(14, 500));
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
        caption->setPalette(palette);
        // The gap to the box belongs to the caption, so a field without a caption has no empty
        // strip above its box.
        caption->setContentsMargins(0, 0, 0, 8);
        column->addWidget(caption);
    }

    m_box = new BorderedBox(QColor(0xF0, 0xF3, 0xF7), this);
    m_box->setMinimumHeight(44);
    auto *boxColumn = new QVBoxLayout(m_box);
    boxColumn->setContentsMargins(10, 10, 10, 10);
    m_empty = new QLabel(emptyText(settings.addLabel), m_box);
    m_empty->setFont(uiFont(12));
    QPalette grey = m_empty->palette();
    grey.setColor(QPalette::WindowText, QColor(0x99, 0x99, 0x99));
    m_empty->setPalette(grey);
    boxColumn->addWidget(m_empty);
    // The chips get a container of their own, which rebuildChips() reaches through
    // m_flow->parentWidget() to parent new chips and to hide the whole area when the list is
    // empty.
    auto *chips = new QWidget(m_box);
    m_flow = new FlowLayout(chips, 6, 6);
    boxColumn->addWidget(chips);
    column->addWidget(m_box);
    column->addSpacing(8);

    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_input = new AppTextField(settings.inputHint, this);
    m_input->setBorderColors(kBorder, kBrandBlue);
    m_input->setFillColor(Qt::white);
    row->addWidget(m_input, 1);
    m_add = new QPushButton(tr("Add"), this);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setFont(uiFont(14, 600));
    m_add->setStyleSheet(QStringLiteral("QPushButton { color: #1B1B1B; background: white; border: 1px solid #E2E8F0;"
                                        " border-radius: 4px; padding: 10px 14px; }"
                                        "QPushButton:pressed { background: #F1F5F9; }"));
    row->addWidget(m_add);
    column->addLayout(row);

    connect(m_add, &QPushButton::clicked, this, &ChipInputField::submit);
    connect(m_input, &AppTextField::submitted, this, &ChipInputField::submit);
    rebuildChips();
}

void ChipInputField::setValues(const QStringList &values)
{
    m_values = values;
    rebuildChips();
}

void ChipInputField::submit()
{
    const QString entry = m_input->text().trimmed();
    if (entry.isEmpty())
        return;
    // The callback may call setValues() right here, since entry is a copy. The input is emptied
    // afterwards whether or not the caller took the entry.
    if (m_onAdd)
        m_onAdd(entry);
    m_input->setText(QString());
}

int ChipInputField::chipCount() const
{
    return int(m_chips.size());
}

QWidget *ChipInputField::chipAt(int index) const
{
    // QList::value() gives a null pointer for an index out of range.
    return m_chips.value(index);
}

QString ChipInputField::shownEmptyText() const
{
    // isHidden() reports the label's own flag, so the answer is right even before the window is
    // shown, when isVisible() would still be false.
    return m_empty->isHidden() ? QString() : m_empty->text();
}

void ChipInputField::rebuildChips()
{
    // A chip may be the sender of the close that led here: let it finish.
    for (QWidget *chip : std::as_const(m_chips)) {
        // deleteLater() keeps the old chip alive until control is back in the event loop, so it
        // leaves the layout and the screen now; otherwise it would show beside its replacements.
        m_flow->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    const QColor colour = m_settings.color.value_or(kBrandBlue);
    for (const QString &value : std::as_const(m_values)) {
        // The text is captured by copy: m_onRemove may lead to setValues(), which replaces the
        // list that the loop's reference points into.
        auto *chip = appChip(value, colour, [this, value] {
            if (m_onRemove)
                m_onRemove(value);
        }, m_flow->parentWidget());
        m_flow->addWidget(chip);
        m_chips.append(chip);
    }
    m_empty->setVisible(m_values.isEmpty());
    m_flow->parentWidget()->setVisible(!m_values.isEmpty());
    m_flow->invalidate();
}
