// The surgery agenda in the desks that embed it.
#pragma once

void LigaAgendaCirurgica();
