// The inpatient other-expenses guide's lines: per selected treatment period its heading,
// its fee, rental, gas and daily-rate items and its materials and drugs, by the account
// window's choices, in the older inpatient layout or the 3.02.00 one.
#include <QDateTime>
#include <QHash>
#include <QVariantMap>

#include "billing/tiss_guides/xEscolhasDespesasInternacao.h"
#include "billing/tiss_guides/xFormatoGuia.h"
#include "billing/tiss_guides/xGuiaOutrasDespesas.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "billing/tiss_guides/xRegrasGuiaSADT.h"
#include "core/xParametros.h"
#include "core/xPrecoMatMed.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// A missing column and a null value both come back as an empty string. Code that must tell null
// from blank reads the QVariant itself instead.
QString s(const QVariantMap& r, const char* c)
{
    return r.value(QString::fromLatin1(c)).toString();
}

// The charge state and interval of the window, as conditions on the alias `t`, with their
// values bound.
QString condicoes(const EscolhasDespesasInternacao& e, const QString& t, QVariantMap& valores)
{
    using C = EscolhasDespesasInternacao::Cobranca;
    // Each condition starts with " AND", so the text can be appended to a WHERE clause that
    // already has a condition. With no choice to apply it stays empty and the query is unchanged.
    QString w;
    // A null or blank COBRAR counts as charged, which is why Sim and SemHonorario go through
    // COALESCE and TRIM while the other choices compare a single letter.
    switch (e.cobranca) {
    case C::Sim: w += QStringLiteral(" AND COALESCE(TRIM(%1.COBRAR), '') IN ('S', '')").arg(t); break;
    case C::Nao: w += QStringLiteral(" AND %1.COBRAR = 'N'").arg(t); break;
    case C::Honorario: w += QStringLiteral(" AND %1.COBRAR = 'H'").arg(t); break;
    case C::Bloqueado: w += QStringLiteral(" AND %1.COBRAR = 'B'").arg(t); break;
    case C::SemHonorario: w += QStringLiteral(" AND COALESCE(TRIM(%1.COBRAR), '') IN ('S', 'H', '')").arg(t); break;
    case C::Todos: break;
    }
    // INICIO and FIM are bound only when their markers are in the text. BETWEEN keeps both ends of
    // the interval, and a row with a null date or hour drops out, because the sum is then null.
    if (!e.imprimirTudo) {
        w += QStringLiteral(" AND %1.A_DATA + CAST(%1.A_HORA AS TIME) BETWEEN :INICIO AND :FIM").arg(t);
        valores.insert(QStringLiteral("INICIO"), e.inicio);
        valores.insert(QStringLiteral("FIM"), e.fim);
    }
    return w;
}

// Box 3: the plan's contracted code, else the company's CNPJ; a Bradesco plan may take
// the installation's own code.
QString contratadoInternacao(db::DataSet& plano, db::DataSet& empresa, int tipo)
{
    // The test is for null, so a CODCRED that is blank but not null is kept and does not fall back
    // to the CNPJ.
    const QVariant codcred = plano.field(QStringLiteral("CODCRED")).value();
    QString codigo = codcred.isNull() ? CampoDaGuia(empresa, "CNPJ") : codcred.toString();
    // For these two plan kinds a code set in the ini file wins over both CODCRED and the CNPJ.
    // Without an ini file, or with the key blank, the code chosen above stays.
    if (tipo == 2 || tipo == 18) {
        const QString interno = IniConfig ? IniConfig->readString(QStringLiteral("cps"), QStringLiteral("bradescoint")) : QString();
        if (!interno.isEmpty())
            codigo = interno;
    }
    return codigo;
}

// The selected periods, each bound as :P0, :P1 … (`marcas` their markers), in the order
// of their start.
struct PeriodosSelecionados {
    // Holds CODIGOINT as well as the period markers, so the film query can reuse the same map with
    // the same IN list.
    QVariantMap valores;
    QStringList marcas;
    // May hold fewer entries than `marcas`, since a period that the query does not find, or that
    // has no TRATAMENTO row, gives no line.
    std::vector<QVariantMap> linhas;
};

PeriodosSelecionados periodosSelecionados(TDados& d, const EscolhasDespesasInternacao& e)
{
    PeriodosSelecionados r;
    r.valores.insert(QStringLiteral("CODIGOINT"), e.codigoint);
    // Marker and bound name come from the same index: two selected periods give ":P0, :P1" in the
    // text and P0 and P1 in the map.
    for (size_t i = 0; i < e.periodos.size(); ++i) {
        const QString nome = QStringLiteral("P%1").arg(i);
        r.marcas << QLatin1Char(':') + nome;
        r.valores.insert(nome, e.periodos[i]);
    }
    // An empty IN () is not valid SQL, so with nothing selected the query is not run. The caller
    // recognises this case by the empty `marcas`.
    if (r.marcas.isEmpty())
        return r;
    r.linhas = LinhasDaGuia(
        d,
        QStringLiteral("SELECT INTER2.TRATAMENTO, INTER2.CONVENIO, INTER2.A_DATAFIM, INTER2.A_HORAFIM, INTER2.A_GUIA, "
                       "TRATAMENTO.NOME FROM INTER2 JOIN TRATAMENTO ON (TRATAMENTO.TRATAMENTO = INTER2.TRATAMENTO)\n"
                       "WHERE INTER2.CODIGOINT = :CODIGOINT AND INTER2.INTER2NO IN (%1)\n"
                       "ORDER BY INTER2.A_DATA, INTER2.A_HORA, INTER2.A_VIA")
            .arg(r.marcas.join(QStringLiteral(", "))),
        r.valores);
    return r;
}

