#pragma once

// One section of a record page that is remade only when what it shows
// changed. The page gives each section a key of the values it draws (the
// record's fields it reads, as text) and its builder; a reload, a refresh
// or a save that brings the same values for a section leaves its widgets
// alone, so the page around it keeps its scroll positions, its focus and
// any editor open in it.
//
//   m_about->show(sectionKey(json, {u"website", u"emails"}), [&] { return buildAbout(company); });

#include "app/ui_kit/widgets/scroll_hold.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>

class KeptSection : public QWidget
{
public:
    explicit KeptSection(QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }

    // Shows what `build` makes unless the section already shows `key`.
    // Returns whether it was remade.
    template <class Build>
    bool show(const QByteArray &key, Build &&build)
    {
        if (m_content && key == m_key)
            return false;
        m_key = key;
        // The column around keeps its scroll while the section changes.
        const ScrollHold hold(this);
        QWidget *fresh = build();
        if (m_content) {
            layout()->removeWidget(m_content);
            m_content->hide();
            m_content->deleteLater();
        }
        m_content = fresh;
        if (fresh)
            layout()->addWidget(fresh);
        showAddedWidgets(layout());
        return true;
    }

    QWidget *content() const { return m_content; }

private:
    QByteArray m_key;
    QWidget *m_content = nullptr;
};

// The values of `keys` in `record`, as one text: the key of a section that
// shows those fields.
inline QByteArray sectionKey(const QJsonObject &record, std::initializer_list<const char16_t *> keys)
{
    QJsonArray values;
    for (const char16_t *key : keys)
        values.append(record.value(QString::fromUtf16(key)));
    return QJsonDocument(values).toJson(QJsonDocument::Compact);
}

// The key of a section that shows these texts.
inline QByteArray valuesKey(const QStringList &values)
{
    return values.join(QChar(0x1F)).toUtf8();
}
