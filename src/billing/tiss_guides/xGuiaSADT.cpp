/*
 * Works out the contents of a SADT guide in either of two layouts: item lines, totals by kind of
 * expense, requested procedures, team rows and header boxes. Free functions build the queries
 * unopened, and calcula then clears the earlier results and runs the readers one after another
 * over them and over the current records of CPS1, CPS2, Convenio and Empresas. The kind of plan,
 * tipo_, is read first because the readers branch on it. Contractor codes come last, since they
 * refine the one the header step placed in caixas_. A request left without a usable fee table ends
 * the run with db::Abort.
 */
#include "billing/tiss_guides/xGuiaSADT.h"

#include <QHash>
#include <QTime>
#include <QVariantMap>

#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "billing/tiss_guides/xFormatoGuia.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "core/xDadosProfissionalTISS.h"
#include "core/xParametros.h"
#include "core/xRotinasDocumentos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"

// Besides filtering, this text is a signal: leItens compares the WHERE line of its query with it
// and, on a match, takes the amounts from REPRESENTA. The null test is needed because a null
// GLOSADEFINITIVA would fail the <> comparison and drop the row.
const QString kFiltroReapresentacaoCPS2 =
    QStringLiteral("WHERE CPS2.REPRESENTA>0 AND (GLOSADEFINITIVA IS NULL OR GLOSADEFINITIVA<>'S')");
// Unlike the CPS2 filter, this one names the attendance itself. It stands in for the only line of
// the materials query that binds :CODIGOCPS, while the items query also binds it in its join.
const QString kFiltroReapresentacaoCPS3 = QStringLiteral(
    "WHERE CPS3.CODIGOCPS=:CODIGOCPS AND CPS3.REPRESENTA>0 AND (GLOSADEFINITIVA IS NULL OR GLOSADEFINITIVA<>'S')");

// Takes the place of the items' WHERE line to keep one professional. The join of that query still
// limits the rows to the attendance, and leItens binds :MEDICO when it receives a professional.
const QString kFiltroProfissionalSADT = QStringLiteral("WHERE CPS2.A_MEDICOS = :MEDICO");
// COD_OPERADORA is the professional's UNIMED or, when that is null or blank, the CPF: NULLIF turns
// the trimmed blank into null so that COALESCE moves on.
const QString kSelectEquipeSADT = QStringLiteral(
    "SELECT C.A_MEDICOS, C.GRAUPARTICIPACAO, COALESCE(NULLIF(TRIM(M.UNIMED), ''), M.A_CPF) AS COD_OPERADORA, M.A_CPF, "
    "M.A_NOME, M.TIPOCONSELHO, M.A_CREMEB, M.UFCREMEB, C.ESPECIALIDADE, M.CREMEB2");
// Repeats each selected column, the COALESCE expression included, because the engine requires it.
// With no aggregate the grouping removes duplicates: the same professional, degree and specialty
// on three items gives one row.
const QString kGrupoEquipeSADT = QStringLiteral(
    "GROUP BY C.A_MEDICOS, C.GRAUPARTICIPACAO, COALESCE(NULLIF(TRIM(M.UNIMED), ''), M.A_CPF), M.A_CPF, M.A_NOME, "
    "M.TIPOCONSELHO, M.A_CREMEB, M.UFCREMEB, C.ESPECIALIDADE, M.CREMEB2");
// Adding date, hour and index keeps a row per item instead of merging them. It has to go together
// with the matching GROUP BY below.
const QString kSelectEquipePorItemSADT = kSelectEquipeSADT + QStringLiteral(", C.DATA, C.HORA, C.INDICE");
// Built from kGrupoEquipeSADT, so it must stay below it: constants in one file are initialized in
// the order they are written.
const QString kGrupoEquipePorItemSADT = kGrupoEquipeSADT + QStringLiteral(", C.DATA, C.HORA, C.INDICE");
const QString kOrdemEquipePorItemSADT = QStringLiteral("ORDER BY C.DATA, C.HORA, C.INDICE");

// Returns the items query unopened and unbound. A caller may still replace its WHERE line before
// handing it to calcula, and leItens sets the order, binds and opens it.
std::unique_ptr<db::DataSet> ItensGuiaSADT(TDados& d, LayoutSADT layout)
{
    auto ds = std::make_unique<db::DataSet>(d.conexoes().Fatura, d.conexoes().TransFatura);
    // SERVICOS.TABPADRAOTISS is selected for the newer layout only, so code reading that column
    // must test the layout first, as tabelaDoItem does.
    const bool atual = layout == LayoutSADT::Tiss030001;
    ds->sql().setLines({
        QStringLiteral("SELECT CPS2.COBRAR, SERVICOS.A_NOME AS NOMEPROCEDIMENTO, SERVICOS.A_TIPO, ")
            + (atual ? QStringLiteral("SERVICOS.TABPADRAOTISS, ") : QString())
            + QStringLiteral("CPS2.CODIGOSERV, CPS2.A_CODMOE, CPS2.QUANTIDADE, CPS2.A_QUANTIDA, CPS2.VALOR AS VALOR2, "
                             "CPS2.A_SITUACAO,"),
        QStringLiteral("  CPS2.DATA, CPS2.HORA, CPS2.DATASAIDA, CPS2.HORASAIDA, CPS2.INDICE, CPS2.DHE, CPS2.CODIGOCPS2, "
                       "CPS2.CODIGOAMB, CPS2.LIQUIDO, CPS2.VIA, CPS2.ESPECIALIDADE, CPS2.A_MEDICOS, CPS2.SENHA, "
                       "CPS2.GRAUPARTICIPACAO, TISS119.DESCRICAO, CPS2.TECNICA, SERVICOS.PACOTE, CPS2.A_FILME, "
                       "CPS2.REPRESENTA, CPS2.CODIGOAMB1, (SELECT FIRST 1 S1.A_NOME FROM SERVICOS S1 WHERE "
                       "S1.A_CODAMB = CPS2.CODIGOAMB1 AND S1.TABELA = SERVICOS.TABELA) AS F_1"),
        QStringLiteral("FROM CPS2 JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV AND CPS2.CODIGOCPS2 = :CODIGOCPS)"),
        // The professionals are joined for the record's sort by their names.
        QStringLiteral("LEFT JOIN TISS119 ON (TISS119.CODIGO = CPS2.GRAUPARTICIPACAO) "
                       "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS2.A_MEDICOS)"),
        QStringLiteral("WHERE ( CPS2.CODIGOCPS2 = :CODIGOCPS  )"),
        QString(),
        atual ? QStringLiteral("ORDER BY CPS2.DATA, CPS2.HORA, CPS2.INDICE") : QStringLiteral("ORDER BY CPS2.DATA, CPS2.HORA "),
        QStringLiteral("ASC"),
    });
    return ds;
}

std::unique_ptr<db::DataSet> MateriaisGuiaSADT(TDados& d)
{
    auto ds = std::make_unique<db::DataSet>(d.conexoes().Fatura, d.conexoes().TransFatura);
    // A null or empty COBRAR counts as charged, so those rows stay in and a value such as N leaves
    // them out. The inner join also drops rows whose material is not registered in MATMED.
    ds->sql().setLines({
        QStringLiteral("SELECT MATMED.A_CODAMB, CPS3.TOTAL AS TOTAL2, CPS3.REPRESENTA"),
        QStringLiteral("FROM CPS3"),
        QStringLiteral("JOIN MATMED ON (MATMED.CODIGOMM = CPS3.CODIGOMM)"),
        QStringLiteral("WHERE CPS3.CODIGOCPS = :CODIGOCPS AND ((CPS3.COBRAR = 'S') OR (CPS3.COBRAR IS NULL) OR (CPS3.COBRAR = ''))"),
    });
    return ds;
}

// Returns the team query unopened, one row per distinct professional, degree and specialty over
// the attendance's items.
std::unique_ptr<db::DataSet> EquipeGuiaSADT(TDados& d)
{
    auto ds = std::make_unique<db::DataSet>(d.conexoes().Fatura, d.conexoes().TransFatura);
    // COALESCE keeps items that have no matching service: their null type would otherwise make the
    // NOT IN test unknown and lose the professional.
    ds->sql().setLines({
        kSelectEquipeSADT,
        QStringLiteral("FROM CPS2 C JOIN MEDICOS M ON (M.A_MEDICOS = C.A_MEDICOS)"),
        QStringLiteral("LEFT JOIN SERVICOS S ON (S.CODIGOSERV = C.CODIGOSERV)"),
        QStringLiteral("WHERE C.CODIGOCPS2 = :CODIGOCPS"),
        QStringLiteral("AND COALESCE(S.A_TIPO, '') NOT IN ('T', 'G', 'D', 'N')"),
        QString(),
        kGrupoEquipeSADT,
        QString(),
    });
    return ds;
}

