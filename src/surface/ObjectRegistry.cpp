/*
 * Keeps the table from class names to factories in one function-local static, which is created on
 * first use.
 */
#include "surface/ObjectRegistry.h"

#include <QHash>

namespace {

QHash<QString, TObjectRegistry::Factory>& Classes()
{
    static QHash<QString, TObjectRegistry::Factory> classes;
    return classes;
}

} // namespace

void TObjectRegistry::Register(const QString& className, Factory factory)
{
    // `insert` replaces any earlier factory for the same name, so the last registration wins.
    Classes().insert(className, std::move(factory));
}

bool TObjectRegistry::IsRegistered(const QString& className) { return Classes().contains(className); }

TGGraphicControl* TObjectRegistry::Create(const QString& className, QObject* owner)
{
    const auto it = Classes().constFind(className);
    return it == Classes().constEnd() ? nullptr : (*it)(owner);
}

QStringList TObjectRegistry::ClassNames()
{
    QStringList names = Classes().keys();
    // Hash keys come unordered; sorting makes the list stable.
    names.sort();
    return names;
}
