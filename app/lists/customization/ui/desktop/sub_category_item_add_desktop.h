#pragma once
// The desktop dialog that adds an option to a list or edits one: a label,
// one of ten colours or a custom one, and a preview. The main button works
// only while the trimmed label is not empty.

#include "app/core/dropdown_option_model.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <QCoroTask>

#include <optional>

class PrimaryButton;
class QAbstractButton;
class QLabel;
class QLineEdit;
class SubCategoryController;

class SubCategoryItemAddDesktop : public DialogContent
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 560;

    // #B91C1C, #EA580C, #EAB308, #84CC16, #22C55E, #38BDF8, #2563EB, #4F46E5,
    // #7C3AED, #A855F7.
    static const QList<QColor> &dialogColors();

    // Shows the dialog over the window holding `context` on a 32 % scrim;
    // completes when it has closed.
    static QCoro::Task<void> open(QWidget *context, std::optional<DropdownOptionModel> item = std::nullopt);

    explicit SubCategoryItemAddDesktop(std::optional<DropdownOptionModel> item, QWidget *parent = nullptr);

    bool isEdit() const { return m_item.has_value(); }
    bool canSubmit() const;
    QColor selectedColor() const { return m_selected; }
    void setSelectedColor(const QColor &color);
    QString previewText() const;

    QLineEdit *labelField() const { return m_field; }
    PrimaryButton *submitButton() const { return m_submit; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    QAbstractButton *closeButton() const { return m_close; }
    QAbstractButton *customSwatch() const { return m_custom; }
    QAbstractButton *swatch(int index) const;

    QCoro::Task<void> submit();

private:
    void refresh();

    std::optional<DropdownOptionModel> m_item;
    QColor m_selected{0x25, 0x63, 0xEB};
    // What the user changed of an entry being edited: only those go back.
    bool m_labelEdited = false;
    bool m_colorPicked = false;
    QPointer<SubCategoryController> m_controller;
    bool m_submitting = false;

    QLineEdit *m_field = nullptr;
    QLabel *m_preview = nullptr;
    QList<QAbstractButton *> m_swatches;
    QAbstractButton *m_custom = nullptr;
    QAbstractButton *m_close = nullptr;
    QAbstractButton *m_cancel = nullptr;
    PrimaryButton *m_submit = nullptr;
};
