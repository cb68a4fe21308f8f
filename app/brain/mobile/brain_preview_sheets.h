#pragma once

// The brain's two preview sheets: a fixed opening template as a recipient
// reads it, with its placeholders listed, and the server's preview of one
// conversation stage.

#include <QStringList>
#include <QWidget>

class BrainController;
class DtLoadErrorPanel;
class QLabel;

class BrainTemplatePreviewBottomSheet : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kEmptyText = QStringLiteral("No content yet. The template field is empty.");
    explicit BrainTemplatePreviewBottomSheet(const QString &templateText, QWidget *parent = nullptr);
    const QString templateText;
    // The chips of the "Variables used" list, in order.
    QStringList variableChips() const;
};

class BrainApiPreviewBottomSheet : public QWidget
{
    Q_OBJECT
public:
    BrainApiPreviewBottomSheet(BrainController &brain, const QString &stage, QWidget *parent = nullptr);
    QString shownText() const;
    bool showsSpinner() const;

private:
    void refresh();
    BrainController &m_brain;
    QString m_stage;
    QLabel *m_text;
    QWidget *m_box;
    QWidget *m_spinner;
    DtLoadErrorPanel *m_failure;
};

// Opens them over the window of `context`.
void showBrainTemplatePreview(QWidget *context, const QString &templateText);
void showBrainStagePreview(QWidget *context, BrainController &brain, const QString &stage);
