/*
 * Turns an attendance's risk questionnaire into a text and, when allowed, stores it in CPS1. The
 * path runs from choosing the question group, through reading the answers and packing them into
 * lines, to an update that is committed at once. The caller gets the text whether or not it was
 * stored, and gravado tells which.
 */
#include "consultation/fichas/xResumoRiscoUPA.h"

#include "printing/sheets/xDadosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"
#include "data/xDados.h"
#include "data/xEmergenciasRecentes.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

QList<RespostaFicha> RespostasClassificacaoRisco(int grupo, int codigocps)
{
    QList<RespostaFicha> r;
    for (const QVariantMap& l :
         LinhasFicha(QStringLiteral("SELECT p.PERGUNTA_TIPO, p.PRONTUARIO_ID, p.DESCR_GRUPO, p.PERGUNTA, p.RESPOSTA "
                                    "FROM CLASSIFICACAO_RISCO_IMPRESSO(:IN_GRUPO, :CPS) p WHERE p.RESPOSTA IS NOT NULL"),
                     {{QStringLiteral("IN_GRUPO"), grupo}, {QStringLiteral("CPS"), codigocps}}))
        r.append({l.value(QStringLiteral("DESCR_GRUPO")).toString(), l.value(QStringLiteral("PERGUNTA_TIPO")).toString(),
                  l.value(QStringLiteral("PERGUNTA")).toString(), l.value(QStringLiteral("RESPOSTA")).toString()});
    return r;
}

QString ResumoRiscoUPA(int grupo, int codigocps, int codigopac)
{
    const QString aviso = AvisoEmergenciasRecentes(EmergenciasRecentes(codigopac, codigocps));
    const QList<RespostaFicha> respostas = RespostasClassificacaoRisco(grupo, codigocps);
    const QStringList linhas = RespostasEmDuasColunas(respostas, EstiloRespostas::Simples);
    // Answers take precedence; the visits' warning is returned only when they produce no line.
    if (!linhas.isEmpty())
        return linhas.join(QStringLiteral("\r\n"));
    return aviso;
}

int GrupoResumoRiscoUPA()
{
    bool ok = false;
    const int grupo = ParametroFicha("FichaUPAGrupoRisco").trimmed().toInt(&ok);
    // Text that is not a number, zero and negatives all fall through to the protocol parameter,
    // whose default is 2.
    if (ok && grupo > 0)
        return grupo;
    return ParametroFicha("CodigoProtocoloClassifRisco", QStringLiteral("2")).trimmed().toInt();
}

ResumoGravado GravaResumoRiscoUPA(const DadosFicha& d)
{
    ResumoGravado r;
    r.texto = ResumoRiscoUPA(GrupoResumoRiscoUPA(), d.codigocps, d.atendimento.value(QStringLiteral("CODIGOPAC")).toInt());
    if (r.texto.isEmpty() || !Dados || !Dados->conexoes().Fatura)
        return r;
    // An attendance in a billing batch is not changed by a print, and an outside
    // triage's summary is never replaced.
    const QVariant lote = d.atendimento.value(QStringLiteral("FATURA"));
    // A null, blank or zero FATURA means no batch, since blank text converts to 0.
    if ((!lote.isNull() && lote.toString().trimmed().toLongLong() != 0) || SimFicha("ToLife") || SimFicha("SALUS"))
        return r;
    db::exec(*Dados->conexoes().Fatura, QStringLiteral("UPDATE CPS1 SET TOLIFE = :TOLIFE WHERE CODIGOCPS = :CODIGOCPS"),
             {{QStringLiteral("TOLIFE"), r.texto}, {QStringLiteral("CODIGOCPS"), d.codigocps}},
             Dados->conexoes().TransFatura);
    Dados->conexoes().TransFatura->commitWork();
    // Set only after the commit, so true means the update was committed.
    r.gravado = true;
    return r;
}
