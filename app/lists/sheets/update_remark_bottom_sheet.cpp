/*
 * Lays out a title, a text field and a Cancel/Save pair, and hands the field's text to a callback
 * from the caller. show() puts a new sheet on the overlay found for the context widget, and both
 * buttons end it through closeOwnLayer(). Only Save calls the handler, after asking for the close,
 * and the sheet neither waits for it nor learns the outcome.
 */
#include "app/lists/sheets/update_remark_bottom_sheet.h"

#include "app/lists/sheets/sheet_parts.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// When no overlay host is found for `context`, no sheet is built and `onSave` is dropped without
// being called.
void UpdateRemarkBottomSheet::show(QWidget *context, const QString &currentRemark, SaveHandler onSave)
{
    if (platform::OverlayHost *overlay = platform::OverlayHost::of(context))
        overlay->showSheet(new UpdateRemarkBottomSheet(currentRemark, std::move(onSave)));
}

UpdateRemarkBottomSheet::UpdateRemarkBottomSheet(const QString &currentRemark, SaveHandler onSave, QWidget *parent)
    : QWidget(parent), m_title(currentRemark.isEmpty() ? u"Add Remark"_s : u"Update Remark"_s),
      m_onSave(std::move(onSave))
{
    useSheetPalette(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 24);
    column->setSpacing(16);

    auto *title = new QLabel(m_title, this);
    title->setFont(widget_style::uiFont(18, 600));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    m_field = new QPlainTextEdit(currentRemark, this);
    m_field->setPlaceholderText(u"Enter remark"_s);
    m_field->setFont(widget_style::uiFont(14));
    const int lineHeight = m_field->fontMetrics().lineSpacing();
    // Room for three text lines plus 24 px, which has to cover the padding and border set below: a
    // line spacing of 17 px gives 17 * 3 + 24 = 75 px. The font must be set before the metrics are
    // read, or the height follows the wrong font. Longer remarks scroll inside the field.
    m_field->setFixedHeight(lineHeight * 3 + 24);
    m_field->setStyleSheet(u"QPlainTextEdit { border: 1px solid #E2E8F0; border-radius: 8px; padding: 6px;"
                           " background: white; color: #2A2A2A; }"
                           "QPlainTextEdit:focus { border: 1.5px solid #2196F3; }"_s);
    column->addWidget(m_field);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setMinimumHeight(44);
    cancel->setFont(widget_style::uiFont(14, 600));
    cancel->setStyleSheet(u"QPushButton { border: 1px solid #2196F3; border-radius: 8px; color: #2196F3;"
                          " background: white; }"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { closeOwnLayer(this); });
    m_cancel = cancel;
    auto *save = new QPushButton(u"Save"_s, this);
    save->setCursor(Qt::PointingHandCursor);
    save->setMinimumHeight(44);
    save->setFont(widget_style::uiFont(14, 600));
    save->setStyleSheet(u"QPushButton { border: none; border-radius: 8px; color: white; background: #2196F3; }"_s);
    connect(save, &QPushButton::clicked, this, [this] {
        // Text and handler are copied to locals first, so nothing after closeOwnLayer() reads a
        // member and the handler can still run if closing destroys the sheet.
        const QString remark = m_field->toPlainText(); // as typed, maybe empty
        const SaveHandler onSave = m_onSave;
        closeOwnLayer(this);
        if (onSave)
            onSave(remark);
    });
    m_save = save;
    buttons->addWidget(cancel, 1);
    buttons->addWidget(save, 1);
    column->addLayout(buttons);
}

void UpdateRemarkBottomSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_field->setFocus();
    // The preset text starts with the cursor at its beginning; moving it lets the user continue an
    // existing remark.
    m_field->moveCursor(QTextCursor::End);
}

void UpdateRemarkBottomSheet::paintEvent(QPaintEvent *)
{
    paintSheetSurface(this);
}
