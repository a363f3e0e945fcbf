/*
 * Copies each name in Copied from source to target through Qt's meta-object system, in list order;
 * a name the target lacks, or that the source holds at another index, throws std::logic_error.
 */
#include "surface/SettingsCopy.h"

#include <QMetaProperty>
#include <QObject>
#include <stdexcept>
#include <string>

void TSettingsCopy::Apply(QObject& target, const QObject& source) const
{
    const QMetaObject* meta = target.metaObject();
    for (const char* name : Copied) {
        const int index = meta->indexOfProperty(name);
        if (index < 0 || source.metaObject()->indexOfProperty(name) != index)
            throw std::logic_error(std::string("No published property ") + name + " to copy in " + meta->className());
        const QMetaProperty property = meta->property(index);
        property.write(&target, property.read(&source));
    }
}
