/*
 * Answers questions about one-letter procedure types from a single constant table. The caption,
 * permission and order functions all go through TipoDe, so a type added to kTipos is known to each
 * of them. A text that matches no row gives a null pointer, false, an empty caption, a fallback
 * order or no order, depending on the function.
 */
#include "billing/catalogue/procedures/xServicosTipos.h"

#include <iterator>

namespace servicos {
namespace {

// X keeps its reclassification order (-1): packages are ordered by hand.
constexpr TipoProcedimento kTipos[] = {
    {u'A', "A-Aparelhos Especiais", 250, 250},
    {u'B', "B-Consultas", 50, 50},
    {u'C', "C-Cirurgia/Procedimentos Especiais", 400, 400},
    {u'D', "D-Diarias", 100, 100},
    {u'E', "E-Exame Laboratório", 1100, 1100},
    {u'G', "G-Gasoterapia", 275, 275},
    {u'H', "H-Honorário Médico", 5000, 1300},
    {u'M', "M-Mamografia", 1020, 1020},
    {u'N', "N-Nebulização", 900, 900},
    {u'O', "O-Hemoterapia", 700, 700},
    {u'P', "P-Exames Especiais", 1200, 1200},
    {u'Q', "Q-Tomografia/Ressonância", 1015, 1015},
    {u'R', "R-Raio-X", 1000, 1000},
    {u'S', "S-Fisioterapia", 600, 600},
    {u'T', "T-Taxas", 200, 200},
    {u'U', "U-Ultrasom", 1010, 1010},
    {u'V', "V-Avaliações Assistenciais", 300, 300},
    {u'X', "X-Pacote", 2000, -1},
};

constexpr int kOrdemOutros = 5000;

}  // namespace

// The pointer leads to the static table, so it stays valid and must not be freed.
const TipoProcedimento* TiposProcedimento(int& quantos)
{
    quantos = int(std::size(kTipos));
    return kTipos;
}

const TipoProcedimento* TipoDe(const QString& tipo)
{
    // Also protects at(0) from an empty text. The comparison is case-sensitive: "Q" is found, "q"
    // and "QA" are not.
    if (tipo.size() != 1)
        return nullptr;
    for (const TipoProcedimento& t : kTipos)
        if (t.letra == tipo.at(0))
            return &t;
    return nullptr;
}

bool TipoPermitido(const QString& tipo) { return TipoDe(tipo) != nullptr; }

QString LegendaDoTipo(const QString& tipo)
{
    const TipoProcedimento* t = TipoDe(tipo);
    return t ? QString::fromUtf8(t->legenda) : QString();
}

QStringList LegendasDosTipos()
{
    QStringList legendas;
    for (const TipoProcedimento& t : kTipos)
        legendas << QString::fromUtf8(t.legenda);
    return legendas;
}

int OrdemDeGravacao(const QString& tipo)
{
    const TipoProcedimento* t = TipoDe(tipo);
    return t ? t->ordemGravacao : kOrdemOutros;
}

std::optional<int> OrdemDeReclassificacao(const QString& tipo)
{
    const TipoProcedimento* t = TipoDe(tipo);
    // A negative order means "leave alone": X gives nothing, while H gives 1300 here and 5000 in
    // OrdemDeGravacao.
    if (!t || t->ordemReclassificacao < 0)
        return std::nullopt;
    return t->ordemReclassificacao;
}

}  // namespace servicos
