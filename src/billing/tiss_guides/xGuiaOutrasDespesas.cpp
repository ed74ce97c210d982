/*
 * Works out the content of the other-expenses guide for the attendance the shared datasets stand
 * on: the header values, a line per billed service, a line per product and day, and a film line
 * kept apart. The entry point is calcula, which clears the last run and then reads header, items,
 * materials and film, the steps sharing tipo_, linhas_ and totais_. The two query builders return
 * closed datasets, and the readers bind and open the ones handed to calcula. A product line passes
 * through a chain of rules (layout, the plan's own product data, Cassi code, plan kind 4, plan
 * table) in which a later rule may override an earlier one, so their order matters.
 */
#include "billing/tiss_guides/xGuiaOutrasDespesas.h"

#include <QDateTime>
#include <QHash>
#include <QVariantMap>

#include "billing/tiss_guides/xFormatoGuia.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "billing/tiss_guides/xRegrasGuiaSADT.h"
#include "core/xPrecoMatMed.h"
#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"

// A null or blank COBRAR counts as billable. The A_TIPO letters have to agree with the branches in
// leItens: a letter added here without a branch there lands in the last one, as T and X do, and is
// totalled in taxas.
const QString kFiltroItensDespesas =
    QStringLiteral("AND COALESCE(C2.COBRAR, '') IN ('S', '') AND S.A_TIPO IN ('T', 'N', 'D', 'G', 'A', 'X')");
const QString kFiltroMateriaisDespesas = QStringLiteral("AND COALESCE(CPS3.COBRAR, '') IN ('S', '')");

// The dataset comes back closed with CODIGOCPS unbound. In 3.00.01 a service without an exit hour
// ends at its own start hour, so HORA 08:00 with a null HORASAIDA reads as 08:00; the older layout
// keeps the null.
std::unique_ptr<db::DataSet> ItensOutrasDespesas(TDados& d, LayoutDespesas layout)
{
    auto ds = std::make_unique<db::DataSet>(d.conexoes().Fatura, d.conexoes().TransFatura);
    ds->sql().setLines({
        QStringLiteral("SELECT S.A_NOME, S.A_TIPO, C2.CODIGOSERV, C2.CODIGOAMB, C2.QUANTIDADE, C2.VALOR, C2.DATA, C2.HORA, ")
            + (layout == LayoutDespesas::Tiss030001 ? QStringLiteral("COALESCE(C2.HORASAIDA, C2.HORA) AS HORASAIDA")
                                                    : QStringLiteral("C2.HORASAIDA"))
            + QStringLiteral(", C2.DHE, C2.A_FILME, C2.INDICE"),
        QStringLiteral("FROM CPS2 C2 JOIN SERVICOS S ON (S.CODIGOSERV = C2.CODIGOSERV)"),
        QStringLiteral("WHERE C2.CODIGOCPS2 = :CODIGOCPS"),
        kFiltroItensDespesas,
        QStringLiteral("ORDER BY C2.INDICE"),
    });
    return ds;
}

// The product code and date in the ORDER BY bring the rows of one product and day together, which
// leMateriais needs because it merges neighbours only. The 3.00.01 inner join drops rows whose
// product is not in MATMED, while the older layout's left join keeps them with null product
// columns.
std::unique_ptr<db::DataSet> MateriaisOutrasDespesas(TDados& d, LayoutDespesas layout)
{
    auto ds = std::make_unique<db::DataSet>(d.conexoes().Fatura, d.conexoes().TransFatura);
    ds->sql().setLines({
        QStringLiteral("SELECT CPS3.CODIGOMM, CPS3.DATA, CPS3.HORA, CPS3.QUANTIDADE, CPS3.TOTAL, M.A_NOME, M.A_LABO, "
                       "M.A_CODAMB, M.SIMPRO, M.TISSBRAS, M.TISSBRASG, M.TUSS, M.ANVISA, M.TABELA, M.UNIDADE_MEDIDA"),
        layout == LayoutDespesas::Tiss030001 ? QStringLiteral("FROM CPS3 JOIN MATMED M ON (M.CODIGOMM = CPS3.CODIGOMM)")
                                             : QStringLiteral("FROM CPS3 LEFT JOIN MATMED M ON (M.CODIGOMM = CPS3.CODIGOMM)"),
        QStringLiteral("WHERE CPS3.CODIGOCPS = :CODIGOCPS"),
        kFiltroMateriaisDespesas,
        QStringLiteral("ORDER BY M.A_CODAMB, M.A_NOME, M.CODIGOMM, CPS3.DATA, CPS3.INDICE"),
    });
    return ds;
}

