// The stay a statement benchmark prints: one attendance of 3 periods with `itens` fee
// items and as many mat/med items, spread over the periods, in consecutive pairs of equal
// items (so that merging has work to do), on 40 procedures and 40 products.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

// Fills a database that does not yet hold these keys with one stay: the user, company, plan,
// doctor and patient first, then the attendance, its periods, the catalogues and last the items.
// The keys are fixed and tie the rows together, attendance 1 being the one the benchmarks ask for,
// so a second call on the same database would insert the same keys again. The catalogues and the
// items are written by loops inside the server, which spares a round trip per row; with `itens` at
// zero the last loop adds nothing.
inline void PreencheContaInternamento(db::Database& d, int itens)
{
    db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
    db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
    db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO) VALUES (1, 'PLANO', 9)"));
    db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO) VALUES (1, 'DR PAULO', 'S')"));
    db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, SEXO, CONVENIO) VALUES "
                               "(1, 'PACIENTE', DATE '1980-01-01', 'F', 1)"));
    db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, "
                               "MEDRESP, CODIGO, A_CODIGO1, FATURA) VALUES (1, 1, 1, 3, DATE '2026-01-01', "
                               "DATE '2026-01-01', 1, 1, 1, 0)"));
    // The argument replaces both %1 markers, so period p gets p as its key and as its TRATAMENTO.
    // The items pick their period by MOD(:I, 3) + 1, which gives 1 to 3: another number of periods
    // must change both places.
    for (int p = 1; p <= 3; ++p)
        db::exec(d, QStringLiteral("INSERT INTO INTER2 (INTER2NO, CODIGOINT, TRATAMENTO, CONVENIO, A_DATA, FATURA) "
                                   "VALUES (%1, 1, %1, 1, DATE '2026-01-01', '1')")
                        .arg(p));
    // One MOD(:I, 15) gives a procedure both its letter and its ORDEM: 1 takes 'C' and 1, 15 takes
    // 'A' and 0. The limit of 40 must match the MOD(:I / 2, 40) + 1 of the items, whose CODIGOAMB
    // is padded as here (7 becomes 11111117).
    db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
                               "INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA, ATIVO, A_TIPO, ORDEM) "
                               "VALUES (:I, LPAD(:I, 8, '1'), 'PROCEDIMENTO ' || :I, 1, 'S', SUBSTRING("
                               "'ACDEGHMNOPRSTUV' FROM MOD(:I, 15) + 1 FOR 1), MOD(:I, 15)); "
                               "INSERT INTO MATMED (CODIGOMM, A_NOME, A_CODAMB) VALUES (:I, 'PRODUTO ' || :I, "
                               "IIF(MOD(:I, 2) = 0, '72140011', '72140046')); "
                               "I = I + 1; END END"));
    // Consecutive pairs of equal items, so that merging has work to do.
    db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO INTER3 (CODIGOINT, TRATAMENTO, A_DATA, A_HORA, CODIGOSERV, CODIGOAMB, "
                               "A_MEDICOS, QUANTIDADE, VALOR, COBRAR, DHE) VALUES (1, MOD(:I, 3) + 1, DATE '2026-01-02', "
                               "TIMESTAMP '1899-12-30 10:00:00', MOD(:I / 2, 40) + 1, LPAD(MOD(:I / 2, 40) + 1, 8, '1'), "
                               "1, 1, 10.5, 'S', 'N'); "
                               "INSERT INTO INTER32 (CODIGOINT, TRATAMENTO, A_DATA, A_HORA, CODIGOMM, QUANTIDADE, "
                               "VALOR, COBRAR) VALUES (1, MOD(:I, 3) + 1, DATE '2026-01-02', "
                               "TIMESTAMP '1899-12-30 10:00:00', MOD(:I / 2, 40) + 1, 1, 2.5, 'S'); "
                               "I = I + 1; END END")
                    .arg(itens));
}
