// The data layer's own refusal texts. The program's start-up replaces them with the
// system's wording; %1 is the field's display label.
#pragma once

#include <QString>
#include <functional>

namespace db {

class Field;

struct Messages {
    static QString requiredField;    // a required field left empty
    static QString recordNotFound;   // a bookmark or key whose row is gone
    // The program's caption of a column of that name, for a field without a caption of
    // its own; empty or unset: the column's name.
    static std::function<QString(const QString& column)> columnCaption;
    // How a refusal names the field: its caption, the program's caption of its column, or
    // its name.
    static QString nameOf(const Field& field);
};

}  // namespace db
