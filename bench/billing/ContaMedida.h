// The rows both account benchmarks start from: the institution, a user, an AMB fee table
// with a plan priced in currency 5, a patient, a professional and attendance 1 of `tipo`.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace contamedida {

inline void PreencheConta(db::Database& banco, int formula, int tipo)
{
    const auto linha = [&](const char* sql, const QVariantMap& valores = {}) {
        db::exec(banco, QString::fromUtf8(sql), valores);
    };
    linha("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')");
    linha("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (7, 'OPERADOR', 'S')");
    linha("INSERT INTO TABELAHON (NUMERO, DESCRICAO, PADRAO) VALUES (1, 'AMB', '4')");
    linha("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO, TABHON, TABTAXA, TABCBHPM, MOETABHON, "
          "MOETABTAXA, FORMULA) VALUES (10, 'PLANO', 3, 1, 2, 0, 5, 5, :F)",
          {{"F", formula}});
    linha("INSERT INTO MOEDASTAB (MOEDAS, A_VALOR, A_INICIO, A_FIM) VALUES (5, 0.5, '2000-01-01', '2100-01-01')");
    linha("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, SEXO, NASC) VALUES (100, 'PACIENTE', 'F', '1980-01-02')");
    linha("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO) VALUES (20, 'MEDICO', 'S')");
    linha("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, A_HORA, MEDRESP, "
          "FATURA) VALUES (1, 100, 10, :T, '2025-03-12', '2025-03-12', '1899-12-30 10:00', 20, 0)",
          {{"T", tipo}});
}

// The attendance's account as the fill left it: no items, no totals, no main procedure, so
// that every repetition of a benchmark posts into an account of the same size. Committed.
inline void EsvaziaConta(db::Database& banco, int codigocps)
{
    for (const char* sql : {"DELETE FROM CPS2 WHERE CODIGOCPS2 = :C", "DELETE FROM CPS3 WHERE CODIGOCPS = :C",
                            "UPDATE CPS1 SET PRINCIPAL = NULL, VALORTOTAL = NULL, TOTALMATMED = NULL WHERE CODIGOCPS = :C"})
        db::exec(banco, QString::fromUtf8(sql), {{"C", codigocps}});
    banco.defaultTransaction().commit();
}

}  // namespace contamedida
