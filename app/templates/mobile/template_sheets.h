#pragma once

// The small-screen sheets of the templates: the name-and-type sheet that
// starts a new template, and the preview sheet that shows one template with
// sample values in place of its placeholders.

#include "app/templates/template.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;

class TemplateTypeBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TemplateTypeBottomSheet(QWidget *parent = nullptr);
    QLineEdit *nameField() const { return m_name; }
    QString selectedType() const { return m_type; }
    void selectType(const QString &type);
    QString nameError() const;
    // Closes the sheet with {"name", "type"} when the name is not blank.
    void next();

private:
    QLineEdit *m_name = nullptr;
    QLabel *m_error = nullptr;
    QList<QAbstractButton *> m_cards;
    QString m_type = QStringLiteral("EMAIL");
};

// Asks for the new template's name and type, then opens its editor; a
// dismissed sheet changes nothing.
QCoro::Task<void> showTemplateTypeBottomSheet(QWidget *context);

class TemplatePreviewBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TemplatePreviewBottomSheet(Template shown, QWidget *parent = nullptr);
    // The section labels in order ("Subject", "Email Body", "Buttons", …).
    QStringList sectionLabels() const { return m_sections; }
    QStringList chipTexts() const { return m_chipTexts; }
    QString statusChipColor() const { return m_statusColor; }
    QString iconAsset() const { return m_icon; }
    void editTemplate();

    static void show(QWidget *context, const Template &shown);

private:
    Template m_template;
    QStringList m_sections;
    QStringList m_chipTexts;
    QString m_statusColor;
    QString m_icon;
};

// A small pill with `style` (colours, border) added to the common look.
QLabel *templateChip(const QString &text, const QString &style, QWidget *parent);
// The type, status and active chips of one template, in that order.
QList<QLabel *> templateKindChips(const Template &t, QWidget *parent);

// The icon of a template type on small screens.
QString templateTypeAsset(const QString &type);
// That icon drawn at `size`: tinted blue, except WhatsApp's own colours.
QLabel *templateTypeIcon(const QString &type, int size, QWidget *parent);