namespace {
namespace WS_UNIDADE {

QString aparado(db::DataSet& ds, const char* campo)
{
    return CampoDaGuia(ds, campo).trimmed();
}

// Compares two SQL lines ignoring case and white space, so "WHERE A = 1" equals "where a=1". Tabs
// and line breaks become spaces first, and the spaces are then removed.
bool mesmoFiltro(const QString& a, const QString& b)
{
    auto semBrancos = [](QString t) { return t.remove(QLatin1Char(' ')).toUpper(); };
    return semBrancos(a.simplified()) == semBrancos(b.simplified());
}

// A private bound query on the main database: the first row by column name, empty when
// there is none. Engine errors reach the caller.
class Consulta {
public:
    // Holds a reference, so the TDados passed in must outlive the object. The readers create it as
    // a local for the length of one call.
    explicit Consulta(TDados& d) : d_(d) {}
    QVariantMap primeira(const QString& sql, const QVariantMap& valores = {}) { return PrimeiraDaGuia(d_, sql, valores); }
    // No row, a null column and an empty text all come back as an empty string, so callers cannot
    // tell them apart here. Those that need to know whether a row exists use primeira and test the
    // map.
    QString valor(const QString& sql, const QVariantMap& valores, const char* coluna)
    {
        return primeira(sql, valores).value(QString::fromLatin1(coluna)).toString();
    }

private:
    TDados& d_;
};

// A requesting professional's plan code is a code only when it is more than the one-letter
// flag the professional registry keeps in that column.
bool codigoUnimedValido(const QString& unimed)
{
    // Trimmed and compared in upper case, so " s " is rejected like S, and 1234 is accepted.
    const QString u = unimed.trimmed().toUpper();
    return !u.isEmpty() && u != QLatin1String("S") && u != QLatin1String("N");
}

}  // namespace WS_UNIDADE
}  // namespace

GuiaSADT::GuiaSADT(TDados& d, LayoutSADT layout) : d_(d), layout_(layout) {}

// Takes the plan's alias for a service code and then masks it for printing. Comparisons elsewhere
// work on the raw code or the raw alias, not on this result.
QString GuiaSADT::apelido(const QString& codigo)
{
    return d_.MascaraCodAmb(apelidos_.ApelidoProc(d_, codigo));
}

// Goes from a fee table number and a service code to the TISS table code through
// TABELAHON.PADRAOTISS. The joins are inner, so the answer is empty when the service is not in
// that fee table or the table has no match in TISS15.
QString GuiaSADT::tabelaDe(int tabela, const QString& codigo)
{
    WS_UNIDADE::Consulta c(d_);
    return c.valor(QStringLiteral("SELECT FIRST 1 TISS15.CODIGO FROM SERVICOS\n"
                                  "JOIN TABELAHON ON (TABELAHON.NUMERO = SERVICOS.TABELA)\n"
                                  "JOIN TISS15 ON (TISS15.CODIGO = TABELAHON.PADRAOTISS)\n"
                                  "WHERE SERVICOS.TABELA = :TABELA AND SERVICOS.A_CODAMB = :CODIGOAMB"),
                   {{"TABELA", tabela}, {"CODIGOAMB", codigo}}, "CODIGO");
}

// Entry point of the calculation. It expects CPS1, Convenio and Empresas to stand on the records
// of the guide, and it does not move them itself.
void GuiaSADT::calcula(db::DataSet& itens, db::DataSet& materiais, db::DataSet* equipe, int medicoExecutante,
                       std::optional<int> medicoFiltro, const QString& glosa)
{
    // Results of an earlier run are cleared first. The totals are accumulated with +=, and the
    // team rows use the size of their list to find page starts, so leftovers would distort both.
    apelidos_.esquece();
    linhas_.clear();
    solicitadas_.clear();
    equipe_.clear();
    totais_ = {};
    caixas_ = {};
    // Must precede the readers, since the rules for numbers, codes and amounts below branch on
    // this kind.
    tipo_ = d_.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    leItens(itens, medicoFiltro, glosa);
    leMateriais(materiais);
    leSolicitadas();
    // The team is optional: a null pointer leaves equipe_ empty and the rest of the guide is still
    // calculated.
    if (equipe)
        leEquipe(*equipe);
    // The header goes first because it fills in the requesting contractor's code, which the next
    // step compares with the company's CNPJ and may replace.
    leCabecalho(medicoExecutante);
    leContratadoExecutante(medicoExecutante);
}

