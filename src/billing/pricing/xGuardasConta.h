// Guards that both item kinds of an outpatient or emergency account apply before a row
// changes: the plan's billing lock and the concluded appointment.
#pragma once

#include <QString>

class QDate;
class TDados;
class TConsultasPreco;

namespace conta {

// The plan's lock date of the attendance's type (TRAVAEM outpatient, TRAVAEM1
// emergency): nothing dated on or before it may change. Shows the error that ends with
// the number of the caller's kind and throws db::Abort. Dados.Convenio must stand on the
// attendance's plan.
void VerificaTrava(TDados& dados, int numeroAmb, int numeroEme);
// The same refusal for an attendance of type `codigopla` dated `data` under the lock date
// `trava` (invalid: none).
void VerificaTravaEm(int codigopla, const QDate& trava, const QDate& data, int numeroAmb, int numeroEme);

// The attendance's appointment status 4 (concluded) shows its warning and throws
// db::Abort. The loaded appointment's own status counts when Dados.Marcacao stands on
// it; otherwise the stored row is read.
void VerificaAtendimentoFinalizado(TDados& dados, TConsultasPreco& sql);

// The one wording of the refusal of a change into an account already sent to billing.
QString MensagemContaEnviada();
// That refusal shown (information); the caller then refuses the change.
void AvisaContaEnviada();

}  // namespace conta
