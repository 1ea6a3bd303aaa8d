/*
 * Queries the object's accessibility interface and deletes it by its id when its role differs from
 * the wanted one.
 */
#include "common/accessible.h"

#include <QAccessibleInterface>

void settleAccessible(QObject *object, QAccessible::Role role)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (iface && iface->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
