// The attendance record's hooks that the account pages and the discharge dialog answer.
#pragma once

void LigaRegistroConta();
