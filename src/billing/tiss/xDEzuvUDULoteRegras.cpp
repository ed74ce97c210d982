// What a guide batch may hold: every schema version lets a batch carry guides of one kind
// only, and at most a hundred of them. A guide that breaks either rule is written nowhere
// (its calls write nothing until its closing) and the error list says why, so that the
// clerk moves it into a batch of its own; a batch that left a guide out is no valid
// message, since a caller that sent it would take the guides left out for sent.
#include "billing/tiss/xDEzuvUDU.h"

#include <algorithm>

#include "billing/tiss/xTissEscrita.h"

namespace {
namespace WS_UNIDADE {

QString nomeDoTipo(int tipo)
{
    static const char* const nomes[] = {"SP/SADT", "consulta", "resumo de internação", "tratamento odontológico",
                                        "honorários"};
    return QString::fromUtf8(nomes[tipo]);
}

}  // namespace WS_UNIDADE
}  // namespace

void DEzuvUDU::recusaGuia(const QString& motivo)
{
    erros_ << motivo;
    errosLegiveis_ << motivo;
    valoresRecusados_ = true;
}

std::vector<std::pair<int, int>> DEzuvUDU::lotesDeGuias(int guias)
{
    std::vector<std::pair<int, int>> lotes;
    for (int inicio = 0; inicio < guias; inicio += kGuiasPorLote)
        lotes.emplace_back(inicio, std::min(kGuiasPorLote, guias - inicio));
    return lotes;
}

bool DEzuvUDU::admiteGuia(TipoGuia tipo, const QString& numeroGuia)
{
    if (!loteAberto_)
        return true;
    const QString lote = mensagemTISS.prestadorParaOperadora.loteGuias.numeroLote.trimmed();
    const QString guia = numeroGuia.trimmed();
    if (tipoLote_ && *tipoLote_ != tipo) {
        recusaGuia(QStringLiteral("O lote %1 contém guias de %2; a guia %3 é de outro tipo.")
                       .arg(lote, WS_UNIDADE::nomeDoTipo(int(*tipoLote_)), guia));
        return false;
    }
    if (guiasNoLote_ >= kGuiasPorLote) {
        recusaGuia(QStringLiteral("O lote %1 já contém %2 guias; a guia %3 deve ir em outro lote.")
                       .arg(lote)
                       .arg(kGuiasPorLote)
                       .arg(guia));
        return false;
    }
    tipoLote_ = tipo;
    ++guiasNoLote_;
    return true;
}

void DEzuvUDU::abreGuia(TipoGuia tipo, const QString& numeroGuia, const QString& elemento)
{
    guiaRecusada_ = !admiteGuia(tipo, numeroGuia);
    guiaAtual_ = numeroGuia.trimmed();
    grava(tissEscrita::abre(8, elemento));
}

void DEzuvUDU::fechaGuia(const QString& texto)
{
    grava(texto);
    guiaRecusada_ = false;
    guiaAtual_.clear();
}
