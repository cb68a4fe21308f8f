/*
 * Builds the knowledge tab: the editable sections on top, then a documents card and a web links
 * card side by side. The sections are redrawn in full from the controller's knowledgeBase, with
 * the one under edit drawn as fields and the rest as text. Both cards redraw their rows through
 * brainListInto() when their list changes. Fields write into strings of the controller or of the
 * sections widget, and the buttons then ask the controller to act. Watchers and fields refer to
 * the controller directly, so it must outlive the tab.
 */
#include "app/brain/desktop/tabs/brain_knowledge_tab.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "platform/text/plain_labels.h"
#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/tabs/brain_tab_parts.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/ui_kit/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;

namespace {

// The general-knowledge sections with one edited in place.
class BrainKnowledgeSections : public QWidget
{
public:
    // Three things redraw the sections from here: a change of the knowledge base, the end of an
    // edit because the agent changed, and the first call at the bottom. The close and pencil
    // buttons add their own.
    BrainKnowledgeSections(BrainController &brain, QWidget *parent) : QWidget(parent), m_brain(brain), m_edit(brain)
    {
        setObjectName(u"brainKnowledgeSections"_s);
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(16);
        brain.knowledgeBase.watch(this, [this] { rebuild(); });
        m_edit.endOnAgentChange(this, [this] { rebuild(); });
        rebuild();
    }
    // The text under edit. It is kept here and not in the fields because rebuild() destroys those:
    // if the knowledge base changes in the middle of an edit, the new fields are bound to the same
    // two strings.
    platform::RxString editTitle, editBody;

