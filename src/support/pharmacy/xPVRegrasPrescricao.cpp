/*
 * Turns the texts and quantities of a prescription into numbers of request lines, keeping no state
 * between calls. Posologies and control intervals are matched by prefix against two constant
 * tables, and solutions by name and size against a third. LinhasDoItem joins the parts: it takes
 * the doses from the posology, multiplies them by the quantities and rounds the result to whole
 * lines, either of the kit itself or of its contents.
 */
#include "support/pharmacy/xPVRegrasPrescricao.h"

#include <cmath>

namespace {
namespace WS_UNIDADE {

struct Prefixo {
    const char* texto;
    int doses;
};

// Compared in this order by prefix; anything else is one dose a day.
constexpr Prefixo kPosologias[] = {
    {"Diário", 1}, {"Se necessário", 0}, {"A critério", 1}, {"1/1 h", 24}, {"2/2 h", 12}, {"3/3 h", 8},
    {"4/4 h", 6},  {"6/6 h", 4},         {"8/8 h", 3},      {"12/12", 2},  {"24 h", 1},
};
// Spelt with "hs": "8/8 h" finds no entry here and counts as 1, while "8/8 hs" would match either
// table.
constexpr Prefixo kIntervalos[] = {
    {"Diário", 1},  {"Se necessário", 0}, {"A critério", 1}, {"1/1 hs", 24}, {"2/2 hs", 12}, {"3/3 hs", 8},
    {"4/4 hs", 6}, {"6/6 hs", 4},        {"8/8 hs", 3},     {"12/12 hs", 2},
};

// The first entry that begins the trimmed text wins, and case and accents count: "8/8 h EV" gives
// 3, but "se necessário" gives 1, not 0.
template <size_t N>
int PorPrefixo(const Prefixo (&tabela)[N], const QString& texto)
{
    const QString t = texto.trimmed();
    for (const Prefixo& p : tabela)
        if (t.startsWith(QString::fromUtf8(p.texto)))
            return p.doses;
    return 1;
}

struct Solucao {
    const char* nome;
    const char* apresentacao;
    const char* parametro;
};

constexpr Solucao kSolucoes[] = {
    {"Fisiológico 0,9%", "10ml", "Venoclise3"},    {"Fisiológico 0,9%", "100ml", "Venoclise2"},
    {"Fisiológico 0,9%", "250ml", "Venoclise4"},   {"Fisiológico 0,9%", "500ml", "Venoclise5"},
    {"Fisiológico 0,9%", "1000ml", "Venoclise11"}, {"Ringer lactato", "500ml", "Venoclise1"},
    {"Glicofisiológico", "500ml", "Venoclise6"},   {"Glicosada 10%", "500ml", "Venoclise7"},
    {"Glicosada 5%", "100ml", "Venoclise10"},      {"Glicosada 5%", "250ml", "Venoclise8"},
    {"Glicosada 5%", "500ml", "Venoclise9"},       {"Venofundin 6%", "500ml", "Venoclise12"},
};

// Rounds halves up, so 2.5 becomes 3 lines and 0.4 none; zero and negative quantities give none.
int Linhas(double quantidade)
{
    return quantidade > 0 ? int(std::lround(quantidade)) : 0;
}

}  // namespace WS_UNIDADE
}  // namespace

namespace farmacia {

int DosesPorDiaPosologia(const QString& posologia)
{
    return WS_UNIDADE::PorPrefixo(WS_UNIDADE::kPosologias, posologia);
}

int DosesPorDiaControle(const QString& intervalo)
{
    return WS_UNIDADE::PorPrefixo(WS_UNIDADE::kIntervalos, intervalo);
}

QString ParametroSolucao(const QString& solucao, const QString& apresentacao, bool prefixoFisiologico)
{
    const QString fisiologico = QString::fromUtf8("Fisiológico 0,9%");
    QString nome = solucao.trimmed();
    // Cuts the name back to its table form, dropping whatever follows the concentration. The size
    // is still compared whole, so "500 ml" with a space does not match "500ml".
    if (prefixoFisiologico && nome.startsWith(fisiologico))
        nome = fisiologico;
    const QString forma = apresentacao.trimmed();
    for (const WS_UNIDADE::Solucao& s : WS_UNIDADE::kSolucoes)
        if (nome == QString::fromUtf8(s.nome) && forma == QLatin1String(s.apresentacao))
            return QLatin1String(s.parametro);
    return {};
}

QString ParametroSolucaoAprazamento(const QString& solucao, const QString& apresentacao)
{
    const QString parametro = ParametroSolucao(solucao, apresentacao, false);
    if (parametro == QLatin1String("Venoclise11") || parametro == QLatin1String("Venoclise12"))
        return {};
    return parametro;
}

// Keeps the order and any repeats of the text; zero and negative numbers are dropped like words,
// so "30014, x, 0, 1380" gives 30014 and 1380.
std::vector<int> ProdutosGlicemia(const QString& parametro)
{
    std::vector<int> produtos;
    for (const QString& parte : parametro.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int numero = parte.trimmed().toInt(&ok);
        if (ok && numero > 0)
            produtos.push_back(numero);
    }
    return produtos;
}

// Only "HGT" is accepted in any case; the longer name must be written exactly.
bool ControleGlicemia(const QString& controle)
{
    const QString c = controle.trimmed();
    return c == QLatin1String("Glicemia Capilar") || c.toUpper() == QLatin1String("HGT");
}

// Fills either linhasKit or itens, never both. An "if necessary" item, by flag or by a posology of
// 0 doses, adds no kit by dose.
LinhasPrescritas LinhasDoItem(const ItemPrescrito& item)
{
    LinhasPrescritas r;
    if (item.seNecessario)
        return r;
    const int doses = DosesPorDiaPosologia(item.posologia);
    if (!item.kitComoConteudo) {
        // A multi-dose content serves many days: the kit goes once, and not again once given.
        const ConteudoKitPrescrito* multidose = nullptr;
        // With several multi-dose contents the last one decides.
        for (const ConteudoKitPrescrito& c : item.conteudo)
            if (c.multidose)
                multidose = &c;
        if (multidose)
            r.linhasKit = multidose->jaDispensado ? 0 : WS_UNIDADE::Linhas(item.quantidade);
        else
            r.linhasKit = WS_UNIDADE::Linhas(doses * item.quantidade);
        return r;
    }
    for (const ConteudoKitPrescrito& c : item.conteudo) {
        if (c.multidose && c.jaDispensado)
            continue;
        // A multi-dose content ignores doses and item quantity. For the others rounding comes
        // after the product: 0.5 * 1 at 4 doses is 2 lines.
        const double total = c.multidose ? c.quantidade : c.quantidade * item.quantidade * doses;
        const int linhas = WS_UNIDADE::Linhas(total);
        if (linhas > 0)
            r.itens.push_back({c.produto, linhas});
    }
    return r;
}

}  // namespace farmacia