// The latest end: the first period whose end date is the greatest, "dd/mm/yyyy hh:nn".
QString fimDoUltimoPeriodo(const std::vector<QVariantMap>& periodos)
{
    QString fim;
    QDateTime maior;
    for (const QVariantMap& p : periodos) {
        const QDateTime fimP = p.value(QStringLiteral("A_DATAFIM")).toDateTime();
        // A period without an end date is passed over. The first one with a date always enters,
        // because `maior` is still invalid then, and if none has a date the result stays empty.
        if (!p.value(QStringLiteral("A_DATAFIM")).isNull() && (!maior.isValid() || fimP.date() > maior.date())) {
            maior = fimP;
            fim = DiaDaGuia(p.value(QStringLiteral("A_DATAFIM"))) + QLatin1Char(' ') + HoraDaGuia(p.value(QStringLiteral("A_HORAFIM")));
        }
    }
    return fim;
}

// Kinds the guide never lists, those the window left unticked, and the package when the
// plan takes it out; bound as :K0, :K1 … (`marcas` their markers).
struct TiposFora {
    QStringList marcas;
    QVariantMap valores;
};

// Works by exclusion: a service whose kind is in neither list below, or is blank, still prints.
TiposFora tiposFora(const EscolhasDespesasInternacao& e, const QString& convenio)
{
    // These twelve kinds are out whatever the window says. The six tested next are out only when
    // unticked, so a window with just A and D ticked adds G, N, T and X, and the markers run from
    // K0 to K15.
    QStringList fora{QStringLiteral("H"), QStringLiteral("R"), QStringLiteral("Q"), QStringLiteral("U"), QStringLiteral("M"),
                     QStringLiteral("V"), QStringLiteral("O"), QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("B"),
                     QStringLiteral("C"), QStringLiteral("E")};
    for (const char* t : {"A", "D", "G", "N", "T", "X"})
        if (!e.tipos.contains(QString::fromLatin1(t)))
            fora << QString::fromLatin1(t);
    // The window's own choice, when it made one, decides either way. Only when it is unset is the
    // plan's system parameter read, and then just "S" takes the package out.
    const bool retiraPacote =
        e.retiraPacote ? *e.retiraPacote
                       : BuscaParametroSistema(QStringLiteral("CONVENIO") + convenio, QStringLiteral("RetiraPacoteOutraDespInt"))
                                 .trimmed()
                             == QLatin1String("S");
    // X may already be in the list because it was unticked. The second entry gets its own marker
    // and changes nothing in a NOT IN.
    if (retiraPacote)
        fora << QStringLiteral("X");
    TiposFora r;
    for (int i = 0; i < fora.size(); ++i) {
        r.marcas << QStringLiteral(":K%1").arg(i);
        r.valores.insert(QStringLiteral("K%1").arg(i), fora[i]);
    }
    return r;
}

// The period's guide number: its own, else the attendance's.
QString numeroDoPeriodo(TDados& d, const QVariantMap& periodo, int tipo)
{
    db::DataSet& cps = *d.CPS1;
    DadosNumeroGuia n;
    // Plan kind 12 is handed over as kind 0, so any numbering rule tied to kind 12 does not apply
    // to this guide.
    n.tipoConvenio = tipo == 12 ? 0 : tipo;
    // The attendance's A_GUIA steps in only when the period's is null; a blank one that is not
    // null is passed on as blank.
    n.aGuia = periodo.value(QStringLiteral("A_GUIA")).isNull() ? CampoDaGuia(cps, "A_GUIA") : s(periodo, "A_GUIA");
    n.codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    n.codcred = CampoDaGuia(*d.Convenio, "CODCRED");
    n.matricula = CampoDaGuia(cps, "MATRICULA");
    n.numeraGuiaUnimed = ValorParametro("NumeraGuiaIntUnimed");
    n.numeraGuiaConab = ValorParametro("NumeraGuiaTissConab");
    return NumeroGuiaImpresso(n, VarianteNumeroGuia::OutrasDespesas);
}

// The period's fee, rental, gas and daily-rate items the window's choices keep.
std::vector<QVariantMap> itensDoPeriodo(TDados& d, const EscolhasDespesasInternacao& e, const QVariantMap& valores,
                                        const TiposFora& fora)
{
    // Works on a copy, so the kinds and the interval bound here do not leak into the map that the
    // material query of the same period also starts from.
    QVariantMap v = valores;
    for (auto it = fora.valores.begin(); it != fora.valores.end(); ++it)
        v.insert(it.key(), it.value());
    // Must run before the query call, since it also adds INICIO and FIM to `v`.
    const QString filtro = condicoes(e, QStringLiteral("INTER3"), v);
    // MEDICOS is joined only for the ordering, and as a LEFT JOIN so that items without a
    // professional are kept. Both texts go into one arg() call, which fills %1 and %2 together and
    // does not rescan what it has inserted.
    return LinhasDaGuia(
        d,
        QStringLiteral("SELECT INTER3.A_DATA, INTER3.A_HORA, INTER3.CODIGOAMB, INTER3.CODIGOSERV, INTER3.QUANTIDADE, "
                       "INTER3.VALOR, INTER3.DHE, SERVICOS.A_NOME, SERVICOS.A_TIPO, SERVICOS.TABPADRAOTISS\n"
                       "FROM INTER3 JOIN SERVICOS ON (SERVICOS.CODIGOSERV = INTER3.CODIGOSERV)\n"
                       "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = INTER3.A_MEDICOS)\n"
                       "WHERE INTER3.CODIGOINT = :CODIGOINT AND INTER3.TRATAMENTO = :TRATAMENTO\n"
                       "AND COALESCE(SERVICOS.A_TIPO, '') NOT IN (%1)%2\n"
                       "ORDER BY SERVICOS.ORDEM, SERVICOS.A_NOME, MEDICOS.ESPECIAL, INTER3.A_MEDICOS, INTER3.DHE, INTER3.INTER3NO")
            .arg(fora.marcas.join(QStringLiteral(", ")), filtro),
        v);
}

