#include "surface/ObjectRegistry.h"

#include <QHash>

namespace {

QHash<QString, ObjectRegistry::Factory>& Classes()
{
    static QHash<QString, ObjectRegistry::Factory> classes;
    return classes;
}

} // namespace

void ObjectRegistry::Register(const QString& className, Factory factory)
{
    Classes().insert(className, std::move(factory));
}

bool ObjectRegistry::IsRegistered(const QString& className) { return Classes().contains(className); }

TGGraphicControl* ObjectRegistry::Create(const QString& className, QObject* owner)
{
    const auto it = Classes().constFind(className);
    return it == Classes().constEnd() ? nullptr : (*it)(owner);
}

QStringList ObjectRegistry::ClassNames()
{
    QStringList names = Classes().keys();
    names.sort();
    return names;
}
