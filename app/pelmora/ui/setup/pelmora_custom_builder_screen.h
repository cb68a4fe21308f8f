#pragma once

// The custom template builder: a name, a subject and a body written by hand,
// merge tags put in at the cursor, optional AI personalization blocks, a
// sample rendering from the backend, and the save as an own template.

#include "app/pelmora/ui/setup/pelmora_setup_logic.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class AppTextField;
class PrimaryButton;
class QVBoxLayout;

class PelmoraV2CustomBuilderScreen : public QWidget
{
    Q_OBJECT
public:
    static const QStringList kRecipientTags;
    static const QStringList kSenderTags;

    explicit PelmoraV2CustomBuilderScreen(QWidget *parent = nullptr);

    AppTextField *nameField() const { return m_name; }
    AppTextField *subjectField() const { return m_subject; }
    AppTextField *bodyField() const { return m_body; }
    AppTextField *sampleField() const { return m_sample; }
    int blockCount() const { return int(m_blocks.size()); }
    AppTextField *blockKey(int index) const { return m_blocks[index].key; }
    AppTextField *blockPrompt(int index) const { return m_blocks[index].prompt; }

    void insertTag(const QString &tag);
    void addAiBlock();
    void removeAiBlock(int index);
    void insertAiKey(int index);
    QList<pelmora_setup::AiBlockText> blockTexts() const;
    QCoro::Task<void> preview();
    QCoro::Task<void> save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Block
    {
        QWidget *row = nullptr;
        AppTextField *key = nullptr;
        AppTextField *prompt = nullptr;
    };

    QWidget *mergeTags();
    QWidget *aiBlocksSection();
    QWidget *previewSection();
    void insertInto(AppTextField *field, const QString &text);

    AppTextField *m_name = nullptr;
    AppTextField *m_subject = nullptr;
    AppTextField *m_body = nullptr;
    AppTextField *m_sample = nullptr;
    AppTextField *m_target = nullptr; // none: the body
    QList<AppTextField *> m_hadCursor;
    QList<Block> m_blocks;
    QVBoxLayout *m_blockRows = nullptr;
    PrimaryButton *m_previewButton = nullptr;
    PrimaryButton *m_saveButton = nullptr;
    bool m_saving = false;
    bool m_previewing = false;
};

// The sample rendering: the subject (when there is one) and the body.
class PelmoraV2TemplatePreviewSheet : public QWidget
{
    Q_OBJECT
public:
    PelmoraV2TemplatePreviewSheet(const QString &subject, const QString &body, QWidget *parent = nullptr);
    // The sheet asks for the whole window: the overlay's share of the
    // window's height (88 %) sets its height, and follows a resize.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
};
