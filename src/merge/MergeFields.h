#pragma once

// Placeholders in a label object's text: "{{Column}}" stands for the value of a data file's
// column, "{{#}}" for the label's running number in the print run and "{{#:6}}" for that number
// with zeros in front up to 6 digits (1 to 20; a longer number is not cut). A text is parsed once into
// literal pieces and placeholders and filled per printed label; the object's own text never
// changes, so label files keep the placeholders as plain text.
//
// Parsing: "{{" opens a placeholder and the next "}}" closes it; the name between them is taken
// without surrounding blanks. An opening without a closing, an empty name or one running over a
// line break stays literal text; "{{{Name}}}" is a brace, the placeholder and a brace.

#include <QString>
#include <QStringList>
#include <vector>

#include "merge/LabelContext.h"

namespace merge {

// The name of the placeholder for the label's running number.
inline const QString LabelNumberField = QStringLiteral("#");
// Whether a placeholder of this name gives the label number: "#", or "#:N" with N from 1 to 20.
bool IsLabelNumberField(const QString& name);
// The placeholder that stands for `name` ("{{City}}"), or empty when no placeholder can (a name
// with a closing brace or a line break, one that starts with a brace, an empty one).
QString PlaceholderFor(const QString& name);

class TMergeFields {
public:
    static TMergeFields Parse(const QString& text);

    bool HasFields() const { return hasFields_; }
    // Placeholder names in order of first appearance ("#" for the label number, padded or not).
    QStringList Names() const;
    // The text for one label: each placeholder replaced by the record's value under its name, or
    // by the label number; a name the record lacks gives an empty value.
    QString Fill(const TLabelContext& label) const;
    // The text with each placeholder shown as its own name, for showing the design on screen.
    QString Sample() const;

private:
    struct Piece {
        QString Text; // the literal text, or the placeholder's name
        bool Field = false;
        bool LabelNumber = false;
        int Digits = 0; // the label number's width with zeros in front; 0: as it is
    };
    void AddLiteral(QStringView text);
    void AddField(const QString& name);

    std::vector<Piece> pieces_;
    bool hasFields_ = false;
};

// An object's text parsed once: the fields of the text last asked for, parsed again only when the
// text changed (objects keep one per text they fill, so a print run parses each text once).
class TParsedText {
public:
    const TMergeFields& Of(const QString& text)
    {
        if (!parsed_ || text != text_) {
            text_ = text;
            fields_ = TMergeFields::Parse(text);
            parsed_ = true;
        }
        return fields_;
    }

private:
    QString text_;
    TMergeFields fields_;
    bool parsed_ = false;
};

} // namespace merge
