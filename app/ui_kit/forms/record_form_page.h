#pragma once

// The desktop page that adds (or edits) one record: a header with the
// page's title, "Close" and "Save" over a white card in a scroll, the card
// made of blocks that each put a bold title over a two-column grid of
// captioned fields. A record kind supplies its title, its blocks and what
// Save does; its fields are bound to the controller's texts through the
// page's makers.

#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/widgets/app_form.h"

#include "platform/rx/rx.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DrawerActionButton;
class FlowLayout;
class PhoneNumberField;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;
struct RecordFormHooks;
template <typename T> class SearchableDropdownFormField;

// One titled block of the card.
class RecordFormBlock
{
public:
    explicit RecordFormBlock(const QString &title);

    QWidget *widget() const { return m_widget; }
    // The caption (a red " *" when required) over `input`, in the grid.
    void place(int row, int col, const QString &caption, bool required, QWidget *input, int span = 1);
    // An empty holder for a field that is built again when its options change.
    QWidget *addSlot();

private:
    QWidget *m_widget;
    QGridLayout *m_grid;
};

// A box for picked records: their chips flow along the top of `column`,
// and the picker goes under them.
struct RecordFormChipBox {
    QWidget *box = nullptr;
    QVBoxLayout *column = nullptr;
    QWidget *chips = nullptr;
    FlowLayout *flow = nullptr;
};
RecordFormChipBox recordFormChipBox(QWidget *parent);

class RecordFormPage : public QWidget
{
    Q_OBJECT
public:
    using Keyboard = DrawerTextField::KeyboardType;

    ~RecordFormPage() override;

    // Back to the page that opened this one; nothing is saved.
    void close();
    DrawerActionButton *saveButton() const { return m_save; }

protected:
    RecordFormPage(const QString &objectName, const QString &title, QWidget *parent);

    AppForm *form() const { return m_form; }
    // Adds a block under the ones before it.
    void addBlock(QWidget *block);
    // What a click on "Save" does.
    void setOnSave(std::function<void()> save);
    // Save shows its spinner and takes no click while busy.
    void setBusy(bool busy);
    // Lets `hooks` check this page's form and close the page after a save,
    // until the page goes or `owner` does.
    void attachHooks(RecordFormHooks &hooks, QObject *owner);

    // A text input bound both ways to `value`, checked with the form.
    DrawerTextField *textField(const QString &name, const QString &hint, platform::RxString &value,
                               Keyboard keyboard = Keyboard::Text, FieldValidator validator = {});
    // A phone input bound to its number and dial code (without "+"), checked
    // with the form. Without a stored code the field shows "+91" and stores
    // none, so a number sent without a pick goes without a code; a code set
    // later (a pick, a detected country) shows on the field.
    PhoneNumberField *phoneField(const QString &name, platform::RxString &number,
                                 platform::Rx<std::optional<QString>> &dialCode, FieldValidator validator = {});
    // Shows `options` in `field` (made in `slot` the first time), keeping the
    // pick when it is still offered; the field stays the same widget, so an
    // open list, a typed search or the focus in it survives new options. A
    // dropdown with a check joins the form.
    void refillDropdown(SearchableDropdownFormField<QString> *&field, QWidget *slot, const QString &name,
                        const QString &hint, const QList<QString> &options, const std::optional<QString> &picked,
                        std::function<void(const QString &)> onPick,
                        std::function<std::optional<QString>(const std::optional<QString> &)> check = {});

private:
    AppForm *m_form = nullptr;
    DrawerActionButton *m_save = nullptr;
    QVBoxLayout *m_card = nullptr;
    std::function<void()> m_onSave;
    RecordFormHooks *m_hooks = nullptr;
    QPointer<QObject> m_hooksOwner;
};