namespace {
namespace WS_UNIDADE {

// The switches of the item lines, read once per run after the items open.
struct RegrasItensSADT {
    LayoutSADT layout = LayoutSADT::Tiss030001;
    bool atual = false;
    int tipo = 0;
    // Filled from the parameters for the newer layout only; the older one works with the
    // default-constructed switches.
    ChavesHonorarios chaves;
    bool horasCPS = false;         // boxes 37/38 from the attendance's hours
    QString horaEntrada, horaSaida;
    bool naoMostraVia = false, cbhpm = false, impAux = false, lancaAux = false;
    QString camed;                 // plan kind 26's consultation table
    bool filmeMediservice = false;
    bool especialidade = false, codEspecialidade = false;
    // The plan's emergency consultation code as stored, untrimmed. temEmerg tells whether anything
    // is left after trimming.
    QString codemerg;
    bool temEmerg = false;
    int codigopla = 0;
    bool horarioNormal = false;    // MudarCodConsEmegHrNormal of the plan
    bool normal = false;           // the attendance falls in the plan's normal hours
    QString tabProcTiss;
    // When set, box 40 shows the replacement code CODIGOAMB1 whatever the earlier rules chose.
    bool glosaDefinida = false;
};

// Gathers parameters, plan fields and attendance fields into one value so that the loop over the
// items does not look them up again for each line.
RegrasItensSADT regrasItens(TDados& d, LayoutSADT layout, int tipo, const QString& glosa)
{
    db::DataSet& cps = *d.CPS1;
    db::DataSet& plano = *d.Convenio;
    RegrasItensSADT g;
    g.layout = layout;
    g.atual = layout == LayoutSADT::Tiss030001;
    g.tipo = tipo;
    g.chaves = g.atual ? LeChavesHonorarios() : ChavesHonorarios{};
    // The order of the tests matters: the field of CPS2 is read only once the set is known to be
    // open and not empty. The answer comes from its current row and holds for the whole guide, so
    // one item without an exit hour switches every line to the attendance's hours.
    g.horasCPS = ParametroLigadoDaGuia("SADTCampo5253HoraCPS") || !d.CPS2->active() || d.CPS2->isEmpty()
                 || d.CPS2->field(QStringLiteral("HORASAIDA")).isNull();
    g.horaEntrada = HoraDaGuia(cps.field(QStringLiteral("A_HORA")).value());
    g.horaSaida = HoraDaGuia(cps.field(QStringLiteral("HORASAIDA")).value());
    g.naoMostraVia = ParametroLigadoDaGuia("NaoMostraViaEmerSADT");
    g.cbhpm = ParametroLigadoDaGuia("CalculoViaAcessoCbhpm");
    g.impAux = ParametroLigadoDaGuia("ImpAuxTiss");
    g.lancaAux = ParametroLigadoDaGuia("LancaAux&PortAMBEMG");
    // Left empty for other kinds of plan, which is how the rule is switched off: its users test
    // for an empty text.
    g.camed = tipo == 26 ? ValorParametro("CAMEDConsultaTiss") : QString();
    // Any text in the parameter turns this on, not just S.
    g.filmeMediservice = tipo == 25 && !ValorParametro("FilmeMediservice").isEmpty();
    // CODESPECIALIDADE also switches on the specialty's name, so the flag for the code is not
    // effective without the one for the name.
    g.especialidade = aparado(plano, "ESPECIALIDADE") == QLatin1String("S")
                      || aparado(plano, "CODESPECIALIDADE") == QLatin1String("S");
    g.codEspecialidade = aparado(plano, "CODESPECIALIDADE") == QLatin1String("S");
    g.codemerg = CampoDaGuia(plano, "CODEMERG");
    g.temEmerg = !g.codemerg.trimmed().isEmpty();
    g.codigopla = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    // The setting is kept per plan under a key made of CONVENIO and the plan's number, so plan 12
    // reads CONVENIO12.
    const QString convenio = CampoDaGuia(plano, "CONVENIO");
    g.horarioNormal =
        BuscaParametroSistema(QStringLiteral("CONVENIO") + convenio, QStringLiteral("MudarCodConsEmegHrNormal")).trimmed()
        == QLatin1String("S");
    const HorarioEspecial janela{plano.field(QStringLiteral("NORMAL1")).asDateTime().time(),
                                 plano.field(QStringLiteral("NORMAL2")).asDateTime().time(),
                                 plano.field(QStringLiteral("SABADO1")).asDateTime().time()};
    // Judged once from the attendance's own date and hour, not from those of the items.
    g.normal = HorarioNormalConsulta(janela, cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date(),
                                     cps.field(QStringLiteral("A_HORA")).asDateTime().time());
    g.tabProcTiss = aparado(plano, "TABPROCTISS");
    g.glosaDefinida = glosa == QLatin1String("Glosa");
    return g;
}

// What the item lines read once per run: each code's plan code, each service's table,
// each professional's or item's specialty and each specialty's plan code.
struct LidosItensSADT {
    // Lives for one call of leItens. Misses are stored as empty texts too, so a code without a
    // match is not queried again on the next line. The keys leave the plan out because it does not
    // change within a run.
    QHash<QString, QString> apelidos, tabelasServico, especialidades, codigosEspec;
};

// The item's value into its kind's total (fees by the plan's charge switches, with their film).
void contaItem(const RegrasItensSADT& g, const LinhaExecucaoSADT& l, const QString& cobrar, const util::Currency& filme,
               TotaisSADT& totais)
{
    // Only procedures are tested against the charge switches, and their film is added under the
    // same test. The other kinds count whatever COBRAR says.
    switch (DespesaDoTipo(l.aTipo)) {
    case DespesaSADT::TaxasAlugueis: totais.taxas += l.valor; break;
    case DespesaSADT::Gases: totais.gases += l.valor; break;
    case DespesaSADT::Diarias: totais.diarias += l.valor; break;
    case DespesaSADT::Procedimentos:
        if (ContaNoTotalProcedimentos(g.chaves, g.tipo, cobrar)) {
            totais.honorarios += l.valor;
            totais.filme += filme;
        }
        break;
    }
}

// Box 41 of a consultation: the specialty's name after the procedure's, and with
// CODESPECIALIDADE the specialty's plan code in box 40.
void especialidadeDaConsulta(TDados& d, Consulta& consulta, LidosItensSADT& lidos, db::DataSet& itens,
                             const RegrasItensSADT& g, const QString& nomeProcedimento, LinhaExecucaoSADT& l)
{
    // The specialty typed on the item wins over the one registered for its professional. The
    // prefixes M and E keep professional 12 and specialty 12 from sharing a cache entry.
    const QString espItem = CampoDaGuia(itens, "ESPECIALIDADE").trimmed();
    const QString chave =
        espItem.isEmpty() ? QStringLiteral("M") + CampoDaGuia(itens, "A_MEDICOS") : QStringLiteral("E") + espItem;
    if (!lidos.especialidades.contains(chave)) {
        const QVariantMap e =
            espItem.isEmpty()
                ? consulta.primeira(QStringLiteral("SELECT ESPECIALIDADE.CODESP, ESPECIALIDADE.NOME FROM MEDICOS\n"
                                                   "JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = MEDICOS.ESPECIAL)\n"
                                                   "WHERE MEDICOS.A_MEDICOS = :MEDICO"),
                                    {{"MEDICO", itens.field(QStringLiteral("A_MEDICOS")).value()}})
                : consulta.primeira(QStringLiteral("SELECT CODESP, NOME FROM ESPECIALIDADE WHERE CODESP = :CODESP"),
                                    {{"CODESP", espItem}});
        // Code and name are kept in one text split by a line break, such as 12, break,
        // Cardiologia. The empty text stands for a specialty that was not found.
        lidos.especialidades.insert(chave, e.isEmpty() ? QString()
                                                       : e.value(QStringLiteral("CODESP")).toString() + QLatin1Char('\n')
                                                             + e.value(QStringLiteral("NOME")).toString().trimmed());
    }
    const QString achada = lidos.especialidades.value(chave);
    // Without a specialty the line keeps the description and the code it already had.
    if (achada.isEmpty())
        return;
    const QString codesp = achada.section(QLatin1Char('\n'), 0, 0);
    // A procedure called Consulta with specialty Cardiologia prints as "Consulta (Cardiologia)".
    l.descricao = nomeProcedimento + QStringLiteral(" (") + achada.section(QLatin1Char('\n'), 1) + QLatin1Char(')');
    if (!g.codEspecialidade)
        return;
    if (!lidos.codigosEspec.contains(codesp))
        lidos.codigosEspec.insert(codesp, consulta.valor(QStringLiteral("SELECT FIRST 1 CODIGOAMB FROM ESPECCONVENIO\n"
                                                                        "WHERE CONVENIO = :CONVENIO AND ESPECIALIDADE = :ESPECIALIDADE"),
                                                         {{"CONVENIO", d.Convenio->field(QStringLiteral("CONVENIO")).value()},
                                                          {"ESPECIALIDADE", codesp}},
                                                         "CODIGOAMB")
                                               .trimmed());
    const QString e = lidos.codigosEspec.value(codesp);
    // Eight zeros are treated like a blank, as no code registered, so box 40 keeps the code chosen
    // earlier.
    if (!e.isEmpty() && e != QLatin1String("00000000"))
        l.codigo = d.MascaraCodAmb(e);
}

// Box 39: the plan kind 26 table of its consultations, the service's own TISS table
// (3.00.01), the plan's, else the service's fee table's; packages take 98.
QString tabelaDoItem(Consulta& consulta, LidosItensSADT& lidos, db::DataSet& itens, const RegrasItensSADT& g,
                     const QString& codigoamb, const QString& aTipo)
{
    // The cases are tried from the most specific to the most general, and the first that applies
    // ends the search. For plan kind 26 a consultation beats even the package rule.
    const bool regraCamed = !g.camed.isEmpty() && ConsultaCamed(codigoamb, aTipo);
    if (CampoDaGuia(itens, "PACOTE").trimmed() == QLatin1String("S"))
        return regraCamed ? g.camed : QStringLiteral("98");
    if (regraCamed)
        return g.camed;
    // The layout is tested before the column is read, because the older layout's query does not
    // select it.
    if (g.atual && !CampoDaGuia(itens, "TABPADRAOTISS").trimmed().isEmpty())
        return CampoDaGuia(itens, "TABPADRAOTISS").trimmed();
    if (!g.tabProcTiss.isEmpty())
        return g.tabProcTiss;
    const QString servico = CampoDaGuia(itens, "CODIGOSERV");
    // Several items often share a service, so the lookup runs once per service, and an empty
    // answer is remembered as well.
    if (!lidos.tabelasServico.contains(servico))
        lidos.tabelasServico.insert(servico, consulta.valor(QStringLiteral("SELECT FIRST 1 TISS15.CODIGO FROM SERVICOS\n"
                                                                          "JOIN TABELAHON ON (TABELAHON.NUMERO = SERVICOS.TABELA)\n"
                                                                          "JOIN TISS15 ON (TISS15.CODIGO = TABELAHON.PADRAOTISS)\n"
                                                                          "WHERE SERVICOS.CODIGOSERV = :CODIGOSERV"),
                                                           {{"CODIGOSERV", itens.field(QStringLiteral("CODIGOSERV")).value()}},
                                                           "CODIGO"));
    return lidos.tabelasServico.value(servico);
}

// Boxes 46 and 47 by the plan's retained and zeroed fees and the film, and what plan kind 4
// hides of the route and technique.
void valoresDoItem(const RegrasItensSADT& g, LinhaExecucaoSADT& l, const QString& cobrar, const util::Currency& filme,
                   int quantidade)
{
    // Changes the printed texts and leaves l.valor alone. The item was added to the totals before
    // this point, so a zero printed here does not lower them.
    l.valorTotal = ReaisDaGuia(l.valor, "0.00");
    // Retained fees show a zero total but keep the unit value set by linhaDoItem.
    if (g.chaves.retidos && (g.tipo == 3 || g.tipo == 27) && cobrar == QLatin1String("H"))
        l.valorTotal = ReaisDaGuia({}, "0.00");
    // The film is taken out of both boxes: a value of 100.00 with 20.00 of film and quantity 2
    // prints a total of 80.00 and a unit of 40.00. With quantity zero the unit box is left
    // untouched, which avoids the division.
    if (g.filmeMediservice) {
        l.valorTotal = ReaisDaGuia(l.valor - filme, "0.00");
        if (quantidade > 0)
            l.unitario = ReaisDaGuia((l.valor - filme) / quantidade, "0.00");
    }
    l.fisioterapia = l.aTipo == QLatin1String("S");
    // For plan kind 4, technique C and route U are hidden while other values are shown.
    if (g.tipo == 4) {
        l.mostraTecnica = l.tecnica.trimmed() != QLatin1String("C");
        l.mostraVia = l.via != QLatin1String("U");
    }
    // Stands last so that it overrides the results above: with zeroed fees, types H and C print
    // zero in both boxes.
    if (g.chaves.zerados && (l.aTipo == QLatin1String("H") || l.aTipo == QLatin1String("C")))
        l.unitario = l.valorTotal = ReaisDaGuia({}, "0.00");
}

// One item: its total, and for a printed kind its date, hours, codes, name, table and values.
LinhaExecucaoSADT linhaDoItem(TDados& d, ApelidosDaImpressao& apelidos, db::DataSet& itens, const RegrasItensSADT& g,
                              Consulta& consulta, LidosItensSADT& lidos, bool reapresenta, TotaisSADT& totais)
{
    // Builds a line by successive overrides, so the order of the steps below decides which rule
    // wins. The totals are the one thing it changes outside the line it returns.
    LinhaExecucaoSADT l;
    auto campo = [&](const char* nome) { return CampoDaGuia(itens, nome); };
    l.aTipo = campo("A_TIPO").trimmed();
    const QString cobrar = campo("COBRAR").trimmed();
    // In a re-presentation the amount is what was presented again and not the original value. It
    // is converted to cents before it is added or divided.
    l.valor = db::values::toCents(itens.field(reapresenta ? QStringLiteral("REPRESENTA") : QStringLiteral("VALOR2")).value());
    const util::Currency filme = db::values::toCents(itens.field(QStringLiteral("A_FILME")).value());
    // Has to come before the early return, because kinds that print no line still belong in the
    // totals.
    contaItem(g, l, cobrar, filme, totais);
    l.imprime = ImprimeLinhaSADT(l.aTipo);
    l.grau = campo("GRAUPARTICIPACAO");
    l.grauDescricao = campo("DESCRICAO");
    // A line that is not printed goes back with its type, value and degree only, and the remaining
    // fields keep their defaults.
    if (!l.imprime)
        return l;
    const QString codigoamb = campo("CODIGOAMB").trimmed();
    const QString codigoamb1 = campo("CODIGOAMB1").trimmed();
    // The whole number serves the divisions, while the printed quantity below keeps the field's
    // own text.
    const int quantidade = itens.field(QStringLiteral("QUANTIDADE")).asInteger();
    l.dataItem = itens.field(QStringLiteral("DATA")).asDateTime().date();
    l.data = DiaDaGuia(itens.field(QStringLiteral("DATA")).value());
    // Both hours follow the same switch, so a line does not mix the attendance's entry with the
    // item's exit.
    l.horaInicial = g.horasCPS ? g.horaEntrada : HoraDaGuia(itens.field(QStringLiteral("HORA")).value());
    l.horaFinal = g.horasCPS ? g.horaSaida : HoraDaGuia(itens.field(QStringLiteral("HORASAIDA")).value());
    l.quantidade = campo("QUANTIDADE");
    l.tecnica = campo("TECNICA");
    l.via = LetraViaAcesso(campo("VIA"), g.naoMostraVia);
    l.fator = FatorReducaoSADT(g.layout, g.tipo, campo("DHE"), campo("VIA"), g.cbhpm);
    // Box 40: the plan's code of the replacement, or of the item's own code.
    QString c = codigoamb1.isEmpty() ? codigoamb : codigoamb1;
    // Plan kind 30 with ImpAuxTiss looks up the alias of the item's own code even though a
    // replacement exists. The direct use of CODIGOAMB1 a few lines below can still override it.
    if (g.tipo == 30 && g.impAux && !codigoamb1.isEmpty())
        c = codigoamb;
    // Alias and mask are kept per code, so a procedure repeated over many days is resolved once.
    auto it = lidos.apelidos.find(c);
    if (it == lidos.apelidos.end())
        it = lidos.apelidos.insert(c, d.MascaraCodAmb(apelidos.ApelidoProc(d, c)));
    l.codigo = *it;
    // A replacement code is printed as it is, without an alias, unless the item's own code begins
    // with 1712 and LancaAux&PortAMBEMG is off. An item 17120010 then keeps the alias found above.
    if (!codigoamb1.isEmpty() && (!codigoamb.startsWith(QLatin1String("1712")) || g.lancaAux))
        l.codigo = d.MascaraCodAmb(codigoamb1);
    // Box 41, and the specialty's code of consultations.
    const QString nomeProcedimento = campo("NOMEPROCEDIMENTO");
    l.descricao = nomeProcedimento;
    // May change both the description and the code, so it runs after their first values are set
    // and before the emergency rules, which take precedence over it.
    if (g.especialidade && CodigoConsultaSADT(codigoamb))
        especialidadeDaConsulta(d, consulta, lidos, itens, g, nomeProcedimento, l);
    // Emergency attendances, codigopla 2, print consultations with the plan's own emergency code
    // when one is registered.
    if (CodigoConsultaSADT(codigoamb) && g.codigopla == 2 && g.temEmerg)
        l.codigo = d.MascaraCodAmb(g.codemerg.trimmed());
    // For this one code the hour of the attendance decides, overriding the rule above: inside the
    // plan's normal hours it stays 10101012 even when codigopla is 2, and outside them CODEMERG
    // takes its place.
    if (g.horarioNormal && codigoamb == QLatin1String("10101012"))
        l.codigo = d.MascaraCodAmb(g.normal ? QStringLiteral("10101012") : g.codemerg.trimmed());
    const QString senha = campo("SENHA").trimmed();
    // The item's SENHA goes after the name and after a specialty already added to it, each in its
    // own parentheses.
    if (!senha.isEmpty())
        l.descricao += QStringLiteral(" (") + senha + QLatin1Char(')');
    // A quantity of zero leaves the unit value empty instead of dividing by it.
    if (quantidade > 0)
        l.unitario = ReaisDaGuia(l.valor / quantidade);
    l.tabela = tabelaDoItem(consulta, lidos, itens, g, codigoamb, l.aTipo);
    // Runs after the alias, specialty and emergency rules so that the replacement code has the
    // last word here.
    if (g.glosaDefinida && !codigoamb1.isEmpty())
        l.codigo = d.MascaraCodAmb(codigoamb1);
    // Type X prints table 98 whatever tabelaDoItem found, so the test has to follow that call.
    if (l.aTipo == QLatin1String("X"))
        l.tabela = QStringLiteral("98");
    // Last step, because it rewrites the unit value set above for film and zeroed fees.
    valoresDoItem(g, l, cobrar, filme, quantidade);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

// Prepares the items query, opens it and turns each row into an entry of linhas_, adding to
// totais_ on the way. Lines that do not print are stored too, marked by imprime, so readers of
// linhas_ must test it.
void GuiaSADT::leItens(db::DataSet& itens, std::optional<int> medicoFiltro, const QString& glosa)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    // The set is closed before its SQL changes and its parameters are bound.
    itens.close();
    // The guide lists the items in the order the attendance record shows them.
    QString ordem = QStringLiteral("ORDER BY CPS2.INDICE");
    if (tipo_ != 32 && d_.CPS2->sql().count() > 7)
        ordem = OrdemItensSADT(d_.CPS2->sql().line(7));
    itens.sql().setLine(6, ordem);
    itens.sql().setLine(7, QStringLiteral("ASC"));
    LigaSeHouver(itens, "CODIGOCPS", cps.field(QStringLiteral("CODIGOCPS")).value());
    if (medicoFiltro)
        LigaSeHouver(itens, "MEDICO", *medicoFiltro);
    // The caller asks for a re-presentation by replacing the WHERE line of the query. Recognizing
    // that text here saves a separate flag, but the filter constant and this comparison have to
    // stay in step.
    const bool reapresenta = mesmoFiltro(itens.sql().line(4), kFiltroReapresentacaoCPS2);
    itens.open();
    const RegrasItensSADT g = regrasItens(d_, layout_, tipo_, glosa);
    Consulta consulta(d_);
    LidosItensSADT lidos;
    for (itens.first(); !itens.eof(); itens.next())
        linhas_.push_back(linhaDoItem(d_, apelidos_, itens, g, consulta, lidos, reapresenta, totais_));
    itens.close();
}

void GuiaSADT::leMateriais(db::DataSet& materiais)
{
    using namespace WS_UNIDADE;
    materiais.close();
    LigaSeHouver(materiais, "CODIGOCPS", d_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    const bool reapresenta = mesmoFiltro(materiais.sql().line(3), kFiltroReapresentacaoCPS3);
    materiais.open();
    for (materiais.first(); !materiais.eof(); materiais.next()) {
        const util::Currency total = db::values::toCents(
            materiais.field(reapresenta ? QStringLiteral("REPRESENTA") : QStringLiteral("TOTAL2")).value());
        // The group is decided by the material's code and the layout, so the same row may land in
        // a different total when the guide is printed in the other layout.
        switch (GrupoMatMedDoCodigo(layout_, CampoDaGuia(materiais, "A_CODAMB"))) {
        case GrupoMatMedSADT::Medicamentos: totais_.medicamentos += total; break;
        case GrupoMatMedSADT::Opme: totais_.opme += total; break;
        case GrupoMatMedSADT::Materiais: totais_.materiais += total; break;
        }
    }
    materiais.close();
    // The film of plan kind 25 is billed as material.
    caixas_.filmeMediservice = tipo_ == 25 && !ValorParametro("FilmeMediservice").isEmpty();
}

// Lists the requested procedures with a TISS table for each, in the order of INDICE. It may show a
// message and abort, which leaves the run before the team and the header are read.
void GuiaSADT::leSolicitadas()
{
    using namespace WS_UNIDADE;
    db::DataSet& plano = *d_.Convenio;
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT CPSAUTSOL.CODIGOAMB, CPSAUTSOL.DATA, CPSAUTSOL.QUANTSOL, CPSAUTSOL.QUANTAUT,\n"
                            "  SERVICOS.A_NOME, SERVICOS.A_TIPO\n"
                            "FROM CPSAUTSOL LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPSAUTSOL.CODIGOSERV)\n"
                            "WHERE CPSAUTSOL.CODIGOCPS = :CODIGOCPS\n"
                            "ORDER BY CPSAUTSOL.INDICE"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(d_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    q.execute();
    // A copy of one request, holding the raw code. The alias and the mask are applied in the loop
    // that uses it.
    struct Pedido {
        QString codigo, nome, tipo, sol, aut;
        QDate data;
    };
    // The rows are read to the end before the loop starts, so its lookups and its message do not
    // run in the middle of this statement.
    std::vector<Pedido> pedidos;
    while (q.next())
        pedidos.push_back({q.value(0).toString().trimmed(), q.value(4).toString(), q.value(5).toString().trimmed(),
                           q.value(2).toString(), q.value(3).toString(), q.value(1).toDateTime().date()});
    const QString camed = tipo_ == 26 ? ValorParametro("CAMEDConsultaTiss") : QString();
    const QString tabProcTiss = aparado(plano, "TABPROCTISS");
    const QVariant tabHon = plano.field(QStringLiteral("TABHON")).value();
    const QVariant tabTaxa = plano.field(QStringLiteral("TABTAXA")).value();
    QString tabelas;   // a request whose table is found nowhere keeps the previous one's
    QHash<QString, QString> tabelaDoCodigo;   // each code's table, read once per guide
    for (const Pedido& p : pedidos) {
        const QString alias = apelidos_.ApelidoProc(d_, p.codigo);
        // The alias is used to search the table only when it has exactly 8 characters; otherwise
        // the search uses the raw code. The printed code goes through the alias in both cases.
        const QString codigoTabela = alias.size() == 8 ? alias : p.codigo;
        auto lida = tabelaDoCodigo.find(codigoTabela);
        // With no TABHON in the plan the fee table lookup is skipped and an empty answer is
        // stored, so the request moves on to the rules below.
        if (lida == tabelaDoCodigo.end())
            lida = tabelaDoCodigo.insert(codigoTabela,
                                         tabHon.isNull() ? QString() : tabelaDe(tabHon.toInt(), codigoTabela));
        const QString achada = *lida;
        // The order of preference is the kind 26 consultation table, the plan's TABPROCTISS, the
        // table found through TABHON and finally the one through TABTAXA.
        if (!camed.isEmpty() && ConsultaCamed(p.codigo, p.tipo)) {
            tabelas = camed;
        } else if (!tabProcTiss.isEmpty()) {
            tabelas = tabProcTiss;
        } else if (!achada.isEmpty()) {
            tabelas = achada;
        } else {
            // The plan's TABTAXA is demanded only when a request gets this far, so a plan without
            // it still prints guides whose requests found a table earlier.
            if (tabTaxa.isNull() || tabTaxa.toString().trimmed().isEmpty()) {
                ui::Dialogs::error(layout_ == LayoutSADT::Tiss030001
                                       ? QStringLiteral("Favor Informar a tabela de taxa no cadastro de Convênio")
                                       : QStringLiteral("Favor Informar a tabela de Taxa no cadastro de Convênio"));
                // Ends the calculation after the message has been shown. Readers that ran before
                // have already filled linhas_ and totais_, and the next calcula clears them.
                throw db::Abort();
            }
            const QString taxa = tabelaDe(tabTaxa.toInt(), codigoTabela);
            // When this lookup finds nothing, the layouts differ. After a request with table 22,
            // the newer layout prints 22 again and the older one prints a blank.
            if (!taxa.isEmpty() || layout_ == LayoutSADT::Antigo)
                tabelas = taxa;
        }
        solicitadas_.push_back({tabelas, apelido(p.codigo), p.nome, p.sol, p.aut});
    }
}

// Builds the team rows. The first row of each group of four follows a longer set of rules for code
// and name than the other three.
void GuiaSADT::leEquipe(db::DataSet& equipe)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& empresa = *d_.Empresas;
    equipe.close();
    LigaSeHouver(equipe, "CODIGOCPS", cps.field(QStringLiteral("CODIGOCPS")).value());
    equipe.open();
    // Plan kind, plan credential and company CNPJ are the same for the whole team, so they are
    // gathered once outside the loop.
    const ContextoTISS contexto{tipo_, CampoDaGuia(*d_.Convenio, "CODCRED"), CampoDaGuia(empresa, "CNPJ")};
    QString ufEmpresa;
    CodigoUF(CampoDaGuia(empresa, "UF").trimmed(), ufEmpresa);
    Consulta consulta(d_);
    for (equipe.first(); !equipe.eof(); equipe.next()) {
        auto campo = [&](const char* nome) { return CampoDaGuia(equipe, nome); };
        DadosTISS p;
        // Fills p by position. This method reads slot 1 as the council, 2 as its number, 3 as the
        // state, 4 as the CBO and 6 as the code used by plan kinds 3 and 6.
        DadosProfissionalTISS(*d_.conexoes().Fatura, contexto, campo("A_MEDICOS"), campo("ESPECIALIDADE"),
                              CampoDaGuia(cps, "ESPECIALIDADE"), p);
        LinhaEquipeSADT r;
        r.grau = campo("GRAUPARTICIPACAO");
        r.conselho = p[1];
        // Counted on the rows already stored, so rows 0, 4 and 8 are first. It has to be read
        // before this row is added to the list.
        const bool primeira = equipe_.size() % 4 == 0;   // the first row of its page
        const QString codOperadora = campo("COD_OPERADORA").trimmed();
        bool segundoConselho = false;
        if (!primeira) {
            // Kinds 3 and 6 use slot 6 when it is filled, kind 27 uses the operator code, and the
            // rest use the CPF. Kinds 3 and 6 with an empty slot also end at the CPF.
            r.codigo = (tipo_ == 3 || tipo_ == 6) && !p[6].isEmpty() ? p[6] : tipo_ == 27 ? codOperadora : campo("A_CPF");
            r.nome = campo("A_NOME");
        } else if (tipo_ == 3 && !p[6].isEmpty()) {
            r.codigo = p[6];
            r.nome = campo("A_NOME");
            // A code such as A123 is a reference to professional 123, whose A_CREMEB and name
            // replace it. When that professional is not found, the code and name set just above
            // remain.
            if (p[6].startsWith(QLatin1Char('A'))) {
                const QVariantMap m = consulta.primeira(QStringLiteral("SELECT A_CREMEB, A_NOME FROM MEDICOS WHERE A_MEDICOS = :MEDICO"),
                                                        {{"MEDICO", p[6].mid(1).trimmed()}});
                if (!m.isEmpty()) {
                    r.codigo = m.value(QStringLiteral("A_CREMEB")).toString();
                    r.nome = m.value(QStringLiteral("A_NOME")).toString();
                }
            }
        } else if (tipo_ == 27) {
            r.codigo = codOperadora;
            r.nome = campo("A_NOME");
        } else if (tipo_ == 6) {
            // On a first row, kind 6 takes the slot even when it is empty, unlike on the other
            // rows.
            r.codigo = p[6];
            r.nome = campo("A_NOME");
        } else if (!campo("CREMEB2").trimmed().isEmpty()) {
            // The row's CREMEB2 is looked up as another registration's A_CREMEB. When one exists,
            // code, name, number and CBO come from that registration and the state from the
            // company.
            const QVariantMap m = consulta.primeira(
                QStringLiteral("SELECT FIRST 1 A_CPF, A_NOME, A_CREMEB, CBOS FROM MEDICOS WHERE A_CREMEB = :CREMEB"),
                {{"CREMEB", campo("CREMEB2").trimmed()}});
            if (!m.isEmpty()) {
                // Keeps the block at the end of the loop from overwriting the number, state and
                // CBO just taken from the other registration.
                segundoConselho = true;
                r.codigo = m.value(QStringLiteral("A_CPF")).toString();
                r.nome = m.value(QStringLiteral("A_NOME")).toString();
                r.numero = m.value(QStringLiteral("A_CREMEB")).toString();
                r.cbo = m.value(QStringLiteral("CBOS")).toString();
                r.uf = ufEmpresa;
            } else {
                r.codigo = campo("A_CPF");
                r.nome = campo("A_NOME");
            }
        } else {
            r.codigo = campo("A_CPF");
            r.nome = campo("A_NOME");
        }
        if (!primeira) {
            r.numero = p[2];
            r.uf = p[3];
            r.cbo = p[4];
        } else if (!segundoConselho) {
            r.numero = p[2];
            // A first row without a state falls back to the company's. The other rows print the
            // state as it came, blank included.
            r.uf = p[3].isEmpty() ? ufEmpresa : p[3];
            r.cbo = p[4];
        }
        equipe_.push_back(std::move(r));
    }
    equipe.close();
}

// Fills caixas_ in steps that write different boxes. The plan product, the executing professional
// and the exit type are read for the older layout alone.
void GuiaSADT::leCabecalho(int medicoExecutante)
{
    const bool atual = layout_ == LayoutSADT::Tiss030001;
    leNumeroEOpcoes();
    leContratadoSolicitante(atual);
    leProfissionalSolicitante(atual);
    leCaraterEDatas(atual);
    if (!atual)
        leExecutanteAnterior(medicoExecutante);
}

// The guide number by the plan's rule and the run's display switches.
void GuiaSADT::leNumeroEOpcoes()
{
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    CaixasSADT& c = caixas_;

    // Collects what the numbering rule needs, and the rule itself is applied by NumeroGuiaImpresso
    // in its SADT variant.
    DadosNumeroGuia n;
    n.tipoConvenio = tipo_;
    n.aGuia = CampoDaGuia(cps, "A_GUIA");
    n.codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    n.codcred = CampoDaGuia(plano, "CODCRED");
    n.somaGuia = plano.field(QStringLiteral("SOMA_GUIA")).value();
    BuscaParametro(QStringLiteral("NumeraGuiaUnimed"), n.numeraGuiaUnimed);
    c.numeroGuia = NumeroGuiaImpresso(n, VarianteNumeroGuia::SADT);
    c.totalPorPagina = tipo_ == 29 && ParametroLigadoDaGuia("CPSTotalDaPagina");
    // IniConfig may be null, and then the logo stays visible, just as with the default of 0.
    c.ocultaLogo = IniConfig && IniConfig->readString(QStringLiteral("tiss"), QStringLiteral("ocultalogo"), QStringLiteral("0")) == QLatin1String("1");
    c.ocultaUsuario = ParametroLigadoDaGuia("ASSTISSADT");
}

// The requesting contractor: its code, name, CNES and the clinical indication.
void GuiaSADT::leContratadoSolicitante(bool atual)
{
    using namespace WS_UNIDADE;
    Consulta consulta(d_);
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& empresa = *d_.Empresas;
    CaixasSADT& c = caixas_;

    // The code is printed as stored, while the trimmed copy serves the searches and the length
    // test. leCodigoSolicitante later compares the stored form with the company's CNPJ, so
    // trimming it here could change that match.
    const QString solCnpj = CampoDaGuia(cps, "SOLCNPJ");
    const QString sol = solCnpj.trimmed();
    c.codigoSolicitante = solCnpj;
    if (!sol.isEmpty()) {
        const QVariantMap clinica =
            consulta.primeira(QStringLiteral("SELECT FIRST 1 NOME, CNES FROM SOLICITANTE WHERE CNPJ = :CNPJ"), {{"CNPJ", sol}});
        // A requester that is not registered takes the company's name in the newer layout and
        // stays blank in the older one.
        c.nomeContratadoSolicitante = clinica.isEmpty() && atual ? CampoDaGuia(empresa, "RAZAOSOCIAL")
                                                                 : clinica.value(QStringLiteral("NOME")).toString();
        if (!atual)
            c.cnesSolicitante = clinica.value(QStringLiteral("CNES")).toString();
        // A CPF has 11 digits and a CNPJ 14, so a short code means the requester is a person. The
        // name then comes from the requesting professional, found by council number and state, and
        // replaces the one above.
        if (sol.size() <= 11) {
            const QVariantMap m = consulta.primeira(
                QStringLiteral("SELECT FIRST 1 NOME, UNIMED FROM MEDICOSOLICITANTE\n"
                               "WHERE CAST(CREMEB AS VARCHAR(20)) = :CREMEB AND UF = :UF"),
                {{"CREMEB", aparado(cps, "SOLCREMEB")}, {"UF", aparado(cps, "UFCREMEBSOL")}});
            if (!m.isEmpty()) {
                c.nomeContratadoSolicitante = m.value(QStringLiteral("NOME")).toString();
                // The plan code replaces the typed one for kinds 3, 19 and 27 only, and a
                // one-letter flag in that column falls back to the typed code.
                if (tipo_ == 3 || tipo_ == 19 || tipo_ == 27) {
                    const QString unimed = m.value(QStringLiteral("UNIMED")).toString().trimmed();
                    c.codigoSolicitante = codigoUnimedValido(unimed) ? unimed : solCnpj;
                }
            }
        }
    }
    // Comes after the lookups so that it overrides them, even when no requester was typed.
    if (ParametroLigadoDaGuia("SolitCoelba") && tipo_ == 16)
        c.codigoSolicitante = CampoDaGuia(plano, "CODCRED");
    // The indication is the description of the attendance's CID, and it stays blank when the code
    // is empty or not registered.
    c.indicacaoClinica =
        consulta.valor(QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID"), {{"CID", aparado(cps, "A_CID")}}, "DESCR");
}

// The requesting professional: name, CBO and council.
void GuiaSADT::leProfissionalSolicitante(bool atual)
{
    using namespace WS_UNIDADE;
    Consulta consulta(d_);
    db::DataSet& cps = *d_.CPS1;
    CaixasSADT& c = caixas_;

    const QString solCremeb = aparado(cps, "SOLCREMEB");
    const QString solUF = aparado(cps, "UFCREMEBSOL");
    // The council number repeats between states, so without both values the professional's boxes
    // are left blank instead of showing someone else.
    if (!solCremeb.isEmpty() && !solUF.isEmpty()) {
        // The council type is part of the key as well, after ConselhoSolicitante converts the
        // stored one. The left join keeps a professional whose council has no row in TISS12.
        const QVariantMap m = consulta.primeira(
            QStringLiteral("SELECT FIRST 1 M.NOME, M.TIPOCONSELHO, T.CODIGO, T.CODIGO_TERMO, T.DESCRICAO FROM MEDICOSOLICITANTE M\n"
                           "LEFT JOIN TISS12 T ON (T.CODIGO = M.TIPOCONSELHO)\n"
                           "WHERE M.TIPOCONSELHO = :TIPO AND M.UF = :UF AND CAST(M.CREMEB AS VARCHAR(20)) = :CREMEB"),
            {{"TIPO", ConselhoSolicitante(CampoDaGuia(cps, "SOLTIPO"))}, {"UF", solUF}, {"CREMEB", solCremeb}});
        if (!m.isEmpty()) {
            c.profissionalSolicitante = m.value(QStringLiteral("NOME")).toString();
            const QString esp = aparado(cps, "SOLESP1");
            // The two layouts print different columns of the same specialty: CBO in the newer and
            // CBONOVO in the older.
            if (!esp.isEmpty())
                c.cboSolicitante = consulta.valor(QStringLiteral("SELECT FIRST 1 CBO, CBONOVO FROM ESPECIALIDADE WHERE CODESP = :CODESP"),
                                                  {{"CODESP", esp}}, atual ? "CBO" : "CBONOVO");
            if (atual) {
                // Prints just the TISS term, which is blank when the left join found no council.
                c.conselhoSolicitante = m.value(QStringLiteral("CODIGO_TERMO")).toString();
            } else {
                // The council's name comes with its TISS row; without one the guide names the CRM.
                const QString tipo = m.value(QStringLiteral("TIPOCONSELHO")).toString().trimmed();
                c.conselhoSolicitante = m.value(QStringLiteral("CODIGO")).isNull() || tipo.isEmpty()
                                            ? QStringLiteral("CRM-Conselho Regional de Medicina")
                                            : tipo + QLatin1Char('-') + m.value(QStringLiteral("DESCRICAO")).toString();
            }
        }
    }
}

// The attendance's character, the newborn mark and the dated signature boxes.
void GuiaSADT::leCaraterEDatas(bool atual)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    CaixasSADT& c = caixas_;

    const int codigopla = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    // With codigopla 3 the newer layout prints 2 only when ORIGEM is 2, and 1 otherwise. The older
    // layout looks at codigopla alone: below 2 is E, and from 2 on it is U.
    if (atual)
        c.carater = codigopla == 2 || (codigopla == 3 && aparado(cps, "ORIGEM") == QLatin1String("2")) ? QStringLiteral("2")
                                                                                                      : QStringLiteral("1");
    else
        c.carater = codigopla < 2 ? QStringLiteral("E") : QStringLiteral("U");
    // The newborn mark is derived from the billing date and the birth date, not from a field of
    // the record.
    c.rn = AtendimentoRN(cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date(),
                         cps.field(QStringLiteral("NASC")).asDateTime().date());

    const bool preencherData = ParametroLigadoDaGuia("PreencherData");
    // Blanks between the slashes leave room to write the date by hand. This text is used when
    // PreencherData is off and also when the date itself is missing.
    const QString semData = QStringLiteral("      /      /");
    const QString solData = DiaDaGuia(cps.field(QStringLiteral("SOLDATA")).value());
    const QString dataFat = DiaDaGuia(cps.field(QStringLiteral("A_DATAFAT")).value());
    c.dataSolicitante = preencherData && !solData.isEmpty() ? solData : semData;
    c.dataAutorizacao = preencherData && !dataFat.isEmpty() ? dataFat : semData;
    // The newer layout shows the request date in both boxes, so the billing date set just above
    // reaches the older layout only.
    if (atual)
        c.dataAutorizacao = c.dataSolicitante;
}

// The older layout's plan product, executing professional and exit type.
void GuiaSADT::leExecutanteAnterior(int medicoExecutante)
{
    using namespace WS_UNIDADE;
    Consulta consulta(d_);
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    CaixasSADT& c = caixas_;

    if (!CampoDaGuia(cps, "PLANO").trimmed().isEmpty())
        c.plano = consulta.valor(QStringLiteral("SELECT DESCRICAO FROM CONVPLANO WHERE CONVENIO = :CONVENIO AND CODIGO = :CODIGO"),
                                 {{"CONVENIO", plano.field(QStringLiteral("CONVENIO")).value()},
                                  {"CODIGO", cps.field(QStringLiteral("PLANO")).value()}},
                                 "DESCRICAO");
    // Kinds 2 and 18 have a fixed product text, which replaces whatever the plan table returned.
    if (tipo_ == 2)
        c.plano = QStringLiteral("INDIVIDUAL");
    else if (tipo_ == 18)
        c.plano = QStringLiteral("EMPRESARIAL");
    // The CBO comes from the specialty of the attendance and not from the registration of the
    // executing professional.
    const QString esp = aparado(cps, "ESPECIALIDADE");
    if (!esp.isEmpty())
        c.execCBO = consulta.valor(QStringLiteral("SELECT FIRST 1 CBO FROM ESPECIALIDADE WHERE CODESP = :CODESP"), {{"CODESP", esp}}, "CBO");
    const QVariantMap m = consulta.primeira(
        QStringLiteral("SELECT A_NOME, CREMEB2, TIPOCONSELHO, A_CPF, UFCREMEB, UNIMED FROM MEDICOS WHERE A_MEDICOS = :MEDICO"),
        {{"MEDICO", medicoExecutante}});
    if (!m.isEmpty()) {
        c.execNumero = m.value(QStringLiteral("CREMEB2")).toString();
        c.execUF = m.value(QStringLiteral("UFCREMEB")).toString();
        c.execNome = m.value(QStringLiteral("A_NOME")).toString();
        c.execConselho = m.value(QStringLiteral("TIPOCONSELHO")).toString();
        const QString unimed = m.value(QStringLiteral("UNIMED")).toString();
        const QString cpf = m.value(QStringLiteral("A_CPF")).toString();
        // Kinds 3 and 19 print UNIMED even when it is blank, kind 27 falls back to the CPF, and
        // the others print the CPF.
        c.execCodigo = tipo_ == 3 || tipo_ == 19 ? unimed : tipo_ == 27 ? (unimed.trimmed().isEmpty() ? cpf : unimed) : cpf;
    }
    const QString tipoSaida = aparado(cps, "TIPOSAIDA");
    const QString motivo = aparado(cps, "MOTIVO");
    // A typed exit type wins. Otherwise MOTIVO 2 gives 6, MOTIVO 7 gives 4, and anything else,
    // blank included, gives 5.
    c.tipoSaida = !tipoSaida.isEmpty()               ? tipoSaida
                  : motivo == QLatin1String("2")     ? QStringLiteral("6")
                  : motivo == QLatin1String("7")     ? QStringLiteral("4")
                                                     : QStringLiteral("5");
}

// The rule's code is worked out once and offered to both contractors. The rules by plan run last,
// because they replace what leExecutante has set.
void GuiaSADT::leContratadoExecutante(int medicoExecutante)
{
    const std::optional<QString> rotulo = rotuloDoCredenciado();
    leCodigoSolicitante(rotulo);
    leExecutante(rotulo, medicoExecutante);
    if (layout_ == LayoutSADT::Tiss030001)
        leExecutantePorConvenio();
}

// The code a plan's rule gives the credentialed contractor (the Bradesco plans alone have
// such rules), or none when no rule gives one.
std::optional<QString> GuiaSADT::rotuloDoCredenciado()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& itensRegistro = *d_.CPS2;
    const bool atual = layout_ == LayoutSADT::Tiss030001;
    const bool bradesco = tipo_ == 2 || tipo_ == 18;
    const int codigopla = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    const QString principal = aparado(cps, "PRINCIPAL");
    const QString maquineta = aparado(cps, "MAQUINETA");
    Consulta consulta(d_);

    QString rotulo;
    // Kept apart from the text because a code may already have been found and still be withdrawn
    // further down, when no range covers the attendance.
    bool ligadoRotulo = true;
    if (bradesco) {
        const QString interno = IniConfig ? IniConfig->readString(QStringLiteral("cps"), QStringLiteral("bradescoint")) : QString();
        // The ini setting applies to codigopla 2 alone. Without it, the attendance's main code and
        // the current item of CPS2 decide the credential.
        if (codigopla == 2 && !interno.isEmpty()) {
            rotulo = interno;
        } else {
            AtendimentoCredencial a{principal, codigopla, aparado(itensRegistro, "CODIGOAMB"), aparado(itensRegistro, "COBRAR")};
            // POSITION ranks the types in the order H, E, R, Q, U, so an H item is chosen before a
            // U item even when its INDICE is higher. INDICE settles ties within a type.
            if (!atual && aparado(itensRegistro, "A_TIPO") == QLatin1String("T")) {
                // The older layout looks at the attendance's first fee, exam or imaging item
                // instead of a tax; the record's own list stays where it is.
                const QVariantMap item = consulta.primeira(
                    QStringLiteral("SELECT FIRST 1 CPS2.CODIGOAMB, CPS2.COBRAR FROM CPS2\n"
                                   "JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV)\n"
                                   "WHERE CPS2.CODIGOCPS2 = :CODIGOCPS AND SERVICOS.A_TIPO IN ('H', 'E', 'R', 'Q', 'U')\n"
                                   "ORDER BY POSITION(SERVICOS.A_TIPO IN 'HERQU'), CPS2.INDICE"),
                    {{"CODIGOCPS", cps.field(QStringLiteral("CODIGOCPS")).value()}});
                // An attendance with no item of these types keeps the code and charge of the
                // current record.
                if (!item.isEmpty()) {
                    a.item = item.value(QStringLiteral("CODIGOAMB")).toString().trimmed();
                    a.cobrar = item.value(QStringLiteral("COBRAR")).toString().trimmed();
                }
            }
            rotulo = CredencialBradesco(layout_, a, [](const QString& chave) { return ValorParametro(chave); });
        }
        // One of two range tables is consulted, never both. Here CONVCODCRED is searched by plan,
        // codigopla and main code, and a blank answer leaves the code found above in force.
        if (ParametroLigadoDaGuia("ConvenioCodCredenciado")) {
            const QString porCodigo = consulta.valor(
                QStringLiteral("SELECT FIRST 1 CODCRED FROM CONVCODCRED\n"
                               "WHERE CONVENIO = :CONVENIO AND CODIGOPLA = :CODIGOPLA AND CODIGOAMB1 <= :CODIGOAMB1\n"
                               "AND CODIGOAMB2 >= :CODIGOAMB2 ORDER BY INDICE"),
                {{"CONVENIO", plano.field(QStringLiteral("CONVENIO")).value()}, {"CODIGOPLA", codigopla},
                 {"CODIGOAMB1", principal}, {"CODIGOAMB2", principal}},
                "CODCRED").trimmed();
            if (!porCodigo.isEmpty())
                rotulo = porCodigo;
        } else {
            // The main code has to lie within the range, ends included: 10101012 fits 10101000 to
            // 10101999. Where ranges overlap, the lowest INDICE wins.
            const QVariantMap regra = consulta.primeira(
                QStringLiteral("SELECT FIRST 1 CODCRED FROM SERVCONVENIO\n"
                               "WHERE CONVENIO = :CONVENIO AND CODIGOAMB1 <= :CODAMB AND CODIGOAMB2 >= :CODAMB ORDER BY INDICE"),
                {{"CONVENIO", plano.field(QStringLiteral("CONVENIO")).value()}, {"CODAMB", principal}});
            const QString porFaixa = regra.value(QStringLiteral("CODCRED")).toString().trimmed();
            // A row with a blank CODCRED keeps the earlier code, while no row at all withdraws it.
            // The attendance's MAQUINETA, when filled, prevents that.
            if (!porFaixa.isEmpty())
                rotulo = porFaixa;
            else if (regra.isEmpty() && maquineta.isEmpty())
                ligadoRotulo = false;
        }
        // The attendance's own MAQUINETA beats the other sources and turns the code back on.
        if (!maquineta.isEmpty()) {
            rotulo = maquineta;
            ligadoRotulo = true;
        }
    } else {
        ligadoRotulo = false;
    }
    // An empty code is returned as no value, so that the callers' value_or moves on to the plan's
    // code instead of printing a blank.
    if (rotulo.isEmpty() || !ligadoRotulo)
        return std::nullopt;
    return rotulo;
}

// The requesting contractor's code, when it is the company itself: the plan's code for it.
void GuiaSADT::leCodigoSolicitante(const std::optional<QString>& rotulo)
{
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& empresa = *d_.Empresas;
    const bool bradesco = tipo_ == 2 || tipo_ == 18;
    const QString codcred = CampoDaGuia(plano, "CODCRED");
    CaixasSADT& c = caixas_;

    const QString cnpj = CampoDaGuia(empresa, "CNPJ");
    // The comparison is exact, so a CNPJ stored with different punctuation does not match. The
    // replacement also requires the plan to have a CODCRED, even when the rule gives a code of its
    // own.
    if (c.codigoSolicitante == cnpj && !codcred.trimmed().isEmpty())
        c.codigoSolicitante = rotulo.value_or(codcred);
    // For kinds 2 and 18 a fixed code from the parameter replaces the requester's code whoever the
    // requester is, so it is applied last.
    if (bradesco) {
        const QString fixo = ValorParametro("BradescoSolicitacao");
        if (!fixo.isEmpty())
            c.codigoSolicitante = fixo;
    }
}

// The executing contractor: the rule's code, the plan's or the company's, or the
// professional's own for the plans that print the credentialed professional.
void GuiaSADT::leExecutante(const std::optional<QString>& rotulo, int medicoExecutante)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& empresa = *d_.Empresas;
    const bool atual = layout_ == LayoutSADT::Tiss030001;
    const QString codcred = CampoDaGuia(plano, "CODCRED");
    const QString cnpj = CampoDaGuia(empresa, "CNPJ");
    Consulta consulta(d_);
    CaixasSADT& c = caixas_;

