#pragma once

// The label object classes by name. The label file reader creates objects through it, and the
// drawing tools name the class they create; each object kind adds its row when registered.

#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class TGGraphicControl;

class TObjectRegistry {
public:
    using Factory = std::function<TGGraphicControl*(QObject* owner)>;

    static void Register(const QString& className, Factory factory);
    static bool IsRegistered(const QString& className);
    // A new object of the class owned by `owner`, or nullptr for an unknown class.
    static TGGraphicControl* Create(const QString& className, QObject* owner);
    static QStringList ClassNames();
};

// Registers every label object class the program has; safe to call more than once.
void RegisterObjectClasses();
