/*
 * Reads from the billing database what the record's documents need, and prepares the prescription
 * and vital-signs sheets without printing them. The list queries go through LinhasDoFaturamento,
 * which copies whole results into memory. The vital-signs period travels as text: two functions
 * write it from the shared CPS1 row and SinaisVitaisDoProntuario parses it back, so all three must
 * agree on the format.
 */
#include "reception/xDocumentosProntuario.h"

#include <QImage>
#include <QVariantMap>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/nursing/prints/xFicha_SinaisVitaes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Picture.h"
#include "printing/prescriptions/xFicha_Prescricao.h"

namespace {
namespace WS_UNIDADE {

// Shortcut for queries whose only parameter is :CODIGOCPS; the SQL passed in must use exactly that
// name.
QList<QVariantList> linhas(const QString& sql, int codigocps)
{
    return LinhasDoFaturamento(sql, {{QStringLiteral("CODIGOCPS"), codigocps}});
}

const QString kFormatoSinaisVitais = QStringLiteral("dd/MM/yyyy hh:mm");

}  // namespace WS_UNIDADE
}  // namespace

// Binds each map key as a parameter name, so the keys must match the names in the SQL. Values keep
// the order of the select list and callers pick them by index; a query without rows gives an empty
// list.
QList<QVariantList> LinhasDoFaturamento(const QString& sql, const QVariantMap& valores)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        st.param(it.key()).setValue(it.value());
    st.execute();
    QList<QVariantList> r;
    while (st.next()) {
        QVariantList l;
        for (int i = 0; i < int(st.columns().size()); ++i)
            l << st.value(i);
        r << l;
    }
    return r;
}

std::optional<ClassificacaoProntuario> ClassificacaoDoProntuario(int codigocps)
{
    namespace u = WS_UNIDADE;
    // Ten letters are compared so that the match ends before the accented part: "Classificação de
    // risco" is cut to "CLASSIFICA". The left joins keep answers that were typed rather than
    // chosen, and those whose user is not found. The column order is used by index below.
    const QList<QVariantList> r = u::linhas(
        QStringLiteral("SELECT FIRST 1 COALESCE(R.PRONT_RESPOSTA, P.PRONT_RESPOSTA), Q.PRONT_PERG_GRUPO, G.ID_PRONT_GRUPO_PAI, "
                       "P.DATA1, U.A_NOME FROM PRONTUARIO P "
                       "JOIN PRONTUARIO_PERGUNTA Q ON Q.ID_PRONT_PERG = P.ID_PRONT_PERG "
                       "JOIN PRONTUARIO_GRUPO G ON G.ID_PRONT_GRUPO = Q.PRONT_PERG_GRUPO "
                       "LEFT JOIN PRONTUARIO_RESPOSTA R ON R.ID_PRONT_RESP = P.ID_PRONT_RESP "
                       "LEFT JOIN USUARIOS U ON U.CODIGO = P.USER1 "
                       "WHERE P.PRONT_CPS = :CODIGOCPS AND (SUBSTRING(UPPER(Q.PRONT_PERG_DESCRICAO) FROM 1 FOR 10) = "
                       "'CLASSIFICA' OR TRIM(UPPER(Q.PRONT_PERG_DESCRICAO)) = 'COR') ORDER BY P.ID_PRONT"),
        codigocps);
    // Only the row with the lowest ID_PRONT is considered; if its answer is blank, later answers
    // are not tried.
    if (r.isEmpty() || r.first().value(0).toString().trimmed().isEmpty())
        return std::nullopt;
    const QVariantList& c = r.first();
    TDados& d = *Dados;
    // The column is looked up with findField first because the open query may not carry it.
    // Without a value the author's text simply ends in " / CR:".
    const QString matricula = d.Vendedor && d.Vendedor->active() && !d.Vendedor->isEmpty() &&
                                      d.Vendedor->findField(QStringLiteral("MATRICULA"))
                                  ? d.Vendedor->field(QStringLiteral("MATRICULA")).asString()
                                  : QString();
    ClassificacaoProntuario cl;
    cl.resposta = c.value(0).toString();
    cl.grupo = c.value(1).toInt();
    cl.grupoPai = c.value(2).toInt();
    cl.data = c.value(3).toDateTime();
    cl.enfermeiro = c.value(4).toString() + QStringLiteral(" / CR:") + matricula;
    return cl;
}

QList<int> PrescricoesImpressasDoProntuario(int codigocps)
{
    QList<int> r;
    for (const QVariantList& l : WS_UNIDADE::linhas(
             QStringLiteral("SELECT A_NOTAMED FROM NOTAMED WHERE CODIGOCPS = :CODIGOCPS AND IMPRESSO = 'S' ORDER BY A_NOTAMED"),
             codigocps))
        r << l.value(0).toInt();
    return r;
}

std::unique_ptr<TFicha_Prescricao> PrescricaoDoProntuario(int notamed)
{
    auto ficha = std::make_unique<TFicha_Prescricao>(*Dados);
    ficha->SelecionaPrescricao(notamed);
    // A prescription that is not found or has no prescriber converts to 0, which skips the
    // signature below.
    const int medico = db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_MEDICOS FROM NOTAMED WHERE A_NOTAMED = :N"),
                                  {{QStringLiteral("N"), notamed}}, Dados->conexoes().TransFatura)
                           .toInt();
    // The signature is optional: without the image database, a prescriber or a stored image, the
    // sheet is still returned, just with its picture untouched.
    if (SGBD && medico > 0) {
        const QImage rubrica = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, kRubricaDigitalizada);
        if (!rubrica.isNull() && ficha->Assinatura) {
            ficha->Assinatura->image = rubrica;
            ficha->Assinatura->enabled = true;
        }
    }
    ficha->copies = 1;
    return ficha;
}

QStringList TiposComSinaisVitais(int codigocps)
{
    QStringList r;
    for (const QVariantList& l : WS_UNIDADE::linhas(
             QStringLiteral("SELECT DISTINCT TIPO FROM EVOLUCAOENF WHERE CODIGOCPS = :CODIGOCPS AND "
                            "CONTEUDO = 'SINAIS VITAIS' ORDER BY TIPO"),
             codigocps))
        r << l.value(0).toString();
    return r;
}

// The text has to fit kFormatoSinaisVitais, since SinaisVitaisDoProntuario parses it with that
// pattern.
QString InicioSinaisVitaisProntuario()
{
    return Dados->CPS1->field(QStringLiteral("A_DATAFAT")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" 00:00");
}

QString FimSinaisVitaisProntuario()
{
    return Dados->CPS1->field(QStringLiteral("DATASAIDA")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" 23:59");
}

std::unique_ptr<TFicha_SinaisVitaes> SinaisVitaisDoProntuario(const QString& inicio, const QString& fim)
{
    namespace u = WS_UNIDADE;
    auto ficha = std::make_unique<TFicha_SinaisVitaes>();
    // Without a discharge date the end arrives as " 23:59", which does not match the pattern, so
    // the current moment is used. The sheet's w_DataFinal still receives the text as it came.
    QDateTime ate = QDateTime::fromString(fim, u::kFormatoSinaisVitais);
    if (!ate.isValid())
        ate = QDateTime::currentDateTime();
    ficha->Define(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(),
                  QDateTime::fromString(inicio, u::kFormatoSinaisVitais), ate);
    ficha->w_DataInicial = inicio;
    ficha->w_DataFinal = fim;
    return ficha;
}