// The period's charged materials and drugs, in product order (none unless the window
// ticked them).
std::vector<QVariantMap> materiaisDoPeriodo(TDados& d, const EscolhasDespesasInternacao& e, const QVariantMap& valores)
{
    // The same tick X that lets the packages into the items also lets in the materials and drugs.
    if (!e.tipos.contains(QStringLiteral("X")))
        return {};
    QVariantMap v = valores;
    const QString filtro = condicoes(e, QStringLiteral("INTER32"), v);
    // The fixed COBRAR condition applies on top of the window's, so a choice of uncharged,
    // fee-only or blocked rows leaves no materials. CODIGOMM in the ordering keeps the rows of one
    // product next to each other, which the merging in calculaInternacao relies on, and INTER3NO
    // settles which of them is last.
    return LinhasDaGuia(d,
                    QStringLiteral("SELECT INTER32.A_DATA, INTER32.A_HORA, INTER32.CODIGOMM, INTER32.QUANTIDADE, "
                                   "INTER32.TOTAL, MATMED.A_NOME, MATMED.A_CODAMB, MATMED.A_LABO, MATMED.SIMPRO, "
                                   "MATMED.TISSBRAS, MATMED.TISSBRASG, MATMED.TUSS, MATMED.ANVISA, MATMED.UNIDADE_MEDIDA\n"
                                   "FROM INTER32 JOIN MATMED ON (MATMED.CODIGOMM = INTER32.CODIGOMM)\n"
                                   "WHERE INTER32.CODIGOINT = :CODIGOINT AND INTER32.TRATAMENTO = :TRATAMENTO\n"
                                   "AND COALESCE(TRIM(INTER32.COBRAR), '') IN ('S', '')%1\n"
                                   "ORDER BY MATMED.A_CODAMB, MATMED.A_NOME, INTER32.CODIGOMM, INTER32.INTER3NO")
                        .arg(filtro),
                    v);
}

// The TISS table of a service without its own: its fee table's TISS standard.
QString tabelaDoServico(TDados& d, const QVariant& codigoserv)
{
    // Follows the service to its fee table and from there to TISS15. A break anywhere in that
    // chain gives no row, and the table box stays empty.
    const auto t = LinhasDaGuia(d,
                            QStringLiteral("SELECT FIRST 1 TISS15.CODIGO FROM SERVICOS\n"
                                           "JOIN TABELAHON ON (TABELAHON.NUMERO = SERVICOS.TABELA)\n"
                                           "JOIN TISS15 ON (TISS15.CODIGO = TABELAHON.PADRAOTISS)\n"
                                           "WHERE SERVICOS.CODIGOSERV = :CODIGOSERV"),
                            {{"CODIGOSERV", codigoserv}});
    return t.empty() ? QString() : s(t.front(), "CODIGO");
}

