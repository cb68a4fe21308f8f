#pragma once

// A scrolling column of cards built a batch at a time: the first batch when
// the list is made, the next ones as the user nears the end, so that a run
// with thousands of leads shows its first screen at once.

#include <QScrollArea>

#include <functional>

class QVBoxLayout;

class LazyCardList : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int kBatch = 8;
    using Builder = std::function<QWidget *(int index)>;

    LazyCardList(int count, Builder build, int batch = kBatch, QWidget *parent = nullptr);

    int count() const { return m_count; }
    int builtCount() const { return m_built; }
    // Builds the next batch; false when every card is built.
    bool buildMore();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillViewport();

    int m_count;
    int m_batch;
    int m_built = 0;
    Builder m_build;
    QVBoxLayout *m_column = nullptr;
};
