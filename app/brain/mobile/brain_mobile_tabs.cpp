/*
 * Builds the bodies of the small-screen brain tabs as widget trees bound to one BrainController. A
 * build function makes the tab widget, starts its column through brainMobileTabColumn, adds the
 * cards and ends with a stretch that keeps them at the top. Text fields work on the controller's
 * own reactive strings. Parts that change shape share one pattern: a lambda clears a layout and
 * fills it again, is registered with watch, and is then called once directly for the first state.
 * Taps go to the controller, and its changed values run those lambdas. They hold plain references,
 * so the controller must be alive whenever they run.
 */
#include "app/brain/mobile/brain_mobile_tabs.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "platform/text/plain_labels.h"

#include "app/brain/brain_controller.h"
#include "app/brain/brain_records.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/brain/mobile/icp_mobile.h"
#include "app/brain/mobile/lead_plan_mobile.h"
#include "app/brain/mobile/onboard_chat_screen.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/lists/controls/tab_switcher.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;
using brain_mobile::plain;

namespace {

// A tab's column: the agent picker first.
QVBoxLayout *brainMobileTabColumn(BrainController &brain, QWidget *tab, const QString &name)
{
    tab->setObjectName(name);
    // Giving the tab to the constructor installs the layout on it, so the tab passed in must not
    // have a layout yet.
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(16);
    // A QPointer becomes null when its QObject is destroyed, so a choice made in the picker after
    // the controller has gone does nothing.
    QPointer<BrainController> ctrl(&brain);
    auto *agents = new LinkedinAccountsSection(&brain, brain.agents, brain.selectedAgent, [ctrl](LinkedinAgent agent) {
        if (ctrl)
            ctrl->onAgentChanged(agent);
    }, u"Select Agent"_s, tab);
    agents->setObjectName(u"brainAgentPicker"_s);
    column->addWidget(agents);
    return column;
}

// Makes a flat icon button that runs onTap on a click. The function is stored in the connection,
// which ends with the button, so whatever onTap captures by value lives as long as the button
// does. onTap must not be empty, because calling an empty std::function throws. A handler that
// clears the layout holding this button should queue that work, as GeneralKnowledgeCard does,
// since the click signal is still being delivered.
QToolButton *brainMobileIcon(const QString &glyph, const QColor &color, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    app_icon::setIcon(button, glyph, 18, color);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QToolButton{border:none;padding:2px;}"_s);
    QObject::connect(button, &QToolButton::clicked, button, [onTap = std::move(onTap)] { onTap(); });
    return button;
}

// Stacks a label above a text field that works on `value` itself, so the caller needs no code to
// read the text back. `value` is taken by reference and has to outlive the field.
QWidget *brainMobileField(const QString &label, platform::RxString &value, const QString &hint, int minLines,
                          QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(6);
    c->addWidget(text(label, 13, 600, brain_kit::ink, box));
    // Every identity field takes line breaks, so all of them are multi-line.
    auto *field = new BrainTextField(value, hint, minLines, std::nullopt, box);
    // The label's text is part of the object name, for example "brainField_Company Name", so
    // rewording a label also changes the name by which the field can be looked up.
    field->setObjectName(u"brainField_"_s + label);
    c->addWidget(field);
    return box;
}

// A tile of the documents or web-links list.
QWidget *brainMobileTile(const QString &glyph, const QColor &glyphColor, const QString &title, const QColor &titleColor,
                         const QString &subtitle, const QString &removeTip, std::function<void()> onRemove, QWidget *parent)
{
    auto *tile = new QFrame(parent);
    tile->setObjectName(u"brainMobileTile"_s);
    // The selector names this one object. Without it the border and background would cascade to
    // the labels and the button inside the tile as well.
    tile->setStyleSheet(u"#brainMobileTile{background:#F7F7F7;border:1px solid #E2E8F0;border-radius:6px;}"_s);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addWidget(app_icon::view(glyph, 18, glyphColor, tile));
    auto *c = new QVBoxLayout;
    c->setSpacing(2);
    // Each on one line, cut with "…" (the tooltip shows it whole).
    ElidedLabel *head = text(title, 12, 500, titleColor, 1, tile);
    head->setObjectName(u"brainTileTitle"_s);
    c->addWidget(head);
    // An empty subtitle adds no label, so the tile is one line high instead of keeping a blank
    // second line. Document tiles pass an empty one, and web links pass their label.
    if (!subtitle.isEmpty()) {
        ElidedLabel *sub = text(subtitle, 12, 400, brain_kit::slate, 1, tile);
        sub->setObjectName(u"brainTileSubtitle"_s);
        c->addWidget(sub);
    }
    // The stretch of 1 gives the text column the spare width, which keeps the remove button at the
    // right edge whatever the length of the title.
    row->addLayout(c, 1);
    QToolButton *remove = brainMobileIcon(u"close"_s, brain_kit::slate, std::move(onRemove), tile);
    remove->setObjectName(u"brainTileRemove"_s);
    remove->setToolTip(removeTip);
    row->addWidget(remove);
    return tile;
}

QLabel *brainMobileEmpty(const QString &message, QWidget *parent)
{
    QLabel *label = text(message, 12, 400, brain_mobile::orange, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The card's action button, or a progress circle while `busy` is set.
void brainMobileBusyAction(QHBoxLayout *slot, platform::Rx<bool> &busy, QWidget *owner, const QString &glyph,
                           const QString &label, const QString &name, std::function<void()> action)
{
    // Captured by value because the lambda outlives this call inside the watch. The slot is
    // cleared first, so it holds either the spinner or the button and not both. While `running` is
    // true there is no button to press, so the action cannot be started a second time from this
    // card.
    auto show = [slot, owner, glyph, label, name, action](bool running) {
        brain_kit::clearLayout(slot);
        if (running) {
            slot->addWidget(brain_mobile::spinner(20, owner));
            return;
        }
        auto *button = new BrainActionButton(glyph, label, action, owner);
        button->setObjectName(name);
        slot->addWidget(button);
    };
    busy.watch(owner, show);
    // Draws the current state without waiting for a change. The tab may be opened while an upload
    // or crawl is already running, and then the spinner has to be there from the start.
    show(busy());
}

// The entries of a card as tiles, or the empty text; the header counts them.
void brainMobileList(QVBoxLayout *list, QWidget *owner, BrainMobileSectionHeader *header,
                     platform::RxList<BrainTextMap> &items, const QString &emptyText,
                     std::function<QWidget *(int, const BrainTextMap &)> tile)
{
    // Makes the tiles anew on each change instead of patching them, because a tile's remove
    // handler keeps the index it was built with. With three entries, removing the one at index 1
    // moves the last from 2 to 1, and its tile must be rebuilt to carry the new number. `items` is
    // held by reference, so the list has to exist whenever this runs.
    auto fill = [list, owner, header, &items, emptyText, tile] {
        brain_kit::clearLayout(list);
        // Set before the test for an empty list, so the header's count also falls to 0 when the
        // last entry goes.
        header->setCount(items.size());
        if (items.isEmpty()) {
            list->addWidget(brainMobileEmpty(emptyText, owner));
            return;
        }
        for (int i = 0; i < items.size(); ++i)
            list->addWidget(tile(i, items.at(i)));
    };
    items.watch(owner, fill);
    fill();
}

} // namespace

// ---- identity ----

QWidget *buildBrainIdentityCard(BrainController &brain, QWidget *parent)
{
    auto *card = new BrainMobileBox(4, parent);
    card->setObjectName(u"brainIdentityCard"_s);
    QVBoxLayout *body = card->body();
    body->addWidget(text(u"Agent Identity"_s, 16, 600, brain_kit::ink, card));
    body->addSpacing(4);
    body->addWidget(text(u"These four fields are everything your agent uses on every LinkedIn reply. Keep them tight."_s, 12,
                         400, brain_kit::blue, card));
    body->addSpacing(16);
    // The four fields below are handed the controller's strings directly, so this card has no save
    // step and keeps no copy of the text. The number after the hint is the least number of lines:
    // 1 for the short values, 3 for the prose.
    body->addWidget(brainMobileField(u"Company Name"_s, brain.companyNameController, u"e.g. Acme Analytics"_s, 1, card));
    body->addSpacing(16);
    body->addWidget(brainMobileField(u"Booking Link"_s, brain.meetingLinkController, u"https://cal.com/your-team/intro"_s, 1, card));
    body->addSpacing(16);
    body->addWidget(brainMobileField(u"What You Sell"_s, brain.productDescriptionController,
                                     u"One short paragraph. What is the product, who it's for, why it matters. Plain English."_s, 3, card));
    body->addSpacing(16);
    // The rules are kept in valuePropositionController, so a search for the label's wording does
    // not lead to the string behind this field.
    body->addWidget(brainMobileField(u"Hard Rules (optional)"_s, brain.valuePropositionController,
                                     u"Things the agent must never do. e.g. Never mention pricing in DMs. Never message before 9am."_s, 3, card));
    return card;
}

QWidget *buildBrainIdentityScreen(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    QVBoxLayout *column = brainMobileTabColumn(brain, tab, u"brainIdentityScreen"_s);
    column->addWidget(buildBrainIdentityCard(brain, tab));
    column->addStretch(1);
    return tab;
}

// ---- knowledge ----

GeneralKnowledgeCard::GeneralKnowledgeCard(BrainController &brain, QWidget *parent)
    : QWidget(parent), m_brain(brain), m_edit(brain)
{
    setObjectName(u"generalKnowledgeCard"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // The card is redrawn when the knowledge base changes, when m_edit calls back through the
    // function given to it below, and when an edit is started or cancelled. In each case rebuild
    // reads everything again, so no widget has to be kept in step by hand.
    brain.knowledgeBase.watch(this, [this] { rebuild(); });
    m_edit.endOnAgentChange(this, [this] { rebuild(); });
    rebuild();
}

// Opens one section for editing. The key marks the section, and the title and body are copied into
// editTitle and editBody, which serve as the draft that the fields in rebuild work on. The
// knowledge base stays untouched until saveEdit. There is one draft for the whole card, so
// starting on another section overwrites what was typed in the first.
void GeneralKnowledgeCard::startEdit(const QString &key, const QString &title, const QString &body)
{
    m_edit.start(key);
    editTitle.set(title);
    editBody.set(body);
    // Queued because the pencil whose click led here sits in the column that rebuild clears. The
    // call runs from the event loop after the click handler has returned, and Qt drops it if the
    // card is destroyed before then.
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// Ends the edit and hands the trimmed draft to the controller. The order matters: the key is read
// before the edit is ended, and the edit is ended before the update, so that the rebuild caused by
// the new map finds no open section and draws this one as plain text. For example, a title typed
// as "  Pricing " is passed on as "Pricing".
void GeneralKnowledgeCard::saveEdit()
{
    const QString key = m_edit.key();
    // An empty key means that no section is open. Saves are queued, so a second one may arrive
    // after the first has already closed the edit.
    if (key.isEmpty())
        return;
    m_edit.end();
    // The controller's new map rebuilds the card.
    m_brain.updateKnowledgeSection(key, editBody().trimmed(), editTitle().trimmed());
}

// Closes the edit without calling the controller. The knowledge base does not change, so its watch
// will not redraw the card and the rebuild is asked for here, queued because the cancel button is
// itself in the cleared column. The draft strings keep their old text until the next startEdit
// overwrites them.
void GeneralKnowledgeCard::cancelEdit()
{
    m_edit.end();
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// Redraws the whole card from the knowledge base and the key held in m_edit. The section whose key
// matches gets two fields with cancel and save, and the others get their text and a pencil. Typed
// text survives a rebuild in the middle of an edit, because it is held in editTitle and editBody
// and not in the widgets that are cleared.
void GeneralKnowledgeCard::rebuild()
{
    brain_kit::clearLayout(m_column);
    const QJsonObject base = m_brain.knowledgeBase();
    const QJsonObject sections = icp_read::map(base.value(u"sections"));
    // With no sections the whole card is hidden and takes no room in the tab's column. As this
    // runs on each change of the base, the card appears again once sections arrive.
    setVisible(!sections.isEmpty());
    if (sections.isEmpty())
        return;
    auto *card = new BrainMobileBox(8, this);
    QVBoxLayout *body = card->body();
    body->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(app_icon::tile(u"book"_s, 18, brain_kit::blue, QColor(0xEC, 0xF5, 0xFA), 32, 6, card));
    head->addWidget(text(u"General Knowledge"_s, 16, 600, brain_kit::ink, card), 1);
    body->addLayout(head);
    const QString company = icp_read::text(base.value(u"company_name"));
    if (!company.isEmpty())
        body->addWidget(plain(u"The core information about "_s + company
                                  + u" that Lunqis uses to understand your business. Click the pencil icon on any section to edit it."_s,
                              12, 400, brain_kit::slate, card));
    const QString editing = m_edit.key();
    // The order comes from the controller and not from the JSON object, because QJsonObject keeps
    // its keys sorted by name.
    for (const QString &key : BrainController::orderedSectionKeys(base)) {
        const QJsonValue entry = sections.value(key);
        // A listed key without a section gives an undefined value, for which isObject is false.
        // Such a key, or one whose entry is not an object, gets no block.
        if (!entry.isObject())
            continue;
        const QJsonObject section = entry.toObject();
        // The key is the heading only when the section has no "title" member at all: a section
        // "pricing" without one is headed "pricing". A title that is present is used even if its
        // text is empty.
        const QString title = section.contains(u"title") ? icp_read::text(section.value(u"title")) : key;
        const QString sectionBody = icp_read::text(section.value(u"body_md"));
        auto *block = new QWidget(card);
        block->setObjectName(u"knowledgeSection_"_s + key);
        auto *c = new QVBoxLayout(block);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(8);
        auto *row = new QHBoxLayout;
        row->addWidget(plain(title, 13, 600, brain_kit::ink, block), 1);
        if (editing == key) {
            QToolButton *cancel = brainMobileIcon(u"close"_s, brain_kit::slate, [this] { cancelEdit(); }, block);
            cancel->setObjectName(u"knowledgeCancel"_s);
            row->addWidget(cancel);
            QToolButton *save = brainMobileIcon(u"check_mark"_s, brain_kit::blue, [this] {
                // Saving leads to a rebuild that removes this very button, so it waits until the
                // click is over. The cancel button can call cancelEdit directly because that
                // method queues its own rebuild.
                QMetaObject::invokeMethod(this, [this] { saveEdit(); }, Qt::QueuedConnection);
            }, block);
            save->setObjectName(u"knowledgeSave"_s);
            row->addWidget(save);
            c->addLayout(row);
            // The section being edited: both fields outlined in blue.
            auto *titleField = new BrainTextField(editTitle, u"Section title"_s, 1, 1, block);
            auto *bodyField = new BrainTextField(editBody, QString(), 3, 12, block);
            for (BrainTextField *field : {titleField, bodyField}) {
                field->setRestingOutline(brain_kit::blue);
                c->addWidget(field);
            }
        } else {
            // Captures the texts of this build by value, so the draft starts with what is on
            // screen. The body is passed as stored: an empty one opens as an empty field, not with
            // the dash shown below.
            QToolButton *pencil = brainMobileIcon(u"edit"_s, brain_kit::slate, [this, key, title, sectionBody] {
                startEdit(key, title, sectionBody);
            }, block);
            pencil->setObjectName(u"knowledgeEdit"_s);
            row->addWidget(pencil);
            c->addLayout(row);
            // Plain text: the body is never rendered as markup.
            QLabel *shown = plain(sectionBody.isEmpty() ? u"—"_s : sectionBody, 13, 400, brain_kit::ink, block);
            shown->setObjectName(u"knowledgeBody"_s);
            // setStyleSheet replaces the whole sheet, so the new rules are added to those the
            // label already has. Setting them alone would drop the earlier ones.
            shown->setStyleSheet(shown->styleSheet() + u"background:#F7F7F7;border-radius:6px;padding:10px;"_s);
            c->addWidget(shown);
        }
        body->addWidget(block);
    }
    m_column->addWidget(card);
}

// Builds the card in the order of its use. A tap on the dashed box starts pickDocument, and the
// choice comes back through pickedDocument; the upload button calls addDocument and gives way to a
// spinner while isUploadingDocument is set; the list draws brain.documents. The card keeps no
// state of its own, so it is right whenever it is opened.
QWidget *buildBrainDocumentsCard(BrainController &brain, QWidget *parent)
{
    auto *card = new BrainMobileBox(4, parent);
    card->setObjectName(u"brainDocumentsCard"_s);
    QVBoxLayout *body = card->body();
    QPointer<BrainController> ctrl(&brain);
    auto *header = new BrainMobileSectionHeader(u"document"_s, brain_kit::blue, QColor(0xEC, 0xF5, 0xFA), u"Documents"_s, card);
    body->addWidget(header);
    body->addSpacing(16);

    auto *drop = new BrainDashedBox(card);
    drop->setObjectName(u"brainDropZone"_s);
    QLabel *dropIcon = text(QString(), 24, 400, brain_kit::slate, drop);
    dropIcon->setAlignment(Qt::AlignCenter);
    auto *dropText = brain_kit::text(QString(), 12, 400, brain_kit::slate, 1, drop);
    dropText->setObjectName(u"brainDropText"_s);
    dropText->setAlignment(Qt::AlignCenter);
    drop->body()->addWidget(dropIcon);
    drop->body()->addWidget(dropText);
    // Updates the box in place instead of rebuilding it, so the icon, colour, text and outline are
    // each set for both cases. A property set for only one case would stay behind when the picked
    // file is cleared.
    auto showPicked = [drop, dropIcon, dropText, &brain] {
        const auto &picked = brain.pickedDocument();
        const QColor tint = picked ? brain_kit::blue : brain_kit::slate;
        dropIcon->setPixmap(app_icon::pixmap(picked ? u"document"_s : u"cloud_upload"_s, 32, tint));
        app_icon::markIcon(dropIcon, picked ? u"document"_s : u"cloud_upload"_s);
        const QString shown = picked ? picked->name : u"Click to choose file (.pdf, .txt)"_s;
        dropText->setStyleSheet(u"font-size:12px;color:%1;"_s.arg(tint.name()));
        dropText->setText(shown);
        drop->setOutline(picked ? brain_kit::blue : brain_kit::line);
    };
    brain.pickedDocument.watch(drop, showPicked);
    showPicked();
    // The call is started and not waited for. Its outcome reaches the box through the
    // pickedDocument watch above.
    drop->onTap = [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->pickDocument();
    };
    body->addWidget(drop);
    body->addSpacing(12);

    auto *uploadRow = new QHBoxLayout;
    uploadRow->setSpacing(10);
    auto *name = new BrainTextField(brain.documentNameController, u"Display name (optional)"_s, 1, 1, card);
    uploadRow->addWidget(name, 1);
    auto *uploadSlot = new QHBoxLayout;
    uploadRow->addLayout(uploadSlot);
    brainMobileBusyAction(uploadSlot, brain.isUploadingDocument, card, u"upload"_s, u"Upload"_s, u"brainUpload"_s, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->addDocument();
    });
    body->addLayout(uploadRow);
    body->addSpacing(12);

    auto *list = new QVBoxLayout;
    list->setSpacing(8);
    body->addLayout(list);
    brainMobileList(list, card, header, brain.documents, u"No documents uploaded yet."_s, [card, ctrl](int i, const BrainTextMap &item) {
        // An entry with an empty name is shown under its file name: name "" with fileName
        // "faq.pdf" appears as "faq.pdf".
        const QString shown = item.value(u"name"_s).isEmpty() ? item.value(u"fileName"_s) : item.value(u"name"_s);
        // Removing only hides the entry here: the uploaded file stays with the agent.
        return brainMobileTile(u"document"_s, brain_kit::blue, shown, brain_kit::ink, QString(),
                               u"Hide from this list (the uploaded file stays with the agent)"_s, [ctrl, i] {
                                   if (ctrl)
                                       ctrl->removeDocument(i);
                               }, card);
    });
    return card;
}

// Has the same build as the documents card, but the input is typed instead of picked. addWebLink
// takes no arguments, because the address and label already stand in the controller's strings that
// the two fields work on.
QWidget *buildBrainWebLinksCard(BrainController &brain, QWidget *parent)
{
    auto *card = new BrainMobileBox(4, parent);
    card->setObjectName(u"brainWebLinksCard"_s);
    QVBoxLayout *body = card->body();
    QPointer<BrainController> ctrl(&brain);
    auto *header = new BrainMobileSectionHeader(u"globe"_s, brain_mobile::green, QColor(0xE8, 0xF5, 0xE9), u"Web Links"_s, card);
    body->addWidget(header);
    body->addSpacing(16);
    body->addWidget(new BrainTextField(brain.webLinkUrlController, u"https://www.example.com/pricing"_s, 1, 1, card));
    body->addSpacing(10);
    auto *crawlRow = new QHBoxLayout;
    crawlRow->setSpacing(10);
    crawlRow->addWidget(new BrainTextField(brain.webLinkLabelController, u"Label (optional)"_s, 1, 1, card), 1);
    auto *crawlSlot = new QHBoxLayout;
    crawlRow->addLayout(crawlSlot);
    brainMobileBusyAction(crawlSlot, brain.isCrawling, card, u"globe"_s, u"Crawl"_s, u"brainCrawl"_s, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->addWebLink();
    });
    body->addLayout(crawlRow);
    body->addSpacing(12);
    auto *list = new QVBoxLayout;
    list->setSpacing(8);
    body->addLayout(list);
    brainMobileList(list, card, header, brain.webLinks, u"No web links added yet."_s, [card, ctrl](int i, const BrainTextMap &item) {
        // The address is the title and the label the second line, so a link added without a label
        // has a tile of one line.
        return brainMobileTile(u"link"_s, brain_mobile::green, item.value(u"url"_s), brain_kit::blue, item.value(u"label"_s),
                               u"Remove"_s, [ctrl, i] {
                                   if (ctrl)
                                       ctrl->removeWebLink(i);
                               }, card);
    });
    return card;
}

QWidget *buildBrainKnowledgeScreen(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    QVBoxLayout *column = brainMobileTabColumn(brain, tab, u"brainKnowledgeScreen"_s);
    column->addWidget(new GeneralKnowledgeCard(brain, tab));
    column->addWidget(buildBrainDocumentsCard(brain, tab));
    column->addWidget(buildBrainWebLinksCard(brain, tab));
    column->addStretch(1);
    return tab;
}

// ---- conversation ----

namespace {

// Builds the card of one conversation stage in one of two shapes, chosen by `prompt`. With a
// prompt string it has a preview button and one field. With null it is the opening card, which has
// a mode switcher and a field that depends on the mode; `hint` is not used then, as each mode
// brings its own.
QWidget *brainMobileStageCard(BrainController &brain, const QString &title, const QString &stage,
                              platform::RxString *prompt, const QString &hint, QWidget *parent)
{
    auto *card = new BrainMobileBox(8, parent);
    card->setObjectName(u"stage_"_s + stage);
    QVBoxLayout *body = card->body();
    body->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->addWidget(text(title, 14, 600, brain_kit::ink, card), 1);
    auto *previewSlot = new QHBoxLayout;
    head->addLayout(previewSlot);
    body->addLayout(head);
    if (prompt) {
        // The null third value says that this stage has no fixed template to preview. Only the
        // opening card in its template mode passes one.
        previewSlot->addWidget(new BrainPreviewButton(brain, {title, stage, nullptr}, card));
        body->addWidget(new BrainTextField(*prompt, hint, 3, std::nullopt, card));
        return card;
    }
    // The opening card: the kit's switcher over the mode, and the field of
    // the chosen mode.
    CommonTabSwitcher::Params switcher;
    switcher.labels = {u"AI-generated"_s, u"Fixed Template"_s};
    // The switcher is given openingMode itself, so no tap handler is needed here: the watch on the
    // same value swaps the field. The order of the labels fixes the meaning of the index, with 0
    // for the AI prompt and 1 for the template.
    switcher.index = &brain.openingMode;
    auto *modes = new CommonTabSwitcher(switcher, card);
    modes->setObjectName(u"openingModes"_s);
    body->addWidget(modes);
    auto *fieldSlot = new QVBoxLayout;
    body->addLayout(fieldSlot);
    // Replaces both the preview button and the field, since both depend on the mode. In mode 0 the
    // field edits openingPromptController and the button gets no template. In mode 1 the field
    // edits openingTemplateController and the button gets a pointer to that same string.
    auto showMode = [&brain, fieldSlot, previewSlot, card, title, stage](int mode) {
        brain_kit::clearLayout(previewSlot);
        previewSlot->addWidget(new BrainPreviewButton(
            brain, {title, stage, mode == 0 ? nullptr : &brain.openingTemplateController}, card));
        // Each mode has a field of its own, so each keeps its text.
        brain_kit::clearLayout(fieldSlot);
        auto *field = mode == 0
                          ? new BrainTextField(brain.openingPromptController, u"How the agent should open a conversation…"_s, 3, std::nullopt, card)
                          : new BrainTextField(brain.openingTemplateController, u"Enter your fixed opening template…"_s, 3, std::nullopt, card);
        field->setObjectName(mode == 0 ? u"opening_ai"_s : u"opening_template"_s);
        fieldSlot->addWidget(field);
    };
    brain.openingMode.watch(card, showMode);
    showMode(brain.openingMode());
    return card;
}

} // namespace

QWidget *buildBrainConversationScreen(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    QVBoxLayout *column = brainMobileTabColumn(brain, tab, u"brainConversationScreen"_s);
    auto *card = new BrainMobileBox(8, tab);
    card->body()->setSpacing(12);
    card->body()->addWidget(text(u"Conversation Stages"_s, 16, 600, brain_kit::ink, card));
    card->body()->addWidget(brainMobileStageCard(brain, u"Opening"_s, brain_stage::opening, nullptr, QString(), card));
    card->body()->addWidget(brainMobileStageCard(brain, u"Pitch"_s, brain_stage::pitch, &brain.pitchPromptController,
                                                 u"The core value pitch the agent delivers…"_s, card));
    card->body()->addWidget(brainMobileStageCard(brain, u"Follow Up"_s, brain_stage::followUp, &brain.followUpPromptController,
                                                 u"How the agent should follow up after no reply…"_s, card));
    column->addWidget(card);
    column->addStretch(1);
    return tab;
}

// ---- onboarding, profiles, lead plans ----

QWidget *buildBrainOnboardScreen(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    QVBoxLayout *column = brainMobileTabColumn(brain, tab, u"brainOnboardScreen"_s);
    auto *slot = new QVBoxLayout;
    column->addLayout(slot);
    column->addStretch(1);
    // The onboarding card is given plain values and not reactive ones, so a change of the selected
    // agent needs a new card.
    auto rebuild = [slot, tab, &brain] {
        brain_kit::clearLayout(slot);
        const LinkedinAgent agent = brain.selectedAgent();
        const QString company = agent && !agent->companyName.isEmpty() ? agent->companyName : u"your company"_s;
        // Stays empty when no agent is selected, so the card then receives a std::function that
        // holds nothing.
        std::function<void()> start;
        if (agent) {
            // The agent's values are copied, so the chat opens for the agent the card was drawn
            // for. The raw `tab` pointer is valid in the handler because the card is a child of
            // the tab and goes with it.
            const qint64 id = agent->id;
            const QString agentName = agent->agentName;
            const QString domain = brain_onboard::companyDomain(*agent);
            start = [tab, id, agentName, company, domain] {
                brain_mobile::pushPage(tab, new OnboardChatScreen(id, agentName, company, domain));
            };
        }
        slot->addWidget(new BrainOnboardingCard(company, agent ? agent->companyWebsite : QString(), std::move(start), tab));
    };
    brain.selectedAgent.watch(tab, rebuild);
    rebuild();
    return tab;
}

QWidget *buildBrainIcpScreen(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    QVBoxLayout *column = brainMobileTabColumn(brain, tab, u"brainIcpScreen"_s);
    column->addWidget(new BrainIcpListCard(brain, tab));
    column->addWidget(new TargetingRulesCard(brain, tab));
    column->addStretch(1);
    return tab;
}

QWidget *buildBrainLeadPlanScreen(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    QVBoxLayout *column = brainMobileTabColumn(brain, tab, u"brainLeadPlanScreen"_s);
    column->addWidget(new BrainActivePlansCard(brain, tab));
    column->addSpacing(8);
    column->addStretch(1);
    return tab;
}