// One fee, rental, gas or daily-rate item's line, its value counted in its kind's total.
LinhaDespesa linhaDoItem(TDados& d, ApelidosDaImpressao& apelidos, const QVariantMap& r, int tipoConvenio, bool novo,
                         TotaisDespesas& totais)
{
    LinhaDespesa l;
    const QString codigoamb = s(r, "CODIGOAMB").trimmed();
    l.codigo = d.MascaraCodAmb(apelidos.ApelidoProc(d, codigoamb));
    // Each of the three prefixes needs both its plan kind and its parameter, and goes in front of
    // the code already masked. For kind 5 a code that starts with 5 is left as it is.
    if (tipoConvenio == 37 && ParametroLigadoDaGuia("MasterMed10OutrasDesp"))
        l.codigo = QStringLiteral("97.") + l.codigo;
    if (tipoConvenio == 5 && ParametroLigadoDaGuia("Cassi9OutrasDesp") && !l.codigo.startsWith(QLatin1Char('5')))
        l.codigo = QStringLiteral("1.") + l.codigo;
    if (tipoConvenio == 16 && ParametroLigadoDaGuia("Fachesf9OutrasDesp"))
        l.codigo = QStringLiteral("0.") + l.codigo;
    const util::Currency valor = DinheiroDaGuia(r.value(QStringLiteral("VALOR")));
    // VALOR is the value of the whole row, so the unit value is derived from it: 90,00 for 3 units
    // prints 30,00. A quantity of zero or less leaves the unit value blank, which also avoids a
    // division by zero.
    const int quantidade = r.value(QStringLiteral("QUANTIDADE")).toInt();
    l.quantidade = s(r, "QUANTIDADE");
    l.unitario = quantidade > 0 ? ReaisDaGuia(valor / quantidade) : QString();
    l.valorTotal = ReaisDaGuia(valor);
    l.descricao = s(r, "A_NOME");
    l.data = DiaDaGuia(r.value(QStringLiteral("A_DATA")));
    l.horaInicial = l.horaFinal = HoraDaGuia(r.value(QStringLiteral("A_HORA")));
    const QString tipo = s(r, "A_TIPO").trimmed();
    // The kind decides both the CD box and the total, so the two must change together. Kinds
    // without a branch of their own, such as T and X, end in the last one and count as fees, with
    // CD 7 in 3.02.00 and 4 in the older layout.
    if (tipo == QLatin1String("G") || tipo == QLatin1String("N")) {
        l.cd = QStringLiteral("1");
        totais.gases += valor;
    } else if (tipo == QLatin1String("D")) {
        l.cd = QStringLiteral("5");
        totais.diarias += valor;
    } else if (tipo == QLatin1String("A")) {
        l.cd = QStringLiteral("6");
        totais.alugueis += valor;
    } else {
        l.cd = novo ? QStringLiteral("7") : QStringLiteral("4");
        totais.taxas += valor;
    }
    l.tabela = s(r, "TABPADRAOTISS").trimmed();
    // The extra query runs only for a service whose own TABPADRAOTISS is blank.
    if (l.tabela.isEmpty())
        l.tabela = tabelaDoServico(d, r.value(QStringLiteral("CODIGOSERV")));
    // A row marked DHE shows its surcharge in either layout, written as the plan kind wants it:
    // "1,3" for 32, "130%" for 3, "30%" for the others. Without the mark only 3.02.00 fills the
    // box, with the neutral factor.
    if (s(r, "DHE").trimmed() == QLatin1String("S"))
        l.fator = tipoConvenio == 32 ? QStringLiteral("1,3") : tipoConvenio == 3 ? QStringLiteral("130%") : QStringLiteral("30%");
    else if (novo)
        l.fator = kFatorNeutroGuia;
    return l;
}

// The switches of the material and drug lines, read once per run.
struct RegrasMatMed {
    bool novo = false;
    bool condensa = false;         // the window's merged lines
    bool pagaGenerico = false;     // the plan's PAGTGENERICO
    bool generico = false;         // … with ImprimirNomeGenerico
    bool marcaMat = false, marcaMed = false;   // the company's brand on materials, drugs
    bool apelido = false;          // the plan's own name of the product (older layout)
    bool codigoNaFrente = false;   // the product's TISS code before its name
    // `codMat` and `petrobras` stand in for a material's missing SIMPRO code in the older layout.
    // `tabMed` and `tabMat` replace the default table codes of drugs and materials in 3.02.00, and
    // `tabMat` also serves the film line in both layouts.
    QString codMat, tabMat, tabMed, petrobras;
    int tipoConvenio = 0;
};

// Gathers plan, company and parameter settings before the loop over the periods, so that every
// material line of a run follows the same switches.
RegrasMatMed regrasMatMed(db::DataSet& plano, db::DataSet& empresa, int tipo, bool novo, bool condensa)
{
    RegrasMatMed r;
    r.novo = novo;
    r.condensa = condensa;
    r.tipoConvenio = tipo;
    r.pagaGenerico = CampoDaGuia(plano, "PAGTGENERICO").trimmed() == QLatin1String("S");
    r.generico = r.pagaGenerico && ParametroLigadoDaGuia("ImprimirNomeGenerico");
    r.marcaMat = CampoDaGuia(empresa, "MARCAMAT").trimmed() == QLatin1String("S");
    r.marcaMed = CampoDaGuia(empresa, "MARCAMED").trimmed() == QLatin1String("S");
    r.codMat = CampoDaGuia(plano, "CODMAT").trimmed();
    r.tabMat = CampoDaGuia(plano, "TABMAT").trimmed();
    r.tabMed = CampoDaGuia(plano, "TABMED").trimmed();
    r.petrobras = ValorParametro("CodMatIntPetrobras");
    r.apelido = ParametroLigadoDaGuia("ExibirApelidoMatMedFTiss");
    // Either the general parameter turns the prefix on for all plans, or the second one does so
    // for plan kind 4 alone.
    r.codigoNaFrente = ParametroLigadoDaGuia("ImprimirCodTissGeral") || (tipo == 4 && ParametroLigadoDaGuia("GeapCodAntNomeOutDep"));
    return r;
}

