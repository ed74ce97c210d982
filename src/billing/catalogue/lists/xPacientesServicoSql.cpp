/*
 * Builds the two select texts as lists of lines whose positions matter. Both have eleven entries,
 * with the place for conditions at index 9 and the order at index 10, matching kLinhaCondicoes and
 * kLinhaOrdem. The line before the conditions ends in "WHERE 1 = 1", so each condition can start
 * with AND and the text is still valid with none.
 */
#include "billing/catalogue/lists/xPacientesServicoSql.h"

namespace pacientesservico {

namespace {

// The first registered requester of the number: the registry holds a number once per state.
QString solicitante(const char* colunaConselho)
{
    // The column name is written into the text because an identifier cannot be a bound parameter;
    // pass only a fixed column name, not typed input. The cast lets the number be compared with
    // the trimmed text of SOLCREMEB, and a blank SOLCREMEB finds nobody.
    return QStringLiteral(
               "(SELECT FIRST 1 MS.NOME FROM MEDICOSOLICITANTE MS WHERE TRIM(COALESCE(C1.SOLCREMEB, '')) <> '' "
               "AND CAST(MS.%1 AS VARCHAR(15)) = TRIM(C1.SOLCREMEB)) AS MEDICOSOLICITANTE")
        .arg(QLatin1String(colunaConselho));
}

// Ends in a comma, so another column must follow it, and it relies on the aliases P, CV and M
// being joined.
const QString kPaciente = QStringLiteral(
    "P.A_NOME AS NOMEPACIENTE, P.NASC, P.ENDERECO, P.NUMERO, P.BAIRRO, P.CIDADE, P.TELEFONE, P.CELULAR, "
    "CV.A_NOME AS NOMECONVENIO, M.A_NOME AS NOMEMEDICO,");

}  // namespace

QStringList SqlAmbulatorio(const char* colunaConselho, const QString& ordem)
{
    // Adding or removing an entry before the conditions shifts both fixed positions; extend an
    // existing line instead. Items need an attendance, a service and a professional to appear,
    // while fee table, patient and plan may be missing.
    return {
        QStringLiteral("SELECT C2.INDICE, C2.CODIGOCPS2, C2.DATA, C2.HORA, C2.QUANTIDADE, C2.VALOR, C2.A_MEDICOS, "
                       "C2.ESPECIALIDADE, C2.CODIGOAMB, C2.CODIGOSERV, T.PADRAOTISS,"),
        QStringLiteral("C1.CODIGOPLA, C1.CODIGOPAC, C1.CONVENIO, C1.SOLCREMEB, C1.MATRICULA, M.CNES, S.A_NOME AS "
                       "PROCEDIMENTO, COALESCE(NULLIF(TRIM(S.GRUPOSUS), ''), '00') || COALESCE(S.A_CODAMB, '') AS CODIGO,"),
        kPaciente,
        QStringLiteral("(SELECT FIRST 1 E.NOME FROM ESPECIALIDADE E WHERE E.CODESP = C2.ESPECIALIDADE) AS DESCRICAO,"),
        solicitante(colunaConselho),
        QStringLiteral("FROM CPS2 C2 JOIN CPS1 C1 ON (C1.CODIGOCPS = C2.CODIGOCPS2)"),
        QStringLiteral("JOIN SERVICOS S ON (S.CODIGOSERV = C2.CODIGOSERV) JOIN MEDICOS M ON (M.A_MEDICOS = C2.A_MEDICOS)"),
        QStringLiteral("LEFT JOIN TABELAHON T ON (T.NUMERO = S.TABELA) LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C1.CODIGOPAC)"),
        QStringLiteral("LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C1.CONVENIO) WHERE 1 = 1"),
        QString(),
        ordem,
    };
}

QStringList SqlInternamento(const QString& ordem)
{
    // Here only the service is required: an account item with no attendance, patient, plan or
    // professional still appears, with those columns null.
    return {
        QStringLiteral("SELECT I.INTER3NO, I.CODIGOINT, I.A_DATA, I.A_HORA, I.QUANTIDADE, I.VALOR, I.A_MEDICOS, "
                       "I.CODIGOAMB, I.CODIGOSERV, T.PADRAOTISS,"),
        QStringLiteral("C1.CODIGOPAC, C1.CONVENIO, C1.SOLCREMEB, S.A_NOME AS PROCEDIMENTO,"),
        kPaciente,
        QStringLiteral("COALESCE(NULLIF(TRIM(S.GRUPOSUS), ''), '00') || COALESCE(S.A_CODAMB, '') AS CODIGO,"),
        solicitante("CREMEB"),
        QStringLiteral("FROM INTER3 I JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV)"),
        QStringLiteral("LEFT JOIN TABELAHON T ON (T.NUMERO = S.TABELA) LEFT JOIN CPS1 C1 ON (C1.CODIGOCPS = I.CODIGOINT)"),
        QStringLiteral("LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C1.CODIGOPAC) LEFT JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS)"),
        QStringLiteral("LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C1.CONVENIO) WHERE 1 = 1"),
        QString(),
        ordem,
    };
}

}  // namespace pacientesservico
