/*
 * Builds two sheets the user goes through in turn: a list of templates to pick from and a preview
 * of the message to confirm. Each widget reports through its finished signal, which its static
 * show() turns into a closed sheet and an optional result for the awaiting caller. The picker
 * draws from the shared controller: a change of its list, busy flag or failure runs rebuild(),
 * which replaces the rows only when the text describing them differs from the one last shown. The
 * pick is held as a copy of the template, so it outlives the row widgets.
 */
#include "app/templates/whatsapp_template_sheets.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/core/app_base_theme.h"

#include "app/lists/panels/page_states.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_load_error.h"
#include "app/templates/whatsapp_template.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/text/plain_labels.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The format is set because a QLabel guesses it by default: a template body that holds HTML tags
// would be rendered instead of shown as typed.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A push button reads "&" as the mark of a shortcut letter, so the text goes through mnemonicSafe
// first.
QPushButton *filledButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(platform::mnemonicSafe(text), parent);
    button->setMinimumHeight(44);
    button->setStyleSheet(u"QPushButton { background: #1E6FF1; color: white; border: none; border-radius: 8px;"
                          " font-weight: 600; }"_s);
    return button;
}

} // namespace

// ---- picker -----------------------------------------------------------------

WhatsAppTemplateBottomSheet::WhatsAppTemplateBottomSheet(QString contactName, QWidget *parent)
    : QWidget(parent)
    , m_tplCtrl(WhatsAppTemplateController::findOrPut())
    , m_contactName(std::move(contactName))
{
    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    // Lets the inner widget follow the viewport's width, so that the word-wrapped labels break
    // their lines to fit it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    m_rows = new QVBoxLayout(inner);
    m_rows->setAlignment(Qt::AlignTop);
    scroll->setWidget(inner);
    layout->addWidget(scroll, 1);
    m_next = filledButton(u"Next"_s, this);
    layout->addWidget(m_next);
    // Without a pick the invalid value makes show() return none. With one, the raw body gets the
    // name only now: "Hi {{name}}" for Ann leaves as "Hi Ann". An empty body still gives a valid
    // string, so it stays distinct from no choice.
    connect(m_next, &QAbstractButton::clicked, this, [this] {
        if (!m_selected) {
            emit finished(QVariant());
            return;
        }
        emit finished(WhatsAppTemplateController::replaceContactName(m_selected->body, m_contactName));
    });
    // One load can change more than one of these, so rebuild() may run several times for it; its
    // state comparison drops the repeats.
    m_tplCtrl.templates.watch(this, [this] { rebuild(); });
    m_tplCtrl.isLoading.watch(this, [this] { rebuild(); });
    m_tplCtrl.loadFailure.watch(this, [this] { rebuild(); });
    // Draws what the controller already holds. m_shownState starts empty and no state text is
    // empty, so this first call gets past the comparison and creates m_group.
    rebuild();
}

// Empty while a spinner or a message stands in place of the rows, since each rebuild starts with a
// new group.
QList<QAbstractButton *> WhatsAppTemplateBottomSheet::rowButtons() const
{
    return m_group ? m_group->buttons() : QList<QAbstractButton *>();
}

QWidget *WhatsAppTemplateBottomSheet::row(int index) const
{
    return index >= 0 && index < m_rowWidgets.size() ? m_rowWidgets.at(index) : nullptr;
}

// Reached from a radio click, a tap on the row and a rebuild. An index outside the current list
// leaves the pick as it was. setChecked() does not emit idClicked, so marking the radio here does
// not lead back into select().
void WhatsAppTemplateBottomSheet::select(int index)
{
    if (index < 0 || index >= m_tplCtrl.templates.size())
        return;
    m_selected = m_tplCtrl.templates.at(index);
    if (QAbstractButton *radio = m_group ? m_group->button(index) : nullptr)
        radio->setChecked(true);
}

std::optional<int> WhatsAppTemplateBottomSheet::pickedIndex() const
{
    if (!m_selected)
        return std::nullopt;
    const QList<WhatsAppTemplate> shown = m_tplCtrl.templates.values();
    for (int i = 0; i < shown.size(); ++i) {
        // With an id, a template whose text was edited still matches: pick 7 in a list that is now
        // 3, 7 gives place 1. Without one the whole record must be equal, so an edit there loses
        // the pick.
        if (m_selected->id ? shown.at(i).id == m_selected->id : shown.at(i) == *m_selected)
            return i;
    }
    return std::nullopt;
}

