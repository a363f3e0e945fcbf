#pragma once

// Placeholders in a formatted document (a rich text label): filled in a copy of the document,
// each taking the character format of its first character, so the label's own document never
// changes. The placeholders are those TMergeFields finds in the document's plain text.

#include "merge/LabelContext.h"

class QTextDocument;

namespace merge {

void FillDocumentFields(QTextDocument& document, const TLabelContext& label);

} // namespace merge
