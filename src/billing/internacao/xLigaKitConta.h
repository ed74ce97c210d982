// Gives the kit posting the attendance record's save, through which the first procedure of
// an attendance being created becomes its principal procedure.
#pragma once

void LigaKitConta();
