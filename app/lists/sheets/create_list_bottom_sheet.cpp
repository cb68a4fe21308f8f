/*
 * Asks for a list's name and description and has an installed function create the list. `show`
 * puts the sheet on the window's overlay and waits for the value it closes with; `createList`
 * checks the form, awaits the creator and closes the sheet with true when that worked. The creator
 * is shared by the whole process and has to be set before a list can be created. `isCreating` both
 * blocks a second run and swaps the button for the spinner.
 */
#include "app/lists/sheets/create_list_bottom_sheet.h"

#include "app/lists/sheets/sheet_parts.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A static inside the function is built on first use, and the reference lets `setCreator` assign
// to it.
CreateListBottomSheet::Creator &installedCreator()
{
    static CreateListBottomSheet::Creator creator;
    return creator;
}

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget_style::uiFont(14, 500));
    label->setStyleSheet(u"color: #2A2A2A;"_s);
    return label;
}

QPushButton *textButton(const QString &text, const QString &color, QWidget *parent)
{
    auto *button = new QPushButton(platform::mnemonicSafe(text), parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(widget_style::uiFont(14, 600));
    button->setStyleSheet(u"QPushButton { color: %1; border: none; padding: 6px 10px; }"_s.arg(color));
    return button;
}

} // namespace

void CreateListBottomSheet::setCreator(Creator creator)
{
    installedCreator() = std::move(creator);
}

QCoro::Task<bool> CreateListBottomSheet::show(QWidget *context, QString listKind)
{
    platform::OverlayHost *overlay = platform::OverlayHost::of(context);
    if (!overlay)
        co_return false;
    // An invalid `QVariant` reads as false, so a sheet closed without a value counts as nothing
    // created.
    const QVariant result = co_await overlay->showSheetForResult(new CreateListBottomSheet(std::move(listKind)));
    co_return result.toBool();
}

CreateListBottomSheet::CreateListBottomSheet(QString listKind, QWidget *parent)
    : QWidget(parent), m_kind(std::move(listKind))
{
    useSheetPalette(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 24);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(u"Create New List"_s, this);
    title->setFont(widget_style::uiFont(18, 600));
    header->addWidget(title, 1);
    auto *close = textButton(u"Close"_s, u"#677489"_s, this);
    connect(close, &QPushButton::clicked, this, [this] { closeOwnLayer(this); });
    m_close = close;
    header->addWidget(close);
    auto *create = textButton(u"Create"_s, u"#2196F3"_s, this);
    connect(create, &QPushButton::clicked, this, [this] { createList(); });
    m_create = create;
    header->addWidget(create);
    m_spinner = new LoadingSpinner(this);
    m_spinner->setColor(sheet_style::kAccent);
    m_spinner->setDiameter(20);
    m_spinner->setFixedSize(40, 32);
    m_spinner->hide();
    header->addWidget(m_spinner);
    column->addLayout(header);
    column->addSpacing(8);

    column->addWidget(fieldLabel(u"List Name *"_s, this));
    m_name = new AppTextField(u"Enter list name"_s, this);
    // A name of blanks is refused, matching the trim in `createList`; `nullopt` means the text is
    // valid.
    m_name->setValidator([](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return u"Please enter a list name"_s;
        return std::nullopt;
    });
    // The description is not added to the form, so it may stay empty without blocking the
    // creation.
    m_form.addField(m_name);
    column->addWidget(m_name);
    column->addSpacing(8);

    column->addWidget(fieldLabel(u"Description"_s, this));
    m_description = new AppTextField(u"Enter list description"_s, this);
    m_description->setKeyboardType(AppTextField::KeyboardType::Multiline);
    m_description->setLines(1, 3);
    column->addWidget(m_description);

    // Close stays usable while the creator runs, so the sheet can be gone before the answer comes;
    // `createList` allows for that.
    isCreating.watch(this, [this](bool creating) {
        m_create->setVisible(!creating);
        m_spinner->setVisible(creating);
    });
}

CreateListBottomSheet::~CreateListBottomSheet() = default;

QCoro::Task<void> CreateListBottomSheet::createList()
{
    if (isCreating() || !m_form.validate())
        co_return;
    isCreating.set(true);
    // Turns null when the sheet is destroyed during the wait below; members may be touched again
    // only after it has been checked.
    const QPointer<CreateListBottomSheet> self(this);
    // A copy, because `setCreator` may replace the installed function while this run is suspended,
    // and a coroutine lambda reads its captures from the function object.
    const Creator creator = installedCreator();
    ListCreation outcome;
    try {
        // Thrown inside the `try`, so a missing creator ends like a failed one.
        if (!creator)
            throw std::runtime_error("no list creator is installed");
        // The description goes first and the name second. Both are strings, so swapping them would
        // still compile.
        outcome = co_await creator(m_description->text().trimmed(), m_name->text().trimmed(), m_kind);
    } catch (...) {
        // An empty outcome means not created and no reason, so the user reads `kCreateFailed`; the
        // exception's own text is not shown.
        outcome = {};
    }
    if (!self)
        co_return;
    // Brings the Create button back before the outcome is handled, so a failed attempt can be
    // repeated.
    isCreating.set(false);
    if (outcome.created) {
        closeOwnLayer(this, QVariant(true));
        co_return;
    }
    // The sheet stays open with what was typed; the user learns why.
    customSnackBar(this, outcome.errorText.isEmpty() ? kCreateFailed : outcome.errorText, ToastType::failed);
}

void CreateListBottomSheet::paintEvent(QPaintEvent *)
{
    paintSheetSurface(this);
}
