/*
 * Shows a sheet in which the user adds an option to a list or edits an existing one. show puts the
 * sheet on the window's overlay and waits until it is closed. Input goes into m_labelText and
 * m_selected, and refresh redraws the counter, the preview and the swatches from these two. submit
 * hands the result to the shared SubCategoryController, waits for the save and closes the sheet.
 * Two flags, m_labelEdited and m_colorPicked, record what the user touched, so that an edit passes
 * on just those values.
 */
#include "app/lists/customization/ui/small/sub_category_item_add.h"

#include "app/lists/customization/sub_category_controller.h"
#include "app/lists/customization/ui/option_list_parts.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/color_picker.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace CustomizationSubCategoryExt;

namespace {

// The colour goes into the palette's WindowText role, which QLabel draws its text with. The parent
// owns the label.
QLabel *caption(const QString &text, qreal size, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget_style::uiFont(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A round colour swatch; the chosen one carries a white check and a ring of
// its own colour.
class ColorSwatch : public QAbstractButton
{
public:
    ColorSwatch(const QColor &color, QWidget *parent) : QAbstractButton(parent), m_color(color)
    {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        // A click toggles a checkable button before `clicked` is sent, so clicking the chosen
        // swatch unchecks it for a moment; the refresh that follows checks it again.
        setCheckable(true);
        setAccessibleName(NormalizedColorExtension::toHexFromNormalized(color));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The disc is 32 px wide. The ring's 2 px pen reaches from 36 to 40 px across, which
        // leaves a gap of 2 px around the disc.
        const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        if (isChecked()) {
            painter.setPen(QPen(m_color, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(box);
        if (isChecked())
            paintDtGlyph(painter, box.adjusted(7, 7, -7, -7), DtGlyph::Check, Qt::white);
    }

private:
    QColor m_color;
};

// The square with a purple-to-pink gradient that opens the colour picker.
class CustomColorSquare : public QAbstractButton
{
public:
    explicit CustomColorSquare(QWidget *parent) : QAbstractButton(parent)
    {
        setText(u"Custom Color"_s);
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The square fills the left 40 px, centred in the height of 44; the text starts at 52, 12
        // px to its right. The text is part of the button, so a click on it opens the picker too.
        const QRectF square(0, 2, 40, 40);
        QLinearGradient gradient(square.topLeft(), square.bottomRight());
        gradient.setColorAt(0, QColor(0x7C, 0x3A, 0xED));
        gradient.setColorAt(1, QColor(0xEC, 0x48, 0x99));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(square, 8, 8);
        paintDtGlyph(painter, square.adjusted(11, 11, -11, -11), DtGlyph::Plus, Qt::white);
        painter.setPen(sheet_style::kText);
        painter.setFont(widget_style::uiFont(14, 500));
        painter.drawText(QRectF(52, 0, width() - 52, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// The pill of the preview: a dot and the label in the colour on a 10 % tint.
class PreviewPill : public QWidget
{
public:
    explicit PreviewPill(QWidget *parent) : QWidget(parent) { setFixedHeight(32); }
    // Resizes the pill to its text, so it has to be called whenever the label or colour changes.
    // The font measured here must stay the one paintEvent draws with, or the text no longer fits.
    void set(const QString &text, const QColor &color)
    {
        m_text = text;
        m_color = color;
        const QFontMetrics metrics(widget_style::uiFont(13, 600));
        // The 40 px are 26 before the text, for the dot and its margins, and 14 after it: a text
        // 60 wide gives a pill of 100, with the text from 26 to 86.
        setFixedWidth(metrics.horizontalAdvance(text) + 40);
        update();
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(widget_style::withOpacity(m_color, 0.1));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(12, height() / 2.0 - 4, 8, 8));
        painter.setPen(m_color);
        painter.setFont(widget_style::uiFont(13, 600));
        painter.drawText(QRect(26, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
    }

private:
    QString m_text;
    QColor m_color;
};

} // namespace

// The order matters: the first colour is preselected for a new entry, and refresh matches colours
// to swatches by index. The list is built once and lasts until the program ends, so the reference
// may be kept.
const QList<QColor> &SubCategoryItemAdd::presetColors()
{
    static const QList<QColor> colors = {QColor(0xAB, 0x17, 0x17), QColor(0xEF, 0x7E, 0x22), QColor(0xF1, 0xC2, 0x32),
                                         QColor(0x8B, 0xC3, 0x4A), QColor(0x43, 0xA0, 0x47), QColor(0x1E, 0x88, 0xE5),
                                         QColor(0x3F, 0x51, 0xB5)};
    return colors;
}

// Without an overlay host around `context` nothing is shown and the task ends at once. With no
// `entry` the sheet adds, otherwise it edits that entry.
QCoro::Task<void> SubCategoryItemAdd::show(QWidget *context, CustomizationSubCategory sub,
                                           std::optional<DropdownOptionModel> entry)
{
    platform::OverlayHost *overlay = platform::OverlayHost::of(context);
    if (!overlay)
        co_return;
    auto *sheet = new SubCategoryItemAdd(sub, std::move(entry));
    // The sheet gets a fixed share of the window's height; 600 stands in when the host has no
    // window.
    const int windowHeight = overlay->window() ? overlay->window()->height() : 600;
    sheet->setFixedHeight(qRound(windowHeight * kHeightFactor));
    platform::SheetOptions options;
    options.maxHeightFactor = 1.0;
    options.barrier.color = Qt::transparent;
    co_await overlay->showSheetForResult(sheet, options);
}

SubCategoryItemAdd::SubCategoryItemAdd(CustomizationSubCategory sub, std::optional<DropdownOptionModel> entry,
                                       QWidget *parent)
    : QWidget(parent), m_sub(sub), m_entry(std::move(entry)), m_categoryTitle(title(sub)),
      m_selected(presetColors().first()), m_controller(&SubCategoryController::ensureRegistered())
{
    useSheetPalette(this);
    // The values are set directly and not through setSelectedColor, which would mark the colour as
    // picked. An entry without a colour text therefore shows the first preset but does not receive
    // it unless the user picks a colour.
    if (m_entry) {
        m_labelText = m_entry->label;
        if (!m_entry->colorHex.isEmpty())
            m_selected = HexColorX::fromHEX(m_entry->colorHex);
    }
    // The title in lower case goes into running text: a title such as "Source" gives the heading
    // "Add Source" and below it "Create a new source label".
    const QString lower = m_categoryTitle.toLower();

    QWidget *body = addScrollingBody(this);

    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 24);
    column->setSpacing(10);

    auto *heading = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(caption((isEdit() ? u"Edit "_s : u"Add "_s) + m_categoryTitle, 18, 600, widget_style::kInk, body));
    texts->addWidget(caption(isEdit() ? u"Update the "_s + lower + u" details"_s
                                      : u"Create a new "_s + lower + u" label"_s,
                             13, 400, widget_style::kHintGrey, body));
    heading->addLayout(texts, 1);
    QToolButton *close = sheetRoundCloseButton(sheet_style::kGrey, body);
    connect(close, &QToolButton::clicked, this, [this] { closeOwnLayer(this); });
    heading->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(heading);
    column->addSpacing(8);

    auto *captionRow = new QHBoxLayout;
    captionRow->addWidget(caption(m_categoryTitle + u" Label"_s, 14, 500, sheet_style::kText, body), 1);
    m_counter = caption(QString(), 12, 400, widget_style::kHintGrey, body);
    captionRow->addWidget(m_counter);
    column->addLayout(captionRow);

    m_field = new AppTextField(u"Enter "_s + lower + u" name"_s, body);
    m_field->setMaxLength(kMaxLabelLength);
    m_field->setText(m_labelText);
    // Any edit counts, even one that ends at the old text: the label is then passed on when
    // saving.
    connect(m_field, &AppTextField::textEdited, this, [this](const QString &text) {
        m_labelText = text;
        m_labelEdited = true;
        refresh();
    });
    // Enter does the same as the button; submit itself turns away an empty label and a second call
    // during a save.
    connect(m_field, &AppTextField::submitted, this, [this] { submit(); });
    column->addWidget(m_field);
    column->addSpacing(8);

    column->addWidget(caption(u"Choose Color"_s, 14, 500, sheet_style::kText, body));
    auto *swatches = new QHBoxLayout;
    swatches->setSpacing(6);
    // m_swatches has to be filled in the order of the presets, since refresh pairs the two by
    // index.
    for (const QColor &color : presetColors()) {
        auto *swatch = new ColorSwatch(color, body);
        connect(swatch, &QAbstractButton::clicked, this, [this, color] { setSelectedColor(color); });
        swatches->addWidget(swatch);
        m_swatches.append(swatch);
    }
    swatches->addStretch(1);
    column->addLayout(swatches);
    auto *custom = new CustomColorSquare(body);
    connect(custom, &QAbstractButton::clicked, this, [this] {
        // The picker may report a colour after this sheet is gone, so its callback holds only a
        // weak pointer.
        const QPointer<SubCategoryItemAdd> self(this);
        CustomColorPicker::show(this, m_selected, [self](const QColor &color) {
            if (self)
                self->setSelectedColor(color);
        });
    });
    m_custom = custom;
    column->addWidget(custom);
    column->addSpacing(8);

    column->addWidget(caption(u"Preview"_s, 14, 500, sheet_style::kText, body));
    m_preview = new PreviewPill(body);
    column->addWidget(m_preview);
    column->addSpacing(12);

    m_submit = new PrimaryButton((isEdit() ? u"Save "_s : u"Add "_s) + m_categoryTitle, body);
    m_submit->setFixedButtonHeight(48);
    m_submit->setTextColor(Qt::white);
    m_submit->setAction([this] { submit(); });
    column->addWidget(m_submit);
    auto *cancel = new QPushButton(u"Cancel"_s, body);
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFont(widget_style::uiFont(14, 600));
    cancel->setStyleSheet(u"QPushButton { color: #677489; border: none; padding: 10px; }"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { closeOwnLayer(this); });
    m_cancel = cancel;
    column->addWidget(cancel);
    column->addStretch(1);

    // Comes last because it uses the counter, the preview and the swatches made above.
    refresh();
}

// Gives null for an index outside the presets.
QAbstractButton *SubCategoryItemAdd::swatch(int index) const
{
    return index >= 0 && index < m_swatches.size() ? m_swatches.at(index) : nullptr;
}

// Used by both the swatches and the picker. Choosing the colour already shown still marks it as
// picked, which is how an entry without a colour can be given the preselected one.
void SubCategoryItemAdd::setSelectedColor(const QColor &color)
{
    m_selected = color;
    m_colorPicked = true;
    refresh();
}

// Counts the text as typed, before submit trims it: " Hot" shows 4/40 although three characters
// are saved. The limit is written out here, so it has to change together with kMaxLabelLength.
QString SubCategoryItemAdd::counterText() const
{
    return QString::number(m_labelText.size()) + u"/40"_s;
}

// The sample word keeps the pill from being empty and appears in the preview alone; submit still
// refuses an empty label.
QString SubCategoryItemAdd::previewText() const
{
    return m_labelText.isEmpty() ? u"Interested"_s : m_labelText;
}

void SubCategoryItemAdd::refresh()
{
    m_counter->setText(counterText());
    // The cast relies on the constructor having made m_preview a PreviewPill, a type known only in
    // this file.
    static_cast<PreviewPill *>(m_preview)->set(previewText(), m_selected);
    const QList<QColor> &colors = presetColors();
    // Only red, green and blue are compared, so a colour mixed in the picker checks a swatch if it
    // comes to the same values. A colour that matches no preset leaves all swatches unchecked.
    for (qsizetype i = 0; i < m_swatches.size(); ++i)
        m_swatches.at(i)->setChecked(colors.at(i).rgb() == m_selected.rgb());
}

// Checks the input, changes the controller's list, then waits for the save. The sheet closes
// whether or not the save worked, so m_submitting is not reset.
QCoro::Task<void> SubCategoryItemAdd::submit()
{
    const QString label = m_labelText.trimmed();
    // A label of spaces alone counts as empty. m_submitting stops a second Enter or click from
    // adding the entry twice while the save is running.
    if (label.isEmpty() || m_submitting || !m_controller)
        co_return;
    // The entry goes into this sheet's list only: while the shared
    // controller holds another list (or none read yet), nothing is changed.
    if (m_controller->type() != m_sub || !m_controller->isLoaded()) {
        customSnackBar(this, m_categoryTitle + u" options could not be loaded. Please try again."_s, ToastType::failed);
        co_return;
    }
    m_submitting = true;
    m_submit->setLoading(true);
    const QString colorHex = NormalizedColorExtension::toHexFromNormalized(m_selected);
    // Untouched values are passed as nullopt. Renaming "Warm" to "Hot" passes the label "Hot" and
    // no colour; picking just a colour passes no label.
    if (m_entry)
        m_controller->editItem(m_entry->id, {.label = m_labelEdited ? std::optional<QString>(label) : std::nullopt,
                                             .colorHex = m_colorPicked ? std::optional<QString>(colorHex) : std::nullopt});
    else
        m_controller->addItem(colorHex, label);
    // The sheet can be closed while the save is running, so the weak pointer is taken before the
    // wait and checked after it, before any member is used.
    const QPointer<SubCategoryItemAdd> self(this);
    const QString done = m_categoryTitle + (isEdit() ? u" updated successfully"_s : u" added successfully"_s);
    // Success is told only once the list was saved; a failed save tells its
    // own message.
    const bool saved = co_await m_controller->syncImmediate();
    if (!self)
        co_return;
    // The message comes before the closing because it uses this sheet as its context.
    if (saved)
        customSnackBar(this, done, ToastType::success);
    closeOwnLayer(this);
}

void SubCategoryItemAdd::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass paints no surface of its own, so the sheet draws it here, beneath
    // its child widgets.
    paintSheetSurface(this);
}
