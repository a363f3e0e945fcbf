#include "merge/DocumentFields.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include "merge/MergeFields.h"

namespace merge {

void FillDocumentFields(QTextDocument& document, const TLabelContext& label)
{
    // A placeholder's name holds no brace and no line or paragraph break, as TMergeFields reads it.
    static const QRegularExpression Placeholder(QStringLiteral("\\{\\{[^{}\\n\\r\\x{2029}\\x{2028}]*\\}\\}"));
    QTextCursor found = document.find(Placeholder);
    while (!found.isNull()) {
        const TMergeFields fields = TMergeFields::Parse(found.selectedText());
        if (fields.HasFields())
            found.insertText(fields.Fill(label));
        found = document.find(Placeholder, found);
    }
}

} // namespace merge
