#include "billing/recibos/xFormasPagamento.h"

#include <array>

#include "platform/util/Exact.h"

namespace recibos {

namespace {
namespace WS_UNIDADE {

// A card form: its text, whether it is a debit card, and the days to the due date of a
// single instalment (several instalments fall 31 days apart whatever the card).
struct Cartao {
    const char* forma;
    bool debito;
    int diasUmaParcela;
};

const std::array<Cartao, 16> kCartoes = {{
    {"7 - Débito Visa", true, 1},
    {"4 - Crédito Visa", false, 2},
    {"8 - Débito Master", true, 1},
    {"5 - Crédito Master", false, 2},
    {"3 - Hipercard Débito", true, 0},
    {"6 - Hipercard Crédito", false, 2},
    {"9 - Outras Bandeiras Credito", false, 0},
    {"0 - Outras Bandeiras Débito", true, 0},
    {"A - Elo Credito", false, 1},
    {"B - Elo Debito", true, 1},
    {"C - Diners Club Credito", false, 0},
    {"D - Diners Club Débito", true, 0},
    {"E - American Express Credito", false, 2},
    {"F - American Express Débito", true, 0},
    {"G - Discover NetWork Credito", false, 0},
    {"H - Discover NetWork Débito", true, 1},
}};

const Cartao* cartao(const QString& forma)
{
    for (const Cartao& c : kCartoes)
        if (forma == QString::fromUtf8(c.forma))
            return &c;
    return nullptr;
}

}  // namespace WS_UNIDADE
}  // namespace

bool FormaValida(const QString& forma)
{
    return FormasPagamento().contains(forma);
}

QString CodigoForma(const QString& forma)
{
    return forma.section(QStringLiteral(" - "), 0, 0).trimmed();
}

bool FormaComDesconto(const QString& forma)
{
    if (!FormaValida(forma))
        return false;
    const QString codigo = CodigoForma(forma);
    return codigo == QLatin1String("1") || codigo == QLatin1String("3") || codigo == QLatin1String("7")
           || codigo == QLatin1String("8");
}

const QStringList& FormasCartao()
{
    static const QStringList formas = [] {
        QStringList l;
        for (const WS_UNIDADE::Cartao& c : WS_UNIDADE::kCartoes)
            l << QString::fromUtf8(c.forma);
        return l;
    }();
    return formas;
}

bool CartaoDebito(const QString& forma)
{
    const WS_UNIDADE::Cartao* c = WS_UNIDADE::cartao(forma);
    return c && c->debito;
}

bool CartaoCredito(const QString& forma)
{
    const WS_UNIDADE::Cartao* c = WS_UNIDADE::cartao(forma);
    return c && !c->debito;
}

QDate VencimentoCartao(const QString& forma, int n, int i, const QDate& data)
{
    const WS_UNIDADE::Cartao* c = WS_UNIDADE::cartao(forma);
    if (!c)
        return data;
    if (!c->debito && n > 1)
        return data.addDays(31LL * i);
    return data.addDays(c->diasUmaParcela);
}

QList<Parcela> ParcelasCartao(const QString& forma, util::Currency valor, int n, const QDate& data)
{
    const WS_UNIDADE::Cartao* c = WS_UNIDADE::cartao(forma);
    if (!c || n < 1)
        return {};
    if (c->debito)
        n = 1;
    // Each instalment is the amount over n to the cent; the last takes what the others
    // leave, so the instalments always add up to the amount charged.
    const util::Currency cada = c->debito ? valor : util::Currency::cents(util::Exact(valor) / n);
    QList<Parcela> parcelas;
    util::Currency restante = valor;
    for (int i = 1; i <= n; ++i) {
        const util::Currency esta = i < n ? cada : restante;
        restante = restante - esta;
        parcelas.append({esta, VencimentoCartao(forma, n, i, data)});
    }
    return parcelas;
}

}  // namespace recibos
