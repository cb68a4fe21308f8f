/*
 * Lets the user add an option or edit an existing one in a modal dialog. The constructor builds
 * the widgets and connects them so that a change of text or colour ends in refresh(), which
 * derives the preview, the swatch checks and the main button from the field and m_selected.
 * submit() hands the change to the shared SubCategoryController, waits for the immediate save and
 * closes. On an edit, two flags record what the user touched, and only those fields are sent.
 */
#include "app/lists/customization/ui/desktop/sub_category_item_add_desktop.h"
#include "app/ui_kit/widgets/form_label.h"
#include "platform/text/plain_labels.h"

#include "app/lists/customization/sub_category_controller.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/table/dt_dialog.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/color_picker.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QConicalGradient>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kSubCategoryItemAddDesktopInk{0x1B, 0x1B, 0x1B};
const QColor kDisabled{0xCB, 0xD5, 0xE1};

QWidget *subCategoryItemAddDesktopFieldLabel(const QString &text, bool required, QWidget *parent)
{
    QLabel *label = requiredCaptionLabel(text, required, parent);
    label->setFont(widget_style::uiFont(13, 600));
    label->setStyleSheet(u"color: #334155;"_s);
    return label;
}

// A rounded square swatch; the chosen one has a dark border, a shadow of
// its colour and a white check.
class SquareSwatch : public QAbstractButton
{
public:
    SquareSwatch(const QColor &color, QWidget *parent) : QAbstractButton(parent), m_color(color)
    {
        setFixedSize(34, 34);
        // A click toggles a checkable button by itself. The click handler then runs refresh(),
        // which sets the checks again from the selected colour, so clicking the chosen swatch
        // twice does not leave it unchecked.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(NormalizedColorExtension::toHexFromNormalized(color));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 34 px widget leaves a 28 px square here. The 3 px margin gives the shadow and the
        // border room, because painting is clipped to the widget.
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        // The shadow comes first so that the square, drawn over it, leaves just its rim visible.
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(widget_style::withOpacity(m_color, 0.35));
            painter.drawRoundedRect(box.adjusted(-3, -1, 3, 4), 9, 9);
        }
        painter.setBrush(m_color);
        painter.setPen(isChecked() ? QPen(QColor(0x0F, 0x17, 0x2A), 2) : Qt::NoPen);
        painter.drawRoundedRect(box, 7, 7);
        if (isChecked())
            paintDtGlyph(painter, box.adjusted(7, 7, -7, -7), DtGlyph::Check, Qt::white);
    }

private:
    QColor m_color;
};

// The colour wheel that opens the colour picker.
class WheelSwatch : public QAbstractButton
{
public:
    explicit WheelSwatch(QWidget *parent) : QAbstractButton(parent)
    {
        setFixedSize(34, 34);
        setCursor(Qt::PointingHandCursor);
        setToolTip(u"Custom color"_s);
        setAccessibleName(u"Custom color"_s);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        QConicalGradient wheel(box.center(), 0);
        // Seven stops cover six hues: i = 3 puts hue 0.5 at position 0.5, and i = 6 puts hue 0 at
        // position 1.0. The last stop equals the first, so the circle closes without a seam.
        for (int i = 0; i <= 6; ++i)
            wheel.setColorAt(i / 6.0, QColor::fromHsvF(float(i % 6) / 6.0f, 0.85f, 0.95f));
        painter.setPen(QPen(widget_style::kBorder, 1));
        painter.setBrush(wheel);
        painter.drawRoundedRect(box, 7, 7);
    }
};

} // namespace

const QList<QColor> &SubCategoryItemAddDesktop::dialogColors()
{
    // The order matters: the constructor makes one swatch for each colour, and refresh() matches
    // swatch i with colour i.
    static const QList<QColor> colors = {QColor(0xB9, 0x1C, 0x1C), QColor(0xEA, 0x58, 0x0C), QColor(0xEA, 0xB3, 0x08),
                                         QColor(0x84, 0xCC, 0x16), QColor(0x22, 0xC5, 0x5E), QColor(0x38, 0xBD, 0xF8),
                                         QColor(0x25, 0x63, 0xEB), QColor(0x4F, 0x46, 0xE5), QColor(0x7C, 0x3A, 0xED),
                                         QColor(0xA8, 0x55, 0xF7)};
    return colors;
}

