// The program's log: standard error, which the desktop session keeps in its journal.
// Failures that must not stop the work (the login and logout records) are written here
// instead of being swallowed. Only what failed and the engine's or library's own words
// are written, never the values of the statement.
#pragma once

#include <QString>

// Call inside a catch block: writes `oQue` and the message of the exception being handled.
void RegistraFalha(const QString& oQue);
