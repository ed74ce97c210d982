/*
 * Reads an attendance's EVOLUCAOENF rows and decides from them which evolution reports are
 * previewed or bundled. Both paths share one query and one vital-signs test but apply it
 * differently: the preview path tests rows of TIPO "7" only, the bundle path tests rows of
 * whatever TIPO. The bundle path fills a single static report that later bundles reuse, so it
 * stays allocated until it is released explicitly.
 */
#include "printing/sheets/xEvolucoesPorProfissao.h"

#include <memory>

#include "platform/report/CompositeReport.h"
#include "platform/richtext/PlainText.h"
#include "printing/sheets/xDadosFicha.h"
#include "printing/sheets/xFicha_EvolucaoR2_NS.h"

namespace {

bool soSinaisVitaisEvolucao(const QVariantMap& l)
{
    // A null CONTEUDO becomes an empty text, which does not match, so a blank note still counts as
    // a note to print.
    const QVariant v = l.value(QStringLiteral("CONTEUDO"));
    const QString texto =
        v.isNull() ? QString()
                   : richtext::plainTextOfRtf(v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8());
    return texto.trimmed() == QLatin1String("SINAIS VITAIS");
}

QList<QVariantMap> notasDoAtendimentoEvolucao(int codigocps)
{
    return LinhasFicha(QStringLiteral("SELECT TIPO, CONTEUDO FROM EVOLUCAOENF WHERE CODIGOCPS = :CODIGOCPS ORDER BY TIPO"),
                       {{QStringLiteral("CODIGOCPS"), codigocps}});
}

// The bundle's own report, kept for the run.
std::unique_ptr<TFicha_EvolucaoR2_NS>& evolucaoDoPacote()
{
    static std::unique_ptr<TFicha_EvolucaoR2_NS> f;
    return f;
}

}  // namespace

QStringList ProfissoesComEvolucao(int codigocps)
{
    QStringList tipos;
    for (const QVariantMap& l : notasDoAtendimentoEvolucao(codigocps)) {
        const QString tipo = l.value(QStringLiteral("TIPO")).toString();
        // The TIPO comparison comes first, so rich text is converted only for "7". Rows "3", "7"
        // with vital signs only, and "7" with other text give {"3", "7"}.
        if ((tipo != QLatin1String("7") || !soSinaisVitaisEvolucao(l)) && !tipos.contains(tipo))
            tipos << tipo;
    }
    return tipos;
}

void ImprimeEvolucoesPorProfissao(int codigocps)
{
    for (const QString& tipo : ProfissoesComEvolucao(codigocps))
        ImprimeEvolucaoMultiprofissional(codigocps, tipo, false);
}

bool AdicionaEvolucoesAoPacote(int codigocps, report::CompositeReport& pacote)
{
    bool algumaNota = false;
    for (const QVariantMap& l : notasDoAtendimentoEvolucao(codigocps))
        algumaNota = algumaNota || !soSinaisVitaisEvolucao(l);
    if (!algumaNota)
        return false;
    auto& f = evolucaoDoPacote();
    if (!f)
        f = std::make_unique<TFicha_EvolucaoR2_NS>();
    f->codigocps = codigocps;
    f->tipo.clear();
    if (!f->Prepara())
        return false;
    pacote.add(*f);
    return true;
}

void LiberaEvolucoesDoPacote()
{
    evolucaoDoPacote().reset();
}
