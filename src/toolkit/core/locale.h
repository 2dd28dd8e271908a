#pragma once
// The regional settings as the program sees them: read from the system locale,
// replaceable by tests (which set Czech values).

#include <QChar>
#include <QString>

namespace toolkit {

struct LocaleSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QChar(0x00A0);
    QString shortDateFormat = QStringLiteral("d.M.yyyy"); // QDate format
    QString longTimeFormat = QStringLiteral("H:mm:ss");   // QTime format, no time zone
    bool farEast = false;
    bool middleEast = false;
};

class Locale {
public:
    // The settings in force: the test override when one is set, else the system's.
    static const LocaleSettings &current();
    static QChar decimalSeparator() { return current().decimalSeparator; }

    static void setOverride(const LocaleSettings &settings);
    static void clearOverride();

    // Czech values as the tests use them: ",", " ", "dd.MM.yyyy", "H:mm:ss".
    static LocaleSettings czech();

    // Locale-aware case of a text.
    static QString upper(const QString &text);
    static QString lower(const QString &text);
    static QChar upper(QChar c);
    static QChar lower(QChar c);
};

} // namespace toolkit
