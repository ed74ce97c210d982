/*
 * Turns a period's items into the lines a statement prints, one path for fees and one for
 * materials and medicines. The fee path values each item through ValorHonorario, drops those
 * without a value, and then either adds the item to the last line or opens a new one. The mat/med
 * path works the same way with its own filter and match. An item is compared with the last line
 * alone, so the order the caller gives decides what merges. No state is kept between calls.
 */
#include "billing/extratos/xLinhasExtrato.h"

#include "core/xRotinasFatores.h"

namespace extrato {

namespace {
namespace WS_UNIDADE {

bool visita(const QString& codigo)
{
    return codigo == QLatin1String("00020010") || codigo == QLatin1String("10102019");
}

bool nuncaCondensa(const ItemHonorario& i, int fromConvenio)
{
    // The bounds are compared as text, which follows numeric order as long as the codes have eight
    // digits.
    return fromConvenio == 3 && i.codigoamb >= QLatin1String("33000000") && i.codigoamb <= QLatin1String("34999999");
}

// Two items with a quantity of zero or less both give none, and two nones compare equal, so such
// visits can still share a line.
std::optional<util::Currency> unitarioCentavos(const ItemHonorario& i)
{
    return Unitario(i.valor, i.quantidade);
}

// Whether `b` joins the line that `a` opened.
bool mesmaLinha(const ItemHonorario& a, const ItemHonorario& b, Condensacao modo)
{
    if (a.codigoamb != b.codigoamb || a.codigoamb1 != b.codigoamb1 || a.dhe != b.dhe || a.porte != b.porte)
        return false;
    if (modo == Condensacao::Itens)
        return a.medico == b.medico && a.especialidade == b.especialidade;
    // "Tudo": across professionals, except the visits, which keep the unit value and the
    // professional's specialty.
    if (visita(a.codigoamb))
        return a.especialidade == b.especialidade && unitarioCentavos(a) == unitarioCentavos(b);
    return true;
}

}  // namespace WS_UNIDADE
}  // namespace

std::optional<util::Currency> ValorHonorario(const ItemHonorario& item, bool pacote)
{
    if (pacote) {
        if (item.pacote1 != QLatin1String("S") && item.pacote1 != QLatin1String("D"))
            return std::nullopt;
        // 200.00 with "70%" gives 200.00 * 70 / 100 = 140.00. "Apto" ignores the item's own value
        // and takes one from its code, and a PORTE that matches none of these texts counts in
        // full.
        const QString& p = item.porte;
        const auto parte = [&](int64_t centesimos) { return (item.valor * centesimos / 100); };
        if (p == QLatin1String("50%"))
            return parte(50);
        if (p == QLatin1String("70%"))
            return parte(70);
        if (p == QLatin1String("75%"))
            return parte(75);
        if (p == QLatin1String("30%"))
            return parte(30);
        if (p == QLatin1String("15%"))
            return parte(15);
        if (p == QLatin1String("Apto"))
            return ValorPorteApto(item.codigoamb);
        return item.valor;
    }
    if (item.pacote1 == QLatin1String("D"))
        return std::nullopt;
    return item.valor;
}

std::vector<LinhaHonorario> LinhasHonorarios(const std::vector<ItemHonorario>& itens, Condensacao modo, bool pacote,
                                             int fromConvenio)
{
    std::vector<LinhaHonorario> linhas;
    bool abertaPodeCrescer = false;
    for (const ItemHonorario& i : itens) {
        const std::optional<util::Currency> valor = ValorHonorario(i, pacote);
        // An item left out does not close the open line: its neighbours on either side can still
        // merge.
        if (!valor)
            continue;
        // The flag is tested first because linhas.back() must not be read while there are no lines
        // yet.
        const bool junta = abertaPodeCrescer && !pacote && modo != Condensacao::Nenhuma &&
                           !WS_UNIDADE::nuncaCondensa(i, fromConvenio) &&
                           WS_UNIDADE::mesmaLinha(linhas.back().item, i, modo);
        if (junta) {
            LinhaHonorario& l = linhas.back();
            l.quantidade += i.quantidade;
            l.valor += *valor;
            l.glosa += i.glosa;
            l.representa += i.representa;
            continue;
        }
        linhas.push_back({i, i.quantidade, *valor, i.glosa, i.representa});
        abertaPodeCrescer = !WS_UNIDADE::nuncaCondensa(i, fromConvenio);
    }
    return linhas;
}

std::optional<util::Currency> Unitario(const util::Currency& valor, int quantidade)
{
    if (quantidade <= 0)
        return std::nullopt;
    // The division comes before the rounding: 100.00 over 3 gives 33.33.
    return util::Currency::cents(util::Exact(valor) / quantidade);
}

bool Medicamento(const QString& grupo)
{
    return grupo == QLatin1String("72140011");
}

std::vector<LinhaMatMed> LinhasMatMed(const std::vector<ItemMatMed>& itens, bool condensa, bool pacote)
{
    std::vector<LinhaMatMed> linhas;
    for (const ItemMatMed& i : itens) {
        if (pacote && !i.grupo.startsWith(QLatin1String("7200")))
            continue;
        if (condensa && !linhas.empty()) {
            LinhaMatMed& l = linhas.back();
            // Unit values are compared to the cent, so 1.231 and 1.234 both count as 1.23 and
            // merge. Unlike the fees, these items merge in package mode too.
            if (l.item.codigomm == i.codigomm && l.item.valor.roundedToCents() == i.valor.roundedToCents()) {
                l.quantidade += i.quantidade;
                l.total += i.total;
                l.glosa += i.glosa;
                l.representa += i.representa;
                continue;
            }
        }
        linhas.push_back({i, i.quantidade, i.total, i.glosa, i.representa});
    }
    return linhas;
}

QString GrupoDoTipo(const QString& tipo)
{
    if (tipo == QLatin1String("C"))
        return QStringLiteral("H");
    if (tipo == QLatin1String("M") || tipo == QLatin1String("Q") || tipo == QLatin1String("U"))
        return QStringLiteral("R");
    if (tipo == QLatin1String("X"))
        return {};
    // Other letters are their own label, so "H" comes back unchanged and shares its sum with "C".
    return tipo;
}

}  // namespace extrato