namespace {
namespace WS_UNIDADE {

// Goes from a price table and a service code to the TISS table through TABELAHON.PADRAOTISS. A
// null price table skips the query. An empty result is the signal on which leItens tries its
// second price table.
QString tabelaTiss(TDados& d, const QVariant& tabela, const QString& codigo)
{
    if (tabela.isNull())
        return {};
    return PrimeiraDaGuia(d,
                    QStringLiteral("SELECT FIRST 1 TISS15.CODIGO FROM SERVICOS\n"
                                   "JOIN TABELAHON ON (TABELAHON.NUMERO = SERVICOS.TABELA)\n"
                                   "JOIN TISS15 ON (TISS15.CODIGO = TABELAHON.PADRAOTISS)\n"
                                   "WHERE SERVICOS.TABELA = :TABELA AND SERVICOS.A_CODAMB = :CODIGOAMB"),
                    {{"TABELA", tabela}, {"CODIGOAMB", codigo}})
        .value(QStringLiteral("CODIGO"))
        .toString();
}

}  // namespace WS_UNIDADE
}  // namespace

// The plan kind is set before leCabecalho because the header, item, product and film rules all
// test it. Items are read before materials, so service lines come first in linhas_. An exception
// in leMateriais leaves the header, lines and totals gathered so far in the members; the clearing
// at the top is what removes them on the next run.
void GuiaOutrasDespesas::calcula(db::DataSet& itens, db::DataSet& materiais, std::optional<int> medico)
{
    apelidos_.esquece();
    linhas_.clear();
    totais_ = {};
    filme_.reset();
    tipo_ = d_.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    leCabecalho();
    leItens(itens, medico);
    leMateriais(materiais);
    leFilme();
}

void GuiaOutrasDespesas::leCabecalho()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    // Only the exact text 1 hides the logo; without an ini object, or with another value, it
    // stays.
    ocultaLogo_ = IniConfig && IniConfig->readString(QStringLiteral("tiss"), QStringLiteral("ocultalogo"), QStringLiteral("0"))
                                   == QLatin1String("1");
    DadosNumeroGuia n;
    n.tipoConvenio = tipo_;
    n.aGuia = CampoDaGuia(cps, "A_GUIA");
    n.codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    n.codcred = CampoDaGuia(plano, "CODCRED");
    n.matricula = CampoDaGuia(cps, "MATRICULA");
    n.numeraGuiaUnimed = ValorParametro("NumeraGuiaUnimed");
    n.numeraGuiaConab = ValorParametro("NumeraGuiaTissConab");
    numeroGuia_ = NumeroGuiaImpresso(n, VarianteNumeroGuia::OutrasDespesas);
    // The digit goes after the finished number, so for kind 29 with the parameter on a number 123
    // becomes 1231.
    if (ParametroLigadoDaGuia("CPSTotalDaPagina") && tipo_ == 29)
        numeroGuia_ += QLatin1Char('1');
    // Box 3.
    const QVariant codcred = plano.field(QStringLiteral("CODCRED")).value();
    // The company's CNPJ stands in only for a null CODCRED. For kinds 2 and 18 the two choices
    // below may replace this value, and the later one wins.
    codigoContratado_ = codcred.isNull() ? CampoDaGuia(*d_.Empresas, "CNPJ") : codcred.toString();
    if (tipo_ == 2 || tipo_ == 18) {
        const QString remocao = ValorParametro("bradescoremocao");
        // The service code comes from the row the shared CPS2 stands on, not from the item dataset
        // handed to calcula, so the position of CPS2 decides whether the removal code applies.
        if (!remocao.isEmpty() && CampoDaGuia(*d_.CPS2, "CODIGOAMB").trimmed() == QLatin1String("00040037")
            && cps.field(QStringLiteral("CODIGOPLA")).asInteger() == 1)
            codigoContratado_ = remocao;
        if (ParametroLigadoDaGuia("ConvenioCodCredenciado")) {
            // The row whose range holds the principal code.
            const QString principal = CampoDaGuia(cps, "PRINCIPAL").trimmed();
            // Both ends of the range are inclusive, rows with a blank CODCRED are passed over, and
            // where ranges overlap the lowest INDICE is taken. This assignment comes after the
            // removal code and therefore replaces it.
            codigoContratado_ = PrimeiraDaGuia(d_,
                                         QStringLiteral("SELECT FIRST 1 CODCRED FROM CONVCODCRED\n"
                                                        "WHERE CONVENIO = :CONVENIO AND CODIGOPLA = :CODIGOPLA\n"
                                                        "AND CODIGOAMB1 <= :PRINCIPAL AND CODIGOAMB2 >= :PRINCIPAL\n"
                                                        "AND COALESCE(TRIM(CODCRED), '') <> '' ORDER BY INDICE"),
                                         {{"CONVENIO", plano.field(QStringLiteral("CONVENIO")).value()},
                                          {"CODIGOPLA", cps.field(QStringLiteral("CODIGOPLA")).value()},
                                          {"PRINCIPAL", principal}})
                                    .value(QStringLiteral("CODCRED"))
                                    .toString();
        }
    }
}

