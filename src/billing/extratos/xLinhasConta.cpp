/*
 * Builds the printable lines of an account and adds up their totals, under a rule set fixed by the
 * layout when the object is made. The statement passes its service rows through servicos and its
 * materials one by one through matMed; both append to the caller's vector and share one counter
 * and one set of totals. Numbering therefore follows the order of the calls, and material headings
 * depend on the code of the line before.
 */
#include "billing/extratos/xLinhasConta.h"

#include "billing/extratos/xFicha_CPS3.h"
#include "core/xRotinasTexto.h"
#include "printing/xImpressoInternacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/util/BrFormat.h"

namespace extrato {

namespace {
namespace WS_UNIDADE {

// Stricter than the plain account: here every other code, 72000002 and 72000001 included, is added
// to the materials.
bool medicamentoComparativo(const QString& codigo)
{
    return codigo == QLatin1String("72140011");
}

// The plain account counts only the hospital and special materials as materials.
bool medicamentoSimples(const QString& codigo)
{
    return codigo != QLatin1String("72140046") && codigo != QLatin1String("72000000");
}

// The values are positional and must follow the field order of RegrasLinhasConta. These live for
// the whole program because each LinhasConta keeps a reference, not a copy.
const RegrasLinhasConta kConta{true, FormatoQuantidade::DuasCasas, CabecalhoMatMedCPS3, MedicamentoCPS3, false};
const RegrasLinhasConta kComparativo{true, FormatoQuantidade::Numero, CabecalhoComparativo, medicamentoComparativo, true};
const RegrasLinhasConta kSimples{false, FormatoQuantidade::DaLinha, nullptr, medicamentoSimples, false};

}  // namespace WS_UNIDADE
}  // namespace

const RegrasLinhasConta& RegrasDoLayout(LayoutConta layout)
{
    switch (layout) {
    case LayoutConta::Conta:
        return WS_UNIDADE::kConta;
    case LayoutConta::Comparativo:
        return WS_UNIDADE::kComparativo;
    case LayoutConta::Simples:
        break;
    }
    // Placed after the switch so that a value outside the enum also gets the plain rules.
    return WS_UNIDADE::kSimples;
}

QString DinheiroConta(double v)
{
    return util::formatFloat(QStringLiteral("#,##0.00"), v);
}

QString MascaraConta(const QString& codigo)
{
    return MascaraCodigo8(codigo.trimmed());
}

QString CabecalhoComparativo(const QString& codigo)
{
    static const std::map<QString, QString> c{{QStringLiteral("72140011"), QStringLiteral("Medicamento")},
                                              {QStringLiteral("72140046"), QStringLiteral("Material Hospitalar")},
                                              {QStringLiteral("72000002"), QStringLiteral("Medicamento Especial")},
                                              {QStringLiteral("72000000"), QStringLiteral("Material Especial")},
                                              {QStringLiteral("72000001"), QStringLiteral("Contraste")}};
    // The match is exact and nothing is trimmed here, so a code with trailing blanks gets no
    // heading.
    const auto it = c.find(codigo);
    return it == c.end() ? QString() : it->second;
}

LinhasConta::LinhasConta(LayoutConta layout, db::Database& banco, db::Transaction* tr)
    : regras_(RegrasDoLayout(layout)), banco_(banco), tr_(tr)
{
}

QString LinhasConta::quantidade(double q) const
{
    // With two decimals 3 prints "3" and 2.5 prints "2.50"; the other form prints 2.5 as "2.5",
    // with at most six significant digits.
    if (regras_.quantidade == FormatoQuantidade::DuasCasas)
        return QString::number(q, 'f', q == qint64(q) ? 0 : 2);
    return QString::number(q);
}

void LinhasConta::servicos(db::DataSet& itens, std::vector<LinhaConta>& saida, const ValorizaServico& valoriza)
{
    if (!itens.active())
        itens.open();
    const db::Bookmark onde = itens.bookmark();
    itens.disableControls();
    for (itens.first(); !itens.eof(); itens.next()) {
        LinhaConta l;
        l.item = QString::number(++contador_);
        // The catalogue type of the item's service, read once a service.
        const QVariant codigoServ = itens.field(QStringLiteral("CODIGOSERV")).value();
        // The "=" keeps a null code, whose key is empty, apart from a code that is an empty text,
        // whose key is "=".
        const QString chave = codigoServ.isNull() ? QString() : QStringLiteral("=") + codigoServ.toString();
        auto achado = catalogo_.find(chave);
        if (achado == catalogo_.end()) {
            ServicoConta s;
            db::Statement q(banco_, tr_);
            q.setSql(QStringLiteral("SELECT FIRST 1 A_TIPO, GRUPO FROM SERVICOS WHERE CODIGOSERV = :S"));
            q.param(QStringLiteral("S")).setValue(codigoServ);
            q.execute();
            s.achado = q.next();
            if (s.achado) {
                s.tipo = q.value(0).toString().trimmed();
                s.grupo = q.value(1).toString().trimmed();
            }
            q.close();
            // Misses are stored too, so an unknown service is queried once for the life of this
            // object.
            achado = catalogo_.emplace(chave, s).first;
        }
        // A copy, because code, quantity and value belong to this item and must not reach the
        // cached entry.
        ServicoConta s = achado->second;
        s.codigoamb = impresso_internacao::texto(itens, "CODIGOAMB").trimmed();
        s.quantidade = itens.field(QStringLiteral("QUANTIDADE")).asFloat();
        s.valor = itens.field(QStringLiteral("VALOR")).asFloat();
        // Runs before the totals because it may also fill the line's CBHPM subtotal, which they
        // read. The printed value and the subtotal are overwritten just after it.
        const double valor = valoriza(itens, s, l);
        l.valor = DinheiroConta(valor);
        if (regras_.quantidade != FormatoQuantidade::DaLinha) {
            // Units are the line over its quantity, none for a quantity of 0.
            l.unitario = s.quantidade > 0 ? DinheiroConta(valor / s.quantidade) : QString();
            l.qtde = quantidade(s.quantidade);
        }
        // Totals add the cents of each line, so they agree with the printed lines: three of 10.004
        // make 30.00, not 30.01.
        l.subtotal = util::Currency::cents(valor);
        if (s.achado || regras_.taxaSemServico) {
            // Types T, G and N are taxes and all others fees. A service missing from the catalogue
            // is a tax, or in the plain layout joins neither group, though the grand total below
            // still takes it.
            const bool taxa = !s.achado || s.tipo == QLatin1String("T") || s.tipo == QLatin1String("G")
                              || s.tipo == QLatin1String("N");
            (taxa ? totais_.taxas : totais_.honorarios) += l.subtotal;
            (taxa ? totais_.taxasCBHPM : totais_.honorariosCBHPM) += l.subtotalCBHPM;
        }
        totais_.total += l.subtotal;
        totais_.totalCBHPM += l.subtotalCBHPM;
        saida.push_back(l);
    }
    if (itens.bookmarkValid(onde))
        itens.gotoBookmark(onde);
    itens.enableControls();
}

void LinhasConta::matMed(const MatMedConta& m, LinhaConta l, std::vector<LinhaConta>& saida)
{
    l.matMed = true;
    l.item = QString::number(++contador_);
    // The remembered code starts as "X", so even an empty first code opens a group. Codes A, A, B,
    // A give headings on the first, third and fourth lines, so the caller has to keep equal codes
    // together.
    if (regras_.cabecalho && m.codigo != ultimoCodigo_) {
        ultimoCodigo_ = m.codigo;
        l.comCabecalho = true;
        l.cabecalho = regras_.cabecalho(m.codigo);
    }
    (regras_.medicamento(m.codigo) ? totais_.medicamento : totais_.material) += m.arredondado;
    totais_.total += m.arredondado;
    totais_.totalCBHPM += m.arredondado;
    l.subtotal = m.arredondado;
    l.valor = DinheiroConta(m.total);
    if (regras_.quantidade != FormatoQuantidade::DaLinha) {
        l.unitario = m.quantidade > 0 ? DinheiroConta(m.total / m.quantidade) : QString();
        l.qtde = quantidade(m.quantidade);
    }
    // Must come after the value and unit are set above, since it copies them.
    if (regras_.colunasCBHPMDoMatMed) {
        l.codigoCBHPM = l.codigo;
        l.valorCBHPM = l.valor;
        l.unitarioCBHPM = l.unitario;
    }
    saida.push_back(l);
}

}  // namespace extrato