    // Throws away the whole column and draws it again, so no pointer to a widget in it may be kept
    // across a call. m_edit and the two edit strings are what carries an open edit over.
    void rebuild()
    {
        brain_kit::clearLayout(m_column);
        const QJsonObject base = m_brain.knowledgeBase();
        const QString company = icp_read::text(base.value(u"company_name"));
        m_column->addWidget(new BrainSectionHeader(
            u"book"_s, QColor(0xEC, 0xF5, 0xFA), u"General Knowledge"_s,
            company.isEmpty() ? u"The core information about your business that Lunqis uses. Click the pencil icon on any section to edit it."_s
                              : u"The core information about "_s + company
                                    + u" that Lunqis uses to understand your business. Click the pencil icon on any section to edit it."_s,
            nullptr, this, QColor()));
        const QJsonObject sections = icp_read::map(base.value(u"sections"));
        if (sections.isEmpty()) {
            auto *banner = new QFrame(this);
            banner->setObjectName(u"brainEmptyKnowledge"_s);
            banner->setStyleSheet(u"#brainEmptyKnowledge{background:#EAF6FF;border:1px solid #B9E0F6;border-radius:8px;}"_s);
            auto *row = new QHBoxLayout(banner);
            row->setContentsMargins(16, 14, 16, 14);
            row->setSpacing(10);
            row->addWidget(app_icon::view(u"info"_s, 18, brain_kit::blue, banner));
            auto *message = new QLabel(u"No knowledge base yet. Run the Onboarding chat and click <b>Generate General Knowledge</b> to fill this tab."_s, banner);
            // Rich text is fine here because the sentence is fixed and needs its bold words; no
            // text from the knowledge base goes into it.
            message->setTextFormat(Qt::RichText);
            message->setWordWrap(true);
            row->addWidget(message, 1);
            auto *link = new QPushButton(u"Go to Onboarding"_s, banner);
            link->setObjectName(u"brainGoToOnboarding"_s);
            app_icon::setIcon(link, u"forward_arrow"_s, 14, QColor(0x21, 0x96, 0xF3));
            // Mirrors the button so that the arrow comes after the words instead of before them.
            link->setLayoutDirection(Qt::RightToLeft);
            link->setFlat(true);
            link->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;}"_s);
            QPointer<BrainController> ctrl(&m_brain);
            QObject::connect(link, &QPushButton::clicked, banner, [ctrl] {
                if (ctrl)
                    ctrl->goToOnboardingTab();
            });
            row->addWidget(link);
            m_column->addWidget(banner);
            return;
        }
        const QString editing = m_edit.key();
        // The order comes from the controller because a QJsonObject is sorted by key and cannot
        // hold one of its own. A key without an entry in `sections` reads as an empty object and
        // is still drawn, with the key as title and a dash as body.
        for (const QString &key : BrainController::orderedSectionKeys(base)) {
            const QJsonObject section = icp_read::map(sections.value(key));
            // The key stands in only when the section has no "title" at all; a title that is
            // present but empty stays empty.
            const QString title = section.contains(u"title") ? icp_read::text(section.value(u"title")) : key;
            const QString body = icp_read::text(section.value(u"body_md"));
            auto *block = new QWidget(this);
            block->setObjectName(u"knowledgeSection_"_s + key);
            auto *c = new QVBoxLayout(block);
            c->setContentsMargins(0, 0, 0, 0);
            c->setSpacing(8);
            auto *head = new QHBoxLayout;
            head->addWidget(text(title, 13, 600, brain_kit::ink, block), 1);
            if (editing == key) {
                // Gives the edit up without touching the controller: what was typed stays in the
                // two strings until a pencil overwrites it.
                head->addWidget(brainIconButton(u"close"_s, brain_kit::slate, [this] {
                    m_edit.end();
                    // Queued, because rebuild() clears the column that holds the very button being
                    // clicked. The click is thus finished before its button goes.
                    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
                }, block));
                auto *save = brainIconButton(u"check_mark"_s, brain_kit::blue, [this] {
                    // The key is read before end() closes the edit, as the update still needs it.
                    // An empty key means no section is being edited, and nothing is stored.
                    const QString editedKey = m_edit.key();
                    m_edit.end();
                    // The body goes before the title in this call, and both are trimmed. No
                    // rebuild is queued here; the redraw comes through the watch on knowledgeBase.
                    if (!editedKey.isEmpty())
                        m_brain.updateKnowledgeSection(editedKey, editBody().trimmed(), editTitle().trimmed());
                }, block);
                save->setObjectName(u"knowledgeSave"_s);
                head->addWidget(save);
                c->addLayout(head);
                c->addWidget(new BrainTextField(editTitle, u"Title"_s, 1, std::nullopt, block));
                c->addWidget(new BrainTextField(editBody, QString(), 4, 14, block));
            } else {
                auto *pencil = brainIconButton(u"edit"_s, brain_kit::blue, [this, key, title, body] {
                    // The key and both strings are set before the redraw, which builds the fields
                    // from them. One key and one pair of strings serve all sections, so opening a
                    // second section ends the first edit and drops its unsaved text.
                    m_edit.start(key);
                    editTitle.set(title);
                    editBody.set(body);
                    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
                }, block);
                pencil->setObjectName(u"knowledgeEdit"_s);
                head->addWidget(pencil);
                c->addLayout(head);
                // Plain text: the body is never rendered as markup.
                QLabel *shown = text(body.isEmpty() ? u"—"_s : body, 13, 400, brain_kit::ink, block);
                shown->setStyleSheet(shown->styleSheet() + u"background:#F7F7F7;border:1px solid #E2E8F0;border-radius:6px;padding:12px;"_s);
                c->addWidget(shown);
            }
            m_column->addWidget(block);
        }
    }

private:
    BrainController &m_brain;
    QVBoxLayout *m_column;
    KnowledgeSectionEdit m_edit;
};

// One row for a document or a link: an icon, a title, an optional second line and a remove button.
// An empty subtitle adds no second label, so the row is lower. The glyph "link" is drawn in green
// and any other in blue.
QWidget *brainTile(const QString &glyph, const QString &title, const QString &subtitle, const QString &removeTip,
                   std::function<void()> onRemove, QWidget *parent)
{
    auto *tile = new QFrame(parent);
    tile->setObjectName(u"brainTile"_s);
    tile->setStyleSheet(u"#brainTile{background:#F7F7F7;border:1px solid #E2E8F0;border-radius:6px;}"_s);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addWidget(app_icon::view(glyph, 18, glyph == u"link"_s ? QColor(0x00, 0x90, 0x56) : brain_kit::blue, tile));
    auto *c = new QVBoxLayout;
    auto *shownTitle = new ElidedLabel(title, tile);
    shownTitle->setObjectName(u"brainTileTitle"_s);
    // Titles and subtitles come from file names, addresses and labels that people enter, so they
    // are shown as plain text and never read as markup.
    shownTitle->setTextFormat(Qt::PlainText);
    shownTitle->setStyleSheet(u"color:#1B1B1B;font-size:13px;font-weight:500;background:transparent;"_s);
    c->addWidget(shownTitle);
    if (!subtitle.isEmpty()) {
        auto *shownSubtitle = new ElidedLabel(subtitle, tile);
        shownSubtitle->setObjectName(u"brainTileSubtitle"_s);
        shownSubtitle->setTextFormat(Qt::PlainText);
        shownSubtitle->setStyleSheet(u"color:#677489;font-size:12px;background:transparent;"_s);
        c->addWidget(shownSubtitle);
    }
    row->addLayout(c, 1);
    QToolButton *remove = brainIconButton(u"close"_s, brain_kit::slate, std::move(onRemove), tile);
    remove->setToolTip(removeTip);
    row->addWidget(remove);
    return tile;
}

