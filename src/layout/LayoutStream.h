#pragma once

// The stored form of a layout record: its 18 fields in order, each a value of the label file
// encoding (strings, floats, the two counts as integers). Label files carry one behind their
// objects; the template catalogue is a list of them.

#include "layout/LabelLayout.h"
#include "platform/ValueStream.h"

// Reads one record. A float field also takes an integer value; each string is cut to 255
// characters and then to its field's length. Throws EReadError.
TLabelLayout ReadLayoutRecord(ValueReader& reader);

// Writes one record, each string cut to its field's length.
void WriteLayoutRecord(ValueWriter& writer, const TLabelLayout& layout);
