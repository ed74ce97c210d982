// Gives the attendance record its audit frame ("Auditoria") and payment frame ("Financeiro").
#pragma once

void LigaQuadrosAuditoria();