// Makes one line per service row, without merging, and adds its value to the total of its kind.
// The dataset is closed before binding so that the query runs again for the present attendance,
// whatever state it was handed over in.
void GuiaOutrasDespesas::leItens(db::DataSet& itens, std::optional<int> medico)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    const bool atual = layout_ == LayoutDespesas::Tiss030001;
    itens.close();
    LigaSeHouver(itens, "CODIGOCPS", cps.field(QStringLiteral("CODIGOCPS")).value());
    // The item query built above declares no MEDICO parameter, so restricting the guide to one
    // doctor takes a query that has one.
    if (medico)
        LigaSeHouver(itens, "MEDICO", *medico);
    itens.open();
    const int codigopla = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    const QString codemerg = CampoDaGuia(plano, "CODEMERG").trimmed();
    // Each of these switches needs its own plan kind (37, 5 or 16), so a line gets at most one of
    // the code prefixes below.
    const bool masterMed = tipo_ == 37 && ParametroLigadoDaGuia("MasterMed10OutrasDesp");
    const bool cassi = tipo_ == 5 && ParametroLigadoDaGuia("Cassi9OutrasDesp");
    const bool fachesf = tipo_ == 16 && ParametroLigadoDaGuia("Fachesf9OutrasDesp");
    const QVariant tabHon = plano.field(QStringLiteral("TABHON")).value();
    const QVariant tabTaxa = plano.field(QStringLiteral("TABTAXA")).value();
    for (itens.first(); !itens.eof(); itens.next()) {
        LinhaDespesa l;
        const QString codigoamb = CampoDaGuia(itens, "CODIGOAMB").trimmed();
        // The printed code is the alias, then masked. The raw codigoamb is kept apart because the
        // consultation test and the table lookup below work on the stored code.
        l.codigo = d_.MascaraCodAmb(apelidos_.ApelidoProc(d_, codigoamb));
        // Under plan code 2 a consultation prints the plan's emergency code instead. This comes
        // before the prefixes, so a prefix is put on the replacement code too.
        if (CodigoConsultaSADT(codigoamb) && codigopla == 2 && !codemerg.isEmpty())
            l.codigo = MascaraCodAmb(codemerg);
        if (masterMed)
            l.codigo = QStringLiteral("97.") + l.codigo;
        // A code that already begins with 5 stays as it is; one beginning with 4 gets 1. in front.
        if (cassi && !l.codigo.startsWith(QLatin1Char('5')))
            l.codigo = QStringLiteral("1.") + l.codigo;
        if (fachesf)
            l.codigo = QStringLiteral("0.") + l.codigo;
        const util::Currency valor = DinheiroDaGuia(itens.field(QStringLiteral("VALOR")).value());
        const int quantidade = itens.field(QStringLiteral("QUANTIDADE")).asInteger();
        l.quantidade = CampoDaGuia(itens, "QUANTIDADE");
        // VALOR is the amount of the whole row: 30.00 for a quantity of 3 gives a unit price of
        // 10.00. A quantity of zero or less leaves the unit price blank and avoids the division.
        l.unitario = quantidade > 0 ? ReaisDaGuia(valor / quantidade) : QString();
        l.valorTotal = ReaisDaGuia(valor);
        l.descricao = CampoDaGuia(itens, "A_NOME");
        l.data = DiaDaGuia(itens.field(QStringLiteral("DATA")).value());
        l.horaInicial = HoraDaGuia(itens.field(QStringLiteral("HORA")).value());
        l.horaFinal = HoraDaGuia(itens.field(QStringLiteral("HORASAIDA")).value());
        const QString tipo = CampoDaGuia(itens, "A_TIPO").trimmed();
        // The CD code and the total are chosen together and must stay paired. The layouts part
        // ways on A: a rental of 50.00 is CD 6 and goes to alugueis in the older layout, but in
        // 3.00.01 it falls to the last branch, CD 7, and goes to taxas.
        if (tipo == QLatin1String("G") || tipo == QLatin1String("N")) {
            l.cd = QStringLiteral("1");
            totais_.gases += valor;
        } else if (tipo == QLatin1String("D")) {
            l.cd = QStringLiteral("5");
            totais_.diarias += valor;
        } else if (tipo == QLatin1String("A") && !atual) {
            l.cd = QStringLiteral("6");
            totais_.alugueis += valor;
        } else {
            l.cd = atual ? QStringLiteral("7") : QStringLiteral("4");
            totais_.taxas += valor;
        }
        // Type X has a fixed table and needs no lookup. The other types try the plan's TABHON
        // first and TABTAXA second; if neither knows the code, the table stays blank.
        if (tipo == QLatin1String("X")) {
            l.tabela = QStringLiteral("98");
        } else {
            l.tabela = tabelaTiss(d_, tabHon, codigoamb);
            if (l.tabela.isEmpty())
                l.tabela = tabelaTiss(d_, tabTaxa, codigoamb);
        }
        // The 30% mark applies in both layouts. Without it, 3.00.01 prints the neutral factor and
        // the older layout leaves the factor blank.
        if (CampoDaGuia(itens, "DHE").trimmed() == QLatin1String("S"))
            l.fator = QStringLiteral("30%");
        else if (atual)
            l.fator = kFatorNeutroGuia;
        linhas_.push_back(std::move(l));
    }
    itens.close();
}

