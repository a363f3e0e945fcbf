#include "merge/MergeFields.h"

namespace merge {

namespace {

const QString Opening = QStringLiteral("{{");
const QString Closing = QStringLiteral("}}");

bool UsableName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'))
        && !name.contains(QLatin1Char('}'));
}

} // namespace

TMergeFields TMergeFields::Parse(const QString& text)
{
    TMergeFields fields;
    qsizetype done = 0; // text before this position is in the pieces
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(Opening, from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(Closing, open + Opening.size());
        if (close < 0)
            break;
        const QStringView inner = QStringView(text).mid(open + Opening.size(), close - open - Opening.size());
        // A third brace belongs to the text before the placeholder: look again one further on.
        if (inner.startsWith(QLatin1Char('{'))) {
            from = open + 1;
            continue;
        }
        const QString name = inner.trimmed().toString();
        if (!UsableName(name)) {
            from = open + Opening.size();
            continue;
        }
        fields.AddLiteral(QStringView(text).mid(done, open - done));
        fields.AddField(name);
        done = close + Closing.size();
        from = done;
    }
    fields.AddLiteral(QStringView(text).mid(done));
    return fields;
}

void TMergeFields::AddLiteral(QStringView text)
{
    if (text.isEmpty())
        return;
    if (!pieces_.empty() && !pieces_.back().Field)
        pieces_.back().Text += text;
    else
        pieces_.push_back({text.toString(), false});
}

void TMergeFields::AddField(const QString& name)
{
    pieces_.push_back({name, true});
    hasFields_ = true;
}

QStringList TMergeFields::Names() const
{
    QStringList names;
    for (const Piece& piece : pieces_)
        if (piece.Field && !names.contains(piece.Text))
            names.append(piece.Text);
    return names;
}

QString TMergeFields::Fill(const TLabelContext& label) const
{
    QString filled;
    for (const Piece& piece : pieces_) {
        if (!piece.Field)
            filled += piece.Text;
        else if (piece.Text == LabelNumberField)
            filled += QString::number(label.LabelNumber);
        else
            filled += label.Record.Value(piece.Text);
    }
    return filled;
}

QString TMergeFields::Sample() const
{
    QString sample;
    for (const Piece& piece : pieces_)
        sample += piece.Text;
    return sample;
}

} // namespace merge
