// The data layer's own refusal texts. The program's start-up replaces them with the
// system's wording; %1 is the field's display label.
#pragma once

#include <QString>

namespace db {

struct Messages {
    static QString requiredField;    // a required field left empty
    static QString recordNotFound;   // a bookmark or key whose row is gone
};

}  // namespace db