    // Without a code from a rule, the plan's CODCRED is used, and after it the company's CNPJ with
    // punctuation. If both are blank, the box is blank.
    const QString padrao = !codcred.trimmed().isEmpty() ? codcred
                           : cnpj.trimmed().isEmpty() ? QString()
                                                      : PontuaCNPJ(cnpj.trimmed());
    c.codigoExecutante = rotulo.value_or(padrao);
    c.nomeExecutante = CampoDaGuia(empresa, "RAZAOSOCIAL");
    const bool situacao4 = aparado(cps, "A_SITUACAO") == QLatin1String("4");
    // Three conditions must hold together: the parameter, plan kind 19 and situation 4. The newer
    // layout then reads the professional in MEDRESP, and the older one the professional passed by
    // the caller.
    if (ParametroLigadoDaGuia("ExibirDadosProfCredFichaTiss") && tipo_ == 19 && situacao4) {
        const QVariantMap m = consulta.primeira(QStringLiteral("SELECT A_NOME, UNIMED FROM MEDICOS WHERE A_MEDICOS = :MEDICO"),
                                                {{"MEDICO", atual ? cps.field(QStringLiteral("MEDRESP")).value() : QVariant(medicoExecutante)}});
        const QString unimed = m.value(QStringLiteral("UNIMED")).toString().trimmed();
        // Code and name are replaced together. Without a plan code both stay as set above, so the
        // guide does not pair one contractor's code with another's name.
        if (!unimed.isEmpty()) {
            c.codigoExecutante = unimed;
            c.nomeExecutante = m.value(QStringLiteral("A_NOME")).toString();
        }
    }
}

// The newer layout's executing contractor by the plans that fix it when the attendance is
// billed through the professional (situation 4).
void GuiaSADT::leExecutantePorConvenio()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    const bool situacao4 = aparado(cps, "A_SITUACAO") == QLatin1String("4");
    Consulta consulta(d_);
    CaixasSADT& c = caixas_;

