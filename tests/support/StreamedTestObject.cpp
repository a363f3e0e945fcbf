/*
 * Accepts stream data only when it begins with "PIC" and throws EReadError otherwise; also
 * registers TListObject by name.
 */
#include "support/StreamedTestObject.h"

#include "platform/ValueStream.h"
#include "surface/ObjectRegistry.h"

void TestContent::SetStreamData(QByteArray data)
{
    if (!data.startsWith("PIC"))
        throw EReadError(QStringLiteral("Not a picture"));
    data_ = data;
}

void TListObject::Register()
{
    TObjectRegistry::Register(QStringLiteral("TListObject"), [](QObject* owner) { return new TListObject(owner); });
}
