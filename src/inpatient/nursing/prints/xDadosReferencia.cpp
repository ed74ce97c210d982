/*
 * Gathers into one structure what a referral sheet prints, using a separate statement for each
 * source. A positive `id` selects the complementary path, which takes its attendance code and
 * texts from its own row and returns early; otherwise the attendance row is read, followed by its
 * exams and its latest note. The patient block is read in between on both paths, because it needs
 * the attendance code that the first query settles.
 */
#include "inpatient/nursing/prints/xDadosReferencia.h"

#include "core/xRotinasDatas.h"
#include "inpatient/nursing/xLinhaConsultaEnf.h"
#include "platform/db/Statement.h"

DadosReferencia LeReferencia(db::Database& banco, db::Transaction* tr, int codigocps, int id)
{
    DadosReferencia r;
    r.complementar = id > 0;
    const QString vitais = QStringLiteral("FTEMP, FPAS, FPAD, FPAM, FFC, FFR, FSATURACAO, FO2, FHGT, FGLASGOW, FRESPVERBAL, "
                                          "FRESPMOTORA, FPESO, FDESTINOREGULACAO, FSOLICITADOREGULACAO, FTRANSPORTE");
    db::Statement q(banco, tr);
    if (r.complementar) {
        q.setSql(QStringLiteral("SELECT ID, CODIGOCPS, EXAME, EXAMES_RESULTADO, DIAGNOSTICO, TRATAMENTO, EVOLUCAO, ATENDIMENTO, "
                                "ANTIBIOTICOEMUSO, MEDICAMENTOEMUSO, ") +
                 vitais + QStringLiteral(" FROM FICHA_REFERENCIA WHERE ID = :ID"));
        q.param("ID").setValue(id);
    } else {
        // The aliases give this row the same EVOLUCAO and EXAMES_RESULTADO names as
        // FICHA_REFERENCIA, so `linha` is read with the same keys on both paths. The left join
        // keeps an attendance without a CPSOBS row.
        q.setSql(QStringLiteral("SELECT C1.CODIGOCPS, C1.ATENDIMENTO, O.CG_SINTOMA AS EVOLUCAO, C1.EXAME, O.MEDICAMENTOEMUSO, "
                                "O.ANTIBIOTICOEMUSO, O.EXAME AS EXAMES_RESULTADO, C1.DIAGNOSTICO, C1.TRATAMENTO, ") +
                 vitais +
                 QStringLiteral(" FROM CPS1 C1 LEFT JOIN CPSOBS O ON (O.CODIGOCPS = C1.CODIGOCPS) "
                                "WHERE C1.CODIGOCPS = :CODIGOCPS"));
        q.param("CODIGOCPS").setValue(codigocps);
    }
    q.execute();
    if (q.next()) {
        r.linha = LinhaConsultaEnf(q);
        q.close();
    }
    // A complementary referral ignores the `codigocps` argument. If its row was not found, the
    // missing key converts to 0 and the patient lookup runs with 0.
    const int cps = r.complementar ? r.linha.value(QStringLiteral("CODIGOCPS")).toInt() : codigocps;

    db::Statement p(banco, tr);
    p.setSql(QStringLiteral("SELECT P.A_NOME, P.MATRICULA, P.MAE, P.SEXO, P.UF, P.NASC, C.A_DATAFAT FROM CPS1 C "
                            "INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"));
    p.param("CODIGOCPS").setValue(cps);
    p.execute();
    if (p.next()) {
        r.paciente = p.value(0).toString().trimmed();
        r.cns = p.value(1).toString().trimmed();
        r.mae = p.value(2).toString().trimmed();
        r.sexo = p.value(3).toString().trimmed();
        r.uf = p.value(4).toString().trimmed();
        r.nascimento = p.value(5).toDateTime().date();
        r.admissao = p.value(6).toDateTime();
        p.close();
    }
    // With either date missing the age is 0, so 0 may mean unknown as well as under one year.
    r.idade = r.nascimento.isValid() && r.admissao.isValid() ? IdadeAnos(r.admissao.date(), r.nascimento) : 0;

    if (r.complementar) {
        r.exames = r.linha.value(QStringLiteral("EXAMES_RESULTADO")).toString();
        r.evolucao = r.linha.value(QStringLiteral("EVOLUCAO")).toString();
        return r;
    }
    db::Statement e(banco, tr);
    // The subselect takes one service name per exam, so several SERVICOS rows with the same code
    // do not repeat the exam line.
    e.setSql(QStringLiteral("SELECT E2.A_DATA1, (SELECT FIRST 1 S.A_NOME FROM SERVICOS S WHERE S.A_CODAMB = E2.CODIGOAMB) "
                            "FROM EXAMES2 E2 INNER JOIN EXAMES1 E1 ON (E1.A_NOTAMED = E2.A_NOTAMED) "
                            "WHERE E1.CODIGOCPS = :CODIGOCPS ORDER BY E2.A_DATA1, E2.CODIGOAMB"));
    e.param("CODIGOCPS").setValue(codigocps);
    e.execute();
    QStringList exames;
    while (e.next())
        exames << e.value(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                      e.value(1).toString().trimmed();
    r.exames = exames.join(QLatin1Char('\n'));
    // Opened from the sheet, the evolution is the attendance's latest physician note.
    db::Statement n(banco, tr);
    // EVOLUCAO breaks the tie between notes with the same DATAHORA: the higher number wins.
    n.setSql(QStringLiteral("SELECT FIRST 1 CONTEUDO FROM EVOLUCAOENF WHERE CODIGOCPS = :CODIGOCPS AND TIPO = '2' "
                            "ORDER BY DATAHORA DESC, EVOLUCAO DESC"));
    n.param("CODIGOCPS").setValue(codigocps);
    n.execute();
    if (n.next()) {
        r.evolucao = n.value(0).toString();
        n.close();
    }
    return r;
}
