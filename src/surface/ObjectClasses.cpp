#include "surface/ObjectRegistry.h"

// Each label object kind registers its class (and the drawing tool that creates it) here.
void RegisterObjectClasses()
{
}
