// The installer of the TISS exchange: the attendance record's TISS operations and its
// authorization-request tab given to the record's hooks.
#pragma once

void LigaTISS();
