// The attendance record's receipt commands, given to its hooks by LigaRecibos: opening the
// receipt forms of the current attendance after the record's refusals, and the check that
// a private attendance has its financial instalments before its prints.
#pragma once

class RegistroAtendimento;

// "Recibo/NF" and "&7 - Recibo": the private-patient receipt dialog, or the receipts
// control with parameter ReciboControlado2 "S"; the refusals leave the attendance as it is.
void AbreRecibosCadCPS(RegistroAtendimento& cadastro);

// For a private plan with parameter ObrigPreencherFinanceiro "S": false, after its error
// box, when the financial tab's receivable has no instalment or one from the current on
// lacks its payment form.
bool ValidaFinanceiroParticular(RegistroAtendimento& cadastro);