namespace {
namespace WS_UNIDADE {

// A column missing from the map reads as an empty string, just as a null one does, so the callers
// test for emptiness alone.
QString s(const QVariantMap& r, const char* c)
{
    return r.value(QString::fromLatin1(c)).toString();
}

// The switches of the product lines, read once per run.
struct RegrasProduto {
    bool atual = false;            // layout 3.00.01
    bool generico = false;         // the plan pays the generic (3.00.01, ImprimirNomeGenerico)
    bool marcaMat = false, marcaMed = false;   // the company's brand on materials, drugs
    bool cassi9 = false;           // Cassi9MatMed
    QString codMat, tabMat;
    int tipoConvenio = 0;
    QString horaSaidaItem;         // the older layout's end hour: the item list's exit hour
};

RegrasProduto regrasProduto(TDados& d, int tipo, bool atual)
{
    db::DataSet& plano = *d.Convenio;
    db::DataSet& empresa = *d.Empresas;
    RegrasProduto g;
    g.atual = atual;
    g.tipoConvenio = tipo;
    // All three conditions are needed, so the generic name is never used in the older layout.
    g.generico = atual && CampoDaGuia(plano, "PAGTGENERICO").trimmed() == QLatin1String("S")
                 && ParametroLigadoDaGuia("ImprimirNomeGenerico");
    g.marcaMat = CampoDaGuia(empresa, "MARCAMAT").trimmed() == QLatin1String("S");
    g.marcaMed = CampoDaGuia(empresa, "MARCAMED").trimmed() == QLatin1String("S");
    g.cassi9 = ParametroLigadoDaGuia("Cassi9MatMed");
    g.codMat = CampoDaGuia(plano, "CODMAT").trimmed();
    g.tabMat = CampoDaGuia(plano, "TABMAT").trimmed();
    // The hour belongs to the row CPS2 stands on at this moment and serves every product line of
    // the older layout. With CPS2 closed or empty a null hour is formatted instead.
    g.horaSaidaItem = HoraDaGuia(d.CPS2->active() && !d.CPS2->isEmpty() ? d.CPS2->field(QStringLiteral("HORASAIDA")).value()
                                                                         : QVariant());
    return g;
}

// Every row of the open materials query by column name; the query closed after.
std::vector<QVariantMap> linhasDosMateriais(db::DataSet& materiais)
{
    // Holding the rows in memory lets leMateriais look ahead to the end of a group and closes the
    // query before the lookups per product start. The names are upper-cased because map keys are
    // case-sensitive and the readers use upper-case literals.
    std::vector<QVariantMap> linhas;
    for (materiais.first(); !materiais.eof(); materiais.next()) {
        QVariantMap r;
        for (const auto& f : materiais.fields())
            r.insert(f->fieldName().toUpper(), f->value());
        linhas.push_back(std::move(r));
    }
    materiais.close();
    return linhas;
}

// A row's code, table and name in layout 3.00.01, its total counted in its kind.
void produtoAtual(const RegrasProduto& g, db::Database& banco, const QVariantMap& r, int produto, GrupoMatMedSADT classe,
                  LinhaDespesa& l, QString& descricao, TotaisDespesas& totais)
{
    const util::Currency total = DinheiroDaGuia(r.value(QStringLiteral("TOTAL")));
    const QString tuss = s(r, "TUSS").trimmed();
    const QString tissbras = s(r, "TISSBRAS").trimmed();
    const QString simpro = s(r, "SIMPRO").trimmed();
    const QString labo = s(r, "A_LABO").trimmed();
    // TUSS is the first choice for every class. Without it a drug falls back on TISSBRAS and the
    // other classes on SIMPRO, and the table follows: 20 for a drug with TUSS, 19 for the rest
    // with TUSS, 00 for any product without it.
    l.codigo = s(r, "TUSS");
    if (classe == GrupoMatMedSADT::Medicamentos) {
        if (l.codigo.isEmpty())
            l.codigo = s(r, "TISSBRAS");
        // Totals grow row by row, before the rows are merged into a line, so each row must pass
        // through here exactly once.
        totais.medicamentos += total;
        l.tabela = tuss.isEmpty() ? QStringLiteral("00") : QStringLiteral("20");
        if (g.marcaMed) {
            // The generic name replaces the whole description, so neither maker nor SIMPRO is
            // appended. Otherwise the maker is added, and the SIMPRO code only when the product
            // has no TISSBRAS.
            if (g.generico) {
                descricao = NomeBrasindice(banco, produto, QStringLiteral("S"), QStringLiteral("S")).trimmed();
            } else {
                descricao += QStringLiteral(", ") + labo;
                if (tissbras.isEmpty() && !simpro.isEmpty())
                    descricao += QStringLiteral(", Cod. SIMPRO:") + simpro;
            }
        }
    } else if (classe == GrupoMatMedSADT::Opme) {
        if (l.codigo.isEmpty())
            l.codigo = s(r, "SIMPRO");
        totais.opme += total;
        // For this class the maker and the SIMPRO code are appended whatever the company's brand
        // switches say.
        descricao += QStringLiteral(", ") + labo;
        l.tabela = tuss.isEmpty() ? QStringLiteral("00") : QStringLiteral("19");
        if (!simpro.isEmpty())
            descricao += QStringLiteral(", Cod. SIMPRO:") + simpro;
    } else {
        if (l.codigo.isEmpty())
            l.codigo = s(r, "SIMPRO");
        totais.materiais += total;
        if (g.marcaMat) {
            if (g.generico)
                descricao = NomeBrasindice(banco, produto, QStringLiteral("S"), QStringLiteral("S")).trimmed();
            else if (!labo.isEmpty())
                descricao += QStringLiteral(", ") + labo;
        }
        l.tabela = tuss.isEmpty() ? QStringLiteral("00") : QStringLiteral("19");
    }
}

// A row's code, table and name in the older layout, its total counted in its kind.
void produtoAnterior(const RegrasProduto& g, const QVariantMap& r, GrupoMatMedSADT classe, LinhaDespesa& l,
                     QString& descricao, TotaisDespesas& totais)
{
    const util::Currency total = DinheiroDaGuia(r.value(QStringLiteral("TOTAL")));
    const QString tuss = s(r, "TUSS").trimmed();
    const QString tissbras = s(r, "TISSBRAS").trimmed();
    const QString simpro = s(r, "SIMPRO").trimmed();
    const QString labo = s(r, "A_LABO").trimmed();
    if (classe == GrupoMatMedSADT::Medicamentos) {
        totais.medicamentos += total;
        // The drug tables here are 00 with TUSS and 20 without, unlike the 20 and 00 of
        // produtoAtual, so the two functions cannot share this choice.
        l.codigo = tuss.isEmpty() ? s(r, "TISSBRAS") : s(r, "TUSS");
        l.tabela = tuss.isEmpty() ? QStringLiteral("20") : QStringLiteral("00");
        if (g.marcaMed) {
            descricao += QStringLiteral(", ") + labo;
            // At most one code is appended to a drug's name, TISS before SIMPRO.
            if (!tissbras.isEmpty())
                descricao += QStringLiteral(", Cod. TISS:") + tissbras;
            else if (!simpro.isEmpty())
                descricao += QStringLiteral(", Cod. SIMPRO:") + simpro;
        }
        return;
    }
    // Everything that is not a drug arrives here and counts as material, since this layout's
    // function has no separate branch for Opme.
    totais.materiais += total;
    // A plan with CODMAT prints that one code for all its materials; otherwise each prints its own
    // group code from A_CODAMB.
    l.codigo = MascaraCodAmb(g.codMat.isEmpty() ? s(r, "A_CODAMB").trimmed() : g.codMat);
    if (g.marcaMat) {
        descricao += QStringLiteral(", ") + labo;
        if (!tissbras.isEmpty())
            descricao += QStringLiteral(", Cod. TISS:") + tissbras;
    }
    // The plan's TABMAT wins. Without it the SIMPRO code decides: 12 when the product has one, 95
    // when it has none.
    l.tabela = !g.tabMat.isEmpty() ? g.tabMat : simpro.isEmpty() ? QStringLiteral("95") : QStringLiteral("12");
    if (!simpro.isEmpty())
        descricao += QStringLiteral(", Cod. SIMPRO:") + simpro;
}

// The plan's data of a product (MATMEDCONV), read once per run.
class ConvenioDosProdutos {
public:
    explicit ConvenioDosProdutos(TDados& d) : d_(d) {}
    // A product without plan data is cached as well, so it is not queried again. The key is the
    // product alone, which holds only while the plan stays the same for the life of the object;
    // leMateriais makes a new one on each run. Callers should copy the result, as a later
    // insertion may move the entry.
    const QVariantMap& de(int produto)
    {
        auto achado = cache_.find(produto);
        if (achado == cache_.end())
            achado = cache_.insert(
                produto,
                PrimeiraDaGuia(d_,
                               QStringLiteral("SELECT FIRST 1 MC.CODTISS, MC.NOVONOME, MC.TABELA, MC.A_CODAMB, MC.UNIDADE_MEDIDA\n"
                                              "FROM MATMEDCONV MC JOIN MATMED ON (MATMED.CODIGOMM = MC.CODIGOMM)\n"
                                              "WHERE MC.CONVENIO = :CONVENIO AND MC.CODIGOMM = :CODIGOMM ORDER BY MATMED.A_NOME"),
                               {{"CONVENIO", d_.Convenio->field(QStringLiteral("CONVENIO")).value()}, {"CODIGOMM", produto}}));
        return *achado;
    }

private:
    TDados& d_;
    QHash<int, QVariantMap> cache_;
};

// What the plan's own code, name, unit and table of the product change.
void convenioDoProduto(const RegrasProduto& g, const QVariantMap& conv, const QVariantMap& r, LinhaDespesa& l,
                       QString& descricao)
{
    // Without plan data the line keeps what the layout function gave it.
    if (conv.isEmpty())
        return;
    const QString codtiss = s(conv, "CODTISS").trimmed();
    if (g.atual) {
        if (!s(conv, "UNIDADE_MEDIDA").isEmpty())
            l.unidade = s(conv, "UNIDADE_MEDIDA");
        // Ten zeros count as no code, so the code chosen by the layout function stays.
        if (!codtiss.isEmpty() && codtiss != QLatin1String("0000000000"))
            l.codigo = codtiss;
        if (!s(conv, "NOVONOME").trimmed().isEmpty())
            descricao = s(conv, "NOVONOME").trimmed();
        l.tabela = s(conv, "TABELA");
        return;
    }
    l.codigo = codtiss;
    // The plain product name is restored here, which drops the maker and code suffixes
    // produtoAnterior has just added.
    descricao = s(r, "A_NOME").trimmed();
    const QString grupo = s(conv, "A_CODAMB").trimmed();
    // This table is provisional: a filled TABELA in the same plan data replaces it at the end of
    // linhaDoProduto.
    if (!codtiss.isEmpty() && (grupo == QLatin1String("72140011") || grupo == QLatin1String("72000002")))
        l.tabela = QStringLiteral("96");
}

// Plan kind 4: the product's TISS code before its name, the code's table prefix in
// 3.00.01 and the table by drug and TUSS. A 3.00.01 drug without its TISS code stops the
// guide after the message.
void produtoDoTipo4(const RegrasProduto& g, const QVariantMap& ultimo, LinhaDespesa& l, QString& descricao)
{
    const QVariant tissbras = ultimo.value(QStringLiteral("TISSBRAS"));
    const QVariant simpro = ultimo.value(QStringLiteral("SIMPRO"));
    QString prefixo;
    // The first source that applies gives the prefix: the generic's TISS code, then TISSBRAS, then
    // SIMPRO. With none of them the name stays without a prefix.
    if (g.generico)
        prefixo = CompletaEsquerda(s(ultimo, "TISSBRASG"), QStringLiteral("0"), 10) + QLatin1Char('-');
    else if (!tissbras.isNull())
        prefixo = CompletaEsquerda(tissbras.toString(), QStringLiteral("0"), 10) + QLatin1Char('-');
    else if (!simpro.isNull())
        prefixo = FormataNumeroZeros(10, simpro.toDouble()) + QLatin1Char('-');
    descricao = prefixo + descricao;
    const QString grupo = s(ultimo, "A_CODAMB").trimmed();
    if (g.atual) {
        // These tests read the table left by the earlier rules, so they must run before it is
        // reassigned below. With table 00 and code 123, group 72140046 gives 12123, while a group
        // that reaches the last branch gives 05123.
        if ((grupo == QLatin1String("72140046") || grupo == QLatin1String("72000000")) && l.tabela == QLatin1String("00")) {
            l.codigo = QStringLiteral("12") + l.codigo;
        } else if (grupo == QLatin1String("72140011") && tissbras.toString().trimmed().isEmpty()) {
            // A drug without its TISS code cannot be billed: nothing prints.
            ui::Dialogs::information(QStringLiteral("Favor entrar em contato com o FATURAMENTO/CPD, o item:\r") + descricao
                                     + QStringLiteral("\rque foi classificado com Medicamento, não possui TUSS ou TISS\r"
                                                      "no mesmo produto foi colocado codigo SIMPRO\r"
                                                      "NÃO É POSSIVEL IMPRIMIR GUIA DE OUTRAS DESPESAS"));
            // The exception leaves through leMateriais and calcula, so no later product and no
            // film line is worked out.
            throw db::Abort();
        } else if (l.tabela == QLatin1String("00")) {
            l.codigo = QStringLiteral("05") + l.codigo;
        }
    }
    const bool droga = grupo == QLatin1String("72140011") || grupo == QLatin1String("72000002");
    const bool temTuss = !s(ultimo, "TUSS").trimmed().isEmpty();
    // The table is set afresh from drug or not and TUSS or not: 20 or 05 for drugs, 19 or 12 for
    // the rest. A product with TUSS that is no drug gets 19.
    l.tabela = droga ? (temTuss ? QStringLiteral("20") : QStringLiteral("05")) : (temTuss ? QStringLiteral("19") : QStringLiteral("12"));
}

// One line from the rows [inicio, fim) of one product and day: the rows' kinds, codes and
// names in turn (the last decides), their quantities and totals summed.
LinhaDespesa linhaDoProduto(TDados& d, const RegrasProduto& g, ConvenioDosProdutos& convenios,
                            const std::vector<QVariantMap>& linhas, size_t inicio, size_t fim, TotaisDespesas& totais)
{
    // The range must hold at least one row, since the first and the last are read without a check.
    // All its rows must be of one product, because the name and plan lookups use the first row's
    // code.
    const QVariantMap& primeiro = linhas[inicio];
    const int produto = primeiro.value(QStringLiteral("CODIGOMM")).toInt();
    db::Database& banco = *d.conexoes().Fatura;
    LinhaDespesa l;
    l.material = true;
    QString descricao = s(primeiro, "A_NOME").trimmed();
    // The unit is filled in 3.00.01 only, where the plan's own unit may still replace it.
    l.unidade = g.atual ? s(primeiro, "UNIDADE_MEDIDA") : QString();
    int quantidade = 0;
    util::Currency soma;
    GrupoMatMedSADT classe = GrupoMatMedSADT::Materiais;
    QVariantMap conv;
    for (size_t j = inicio; j < fim; ++j) {
        const QVariantMap& r = linhas[j];
        // Each row describes the product anew, so that a merged line carries its suffixes once.
        descricao = s(r, "A_NOME").trimmed();
        if (g.generico)
            descricao = NomeBrasindice(banco, produto, QStringLiteral("N"), QStringLiteral("N")).trimmed();
        classe = GrupoMatMedDoCodigo(g.atual ? LayoutSADT::Tiss030001 : LayoutSADT::Antigo, s(r, "A_CODAMB"));
        if (g.atual)
            produtoAtual(g, banco, r, produto, classe, l, descricao, totais);
        else
            produtoAnterior(g, r, classe, l, descricao, totais);
        // The copy outlives the loop because the plan's table is applied once more after the kind
        // 4 rule.
        conv = convenios.de(produto);
        convenioDoProduto(g, conv, r, l, descricao);
        // Rows of 2 for 10.00 and 3 for 15.00 become one line of 5 for 25.00, and the unit price
        // below is 25.00 / 5 = 5.00, an average when the rows were priced differently.
        quantidade += r.value(QStringLiteral("QUANTIDADE")).toInt();
        soma += DinheiroDaGuia(r.value(QStringLiteral("TOTAL")));
    }
    const QVariantMap& ultimo = linhas[fim - 1];
    // This runs after the plan's code has been applied and before kind 4 adds its prefix, so it
    // sees the code the plan chose.
    l.codigo = CodigoMatMedCassi(g.tipoConvenio, l.codigo, g.atual, g.cassi9);
    l.data = DiaDaGuia(ultimo.value(QStringLiteral("DATA")));
    l.horaInicial = HoraDaGuia(ultimo.value(QStringLiteral("HORA")));
    // In 3.00.01 a product starts and ends at the last row's hour; the older layout ends it at the
    // exit hour taken from CPS2.
    l.horaFinal = g.atual ? HoraDaGuia(ultimo.value(QStringLiteral("HORA"))) : g.horaSaidaItem;
    l.unitario = quantidade > 0 ? ReaisDaGuia(soma / quantidade) : QString();
    if (classe == GrupoMatMedSADT::Medicamentos) {
        l.cd = QStringLiteral("2");
    } else if (classe == GrupoMatMedSADT::Opme) {
        l.cd = QStringLiteral("8");
        // The ANVISA registration is given only for this class and only when the last row has no
        // TUSS code.
        if (s(ultimo, "TUSS").trimmed().isEmpty())
            l.anvisa = s(ultimo, "ANVISA");
    } else {
        l.cd = QStringLiteral("3");
    }
    l.quantidade = QString::number(quantidade);
    l.valorTotal = ReaisDaGuia(soma);
    if (g.atual)
        l.fator = kFatorNeutroGuia;
    // The name must still be in the local variable here, because the rule puts its prefix in front
    // of it; the line receives the finished text at the end.
    if (g.tipoConvenio == 4)
        produtoDoTipo4(g, ultimo, l, descricao);
    // The plan's table has the last word when it is filled, even over the one the kind 4 rule has
    // just set.
    if (!conv.isEmpty() && !s(conv, "TABELA").trimmed().isEmpty())
        l.tabela = s(conv, "TABELA");
    l.descricao = descricao;
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

// Groups neighbouring rows into lines and appends them after the service lines. The switches and
// the plan cache are made anew on each call, so a change of plan or parameters takes effect on the
// next run.
void GuiaOutrasDespesas::leMateriais(db::DataSet& materiais)
{
    using namespace WS_UNIDADE;
    materiais.close();
    LigaSeHouver(materiais, "CODIGOCPS", d_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    materiais.open();
    const RegrasProduto regras = regrasProduto(d_, tipo_, layout_ == LayoutDespesas::Tiss030001);
    ConvenioDosProdutos convenios(d_);
    const std::vector<QVariantMap> linhas = linhasDosMateriais(materiais);
    // The rows of a line: the same product on the same day, one after the other.
    for (size_t i = 0; i < linhas.size();) {
        const int produto = linhas[i].value(QStringLiteral("CODIGOMM")).toInt();
        // Only the day counts, so the same product at 08:00 and at 14:00 merges. Rows without a
        // date compare equal as well and form a group of their own.
        const QDate dia = linhas[i].value(QStringLiteral("DATA")).toDateTime().date();
        size_t j = i;
        // The row at i always matches itself, so j moves at least one step and the outer loop
        // ends. Products 7, 7, 7, 9 on days 1, 1, 2, 2 give the ranges [0,2), [2,3) and [3,4),
        // hence three lines.
        while (j < linhas.size() && linhas[j].value(QStringLiteral("CODIGOMM")).toInt() == produto
               && linhas[j].value(QStringLiteral("DATA")).toDateTime().date() == dia)
            ++j;
        linhas_.push_back(linhaDoProduto(d_, regras, convenios, linhas, i, j, totais_));
        i = j;
    }
}

void GuiaOutrasDespesas::leFilme()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    const QString codigoFilme = ValorParametro("FilmeMediservice");
    // The film line exists only for plan kind 25 with a film code in the parameter; otherwise
    // filme_ stays empty, as calcula reset it.
    if (tipo_ != 25 || codigoFilme.isEmpty())
        return;
    // The sum covers every billable service of the attendance. It has no A_TIPO filter, so it
    // takes in services that get no line of their own on this guide.
    const util::Currency total = DinheiroDaGuia(
        PrimeiraDaGuia(d_,
                 QStringLiteral("SELECT SUM(A_FILME) AS FILME FROM CPS2 WHERE CODIGOCPS2 = :C AND COALESCE(COBRAR, '') IN ('S', '')"),
                 {{"C", cps.field(QStringLiteral("CODIGOCPS")).value()}})
            .value(QStringLiteral("FILME")));
    if (total <= util::Currency())
        return;
    LinhaDespesa f;
    f.cd = QStringLiteral("3");
    f.data = DiaDaGuia(cps.field(QStringLiteral("A_DATAFAT")).value());
    f.horaInicial = HoraDaGuia(cps.field(QStringLiteral("A_HORA")).value());
    // The older layout prints the start hour in both boxes.
    f.horaFinal = layout_ == LayoutDespesas::Tiss030001 ? HoraDaGuia(cps.field(QStringLiteral("HORASAIDA")).value()) : f.horaInicial;
    f.tabela = CampoDaGuia(plano, "TABMAT").trimmed().isEmpty() ? QStringLiteral("12") : CampoDaGuia(plano, "TABMAT");
    f.codigo = codigoFilme;
    const double filme = plano.field(QStringLiteral("FILME")).asFloat();
    // The quantity is derived from the money: a film total of 50.00 at a plan price of 25.00 gives
    // 2, shown with four decimals. Without a positive price it stays blank, which also avoids
    // dividing by zero.
    f.quantidade = filme > 0 ? util::formatFloat(QStringLiteral("#,##0.0000"), total.toDouble() / filme) : QString();
    f.unitario = util::formatFloat(QStringLiteral("0.00"), filme);
    f.valorTotal = ReaisDaGuia(total);
    f.fator = layout_ == LayoutDespesas::Tiss030001 ? kFatorNeutroGuia : QString();
    f.descricao = QStringLiteral("Filme Radiológico");
    totais_.filme = total;
    // The film is kept in its own member and total and is not added to linhas_, so code that walks
    // the lines has to handle it separately.
    filme_ = f;
}