// The plan's data of a product (MATMEDCONV), read once per run and plan.
class ConveniosMatMed {
public:
    explicit ConveniosMatMed(TDados& d) : d_(d) {}
    // The reference points into the cache and may no longer hold after a later call inserts
    // another product, so copy the map if it must outlive the next call.
    const QVariantMap& de(const QString& convenio, int produto)
    {
        // The slash keeps the pairs apart: plan 1 with product 23 gives "1/23" and plan 12 with
        // product 3 gives "12/3", where plain joining would give "123" for both.
        const QString chave = convenio + QLatin1Char('/') + QString::number(produto);
        auto achado = cache_.find(chave);
        if (achado == cache_.end()) {
            const auto convs = LinhasDaGuia(d_,
                                        QStringLiteral("SELECT FIRST 1 MC.CODTISS, MC.NOVONOME, MC.TABELA, MC.A_CODAMB\n"
                                                       "FROM MATMEDCONV MC JOIN MATMED ON (MATMED.CODIGOMM = MC.CODIGOMM)\n"
                                                       "WHERE MC.CONVENIO = :CONVENIO AND MC.CODIGOMM = :CODIGOMM "
                                                       "ORDER BY MATMED.A_NOME"),
                                        {{"CONVENIO", convenio}, {"CODIGOMM", produto}});
            // A product without plan data is stored as an empty map, so it too is queried only
            // once. An empty map is what the callers test for "no plan data".
            achado = cache_.insert(chave, convs.empty() ? QVariantMap{} : convs.front());
        }
        return *achado;
    }

private:
    TDados& d_;
    QHash<QString, QVariantMap> cache_;
};

// A drug row's code, table and name, its total counted in the drugs.
void drogaDaLinha(const RegrasMatMed& g, db::Database& banco, const QVariantMap& r, int produto, LinhaDespesa& l,
                  QString& descricao, TotaisDespesas& totais)
{
    const util::Currency total = DinheiroDaGuia(r.value(QStringLiteral("TOTAL")));
    const QString tuss = s(r, "TUSS").trimmed();
    const QString tissbras = s(r, "TISSBRAS").trimmed();
    const QString labo = s(r, "A_LABO").trimmed();
    // TUSS comes first and TISSBRAS fills in when it is blank. The plan's own code may still
    // replace either one in convenioDaLinha.
    l.codigo = tuss.isEmpty() ? s(r, "TISSBRAS") : s(r, "TUSS");
    totais.medicamentos += total;
    // In the older layout the table comes from comparing two flags: it is 20 when lines are
    // condensed and a TUSS code exists, or when neither holds, and 00 when just one of them does.
    if (g.novo)
        l.tabela = g.tabMed.isEmpty() ? QStringLiteral("05") : g.tabMed;
    else
        l.tabela = g.condensa == !tuss.isEmpty() ? QStringLiteral("20") : QStringLiteral("00");
    // Without the company's brand switch for drugs the name stays as the caller set it, with
    // neither laboratory nor TISS code added.
    if (!g.marcaMed)
        return;
    // The generic name replaces the whole description and returns, so neither laboratory nor code
    // follows it. In 3.02.00 linhaDeMateriais has already put the generic name in before this
    // call.
    if (g.generico && !g.novo) {
        descricao = NomeBrasindice(banco, produto, QStringLiteral("S"), QStringLiteral("S")).trimmed();
        return;
    }
    // The contains() tests keep a laboratory or code that is already part of the product's name
    // from printing twice.
    if (!labo.isEmpty() && !descricao.contains(labo))
        descricao += QStringLiteral(", ") + labo;
    if (!g.novo && !tissbras.isEmpty() && !descricao.contains(tissbras))
        descricao += QStringLiteral(", Cod. TISS:") + tissbras;
}

// A material (or, in 3.00.01, special material) row's code and table, its total counted
// in its kind.
void materialDaLinha(const RegrasMatMed& g, const QVariantMap& r, GrupoMatMedSADT classe, LinhaDespesa& l,
                     TotaisDespesas& totais)
{
    const util::Currency total = DinheiroDaGuia(r.value(QStringLiteral("TOTAL")));
    const QString tuss = s(r, "TUSS").trimmed();
    // Only this layout separates special materials in the totals; the older one below counts every
    // row that is not a drug as a material, whatever its class.
    if (g.novo) {
        l.codigo = tuss.isEmpty() ? s(r, "SIMPRO") : s(r, "TUSS");
        if (classe == GrupoMatMedSADT::Opme)
            totais.opme += total;
        else
            totais.materiais += total;
        // The plan's table wins. Otherwise a null SIMPRO gives 95 and any other SIMPRO gives 12,
        // even if the code printed is the TUSS one.
        l.tabela = !g.tabMat.isEmpty() ? g.tabMat : r.value(QStringLiteral("SIMPRO")).isNull() ? QStringLiteral("95")
                                                                                              : QStringLiteral("12");
        return;
    }
    l.codigo = s(r, "SIMPRO");
    totais.materiais += total;
    // With no SIMPRO code the substitute is chosen in this order: the parameter's code for plan
    // kind 30, the plan's CODMAT, then the product's own A_CODAMB. Whichever is taken is masked,
    // while a SIMPRO code prints as stored.
    if (l.codigo.isEmpty())
        l.codigo = MascaraCodAmb(g.tipoConvenio == 30 && !g.petrobras.isEmpty() ? g.petrobras
                                 : g.codMat.isEmpty()                          ? s(r, "A_CODAMB").trimmed()
                                                                               : g.codMat);
    // Same pairing of flags as for the drugs, with 19 in place of 20.
    l.tabela = g.condensa == !tuss.isEmpty() ? QStringLiteral("19") : QStringLiteral("00");
}

