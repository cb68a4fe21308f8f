/*
 * Builds the pages that lead into an import on a small screen. The landing's cards hand the user's
 * choice to the controller from bulkImportCtrl() or to the router. The saved-sheets page watches
 * that same controller and redraws through rebuild() when its list, loading flag or failure
 * changes. A saved-sheet card asks the controller to sync or delete and reports the outcome in a
 * snack bar; it does not edit the list itself. Calls that wait run as coroutines and hold their
 * widgets through QPointer, because a card can be destroyed meanwhile.
 */
#include "app/bulk_import/ui/mobile/import_landing_screens.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "platform/text/plain_labels.h"

#include "app/ui_kit/forms/page_frame.h"

#include "app/bulk_import/bulk_import_controller.h"
#include "app/bulk_import/ui/desktop/import_pages_desktop.h"
#include "app/bulk_import/ui/mobile/import_mobile_widgets.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "platform/router/router.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using import_mobile::text;

namespace {

// A whole-card tap target of the landing.
class ImportSourceCard : public QFrame
{
public:
    ImportSourceCard(const QString &icon, const QString &title, const QString &description, std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("importSourceCard"));
        setCursor(Qt::PointingHandCursor);
        // The rule names this object because QLabel is itself a QFrame: a plain QFrame rule would
        // draw the border around the heading and body labels too.
        setStyleSheet(QStringLiteral("QFrame#importSourceCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 20, 16, 20);
        layout->setSpacing(10);
        // The source's icon on a light-blue disc.
        layout->addWidget(app_icon::circle(app_icon::nameOf(icon), 26, QColor(0x21, 0x96, 0xF3), QColor(0xEC, 0xF5, 0xFA), 64),
                          0, Qt::AlignHCenter);
        auto *heading = text(title, 16, QStringLiteral("#2196F3"), 600);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
        auto *body = text(description, 13, QStringLiteral("#677489"));
        body->setAlignment(Qt::AlignCenter);
        layout->addWidget(body);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The callback is tested first, since calling an empty std::function throws.
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// Puts the app bar above the body and gives the body all the height left over. It installs a new
// layout on owner, so call it once for a page that has no layout yet. The body comes back
// unchanged.
QWidget *importLandingPage(QWidget *owner, const QString &title, QWidget *body)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    SecondaryAppBarOptions bar;
    bar.showBackButton = true;
    layout->addWidget(CustomAppBar::secondary(title, bar));
    layout->addWidget(body, 1);
    return body;
}

// "Delete Configuration": true when "Delete" was pressed.
QCoro::Task<bool> importConfirmDelete(QWidget *anchor)
{
    // Both buttons end the dialog through finish(), and the value given there is what the awaited
    // presentDialog() returns. The caller is suspended until then.
    auto *dialog = new DialogContent;
    dialog->setObjectName(QStringLiteral("deleteConfigurationDialog"));
    dialog->setMinimumWidth(300);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addWidget(text(QStringLiteral("Delete Configuration"), 16, QStringLiteral("#0F172A"), 600));
    layout->addWidget(text(QStringLiteral("Are you sure you want to delete this configuration?"), 13,
                           QStringLiteral("#475569")));
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFlat(true);
    auto *remove = new QPushButton(QStringLiteral("Delete"));
    remove->setFlat(true);
    remove->setStyleSheet(QStringLiteral("color:#DB0000;font-weight:600;"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(false); });
    QObject::connect(remove, &QPushButton::clicked, dialog, [dialog] { dialog->finish(true); });
    actions->addWidget(cancel);
    actions->addWidget(remove);
    layout->addLayout(actions);
    const QVariant result = co_await presentDialog(anchor, dialog);
    // An invalid QVariant converts to false, so a result that carries no answer counts as not
    // confirmed.
    co_return result.toBool();
}

} // namespace

// ---- Landing ------------------------------------------------------------------------

BulkImportContactScreen::BulkImportContactScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BulkImportContactScreen"));
    auto *content = new PageGround;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 20, 16, 24);
    column->setSpacing(14);
    column->addWidget(text(QStringLiteral("Import Your Data into Rivevad"), 20, QStringLiteral("#0F172A"), 700));
    column->addWidget(text(QStringLiteral("Browse, Search & manage Contacts"), 13, QStringLiteral("#677489")));
    // The file and Google cards go through the controller's onTapImport(), while the sheet card
    // only navigates to the saved-sheets page. The lambdas capture nothing and look the controller
    // up at the tap, so they hold no pointer that could go stale.
    m_cards = {
        new ImportSourceCard(QStringLiteral("assets/svg/upload_from_files.svg"), QStringLiteral("Import from File"),
                             QStringLiteral("You can upload data in either CSV or XLS format.Simply choose the file "
                                            "to get started"),
                             [] { bulkImportCtrl().onTapImport(ImportContactType::file); }),
        new ImportSourceCard(QStringLiteral("assets/svg/upload_from_sheet.svg"), QStringLiteral("Upload from Sheet"),
                             QStringLiteral("Copy the data directly from a spreadsheet or a similar list.."),
                             [] {
                                 // Without a router instance the tap does nothing.
                                 if (auto *router = platform::Router::instance())
                                     router->toNamed(QStringLiteral("/import-google-sheet"));
                             }),
        new ImportSourceCard(QStringLiteral("assets/svg/sync_with_google.svg"), QStringLiteral("Sync with Google"),
                             QStringLiteral("Sync your Google Contacts"),
                             [] { bulkImportCtrl().onTapImport(ImportContactType::google); }),
    };
    for (QWidget *card : m_cards)
        column->addWidget(card);
    // The stretch takes the spare height on a tall screen, so the cards keep their natural size at
    // the top.
    column->addStretch();
    importLandingPage(this, QStringLiteral("Import Contacts"), verticalScroll(content));
}

