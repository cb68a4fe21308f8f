#pragma once
// The caption above a form field. A "*" anywhere in the text marks the field
// as required: the caption is the text without its asterisks, trimmed, in
// grey 14-pixel medium type, followed by a red " *" when required.
//
//   column->addWidget(label(u"Company Name*"_s)); // "Company Name" and a red " *"

#include "app/ui_kit/widgets/widget_style.h"

#include <QLabel>
#include <QString>

struct FormLabelParts
{
    QString caption;
    bool required = false;
};

FormLabelParts formLabelParts(const QString &text);

// The rich text of a caption, made of escaped parts: `caption` as typed, in
// `captionColor` (an invalid colour: the label's own), then, when
// `required`, the " *" in the one red of every form's required mark
// (kRequiredMarkRed). The drawers' field captions use it too.
QString requiredCaptionHtml(const QString &caption, bool required,
                            const QColor &captionColor = widget_style::kHintGrey);

// A caption label in that rich text, the caption in the label's own colour
// and font (the caller styles it); its accessible name is the caption, with
// " *" when required.
//
//   auto *caption = requiredCaptionLabel(u"Email"_s, true, parent);
//   caption->setStyleSheet(u"font-size:13px;font-weight:600;color:#334155;"_s);
QLabel *requiredCaptionLabel(const QString &caption, bool required, QWidget *parent = nullptr);

// A left-aligned caption label for `text`; its accessible name is the
// caption, with " *" when required.
QLabel *label(const QString &text, QWidget *parent = nullptr);
