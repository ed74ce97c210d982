// Edit masks as the stored field properties write them ("!99/99/9999;1;_",
// "00000\-999;0;_"): the mask proper, whether literal characters are kept in the value,
// and the blank character. Converted to a Qt input mask for the edit box, and used to
// turn what the box shows back into the value the field receives.
#pragma once

#include <QString>
#include <vector>

namespace util {

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    bool isEmpty() const { return slots_.empty(); }
    bool saveLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }

    // The mask in QLineEdit::inputMask form (blank character included).
    QString qtInputMask() const;

    // The value for the field from the text the box shows (blanks in place): without
    // literals when the mask says so; empty when nothing was typed; trailing blanks cut.
    QString valueOf(const QString& shown) const;
    // The text to put in the box for a stored value (with or without its literals).
    QString textFor(const QString& value) const;
    // The mask that holds the value: a phone mask whose group before the hyphen has five
    // digits ("(99) 99999-9999") also holds a number of one digit fewer, a landline shown as
    // "(11) 3285-1000", by that group's first digit left out. Any other value: this mask.
    EditMask fitting(const QString& value) const;

private:
    struct Slot {
        bool literal = false;
        QChar ch;         // the literal, or the Qt mask character
        QChar caseMode;   // '>', '<' or '!' in force at this slot (for the Qt mask)
    };
    std::vector<Slot> slots_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
};

}  // namespace util