// ---- Saved sheet card -------------------------------------------------------------------

GoogleSheetConfigCard::GoogleSheetConfigCard(GoogleSheetConfigModel config, QWidget *parent)
    : QFrame(parent), m_config(std::move(config))
{
    // The card keeps its own copy of the configuration and fills its labels from it once. Nothing
    // here updates them later, so a changed configuration needs a new card.
    setObjectName(QStringLiteral("googleSheetConfigCard"));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QFrame#googleSheetConfigCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 8, 10);
    auto *texts = new QVBoxLayout;
    // A missing tab name and an empty one are treated alike, so both get the fallback title.
    const QString tab = m_config.sheetTabName.value_or(QString());
    m_title = text(tab.isEmpty() ? QStringLiteral("Sheet") : tab, 14, QStringLiteral("#0F172A"), 600);
    texts->addWidget(m_title);
    m_subtitle = text(m_config.fileName.value_or(QString()), 12, QStringLiteral("#677489"));
    // A hidden widget takes no room in the layout, so a card without a file name has no blank
    // second line.
    m_subtitle->setVisible(!m_subtitle->text().isEmpty());
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    const auto iconButton = [](const QString &iconName, const QString &color, const QString &name) {
        auto *button = new QToolButton;
        button->setObjectName(name);
        app_icon::setIcon(button, iconName, 18, QColor(color));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QToolButton{color:%1;font-size:18px;border:none;padding:4px;}").arg(color));
        return button;
    };
    m_sync = iconButton(QStringLiteral("refresh"), QStringLiteral("#2196F3"), QStringLiteral("syncConfig"));
    m_delete = iconButton(QStringLiteral("delete"), QStringLiteral("#DB0000"), QStringLiteral("deleteConfig"));
    // A click on either button is taken by the button, so it does not also reach the card's
    // mouseReleaseEvent() and open the sheet.
    connect(m_sync, &QAbstractButton::clicked, this, [this] { sync(); });
    connect(m_delete, &QAbstractButton::clicked, this, [this] { askDelete(); });
    row->addWidget(m_sync);
    row->addWidget(m_delete);
    row->addWidget(app_icon::view(QStringLiteral("arrow_right_small"), 18, QColor(QStringLiteral("#94A3B8"))));
}

QString GoogleSheetConfigCard::title() const { return m_title->text(); }
QString GoogleSheetConfigCard::subtitle() const { return m_subtitle->text(); }

void GoogleSheetConfigCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        openSheet();
}

void GoogleSheetConfigCard::openSheet()
{
    // A missing, empty or blank address gets its own message, apart from the one for an address
    // that openWebAddress() refuses.
    const QString url = m_config.sheetUrl.value_or(QString());
    if (url.trimmed().isEmpty()) {
        customSnackBar(this, QStringLiteral("No sheet URL available"), ToastType::failed);
        return;
    }
    // True means only that the address was accepted and handed on for opening. The result of the
    // launch itself is not awaited here.
    if (!import_mobile::openWebAddress(url, this))
        customSnackBar(this, QStringLiteral("Could not launch URL"), ToastType::failed);
}

