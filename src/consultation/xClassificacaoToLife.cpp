/*
 * Writes the summary of a patient classified by the triage service as lines of labelled text. The
 * function fills a fixed array of ten lines, of which the last three hold the vital signs and are
 * built by partes, so that an empty measurement leaves no label behind. A final pass trims those
 * three, drops blank lines and joins the rest with CR LF. The position of a line in the array
 * decides whether it is trimmed, so the order matters beyond the look of the text.
 */
#include "consultation/xClassificacaoToLife.h"

#include <QStringList>
#include <iterator>

#include "data/xIntegracaoWS.h"

namespace {
namespace WS_UNIDADE {

// The labelled parts whose value is not empty, one after the other.
QString partes(std::initializer_list<std::pair<const char*, QString>> lista)
{
    // The value is tested without trimming, so one made of spaces still brings its label.
    QString r;
    for (const auto& [rotulo, valor] : lista)
        if (!valor.isEmpty())
            r += QString::fromUtf8(rotulo) + valor;
    return r;
}

}  // namespace WS_UNIDADE
}  // namespace

QString ResumoClassificacaoToLife(const pacienteResposta& p)
{
    using WS_UNIDADE::partes;
    auto v = [](const Especificado<QString>& m) { return m.valor(); };
    const QString linhas[] = {
        QStringLiteral("Atendimento:") + v(p.atendimento) + QStringLiteral(" - Nome:") + v(p.nome).trimmed() +
            QStringLiteral(", TriagemID:") + v(p.triagem_id),
        QStringLiteral("Origem:") + v(p.origem),
        QStringLiteral("Alergia:") + v(p.alergiasDescricao),
        QStringLiteral("Fluxograma:") + v(p.fluxogramaId) + QStringLiteral(" - ") + v(p.fluxograma) +
            QStringLiteral(", Discriminador:") + v(p.discriminadorId) + QStringLiteral(" - ") + v(p.discriminador) +
            QStringLiteral(", Prioridade:") + v(p.prioridadeId) + QStringLiteral(" - ") + v(p.prioridade),
        QStringLiteral("Encaminhamentos:") + v(p.encaminhamentos),
        QStringLiteral("Queixa:") + v(p.queixa),
        QStringLiteral("Observação:") + v(p.observacao),
        partes({{"Pulso:", v(p.pulso)}, {"  Peso:", v(p.peso)}, {"  Freq. Respiratória:", v(p.freqRespiratoria)}}),
        partes({{"Glicemia:", v(p.glicose)}, {"  Temperatura:", v(p.temperatura)}, {"  Saturação:", v(p.oxigenio)}}),
        partes({{"Regua de Dor:", v(p.dor)}, {"   Escala de Coma de Glasgow:", v(p.glasgow)}}) +
            QStringLiteral("   Pressão Arterial:") + v(p.pressaoSistolica) + QStringLiteral(" x ") + v(p.pressaoDiastolica),
    };
    // The vital-sign lines are trimmed; every line shows only when it holds something.
    QStringList r;
    for (int i = 0; i < int(std::size(linhas)); ++i)
        if (!linhas[i].trimmed().isEmpty())
            r << (i >= 7 ? linhas[i].trimmed() : linhas[i]);
    return r.join(QStringLiteral("\r\n"));
}
