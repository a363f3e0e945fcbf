#pragma once

// A copy of an object's settings by property name: the properties dialogs copy the object's
// settings into their preview and, on Ok, the preview's back. Each kind keeps its list as data,
// in the order its setters need, and names the published properties the copy leaves alone, so
// that a property added later is placed in one list or the other (a test checks every kind).

#include <vector>

class QObject;

struct TSettingsCopy {
    // Copied through the setters, in this order; a name may come twice where a later setting
    // changes what an earlier one did.
    std::vector<const char*> Copied;
    // The published properties the copy leaves alone.
    std::vector<const char*> NotCopied;

    // Copies the listed properties of `source` to `target`, which must be of the same kind. A
    // name the target does not publish is a programming error (std::logic_error).
    void Apply(QObject& target, const QObject& source) const;
};
