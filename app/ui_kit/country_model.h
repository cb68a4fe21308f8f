#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One row of the backend's country list ("/country/?all=true").
struct CountryModel {
    int id = 0;
    QString name;
    std::optional<QString> code;
    std::optional<QString> dialcode;
    QString isoalpha2;
    QString isoalpha3;
    std::optional<QString> isoalpha4;
    std::optional<QString> region;
    std::optional<QString> subRegion;
    std::optional<QString> icon;
    bool enabled = false;

    // Strict: none when `id`, `name`, `isoalpha2` or `isoalpha3` is missing,
    // or when any key holds a value of another type (null counts as missing;
    // `enabled` is false when missing). `error` receives the reason.
    static std::optional<CountryModel> fromJson(const QJsonObject &json, QString *error = nullptr);
    // All eleven keys in order, optional ones as null when none.
    QJsonObject toJson() const;

    // The enabled rows of a list; none when any row fails to read.
    static std::optional<QList<CountryModel>> listFromJson(const QJsonArray &rows, QString *error = nullptr);

    friend bool operator==(const CountryModel &, const CountryModel &) = default;
};