// What the plan's own data of the product changes: code, table and name.
void convenioDaLinha(const RegrasMatMed& g, const QVariantMap& conv, LinhaDespesa& l, QString& descricao)
{
    // An empty map means that the plan has no data for this product, so everything set by
    // drogaDaLinha or materialDaLinha stands, and the kind 6 prefix is not added either.
    if (conv.isEmpty())
        return;
    const QString codtiss = s(conv, "CODTISS").trimmed();
    if (g.novo) {
        // A blank code or one of ten zeros counts as no code, and the product's own is kept.
        if (!codtiss.isEmpty() && codtiss != QLatin1String("0000000000"))
            l.codigo = codtiss;
        // Comes after the code is settled, so the two zeros go before whichever code was kept:
        // "123" becomes "00123".
        if (g.tipoConvenio == 6)
            l.codigo = QStringLiteral("00") + l.codigo;
        if (!s(conv, "NOVONOME").trimmed().isEmpty())
            descricao = s(conv, "NOVONOME").trimmed();
        // The group tested is the one in the plan's row, not the product's. The table set here is
        // provisional, since linhaDeMateriais replaces it at the end when the plan's row names a
        // TABELA.
        const QString grupo = s(conv, "A_CODAMB").trimmed();
        if (!codtiss.isEmpty() && (grupo == QLatin1String("72140011") || grupo == QLatin1String("72000002")))
            l.tabela = QStringLiteral("00");
        return;
    }
    l.codigo = codtiss;
    // A condensed line keeps the table already chosen when the plan's row has none; otherwise the
    // plan's value is taken as it is.
    if (!g.condensa || !s(conv, "TABELA").trimmed().isEmpty())
        l.tabela = s(conv, "TABELA");
    if (g.tipoConvenio == 6)
        l.codigo = QStringLiteral("00") + l.codigo;
    // The plan's name replaces the description, including any laboratory or code added to it
    // earlier, so the TISS code is appended again here unless the name already contains it.
    if (g.apelido && !s(conv, "NOVONOME").trimmed().isEmpty()) {
        descricao = s(conv, "NOVONOME");
        if (!codtiss.isEmpty() && !descricao.contains(codtiss))
            descricao += QStringLiteral(", Cod. TISS:") + codtiss;
    }
}

// The product's TISS code before its name: the generic's, the plan's, the SIMPRO or
// the Brasíndice code, ten digits and a hyphen.
QString prefixoDoCodigo(const RegrasMatMed& g, const QVariantMap& ultimo, const QVariantMap& conv)
{
    // The first source that applies wins. The QVariants are kept because the choice rests on null,
    // not blank: SIMPRO is used only when TISSBRAS is null.
    const QVariant tissbrasg = ultimo.value(QStringLiteral("TISSBRASG"));
    const QVariant tissbras = ultimo.value(QStringLiteral("TISSBRAS"));
    const QVariant simpro = ultimo.value(QStringLiteral("SIMPRO"));
    // Needs only the plan's PAGTGENERICO, not the parameter that prints the generic name. A code
    // of 1234 becomes "0000001234-".
    if (g.pagaGenerico && !tissbrasg.isNull())
        return CompletaEsquerda(tissbrasg.toString(), QStringLiteral("0"), 10) + QLatin1Char('-');
    // The plan's code goes in as stored, without being padded to ten digits as the other sources
    // are.
    if (!conv.isEmpty() && !s(conv, "CODTISS").trimmed().isEmpty())
        return s(conv, "CODTISS").trimmed() + QLatin1Char('-');
    if (tissbras.isNull() && !simpro.isNull())
        return FormataNumeroZeros(10, simpro.toDouble()) + QLatin1Char('-');
    if (!tissbras.isNull())
        return CompletaEsquerda(tissbras.toString(), QStringLiteral("0"), 10) + QLatin1Char('-');
    return {};
}