bool WhatsAppTemplateBottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    // A tap anywhere on a row selects it, as its radio button does (the row
    // takes the press, so that the release comes to it too).
    const bool press = event->type() == QEvent::MouseButtonPress;
    if ((press || event->type() == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The pointer is only compared with the known rows. An old row awaiting deletion is no
        // longer in the list, so its events go on to the base class.
        const int index = int(m_rowWidgets.indexOf(static_cast<QWidget *>(watched)));
        if (index >= 0) {
            if (!press)
                select(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WhatsAppTemplateBottomSheet::rebuild()
{
    const bool loadingEmpty = m_tplCtrl.isLoading() && m_tplCtrl.templates.isEmpty();
    // A failure counts only when there is nothing to show: templates already held stay visible
    // when a later load fails.
    const std::optional<QString> failure = m_tplCtrl.templates.isEmpty() && !m_tplCtrl.isLoading()
                                               ? m_tplCtrl.loadFailure()
                                               : std::nullopt;
    // The text must hold everything the user sees, or a change would not be drawn. The reason is
    // part of it, so a second failure with another reason replaces the panel. Titles and bodies
    // are kept apart by a control character, so that text moving from one to the other also counts
    // as a change.
    QString state;
    if (loadingEmpty) {
        state = u"loading"_s;
    } else if (failure) {
        state = u"failed\n"_s + *failure;
    } else if (m_tplCtrl.templates.isEmpty()) {
        state = m_tplCtrl.isLoading() ? u"empty-loading"_s : u"empty"_s;
    } else {
        state = u"rows"_s;
        for (const WhatsAppTemplate &t : m_tplCtrl.templates.values())
            state += u'\n' + t.title + u'\x1f' + t.body;
    }
    if (state == m_shownState)
        return;
    m_shownState = state;
    const ColumnChange change(m_rows); // the new rows show at once, the place held
    // Later: a row's own click may have started this rebuild.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion waits for the event loop, so the widget is hidden and detached now;
            // otherwise it would stay visible inside the column beside its replacement.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, which is separate from the widget it held.
        delete item;
    }
    if (m_group)
        m_group->deleteLater();
    m_group = new QButtonGroup(this);
    // Cleared with the rows, so that retryButton() and row() cannot return widgets that are about
    // to be deleted.
    m_retry = nullptr;
    m_rowWidgets.clear();
    // Looked up before the new rows exist, because the answer decides both whether the pick
    // survives and which radio is checked at the end.
    const std::optional<int> picked = pickedIndex();
    if (!picked)
        m_selected.reset(); // the template picked is gone from the list
    QWidget *inner = m_rows->parentWidget();
    if (loadingEmpty) {
        m_rows->addWidget(new LoadingSpinner(inner), 0, Qt::AlignCenter);
        return;
    }
    if (failure || m_tplCtrl.templates.isEmpty()) {
        // The empty fact only from a load that worked; a failed one says so,
        // with its reason and Retry.
        auto *states = PageStates::emptyOrFailed(
            {.empty = {.text = u"No WhatsApp templates found"_s},
             .failedWhat = u"WhatsApp templates"_s,
             .retry = [this] { [[maybe_unused]] auto loading = m_tplCtrl.loadTemplates(); }},
            failure, inner);
        states->setObjectName(u"whatsAppTemplatesState"_s);
        m_rows->addWidget(states);
        if (failure) {
            states->failurePanel()->setObjectName(u"whatsAppTemplatesFailure"_s);
            m_retry = states->failurePanel()->retryButton();
        } else if (!m_tplCtrl.isLoading()) {
            auto *retry = new QPushButton(u"Retry"_s, inner);
            AppBaseTheme::markPrimary(retry);
            m_retry = retry;
            connect(retry, &QAbstractButton::clicked, this, [this] { m_tplCtrl.loadTemplates(); });
            m_rows->addWidget(retry, 0, Qt::AlignCenter);
        }
        return;
    }
    for (int i = 0; i < m_tplCtrl.templates.size(); ++i) {
        const WhatsAppTemplate &t = m_tplCtrl.templates.at(i);
        auto *row = new QFrame(inner);
        row->setObjectName(u"whatsAppTemplateRow"_s);
        row->setCursor(Qt::PointingHandCursor);
        row->installEventFilter(this);
        m_rowWidgets.append(row);
        auto *rowLayout = new QHBoxLayout(row);
        auto *radio = new QRadioButton(row);
        // The group makes the radios exclusive; each has its own row as parent, so Qt's exclusion
        // among siblings would not link them. The id is the template's index, which idClicked
        // hands to select().
        m_group->addButton(radio, i);
        rowLayout->addWidget(radio, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        if (!t.title.isEmpty()) {
            auto *title = plainLabel(t.title, row);
            title->setStyleSheet(u"font-weight: 700;"_s);
            texts->addWidget(title);
        }
        // Shown with the name filled in by the same call that Next uses, so the row reads as the
        // message that will be returned.
        texts->addWidget(plainLabel(WhatsAppTemplateController::replaceContactName(t.body, m_contactName), row));
        rowLayout->addLayout(texts, 1);
        m_rows->addWidget(row);
        // Dividers stand between rows only: three templates get two.
        if (i + 1 < m_tplCtrl.templates.size()) {
            auto *divider = new QFrame(inner);
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(u"color: #E5E7EB;"_s);
            m_rows->addWidget(divider);
        }
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { select(id); });
    // Checks the new radio and copies the template again, so that a body edited under the same id
    // is the one Next returns.
    if (picked)
        select(*picked);
}

// The name is taken by value because the coroutine may outlive the caller's string. After the
// await only the result is used, not the content widget.
QCoro::Task<std::optional<QString>> WhatsAppTemplateBottomSheet::show(QWidget *context, QString contactName)
{
    auto *content = new WhatsAppTemplateBottomSheet(std::move(contactName));
    connect(content, &WhatsAppTemplateBottomSheet::finished, content,
            [content](const QVariant &result) { CustomBottomSheet::close(content, result); });
    // A close icon before the title gives up the pick.
    const QVariant result = co_await CustomBottomSheet::showCustom(
        content, context, u"Select Template"_s, 0.6,
        CustomSheetHeading{.close = CustomSheetHeading::Close::Left, .divider = true});
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

// ---- confirmation -------------------------------------------------------------

WhatsAppTemplatePreviewBottomSheet::WhatsAppTemplatePreviewBottomSheet(const QString &message, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *caption = plainLabel(u"Message Preview"_s, this);
    caption->setStyleSheet(u"font-weight: 600;"_s);
    layout->addWidget(caption);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Long messages scroll, short ones stay at the top, and the text can be selected but not
    // edited.
    auto *text = plainLabel(message, scroll);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scroll->setWidget(text);
    layout->addWidget(scroll, 1);
    auto *buttons = new QHBoxLayout;
    auto *back = new QPushButton(u"Back"_s, this);
    back->setMinimumHeight(44);
    back->setStyleSheet(u"QPushButton { border: 1px solid #1E6FF1; color: #1E6FF1; border-radius: 8px;"
                        " background: white; }"_s);
    m_back = back;
    m_next = filledButton(u"Next"_s, this);
    buttons->addWidget(back, 1);
    buttons->addWidget(m_next, 1);
    layout->addLayout(buttons);
    // Both answers are valid values, so show() can tell "Back" (false) from a dismissal that
    // brings no value (none).
    connect(m_back, &QAbstractButton::clicked, this, [this] { emit finished(false); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { emit finished(true); });
}

QCoro::Task<std::optional<bool>> WhatsAppTemplatePreviewBottomSheet::show(QWidget *context, QString message)
{
    auto *content = new WhatsAppTemplatePreviewBottomSheet(message);
    connect(content, &WhatsAppTemplatePreviewBottomSheet::finished, content,
            [content](const QVariant &result) { CustomBottomSheet::close(content, result); });
    // The close icon answers as "Back" does.
    const QVariant result = co_await CustomBottomSheet::showCustom(
        content, context, u"Template Preview"_s, 0.6,
        CustomSheetHeading{.close = CustomSheetHeading::Close::Left, .closeResult = false, .centredTitle = true,
                           .divider = true});
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toBool();
}
