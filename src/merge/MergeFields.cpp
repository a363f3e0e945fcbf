/*
 * Turns a label text into an ordered list of literal pieces and placeholders once, so that each
 * printed label only joins pieces. Parse looks for "{{" and the next "}}", and any opening it
 * cannot use stays part of the literal text. AddField marks label-number placeholders and their
 * width at parse time. Fill, Sample and Names all walk the same pieces. PlaceholderFor checks a
 * name by running its placeholder back through Parse.
 */
#include "merge/MergeFields.h"

#include <algorithm>

namespace merge {

namespace {

const QString Opening = QStringLiteral("{{");
const QString Closing = QStringLiteral("}}");

bool UsableName(const QString& name)
{
    // A '}' in the name is refused, so "{{a}b}}" stays literal: the inner text "a}b" fails here.
    return !name.isEmpty() && !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'))
        && !name.contains(QLatin1Char('}'));
}

constexpr int MostDigits = 20;

// The width of a label number placeholder: 0 for "#", N for "#:N" (N from 1 to 20); -1 for any
// other name.
int LabelNumberDigits(const QString& name)
{
    if (name == LabelNumberField)
        return 0;
    if (!name.startsWith(LabelNumberField + QLatin1Char(':')))
        return -1;
    bool ok = false;
    // "#:6" gives 6. "#:0", "#:21" or "#:x" give -1, and are then taken as ordinary column names.
    const int digits = name.mid(LabelNumberField.size() + 1).toInt(&ok);
    return ok && digits >= 1 && digits <= MostDigits ? digits : -1;
}

} // namespace

bool IsLabelNumberField(const QString& name) { return LabelNumberDigits(name) >= 0; }

// A placeholder is only offered when parsing it gives back the name alone, so the two rules
// cannot drift apart.
QString PlaceholderFor(const QString& name)
{
    const QString placeholder = Opening + name + Closing;
    const TMergeFields fields = TMergeFields::Parse(placeholder);
    // "{City" gives "{{{City}}", which parses as a literal "{" and the field "City", so it is
    // refused. " City " is refused too, because Parse trims it to "City".
    return fields.Names() == QStringList{name} && fields.Sample() == name ? placeholder : QString();
}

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
        // The text between the braces, not yet trimmed; the search for "}}" starts after the
        // opening, so "{{}}" gives an empty inner text.
        const QStringView inner = QStringView(text).mid(open + Opening.size(), close - open - Opening.size());
        // A third brace belongs to the text before the placeholder: look again one further on.
        if (inner.startsWith(QLatin1Char('{'))) {
            // Moving on by one makes the next search find the "{{" one character later:
            // "{{{Name}}}" gives "{", the field Name and "}".
            from = open + 1;
            continue;
        }
        const QString name = inner.trimmed().toString();
        if (!UsableName(name)) {
            // Skipping only the opening lets a later "{{" inside the refused text open a
            // placeholder: "{{x\n{{A}}" keeps "{{x\n" literal and takes A.
            from = open + Opening.size();
            continue;
        }
        // Everything since the last placeholder, refused openings included, becomes one literal.
        fields.AddLiteral(QStringView(text).mid(done, open - done));
        fields.AddField(name);
        done = close + Closing.size();
        from = done;
    }
    // The tail after the last placeholder; an empty tail adds no piece.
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
    const int digits = LabelNumberDigits(name);
    // Ordinary names get Digits 0; it is read only for label numbers.
    pieces_.push_back({name, true, digits >= 0, std::max(digits, 0)});
    hasFields_ = true;
}

QStringList TMergeFields::Names() const
{
    QStringList names;
    for (const Piece& piece : pieces_)
        if (piece.Field) {
            // Label-number placeholders of any width are listed once, as "#".
            const QString name = piece.LabelNumber ? LabelNumberField : piece.Text;
            if (!names.contains(name))
                names.append(name);
        }
    return names;
}

QString TMergeFields::Fill(const TLabelContext& label) const
{
    QString filled;
    for (const Piece& piece : pieces_) {
        // rightJustified pads but never cuts: label 42 under "#:6" gives "000042", and 1234567
        // stays whole.
        if (!piece.Field)
            filled += piece.Text;
        else if (piece.LabelNumber)
            filled += QString::number(label.LabelNumber).rightJustified(piece.Digits, QLatin1Char('0'));
        else
            filled += label.Record.Value(piece.Text);
    }
    return filled;
}

QString TMergeFields::Sample() const
{
    QString sample;
    // Fields hold their name in Text, so "Dear {{Name}}" shows as "Dear Name".
    for (const Piece& piece : pieces_)
        sample += piece.Text;
    return sample;
}

} // namespace merge
