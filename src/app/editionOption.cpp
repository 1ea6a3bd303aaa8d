/*
 * Scans the raw arguments for --edition alone and returns either an edition or an error message,
 * never both.
 */
#include "app/editionOption.h"

namespace {

std::optional<Edition> editionNamed(const QString &value)
{
    if (value == QLatin1String("2000"))
        return Edition::Y2000;
    if (value == QLatin1String("current"))
        return Edition::Current;
    return std::nullopt;
}

} // namespace

EditionChoice editionFromArguments(const QStringList &arguments)
{
    const QString option = QStringLiteral("--edition");
    EditionChoice choice{Edition::Y2000, {}};
    // the first is the program itself
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        QString value;
        if (a == option) {
            if (i + 1 >= arguments.size())
                return {std::nullopt, QStringLiteral("--edition needs a value: 2000 or current")};
            // Stepping over the value keeps it from being examined as an argument of its own.
            value = arguments.at(++i);
        } else if (a.startsWith(option + QLatin1Char('='))) {
            value = a.mid(option.size() + 1);
        } else {
            continue;
        }
        // A later --edition replaces an earlier one, so current followed by 2000 gives 2000, but a
        // bad value ends the scan at once, whatever follows it.
        choice.edition = editionNamed(value);
        if (!choice.edition)
            return {std::nullopt,
                    QStringLiteral("unknown edition \"%1\": 2000 or current").arg(value)};
    }
    return choice;
}