    // When filled, this parameter settles kind 27 before the registration by professional is
    // tried, so the last branch below serves kind 27 only while the parameter is empty.
    const QString unimedCnpj = ValorParametro("UnimedCNPJ");
    if (!unimedCnpj.isEmpty() && tipo_ == 27 && situacao4) {
        c.codigoExecutante = unimedCnpj;
        c.nomeExecutante = ValorParametro("UnimedExecutante");
    } else if (tipo_ == 30 && situacao4) {
        c.codigoExecutante = ValorParametro("PetrobrasPFCNPJExecutante");
        c.nomeExecutante = ValorParametro("PetrobrasPFRazaoSocialExecutante");
    } else if (tipo_ == 27 && situacao4) {
        // Looks for the billing data registered for the attendance's MEDRESP under this plan. With
        // no row, the contractor chosen by leExecutante stays.
        const QVariantMap m = consulta.primeira(
            QStringLiteral("SELECT FIRST 1 CREDENCIADO, CPF, CNPJ, RAZAOSOCIAL FROM MEDICOCOBRANCA\n"
                           "WHERE A_MEDICOS = :MEDICO AND CONVENIO = :CONVENIO"),
            {{"MEDICO", cps.field(QStringLiteral("MEDRESP")).value()}, {"CONVENIO", plano.field(QStringLiteral("CONVENIO")).value()}});
        if (!m.isEmpty()) {
            QString codigo;
            // The columns are tried in this order and the first that is not blank becomes the
            // code, so a registered CREDENCIADO goes before the CPF and the CPF before the CNPJ.
            for (const char* coluna : {"CREDENCIADO", "CPF", "CNPJ"}) {
                codigo = m.value(QString::fromLatin1(coluna)).toString().trimmed();
                if (!codigo.isEmpty())
                    break;
            }
            c.codigoExecutante = codigo;
            c.nomeExecutante = m.value(QStringLiteral("RAZAOSOCIAL")).toString();
        }
    }
}
