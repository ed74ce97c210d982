// An ordered exam is charged once. An order row (a prescription's exam, a patient exam,
// an attendance's request) is charged only from itself and only while its CPSIMPOR is
// empty: the account item and the row's CPSIMPOR are written in one unit of work, both or
// neither, so whichever path reaches an uncharged row first (the SUS posting at insert,
// the lock, the drain) charges it and every later one finds it charged. Nothing clears
// CPSIMPOR.
//
// The account follows the attendance type: types 3 and 9 hold treatment periods and take
// an INTER3 item of the open period; every other type takes a CPS2 item, where the AIH
// and the totals read them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

class TDados;

enum class OrigemExame { NotaMed3, Exames2, CPS6 };
enum class ContaDoExame { Atendimento, Internamento };   // CPS2, INTER3

ContaDoExame ContaPeloTipoAtendimento(int tipo);

struct ExameACobrar {
    OrigemExame origem = OrigemExame::NotaMed3;
    qint64 linha = 0;      // the order row's SEQUENCIA
    int atendimento = 0;
    QString codigoAMB;
    QString grupoSUS;
    QDateTime data;        // the item's date and time; invalid: now
    int medico = 0;        // 0: left to the item rules
    int quantidade = 1;
    QVariantMap colunas;   // further columns of the item (CPS2 EXAME, TIPO_COLETA ...)
    // A CPS2 item whose date, time and group stay as the item rules fill them (`data`
    // and `grupoSUS` unused): a request taken into the consumption as a typed item would be.
    bool momentoDasRegras = false;
};

enum class ResultadoCobranca { Cobrado, JaCobrado, Recusado };

struct Cobranca {
    ResultadoCobranca resultado = ResultadoCobranca::Recusado;
    qint64 item = 0;        // the account item's key (CPS2.INDICE, INTER3.INTER3NO)
    QString mensagem;       // the failure as the user reads it
};

// "O exame <code> foi solicitado, mas não foi lançado na conta do atendimento." and the
// reason on the next line when there is one.
QString MensagemExameNaoLancado(const QString& codigo, const QString& motivo = {});

// Charges the row into `conta` unless it was charged already. A failure is rolled back
// (inside an open unit of work: that step alone) and, with `mostraFalha`, shown.
Cobranca CobraExameUmaVez(TDados& d, const ExameACobrar& exame, ContaDoExame conta, bool mostraFalha = true);
