/*
 * Lays out and fills the back sheet of an APAC request, with the tumour, the earlier treatments
 * and the planned chemotherapy. Most fields carry the name of their APAC column, so preencheAPAC
 * copies them in loops, one for plain texts and one for dates. Coded answers are turned into words
 * or ticked boxes. The sheet prints on its own through ImprimeAPACVerso or behind the front sheet,
 * and in both cases its number must be set first.
 */
#include "billing/sus/xFicha_AtendAPAC2.h"

#include "billing/sus/xLaudosAIH.h"
#include "inpatient/admission/xFormaGuardada.h"

using namespace laudoaih;

namespace {
namespace WS_UNIDADE {

// The position is the meaning: entry i stands for the stored value i + 1 and is written into box i
// of kCaixas. Reordering one list alone would print a wrong purpose.
const char* const kFinalidades[] = {"Paliativa", "De Controle", "Prévia", "Adjuvante", "Curativa"};
const char* const kCaixas[] = {"FINALIDADE1", "FINALIDADE2", "FINALIDADE3", "FINALIDADE4", "FINALIDADE5"};

QString simOuNao(const QString& v)
{
    // Only an exact "S" counts as yes; a blank or any other value reads "Não".
    return v == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_AtendAPAC2::TFicha_AtendAPAC2()
    : TFichaAPAC(QStringLiteral("Ficha_AtendAPAC2"), QStringLiteral("LAUDO PARA SOLICITAÇÃO / AUTORIZAÇÃO DE "),
                 QStringLiteral("PROCEDIMENTO AMBULATORIO"))
{
    identificacao(false);
    secao(QStringLiteral("1 - ONCOLOGIA"));
    rotulo(0, QStringLiteral("IDENTIFICAÇÃO PATOLOGICA DO CASO"));
    pula();
    campo(0, QStringLiteral("Localização do Tumor Primário"), "LOCALTUMOR", 480);
    campo(490, QStringLiteral("CID-10 Tomografia"), "CIDTUMOR");
    pula();
    campo(0, QStringLiteral("Lingonodos Regionais Invadidos"), "TEXTOLIN", 300);
    campo(310, QStringLiteral("Localização de Metástese(s)"), "LOCALMETASTASE");
    pula();
    campo(0, QStringLiteral("Estádio (UICC)"), "ESTADIOUICC", 300);
    campo(310, QStringLiteral("Estádio (outro sistema)"), "ESTADIO");
    pula();
    campo(0, QStringLiteral("Grau Histopatologico"), "GRAUHISTOPATOLOGICO", 200);
    campo(210, QStringLiteral("Diagnostico Cito/Histologico"), "DIAGNOSTICOCITO", 400);
    campo(620, QStringLiteral("Data"), "DATADIAG");
    pula();
    secao(QStringLiteral("1.1 - QUIMIOTERAPIA"));
    campo(0, QStringLiteral("Tratamento(s) Anterior(es)"), "TEXTOA", 200);
    rotulo(210, QStringLiteral("FINALIDADE"), 70);
    for (int i = 0; i < 5; ++i)
        valor(280 + qreal(i) * 90, WS_UNIDADE::kCaixas[i], 88);
    pula();
    for (const char* n : {"1", "2", "3"}) {
        const QString ordem = QString::fromLatin1(n) + QStringLiteral("º");
        rotulo(0, ordem, 20);
        // The suffix builds the column names, so the second row holds TRATAMENTO2 and
        // DATATRATAMENTO2, the names that preencheAPAC lists in full.
        campo(20, QStringLiteral("Descrição"), (QByteArray("TRATAMENTO") + n).constData(), 480);
        campo(510, QStringLiteral("Data do Inicio"), (QByteArray("DATATRATAMENTO") + n).constData());
        pula();
    }
    secao(QStringLiteral("TRATAMENTO SOLICITADO - Planejamento Terapêutico Global"));
    campo(0, QStringLiteral("Continuidade do Tratamento"), "TEXTOB", 220);
    campo(230, QStringLiteral("Data do inicio tratamento Solicitado"), "DATAINICIOTRATAMENTO");
    pula();
    campo(0, QStringLiteral("Total de meses Planejados"), "MESESPLANEJADOS", 220);
    campo(230, QStringLiteral("nº de meses Autorizados"), "MESESAUTORIZADOS", 220);
    campo(460, QStringLiteral("Esquema-(Sigla ou abreviatura)"), "ESQUEMA");
    pula();
}

void TFicha_AtendAPAC2::preencheAPAC(const QVariantMap& apac)
{
    using namespace WS_UNIDADE;
    poe("RAZAOSOCIAL", empresa("RAZAOSOCIAL"));
    poe("CNES", empresa("CNES"));
    // The patient is put only when the row exists, because otherwise the shared patient was not
    // moved to this APAC. The patient's name and number are all this sheet fills in, so
    // poePaciente is not used.
    if (!apac.isEmpty()) {
        poe("A_NOME", paciente("A_NOME"));
        poe("CODIGOPAC", de(apac, "CODIGOPAC_CPS"));
    }
    for (const char* c : {"LOCALTUMOR", "CIDTUMOR", "LOCALMETASTASE", "ESTADIOUICC", "ESTADIO", "GRAUHISTOPATOLOGICO",
                          "DIAGNOSTICOCITO", "TRATAMENTO1", "TRATAMENTO2", "TRATAMENTO3", "MESESPLANEJADOS",
                          "MESESAUTORIZADOS", "ESQUEMA"})
        poe(c, de(apac, c));
    // Dates are kept out of the text loop because they need data() to format the raw value,
    // whereas de() would turn it into plain text.
    for (const char* c : {"DATADIAG", "DATATRATAMENTO1", "DATATRATAMENTO2", "DATATRATAMENTO3", "DATAINICIOTRATAMENTO"})
        poe(c, data(apac.value(QString::fromLatin1(c))));
    const QString lin = de(apac, "LIFONODOS");
    // This answer has three outcomes, so simOuNao does not fit: whatever is neither "S" nor "N", a
    // blank included, prints as not assessable.
    poe("TEXTOLIN", lin == QLatin1String("S")   ? QStringLiteral("Sim")
                    : lin == QLatin1String("N") ? QStringLiteral("Não")
                                                : QStringLiteral("Não Avaliaveis"));
    poe("TEXTOA", simOuNao(de(apac, "TRATAMENTOANTERIOR")));
    poe("TEXTOB", simOuNao(de(apac, "CONTINUIDADETRATAMENTO")));
    // Every box cleared first; "1" to "5" ticks its own, another value none.
    const QString finalidade = de(apac, "FINALIDADE");
    for (int i = 0; i < 5; ++i) {
        // The comparison is on text: "3" matches at i = 2 and ticks "Prévia", while "03" matches
        // no box. Writing all five boxes each time also removes the mark of an earlier print.
        const bool marcada = finalidade == QString::number(i + 1);
        poe(kCaixas[i], (marcada ? QStringLiteral("(X) ") : QStringLiteral("( ) ")) + QString::fromUtf8(kFinalidades[i]));
    }
}

TFicha_AtendAPAC2& Ficha_AtendAPAC2()
{
    return FormaUnica<TFicha_AtendAPAC2>();
}

void ImprimeAPACVerso(int indice, bool direto)
{
    TFicha_AtendAPAC2& f = Ficha_AtendAPAC2();
    // Must be set before Imprime, since filling the sheet looks the APAC up by this number.
    f.indice = indice;
    f.Imprime(direto);
}
