/*
 * Meets the test-user interface where no second user exists: the two functions with a why
 * parameter fill it and return an empty result, and the others do nothing or return false.
 */
#include "testUser.h"

#include <QProcess>

bool TestUser::become() const
{
    return false;
}

bool TestUser::canEnter(const QString &) const
{
    return false;
}

bool runningAsRoot()
{
    return false;
}

std::optional<TestUser> testUser(const char *, QString *why)
{
    *why = QStringLiteral("no second user for permission tests on Windows");
    return std::nullopt;
}

void startAs(QProcess &, const TestUser &) {}

QString copyTheUserCanRun(const TestUser &, const QString &, const QString &, QString *why)
{
    *why = QStringLiteral("no second user for permission tests on Windows");
    return QString();
}
