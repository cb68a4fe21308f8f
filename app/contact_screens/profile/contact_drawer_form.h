#pragma once

// What the contact profile's edit drawers share: the form frame (a header
// over a scrolling column of labelled fields, the saving flag, the order of
// closing, refreshing and telling after a save), the opener, the e-mail
// check and the country picker. Only the drawer sources include it.

#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "app/core/edit_body.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>

namespace contact_drawers {

using namespace Qt::StringLiterals;

// The frame of every section form.
class ContactDrawerForm : public QWidget
{
public:
    ContactDrawerForm(const QString &title, const QString &action, std::function<void()> onSaved)
        : m_onSaved(std::move(onSaved))
    {
        setObjectName(u"contactEditDrawerForm"_s);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        m_header = new EditDrawerHeader(title, action, [this] { closeDesktopEditDrawer(this); }, [this] { save(); });
        // While it saves, the action button turns pale grey under its spinner.
        m_header->actionButton()->setBusyGround(QColor(0xCB, 0xD5, 0xE1));
        outer->addWidget(m_header);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *content = new QWidget;
        m_column = new QVBoxLayout(content);
        m_column->setContentsMargins(20, 16, 20, 20);
        m_column->setSpacing(4);
        scroll->setWidget(content);
        outer->addWidget(scroll, 1);
    }

    bool isShown() const { return m_shown; }
    void markClosed() { m_shown = false; }
    bool isSaving() const { return m_saving; }
    EditDrawerHeader *header() const { return m_header; }
    virtual void save() = 0;

protected:
    void addLabelled(const QString &label, QWidget *field, bool required = false)
    {
        m_column->addWidget(new DrawerFieldLabel(label, required));
        m_column->addWidget(field);
        m_column->addSpacing(12);
    }
    DrawerTextField *addText(const QString &key, const QString &label, const QString &hint, const QString &value,
                             DrawerTextField::KeyboardType keyboard = DrawerTextField::KeyboardType::Text,
                             FieldValidator validator = {}, bool required = false)
    {
        auto *field = new DrawerTextField(hint, keyboard, std::move(validator));
        field->setObjectName(key);
        field->setText(value);
        edit_body::markTextEdits(field, m_edited, key);
        m_form.addField(field);
        addLabelled(label, field, required);
        return field;
    }
    void setSaving(bool saving)
    {
        m_saving = saving;
        m_header->setBusy(saving);
    }
    // After a successful save: close, refresh, tell. A drawer dismissed
    // while saving is not told, but the page still refreshes.
    template <class Form>
    static void succeed(QPointer<Form> self, const std::function<void()> &onSaved, const QString &message)
    {
        const bool open = self && self->isShown();
        QWidget *context = open ? self->parentWidget() : nullptr;
        if (open)
            closeDesktopEditDrawer(self);
        if (onSaved)
            onSaved();
        if (open)
            customSnackBar(context, message, ToastType::success);
    }
    template <class Form>
    static void tellFailed(QPointer<Form> self, const QString &message)
    {
        if (self && self->isShown())
            customSnackBar(self, message, ToastType::failed);
    }
    template <class Form>
    static void finish(QPointer<Form> self)
    {
        if (self && self->isShown())
            self->setSaving(false);
    }

    std::function<void()> m_onSaved;
    // The body keys the user changed since the drawer opened.
    edit_body::EditedKeys m_edited;
    AppForm m_form{this, AutovalidateMode::Disabled};
    QVBoxLayout *m_column = nullptr;
    EditDrawerHeader *m_header = nullptr;
    bool m_saving = false;
    bool m_shown = true;
};

// Shows `form` `width` wide in the drawer over the window of `context`;
// the form knows it is closed once the drawer goes.
QCoro::Task<void> contactDrawerOpen(QWidget *context, QWidget *form, int width);
std::optional<QString> contactDrawerEmailCheck(const QString &text);
// A picker over the country names, following the shared list.
DrawerPickerField<QString> *contactDrawerCountryPicker(QWidget *owner, const std::optional<QString> &value,
                                                      const QString &hint, std::function<void(const QString &)> onChanged);

} // namespace contact_drawers