void GoogleSheetConfigCard::sync()
{
    // The controller finds the configuration by id, so one without an id has nothing to sync and
    // the click ends silently.
    if (!m_config.id)
        return;
    // The lambda captures nothing and takes its data as parameters. Parameters are copied into the
    // coroutine frame, while captures would live in the temporary lambda, which is gone once the
    // call first suspends. The QPointer turns null if the card is destroyed during the wait, and
    // then no message is shown.
    [](QPointer<GoogleSheetConfigCard> card, qint64 id) -> QCoro::Task<void> {
        const bool ok = (co_await bulkImportCtrl().syncGoogleSheetConfig(id)).ok();
        if (card)
            customSnackBar(card, ok ? QStringLiteral("Sync started successfully") : QStringLiteral("Failed to start sync"),
                           ok ? ToastType::success : ToastType::failed);
    }(this, *m_config.id);
}

void GoogleSheetConfigCard::askDelete()
{
    // Data is passed as parameters for the same reason as in sync(). The window has to be fetched
    // before the first co_await, while the card is still certain to exist.
    [](QPointer<GoogleSheetConfigCard> card, std::optional<qint64> id) -> QCoro::Task<void> {
        // The card goes when the list reloads: messages go to its window.
        QPointer<QWidget> window(card ? card->window() : nullptr);
        const bool confirmed = co_await importConfirmDelete(card);
        // Past this check the id is known to be set, so it can be dereferenced for the delete
        // call.
        if (!confirmed || !id)
            co_return;
        const bool ok = (co_await bulkImportCtrl().deleteGoogleSheetConfig(*id)).ok();
        if (window)
            customSnackBar(window, ok ? QStringLiteral("Configuration deleted successfully")
                                      : QStringLiteral("Failed to delete configuration"),
                           ok ? ToastType::success : ToastType::failed);
    }(this, m_config.id);
}

// ---- Saved sheets page ----------------------------------------------------------------------