// One material or drug line from the rows [inicio, fim) of one product: the rows' kinds,
// codes and names in turn (the last decides), their quantities and totals summed.
LinhaDespesa linhaDeMateriais(TDados& d, const RegrasMatMed& g, ConveniosMatMed& convenios, const QString& convenio,
                              const std::vector<QVariantMap>& materiais, size_t inicio, size_t fim, TotaisDespesas& totais)
{
    // The range must hold at least one row, since its first and last rows are read without a
    // check. All rows share this product, so it is taken from the first.
    const int produto = materiais[inicio].value(QStringLiteral("CODIGOMM")).toInt();
    db::Database& banco = *d.conexoes().Fatura;
    LinhaDespesa l;
    l.material = true;
    QString descricao;
    int quantidade = 0;
    util::Currency soma;
    GrupoMatMedSADT classe = GrupoMatMedSADT::Materiais;
    QVariantMap conv;
    // Kind totals are added row by row inside the helpers, while `quantidade` and `soma` gather
    // the figures of the line itself. Both must see every row, or the totals by kind would no
    // longer match the printed lines.
    for (size_t k = inicio; k < fim; ++k) {
        const QVariantMap& r = materiais[k];
        const QString labo = s(r, "A_LABO").trimmed();
        classe = GrupoMatMedDoCodigo(g.novo ? LayoutSADT::Tiss030001 : LayoutSADT::Antigo, s(r, "A_CODAMB"));
        const bool droga = classe == GrupoMatMedSADT::Medicamentos;
        // Starts afresh from the product's name on each row; otherwise laboratories and codes
        // would pile up over the merged rows.
        descricao = s(r, "A_NOME").trimmed();
        if (g.novo && g.generico)
            descricao = NomeBrasindice(banco, produto, QStringLiteral("N"), QStringLiteral("N"));
        if (!g.novo && !droga && g.marcaMat && !labo.isEmpty())
            descricao += QStringLiteral(", ") + labo;
        // These calls set the code, table and name from the product, and convenioDaLinha then
        // overrides them with the plan's data. In the opposite order the plan's choices would be
        // lost.
        if (droga)
            drogaDaLinha(g, banco, r, produto, l, descricao, totais);
        else
            materialDaLinha(g, r, classe, l, totais);
        conv = convenios.de(convenio, produto);
        convenioDaLinha(g, conv, l, descricao);
        quantidade += r.value(QStringLiteral("QUANTIDADE")).toInt();
        soma += DinheiroDaGuia(r.value(QStringLiteral("TOTAL")));
    }
    const QVariantMap& ultimo = materiais[fim - 1];
    // Done once after the loop, on the final code, so that a merged line is not converted once per
    // row.
    l.codigo = CodigoMatMedCassi(g.tipoConvenio, l.codigo, g.novo, ParametroLigadoDaGuia("Cassi9MatMed"));
    l.cd = classe == GrupoMatMedSADT::Medicamentos ? QStringLiteral("2")
           : classe == GrupoMatMedSADT::Opme       ? QStringLiteral("8")
                                                   : QStringLiteral("3");
    // The ANVISA registration prints only for a special material that has no TUSS code to identify
    // it.
    if (classe == GrupoMatMedSADT::Opme && s(ultimo, "TUSS").trimmed().isEmpty())
        l.anvisa = s(ultimo, "ANVISA");
    if (g.novo)
        l.unidade = s(ultimo, "UNIDADE_MEDIDA");
    // A merged line carries the date and hour of its last row in query order, and both hour boxes
    // show the same hour.
    l.data = DiaDaGuia(ultimo.value(QStringLiteral("A_DATA")));
    l.horaInicial = l.horaFinal = HoraDaGuia(ultimo.value(QStringLiteral("A_HORA")));
    l.quantidade = QString::number(quantidade);
    // The unit value of a merged line is an average: 2 units totalling 10,00 and 3 totalling 20,00
    // give 5 units, 30,00 in all and 6,00 each.
    l.unitario = quantidade > 0 ? ReaisDaGuia(soma / quantidade) : QString();
    l.valorTotal = ReaisDaGuia(soma);
    if (g.novo)
        l.fator = kFatorNeutroGuia;
    if (g.codigoNaFrente)
        descricao = prefixoDoCodigo(g, ultimo, conv) + descricao;
    // Has to come after the loop, because it gives the plan's table the last word over the
    // defaults and over the 00 set for certain groups.
    if (g.novo && !conv.isEmpty() && !s(conv, "TABELA").trimmed().isEmpty())
        l.tabela = s(conv, "TABELA");
    l.descricao = descricao;
    return l;
}

// The film of the printed periods, for plan kind 25 with FilmeMediservice.
std::optional<LinhaDespesa> linhaDoFilme(TDados& d, const PeriodosSelecionados& periodos, const RegrasMatMed& g,
                                         TotaisDespesas& totais)
{
    const QString codigoFilme = ValorParametro("FilmeMediservice");
    // The IN list below is built from `periodos.marcas`, so the caller must not get here with no
    // period selected; calculaInternacao returns earlier in that case.
    if (g.tipoConvenio != 25 || codigoFilme.isEmpty())
        return std::nullopt;
    // Sums the film of the charged items in the selected periods. The window's interval, charge
    // state and ticked kinds play no part here.
    const auto soma = LinhasDaGuia(d,
                               QStringLiteral("SELECT SUM(INTER3.A_FILME) AS FILME FROM INTER3 JOIN INTER2 ON "
                                              "(INTER2.CODIGOINT = INTER3.CODIGOINT AND INTER2.TRATAMENTO = INTER3.TRATAMENTO)\n"
                                              "WHERE INTER3.CODIGOINT = :CODIGOINT AND INTER2.INTER2NO IN (%1)\n"
                                              "AND COALESCE(TRIM(INTER3.COBRAR), '') IN ('S', '')")
                                   .arg(periodos.marcas.join(QStringLiteral(", "))),
                               periodos.valores);
    const util::Currency total = soma.empty() ? util::Currency() : DinheiroDaGuia(soma.front().value(QStringLiteral("FILME")));
    // A sum of zero or less gives no line and leaves the film total at zero.
    if (!(total > util::Currency()))
        return std::nullopt;
    db::DataSet& cps = *d.CPS1;
    LinhaDespesa f;
    f.cd = QStringLiteral("3");
    f.data = DiaDaGuia(cps.field(QStringLiteral("A_DATAFAT")).value());
    f.horaInicial = f.horaFinal = HoraDaGuia(cps.field(QStringLiteral("A_HORA")).value());
    f.tabela = g.tabMat.isEmpty() ? QStringLiteral("12") : g.tabMat;
    f.codigo = codigoFilme;
    // The plan's FILME serves as the unit price and the quantity is worked back from the money: a
    // total of 45,00 at 30,00 gives 1.5, shown with four decimals. Without a price the quantity
    // stays blank instead of dividing by zero.
    const double filme = d.Convenio->field(QStringLiteral("FILME")).asFloat();
    f.quantidade = filme > 0 ? util::formatFloat(QStringLiteral("#,##0.0000"), total.toDouble() / filme) : QString();
    f.unitario = util::formatFloat(QStringLiteral("0.00"), filme);
    f.valorTotal = ReaisDaGuia(total);
    f.fator = g.novo ? kFatorNeutroGuia : QString();
    f.descricao = QStringLiteral("Filme Radiológico");
    // Assigned and not added, since there is one film line per run and calculaInternacao has reset
    // the totals.
    totais.filme = total;
    return f;
}

}  // namespace WS_UNIDADE
}  // namespace

