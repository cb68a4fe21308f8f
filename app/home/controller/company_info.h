#pragma once

#include <QJsonObject>
#include <QString>

// A company as the company pickers and the contact filter's company choice
// list it.
struct CompanyInfo
{
    qint64 id = 0;
    QString name; // JSON "company_name"

    // Strict: an id that is not an integer, or a company_name, website,
    // company_email or contact_number that is not text, throws
    // std::invalid_argument.
    static CompanyInfo fromJson(const QJsonObject &json);

    friend bool operator==(const CompanyInfo &, const CompanyInfo &) = default;
};
