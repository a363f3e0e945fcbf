#pragma once

#include <QObject>

#include "surface/GGraphc.h"

// A plain label object for tests of the shared behaviour: it paints nothing of its own.
class TestObject : public TGGraphicControl {
    Q_OBJECT
public:
    using TGGraphicControl::TGGraphicControl;
};

// A label object placed on `panel` at the given bounds, as a drawing tool would place it.
TestObject* PlaceTestObject(class TGBasePanel& panel, int left, int top, int width, int height);
