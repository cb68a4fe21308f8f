#pragma once
// The caption above a form field. A "*" anywhere in the text marks the field
// as required: the caption is the text without its asterisks, trimmed, in
// grey 14-pixel medium type, followed by a red " *" when required.
//
//   column->addWidget(label(u"Company Name*"_s)); // "Company Name" and a red " *"

#include <QLabel>
#include <QString>

struct FormLabelParts
{
    QString caption;
    bool required = false;
};

FormLabelParts formLabelParts(const QString &text);

// The rich text of a caption: the caption in grey, then the red " *" when
// required. The drawers' field captions use it too.
QString requiredCaptionHtml(const QString &caption, bool required);

// A left-aligned caption label for `text`; its accessible name is the
// caption, with " *" when required.
QLabel *label(const QString &text, QWidget *parent = nullptr);