// The caller gets no result from the dialog, which applies and saves the change itself.
QCoro::Task<void> SubCategoryItemAddDesktop::open(QWidget *context, std::optional<DropdownOptionModel> item)
{
    auto *dialog = new SubCategoryItemAddDesktop(std::move(item));
    DtDialogLook look;
    look.barrier = QColor(0, 0, 0, 82); // black at 32 %
    auto presenting = dtPresentDialog(context, dialog, QVariant(), look);
    co_await presenting;
}

SubCategoryItemAddDesktop::SubCategoryItemAddDesktop(std::optional<DropdownOptionModel> item, QWidget *parent)
    : DialogContent(parent), m_item(std::move(item)), m_controller(&SubCategoryController::ensureRegistered())
{
    setCornerRadius(16);
    setMaximumWidth(kMaxWidth);
    setMinimumWidth(440);
    // An entry without a stored colour shows the default #2563EB. m_selected is set directly
    // because setSelectedColor() would mark the colour as picked and call refresh() before its
    // widgets exist.
    if (m_item && !m_item->colorHex.isEmpty())
        m_selected = HexColorX::fromHEX(m_item->colorHex);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(24, 18, 16, 14);
    auto *title = new QLabel(isEdit() ? u"Edit Option"_s : u"Add New Option"_s, this);
    title->setFont(widget_style::uiFont(18, 700));
    title->setStyleSheet(u"color: #1B1B1B;"_s);
    header->addWidget(title, 1);
    QToolButton *close = sheetRoundCloseButton(widget_style::kSlate600, this);
    connect(close, &QToolButton::clicked, this, [this] { finish(); });
    m_close = close;
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(sheetRule(widget_style::kBorder, this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 18, 24, 18);
    body->setSpacing(8);
    body->addWidget(subCategoryItemAddDesktopFieldLabel(u"Label"_s, true, this));
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(u"e.g., Qualified"_s);
    m_field->setFont(widget_style::uiFont(14));
    m_field->setMinimumHeight(42);
    m_field->setStyleSheet(u"QLineEdit { border: 1px solid #E2E8F0; border-radius: 8px; padding: 0 12px;"
                           " background: white; color: #1B1B1B; }"
                           "QLineEdit:focus { border: 1.5px solid #2196F3; }"_s);
    // The text is filled in before textChanged is connected. Otherwise refresh() would run here
    // while m_preview and m_submit are still null.
    if (m_item)
        m_field->setText(m_item->label);
    connect(m_field, &QLineEdit::textChanged, this, [this] { refresh(); });
    // Unlike textChanged, textEdited is not emitted for setText(), so a label filled in by code
    // does not count as the user's edit.
    connect(m_field, &QLineEdit::textEdited, this, [this] { m_labelEdited = true; });
    // Return reaches submit() without going through the main button, so submit() has to check for
    // an empty label itself.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { submit(); });
    body->addWidget(m_field);
    body->addSpacing(10);

    body->addWidget(subCategoryItemAddDesktopFieldLabel(u"Color"_s, false, this));
    auto *swatches = new QHBoxLayout;
    swatches->setSpacing(4);
    for (const QColor &color : dialogColors()) {
        auto *swatch = new SquareSwatch(color, this);
        connect(swatch, &QAbstractButton::clicked, this, [this, color] { setSelectedColor(color); });
        swatches->addWidget(swatch);
        m_swatches.append(swatch);
    }
    auto *custom = new WheelSwatch(this);
    connect(custom, &QAbstractButton::clicked, this, [this] {
        // The picker's callback may run after the dialog was destroyed, hence the QPointer in
        // place of a plain this.
        const QPointer<SubCategoryItemAddDesktop> self(this);
        CustomColorPicker::show(this, m_selected, [self](const QColor &color) {
            if (self)
                self->setSelectedColor(color);
        });
    });
    m_custom = custom;
    swatches->addWidget(custom);
    swatches->addStretch(1);
    body->addLayout(swatches);
    body->addSpacing(10);

    body->addWidget(subCategoryItemAddDesktopFieldLabel(u"Preview"_s, false, this));
    m_preview = platform::plainLabel({}, this);
    QFont previewFont = widget_style::uiFont(15, 700);
    previewFont.setUnderline(true);
    m_preview->setFont(previewFont);
    m_preview->setMinimumHeight(40);
    m_preview->setContentsMargins(12, 0, 12, 0);
    m_preview->setStyleSheet(u"background: #F8FAFC; border: 1px dashed #E2E8F0; border-radius: 8px;"_s);
    body->addWidget(m_preview);
    column->addLayout(body);

    column->addWidget(sheetRule(widget_style::kBorder, this));
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(24, 14, 24, 18);
    footer->addStretch(1);
    auto *cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFont(widget_style::uiFont(14, 600));
    cancel->setFixedHeight(40);
    cancel->setStyleSheet(u"QPushButton { border: 1px solid #E2E8F0; border-radius: 8px; background: white;"
                          " color: #334155; padding: 0 18px; }"
                          "QPushButton:hover { background: #F8FAFC; }"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { finish(); });
    m_cancel = cancel;
    footer->addWidget(cancel);
    footer->addSpacing(8);
    m_submit = new PrimaryButton(isEdit() ? u"Save"_s : u"Add Option"_s, this);
    m_submit->setFixedButtonHeight(40);
    m_submit->setTextColor(Qt::white);
    m_submit->setRadius(8);
    m_submit->setDisabledColor(kDisabled);
    m_submit->setPadding(QMargins(20, 0, 20, 0));
    footer->addWidget(m_submit);
    column->addLayout(footer);

    // This has to stay last: refresh() uses the preview, the swatches and the main button, and
    // gives each its first state.
    refresh();
}

QAbstractButton *SubCategoryItemAddDesktop::swatch(int index) const
{
    // An index out of range gives null.
    return index >= 0 && index < m_swatches.size() ? m_swatches.at(index) : nullptr;
}

bool SubCategoryItemAddDesktop::canSubmit() const
{
    // A label of blanks counts as empty, matching the check in submit().
    return !m_field->text().trimmed().isEmpty();
}

void SubCategoryItemAddDesktop::setSelectedColor(const QColor &color)
{
    m_selected = color;
    // Choosing the colour that is already selected also counts as a pick, so an edit then sends
    // it.
    m_colorPicked = true;
    refresh();
}

QString SubCategoryItemAddDesktop::previewText() const
{
    const QString label = m_field->text().trimmed();
    return label.isEmpty() ? u"Label preview"_s : label;
}

void SubCategoryItemAddDesktop::refresh()
{
    m_preview->setText(previewText());
    QPalette palette = m_preview->palette();
    palette.setColor(QPalette::WindowText, m_selected);
    m_preview->setPalette(palette);
    // setStyleSheet() replaces the whole sheet, so the fixed rules from the constructor are
    // repeated beside the new colour.
    m_preview->setStyleSheet(u"background: #F8FAFC; border: 1px dashed #E2E8F0; border-radius: 8px; color: %1;"_s.arg(
        m_selected.name()));
    const QList<QColor> &colors = dialogColors();
    // rgb() compares the 8-bit channels without alpha. A custom colour equal to a swatch therefore
    // checks that swatch, even if it was made in another colour model; a custom colour that
    // matches none leaves them all unchecked.
    for (qsizetype i = 0; i < m_swatches.size(); ++i)
        m_swatches.at(i)->setChecked(colors.at(i).rgb() == m_selected.rgb());
    // With an empty label the button gets an empty action, so a click on it cannot start submit().
    if (canSubmit())
        m_submit->setAction([this] { submit(); });
    else
        m_submit->setAction({});
}

QCoro::Task<void> SubCategoryItemAddDesktop::submit()
{
    const QString label = m_field->text().trimmed();
    if (label.isEmpty() || m_submitting || !m_controller)
        co_return;
    // Set before the first suspension, so a second Return or click during the save returns early
    // and cannot add the option twice. It is not reset, because the dialog closes after either
    // outcome.
    m_submitting = true;
    m_submit->setLoading(true);
    const QString colorHex = NormalizedColorExtension::toHexFromNormalized(m_selected);
    // If the user changes just the label from "Warm" to "Hot", the edit carries label "Hot" and no
    // colour, and the stored colour stays. A new option sends both values, touched or not.
    if (m_item)
        m_controller->editItem(m_item->id, {.label = m_labelEdited ? std::optional<QString>(label) : std::nullopt,
                                            .colorHex = m_colorPicked ? std::optional<QString>(colorHex) : std::nullopt});
    else
        m_controller->addItem(colorHex, label);
    // The dialog may be closed and destroyed while the save runs. After the await no member may be
    // used until self has been checked.
    const QPointer<SubCategoryItemAddDesktop> self(this);
    const bool edit = isEdit();
    // Success is told only once the list was saved; a failed save tells its
    // own message.
    const bool saved = co_await m_controller->syncImmediate();
    if (!self)
        co_return;
    if (saved)
        customSnackBar(this, edit ? u"Option updated"_s : u"Option added"_s, ToastType::success);
    // The dialog closes after a failed save too.
    finish();
}
