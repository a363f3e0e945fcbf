/*
 * Builds a test object under the panel's owner, marks it loaded and adds it at the given bounds.
 */
#include "support/TestObject.h"

#include "platform/Geometry.h"
#include "surface/Gbasepnl.h"

TestObject* PlaceTestObject(TGBasePanel& panel, int left, int top, int width, int height)
{
    auto* object = new TestObject(panel.Owner());
    object->Loaded();
    panel.AddObject(object, platform::TRect::Bounds(left, top, width, height));
    return object;
}