// A list's line while it holds nothing: centred, orange, 4 above and below.
QWidget *brainEmptyHint(const QString &hint, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(u"brainEmptyHint"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    QLabel *shown = text(hint, 12, 400, QColor(0xFF, 0x95, 0x00), box);
    shown->setAlignment(Qt::AlignCenter);
    column->addWidget(shown);
    return box;
}

// Keeps a layout in step with a list: it clears the layout and lets `fill` add the rows, now and
// after each change. `owner` is both the parent for the new rows and the context of the watch, so
// `list` must live as long as `owner`, and `items` is held by reference.
template <class Fill>
void brainListInto(QVBoxLayout *list, QWidget *owner, platform::RxList<BrainTextMap> &items, Fill fill)
{
    auto rebuild = [list, owner, &items, fill] {
        brain_kit::clearLayout(list);
        fill(list, owner, items());
    };
    items.watch(owner, rebuild);
    rebuild();
}

} // namespace

QWidget *buildBrainKnowledgeTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainKnowledgeTab"_s);
    QVBoxLayout *column = brainTabColumn(tab);
    column->addWidget(new BrainKnowledgeSections(brain, tab));
    column->addWidget(brainSectionDivider(tab));
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    QPointer<BrainController> ctrl(&brain);

    auto *documents = new BrainCard(24, tab);
    QLabel *docCount = text(QString(), 13, 400, brain_kit::slate, documents);
    auto *docHead = new QHBoxLayout;
    docHead->setSpacing(10);
    docHead->addWidget(app_icon::tile(u"document"_s, 18, brain_kit::blue, QColor(0xEC, 0xF5, 0xFA), 30, 8, documents));
    docHead->addWidget(text(u"Documents"_s, 16, 600, brain_kit::ink, documents), 1);
    docHead->addWidget(docCount);
    documents->body()->addLayout(docHead);
    documents->body()->addSpacing(16);
    // The drop zone: the icon over one line of text, in a dashed rounded outline.
    auto *drop = new BrainDashedBox(documents);
    drop->setObjectName(u"brainDropZone"_s);
    drop->body()->setContentsMargins(12, 22, 12, 22);
    auto *dropIcon = new QLabel(drop);
    dropIcon->setAlignment(Qt::AlignCenter);
    auto *dropText = brain_kit::text(QString(), 12, 400, brain_kit::slate, 1, drop);
    dropText->setObjectName(u"brainDropText"_s);
    dropText->setAlignment(Qt::AlignCenter);
    drop->body()->addWidget(dropIcon);
    drop->body()->addWidget(dropText);
    // Draws the drop zone in one of two states: with a picked document, its name in blue with a
    // blue outline; without one, the invitation in grey. Icon, text and outline are set together
    // in both cases, so nothing of the former state is left.
    auto showPicked = [drop, dropIcon, dropText, &brain] {
        const auto &picked = brain.pickedDocument();
        const QColor tint = picked ? brain_kit::blue : brain_kit::slate;
        const QString glyph = picked ? u"document"_s : u"cloud_upload"_s;
        dropIcon->setPixmap(app_icon::pixmap(glyph, 30, tint));
        app_icon::markIcon(dropIcon, glyph);
        dropText->setStyleSheet(u"font-size:13px;color:%1;background:transparent;"_s.arg(tint.name()));
        dropText->setText(picked ? picked->name : u"Click to choose file (.pdf, .txt)"_s);
        drop->setOutline(picked ? brain_kit::blue : brain_kit::line);
    };
    brain.pickedDocument.watch(drop, showPicked);
    // The first drawing; a document picked before the tab was built shows up at once.
    showPicked();
    drop->onTap = [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->pickDocument();
    };
    documents->body()->addWidget(drop);
    documents->body()->addSpacing(12);
    auto *uploadRow = new QHBoxLayout;
    uploadRow->setSpacing(10);
    uploadRow->addWidget(new BrainTextField(brain.documentNameController, u"Display name (optional)"_s, 1, std::nullopt, documents), 1);
    uploadRow->addWidget(brainBusyButton(u"Upload"_s, brain.isUploadingDocument, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->addDocument();
    }, documents, u"upload"_s));
    documents->body()->addLayout(uploadRow);
    documents->body()->addSpacing(12);
    auto *docList = new QVBoxLayout;
    docList->setSpacing(8);
    documents->body()->addLayout(docList);
    // The count is set in the same step as the rows, and before the early return, so an empty list
    // reads 0 over its hint.
    brainListInto(docList, documents, brain.documents, [ctrl, docCount](QVBoxLayout *list, QWidget *owner, const QList<BrainTextMap> &items) {
        docCount->setText(QString::number(items.size()));
        if (items.isEmpty()) {
            list->addWidget(brainEmptyHint(u"No documents uploaded yet."_s, owner));
            return;
        }
        // Each row's remove action carries its index by value, which holds only for the list as it
        // was drawn. That works because a change redraws all rows: when the first of three goes,
        // the other two are made again with 0 and 1.
        for (int i = 0; i < items.size(); ++i) {
            // A document without a display name is listed under its file name.
            const QString name = items[i].value(u"name"_s);
            list->addWidget(brainTile(u"document"_s, name.isEmpty() ? items[i].value(u"fileName"_s) : name, QString(),
                                      u"Hide from this list (the uploaded file stays with the agent)"_s, [ctrl, i] {
                                          if (ctrl)
                                              ctrl->removeDocument(i);
                                      }, owner));
        }
    });
    // Aligned to the top, so a card keeps its own height instead of stretching to match a longer
    // one beside it.
    row->addWidget(documents, 1, Qt::AlignTop);

    auto *links = new BrainCard(24, tab);
    QLabel *linkCount = text(QString(), 13, 400, brain_kit::slate, links);
    auto *linkHead = new QHBoxLayout;
    linkHead->setSpacing(10);
    linkHead->addWidget(app_icon::tile(u"globe"_s, 18, QColor(0x00, 0x90, 0x56), QColor(0xE8, 0xF5, 0xE9), 30, 8, links));
    linkHead->addWidget(text(u"Web Links"_s, 16, 600, brain_kit::ink, links), 1);
    linkHead->addWidget(linkCount);
    links->body()->addLayout(linkHead);
    links->body()->addSpacing(16);
    links->body()->addWidget(new BrainTextField(brain.webLinkUrlController, u"https://www.example.com/pricing"_s, 1, std::nullopt, links));
    links->body()->addSpacing(10);
    auto *crawlRow = new QHBoxLayout;
    crawlRow->setSpacing(10);
    crawlRow->addWidget(new BrainTextField(brain.webLinkLabelController, u"Label (optional)"_s, 1, std::nullopt, links), 1);
    crawlRow->addWidget(brainBusyButton(u"Crawl"_s, brain.isCrawling, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->addWebLink();
    }, links, u"globe"_s));
    links->body()->addLayout(crawlRow);
    links->body()->addSpacing(12);
    auto *linkList = new QVBoxLayout;
    linkList->setSpacing(8);
    links->body()->addLayout(linkList);
    // Works like the documents list, with the address as title and the label as second line; a
    // link without a label gets one line.
    brainListInto(linkList, links, brain.webLinks, [ctrl, linkCount](QVBoxLayout *list, QWidget *owner, const QList<BrainTextMap> &items) {
        linkCount->setText(QString::number(items.size()));
        if (items.isEmpty()) {
            list->addWidget(brainEmptyHint(u"No web links added yet."_s, owner));
            return;
        }
        for (int i = 0; i < items.size(); ++i)
            list->addWidget(brainTile(u"link"_s, items[i].value(u"url"_s), items[i].value(u"label"_s), u"Remove"_s, [ctrl, i] {
                if (ctrl)
                    ctrl->removeWebLink(i);
            }, owner));
    });
    row->addWidget(links, 1, Qt::AlignTop);
    column->addLayout(row);
    column->addStretch(1);
    return tab;
}
