#pragma once

#include <QAccessible>

class QObject;

// Makes sure a widget reaches a screen reader with the role its accessibility factory
// gives it. A reader's bridge may ask for a widget's interface while the widget is still
// being built, before the factory can know it, and keeps the plain interface it got then;
// such an interface is dropped, so that the next question builds the right one.
void settleAccessible(QObject *object, QAccessible::Role role);