ImportGoogleSheetScreen::ImportGoogleSheetScreen(QWidget *parent) : QWidget(parent), m_c(bulkImportCtrl())
{
    // The spinner, the empty text, the failure view and the list share one layout, and rebuild()
    // decides which of them is visible. All four must exist before the first rebuild() at the end,
    // because it touches each of them.
    setObjectName(QStringLiteral("ImportGoogleSheetScreen"));
    auto *body = new PageGround;
    auto *stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);

    auto *spinner = new LoadingSpinner;
    spinner->setDiameter(32);
    m_spinner = new QWidget;
    auto *spinnerBox = new QVBoxLayout(m_spinner);
    spinnerBox->addStretch();
    spinnerBox->addWidget(spinner, 0, Qt::AlignHCenter);
    spinnerBox->addStretch();
    stack->addWidget(m_spinner, 1);

    m_empty = new QWidget;
    auto *emptyBox = new QVBoxLayout(m_empty);
    emptyBox->addStretch();
    auto *emptyText = text(QStringLiteral("No Google Sheet configurations found"), 14, QStringLiteral("#677489"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyBox->addWidget(emptyText);
    auto *reload = new PrimaryButton(QStringLiteral("Reload"));
    // The returned task is kept in a local only to mark it as deliberately not awaited. A QCoro
    // task starts at once and runs on after its handle is dropped; the page learns the outcome
    // through its watches.
    reload->setAction([this] { [[maybe_unused]] auto loading = m_c.refreshGoogleSheetConfigs(); });
    reload->setFixedButtonWidth(140);
    reload->setTextColor(Qt::white);
    m_reload = reload;
    emptyBox->addWidget(reload, 0, Qt::AlignHCenter);
    emptyBox->addStretch();
    stack->addWidget(m_empty, 1);

    // A first page that could not be read says why, with Retry, in place of
    // the empty text.
    const QPointer<BulkImportController> retryCtrl(&m_c);
    // The callback holds the controller through a QPointer, so Retry does nothing once the
    // controller is gone.
    m_failed = pageFailureView(QStringLiteral("saved sheet imports"), QString(), [retryCtrl] {
        if (retryCtrl)
            [[maybe_unused]] auto loading = retryCtrl->refreshGoogleSheetConfigs();
    });
    stack->addWidget(m_failed, 1);

    auto *listContent = new QWidget;
    m_rows = new QVBoxLayout(listContent);
    // The bottom margin of 80 leaves room for the floating add button, which is 56 high and sits
    // 20 above the edge, 76 in all. The last card can therefore be scrolled clear of it.
    m_rows->setContentsMargins(16, 12, 16, 80);
    m_rows->setSpacing(10);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(listContent);
    // The controller tells how the last load of the saved imports ended.
    const QPointer<BulkImportController> ctrl(&m_c);
    SmartRefreshLoads loads;
    // The callbacks below dereference ctrl without a null check, so they may run only while the
    // controller lives. The same pointer is handed over as the guard.
    loads.guard = ctrl;
    loads.refresh = [ctrl] { return ctrl->refreshGoogleSheetConfigs(); };
    loads.loadMore = [ctrl] { return ctrl->loadMoreGoogleSheetConfigs(); };
    loads.hasMore = [ctrl] { return ctrl->hasMoreConfigs; };
    loads.isLoading = [ctrl] { return ctrl->isLoadingConfigs(); };
    // Either kind of failure counts, that of a refresh as well as that of loading.
    loads.failed = [ctrl] {
        const ConfigsLoadState state = ctrl->configsLoadState();
        return state == ConfigsLoadState::refreshFailed || state == ConfigsLoadState::loadFailed;
    };
    loads.follow = {dtWatch(m_c.configsLoadState), dtWatch(m_c.isLoadingConfigs)};
    loads.footer = SmartRefreshLoads::Footer::List;
    m_list = new AppSmartRefresh(scroll, std::move(loads));
    stack->addWidget(m_list, 1);
    // Cards are matched to configurations by id, with 0 standing in for a missing id. The factory
    // runs for a record that needs a new card.
    m_cards = std::make_unique<KeyedRows<qint64, GoogleSheetConfigModel>>(
        m_rows, [](const GoogleSheetConfigModel &config) { return config.id.value_or(0); },
        [](const GoogleSheetConfigModel &config) { return new GoogleSheetConfigCard(config); });
    m_rows->addStretch();

    importLandingPage(this, QStringLiteral("Upload from Sheet"), body);

    // The button is a child of the page but in no layout, so it floats over the list.
    // placeAddButton() has to position it.
    auto *add = new QToolButton(this);
    add->setObjectName(QStringLiteral("addSheetImport"));
    app_icon::setIcon(add, QStringLiteral("plus"), 26, Qt::white);
    add->setFixedSize(56, 56);
    add->setCursor(Qt::PointingHandCursor);
    // The radius of 28 is half the button's side of 56, which makes it a circle.
    add->setStyleSheet(QStringLiteral("QToolButton{background:#2196F3;border:none;border-radius:28px;}"));
    connect(add, &QToolButton::clicked, this, [this] { m_c.onTapImport(ImportContactType::sheet); });
    m_add = add;

    // Three values feed rebuild(), and it reads all of them afresh each time, so the order in
    // which they change does not matter. The direct call afterwards shows the state the controller
    // is already in.
    m_c.sheetConfigs.watch(this, [this] { rebuild(); });
    m_c.isLoadingConfigs.watch(this, [this] { rebuild(); });
    m_c.configsFailure.watch(this, [this] { rebuild(); });
    rebuild();
}

// Defined here because the header only forward-declares KeyedRows, and the unique_ptr needs the
// complete type to destroy it.
ImportGoogleSheetScreen::~ImportGoogleSheetScreen() = default;

// Picks the view from two questions: is a load running, and are there any rows. With no rows, a
// running load shows the spinner, a failed one the reason with Retry, and a successful one the
// empty text. With rows, only the list shows, even if a later refresh fails.
void ImportGoogleSheetScreen::rebuild()
{
    const bool loading = m_c.isLoadingConfigs();
    const bool any = !m_c.sheetConfigs.isEmpty();
    // The empty text only over a load that worked.
    const std::optional<QString> failure = any ? std::nullopt : m_c.configsFailure();
    m_spinner->setVisible(loading && !any);
    m_failed->setVisible(!loading && failure);
    if (failure)
        m_failed->setReason(*failure);
    m_empty->setVisible(!loading && !any && !failure);
    // A pull to refresh keeps the list and its place while it runs.
    m_list->setVisible(any);
    // The update also runs for an empty list, so cards of configurations that are gone do not
    // linger in the hidden list.
    m_cards->update(m_c.sheetConfigs.values());
}

// isVisibleTo() asks whether the view would show if the page did, so the answer also holds before
// the page is on screen, when isVisible() would be false.
bool ImportGoogleSheetScreen::showsFailure() const { return m_failed->isVisibleTo(this); }

QList<GoogleSheetConfigCard *> ImportGoogleSheetScreen::configCards() const
{
    return m_list->findChildren<GoogleSheetConfigCard *>();
}

bool ImportGoogleSheetScreen::showsSpinner() const { return m_spinner->isVisibleTo(this); }
bool ImportGoogleSheetScreen::showsEmptyText() const { return m_empty->isVisibleTo(this); }

void ImportGoogleSheetScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The button is in no layout, so it must be moved again each time the page changes size.
    placeAddButton();
}

void ImportGoogleSheetScreen::placeAddButton()
{
    // Keeps the button 20 from the right and bottom edges: on a page of 360 by 640 the 56-wide
    // button goes to x 284, y 564. Raising it keeps it above the list and able to take clicks.
    m_add->move(width() - m_add->width() - 20, height() - m_add->height() - 20);
    m_add->raise();
}
