#pragma once
// The small-screen sheet that adds an entry to an option list or edits one:
// a label of up to 40 characters, one of seven colours or a custom one, and
// a preview. Opened from the customization page and, for adding, from the
// "Add" entries of option pickers (whose callers load the list first and
// refresh their picker when the sheet has closed).

#include "app/core/dropdown_option_model.h"
#include "app/lists/customization/customization_category.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class AppTextField;
class PrimaryButton;
class QAbstractButton;
class QLabel;
class SubCategoryController;

class SubCategoryItemAdd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxLabelLength = 40;
    static constexpr double kHeightFactor = 0.8;

    // #AB1717, #EF7E22, #F1C232, #8BC34A, #43A047, #1E88E5, #3F51B5.
    static const QList<QColor> &presetColors();

    // Shows the sheet over the window holding `context`; completes when it
    // has closed.
    static QCoro::Task<void> show(QWidget *context, CustomizationSubCategory sub,
                                  std::optional<DropdownOptionModel> entry = std::nullopt);

    SubCategoryItemAdd(CustomizationSubCategory sub, std::optional<DropdownOptionModel> entry,
                       QWidget *parent = nullptr);

    bool isEdit() const { return m_entry.has_value(); }
    QColor selectedColor() const { return m_selected; }
    void setSelectedColor(const QColor &color);
    QString labelText() const { return m_labelText; }
    QString counterText() const;
    QString previewText() const;

    AppTextField *labelField() const { return m_field; }
    PrimaryButton *submitButton() const { return m_submit; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    QAbstractButton *customColorButton() const { return m_custom; }
    QAbstractButton *swatch(int index) const;

    // The main button: nothing for a blank label; otherwise adds or edits the
    // entry, saves the list at once, tells the outcome and closes.
    QCoro::Task<void> submit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    CustomizationSubCategory m_sub;
    std::optional<DropdownOptionModel> m_entry;
    QString m_categoryTitle;
    QString m_labelText;
    QColor m_selected;
    // What the user changed of an entry being edited: only those go back.
    bool m_labelEdited = false;
    bool m_colorPicked = false;
    QPointer<SubCategoryController> m_controller;
    bool m_submitting = false;

    AppTextField *m_field = nullptr;
    QLabel *m_counter = nullptr;
    QWidget *m_preview = nullptr;
    QList<QAbstractButton *> m_swatches;
    QAbstractButton *m_custom = nullptr;
    PrimaryButton *m_submit = nullptr;
    QAbstractButton *m_cancel = nullptr;
};