void GuiaOutrasDespesas::calculaInternacao(const EscolhasDespesasInternacao& e)
{
    using namespace WS_UNIDADE;
    // The object can be run again, so lines, totals, film and period numbers are emptied first;
    // the helpers only add to the totals and would otherwise count the earlier run too.
    apelidos_.esquece();
    linhas_.clear();
    totais_ = {};
    filme_.reset();
    numerosPeriodo_.clear();
    fimMaisTardio_.clear();
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& empresa = *d_.Empresas;
    const bool novo = layout_ == LayoutDespesas::Internacao030200;
    tipo_ = plano.field(QStringLiteral("FROMCONVENIO")).asInteger();
    ocultaLogo_ = IniConfig && IniConfig->readString(QStringLiteral("tiss"), QStringLiteral("ocultalogo"), QStringLiteral("0"))
                                   == QLatin1String("1");
    // Set before the test for selected periods, so the header has its code and logo choice even
    // when no line is produced.
    codigoContratado_ = contratadoInternacao(plano, empresa, tipo_);
    const PeriodosSelecionados periodos = periodosSelecionados(d_, e);
    if (periodos.marcas.isEmpty())
        return;
    fimMaisTardio_ = fimDoUltimoPeriodo(periodos.linhas);
    const QString convenio = CampoDaGuia(plano, "CONVENIO");
    const TiposFora fora = tiposFora(e, convenio);
    const RegrasMatMed regras = regrasMatMed(plano, empresa, tipo_, novo, e.condensaMatMed);
    // Lives for this run only, so plan data changed between two runs is read again.
    ConveniosMatMed convenios(d_);

    // The index `p` ties everything together: each line stores it in `periodo`, and
    // numeroGuiaDaLinha uses it to look up `numerosPeriodo_`.
    for (size_t p = 0; p < periodos.linhas.size(); ++p) {
        const QVariantMap& periodo = periodos.linhas[p];
        // Pushed for every period, even one with nothing to print; skipping it would shift the
        // numbers of all later periods.
        numerosPeriodo_.push_back(numeroDoPeriodo(d_, periodo, tipo_));
        const QVariantMap valores{{"CODIGOINT", e.codigoint}, {"TRATAMENTO", periodo.value(QStringLiteral("TRATAMENTO"))}};
        const std::vector<QVariantMap> itens = itensDoPeriodo(d_, e, valores, fora);
        const std::vector<QVariantMap> materiais = materiaisDoPeriodo(d_, e, valores);
        // The period's heading, when the period has anything to print.
        if (!itens.empty() || !materiais.empty()) {
            // Goes in ahead of the period's lines. It carries the period index too, so a page that
            // begins with a heading can still find its guide number.
            LinhaDespesa t;
            t.tratamento = true;
            t.periodo = int(p);
            t.descricao = s(periodo, "NOME");
            linhas_.push_back(t);
        }
        for (const QVariantMap& r : itens) {
            LinhaDespesa l = linhaDoItem(d_, apelidos_, r, tipo_, novo, totais_);
            l.periodo = int(p);
            linhas_.push_back(std::move(l));
        }
        // Rows of one product merge in 3.00.01 or when the window condenses them.
        const QString convPeriodo = s(periodo, "CONVENIO").isEmpty() ? convenio : s(periodo, "CONVENIO");
        const bool junta = novo || e.condensaMatMed;
        // Walks the rows in runs [i, j): products 7, 7, 9 give [0, 2) and [2, 3) when merging, and
        // three runs of one row when not. Since j starts at i + 1, each pass moves forward.
        for (size_t i = 0; i < materiais.size();) {
            const int produto = materiais[i].value(QStringLiteral("CODIGOMM")).toInt();
            size_t j = i + 1;
            while (junta && j < materiais.size() && materiais[j].value(QStringLiteral("CODIGOMM")).toInt() == produto)
                ++j;
            LinhaDespesa l = linhaDeMateriais(d_, regras, convenios, convPeriodo, materiais, i, j, totais_);
            l.periodo = int(p);
            linhas_.push_back(std::move(l));
            i = j;
        }
    }
    // The film belongs to no single period, so it is computed once after the loop and kept apart
    // from `linhas_`, though its value does enter the totals.
    filme_ = linhaDoFilme(d_, periodos, regras, totais_);
    // The guide's own number is that of the period that started first, as the periods come ordered
    // by start.
    numeroGuia_ = numerosPeriodo_.empty() ? QString() : numerosPeriodo_.front();
}

const QString& GuiaOutrasDespesas::numeroGuiaDaLinha(int linha) const
{
    // An index out of range or a line without a period falls back to the guide's number, so
    // callers need not check first. The reference returned holds only until the next run refills
    // the numbers.
    if (linha >= 0 && linha < int(linhas_.size()) && linhas_[size_t(linha)].periodo >= 0
        && linhas_[size_t(linha)].periodo < int(numerosPeriodo_.size()))
        return numerosPeriodo_[size_t(linhas_[size_t(linha)].periodo)];
    return numeroGuia_;
}
