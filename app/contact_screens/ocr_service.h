#pragma once

// Reading a business card: the platform's on-device text recognition gives
// the card's text, and fixed patterns pick the person's name, title,
// company, phone, e-mail, web and LinkedIn addresses and postal address out
// of it. The picking is plain code over the text (parseCardText).

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

struct CardData {
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> fullName;
    std::optional<QString> title;
    std::optional<QString> company;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> website;
    std::optional<QString> address;
    std::optional<QString> linkedin;
    std::optional<QString> fullData;

    // The eleven keys, absent values as null.
    QJsonObject toJson() const;
    QString toString() const;
    friend bool operator==(const CardData &, const CardData &) = default;
};

class OcrService
{
public:
    // The fields of a card's recognised text; never fails.
    static CardData parseCardText(const QString &text);

    // Recognises the text of the picture at `imagePath` and reads it. A
    // platform without text recognition fails with its error.
    QCoro::Task<CardData> recognizeContact(QString imagePath);
    // Releases the recognizer; the service serves one recognition.
    void dispose() { m_disposed = true; }

private:
    bool m_disposed = false;
};
