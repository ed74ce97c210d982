// The grouped summary guide: its two database procedures (sheets, sections, the team, the
// special materials, the totals, the choices they refuse) and the form that lays their
// rows out.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "ResumoInternacaoFixture.h"
#include "billing/tiss_guides/xGuiaResumoInternacao.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"

namespace {

// Keeps one hospital stay, its period and the arguments of the guide. A test adds items, adjusts
// argumentos and then calls folhas, linhas or cabecalho, each of which builds a new guide, so
// changes made to the data or the arguments beforehand take effect.
class GuiaResumo : public guiastest::ResumoInternacaoTest {
protected:
    void SetUp() override
    {
        ResumoInternacaoTest::SetUp();
        plano(9, {});
        internacao({{"A_GUIA", "7788"}});
        novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20));
        medico(31, QStringLiteral("DR ANTONIO"));
        exame = servico(QStringLiteral("40301001"), QStringLiteral("E"));
        argumentos.codigocps = cps;
        argumentos.tratamentos = {1};
        argumentos.empresa = 1;
        argumentos.flag = QStringLiteral("S");
        argumentos.filtro = QStringLiteral("V");
    }
    // The guide puts the shared plan row back when it is destroyed, so it must go while Dados is
    // still there, before the base class takes the fixture down.
    void TearDown() override
    {
        guia.reset();
        ResumoInternacaoTest::TearDown();
    }
    // Places the shared datasets on the stay and company 1, then opens a guide with the current
    // argumentos. The assignment builds the new guide before it destroys the old one, whose
    // destruction moves the plan row again. Tests that open a second guide therefore call
    // guia.reset() first.
    void abre()
    {
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        Dados->Convenio->close();
        Dados->Convenio->open();
        Dados->MudaEmpresa(1);
        guia = std::make_unique<TGuiaResumoInternacao>(*Dados, argumentos);
        guia->Abre();
    }
    // The sheets as text, one entry a page.
    QStringList folhas()
    {
        abre();
        const QString pdf = pasta.filePath(QStringLiteral("agrupada.pdf"));
        guia->exportPdf(pdf);
        QStringList p = support::pdfText(pdf).split(QLatin1Char('\f'));
        // Text extraction can leave an empty entry after the last form feed; dropping it keeps the
        // list size equal to the number of sheets.
        while (!p.isEmpty() && p.last().trimmed().isEmpty())
            p.removeLast();
        return p;
    }
    // The item rows as "PAGINA:TIPO" of each row.
    QStringList linhas(const char* coluna = nullptr)
    {
        // With a column name given, its text takes the place of TIPO after the page, as in
        // "1:ESP1". A null value leaves just the page and the colon.
        abre();
        QStringList r;
        db::DataSet& ds = *guia->Tiss_internacao_item;
        for (ds.first(); !ds.eof(); ds.next())
            r << QString::number(ds.field(QStringLiteral("PAGINA")).asInteger()) + QLatin1Char(':')
                     + (coluna ? ds.field(QString::fromLatin1(coluna)).asString() : ds.field(QStringLiteral("TIPO")).asString());
        return r;
    }
    // Reads the header row of a newly opened guide, so a parameter or column changed just before
    // the call is already reflected in the value.
    QVariant cabecalho(const char* coluna)
    {
        abre();
        return guia->Tiss_internacao->field(QString::fromLatin1(coluna)).value();
    }
    // Adds n exams, each with a service of its own, numbered from 40301100 upwards: for n = 6 the
    // last is 40301105. Distinct codes keep the lines apart, and colunas is copied for each item
    // so that one code doesn't carry over to the next.
    void exames(int n, const QVariantMap& colunas = {})
    {
        for (int i = 0; i < n; ++i) {
            QVariantMap c = colunas;
            c.insert(QStringLiteral("CODIGOSERV"), servico(QStringLiteral("4030%1").arg(1100 + i), QStringLiteral("E")));
            item(c.value(QStringLiteral("CODIGOSERV")).toInt(), c);
        }
    }
    int exame = 0;
    ArgumentosProcedimentosResumo argumentos;
    std::unique_ptr<TGuiaResumoInternacao> guia;
};

// Section titles exactly as the procedure returns them in TIPO. The continuation titles belong to
// sheets from the second on, so a page and title pair tells where a row was placed.
const QString kProc = QStringLiteral("Procedimentos e Exames Realizados");
const QString kProcCont = QStringLiteral("Procedimentos e Exames Realizados (Continuação)");
const QString kEquipe = QStringLiteral("Identificação da Equipe");
const QString kEquipeCont = QStringLiteral("Identificação da Equipe (Continuação)");

TEST_F(GuiaResumo, segundaFolhaComObservacaoETotalGeral72)
{
    // The first sheet takes five procedures, so six are the fewest that force a second one. The
    // sixth, 40301105, lands there, and six items of 10 give the 60,00 looked for below.
    exames(6, {{"A_MEDICOS", 31}});
    const QStringList f = folhas();
    ASSERT_EQ(f.size(), 2);
    for (const char* t : {"Procedimentos e Exames Realizados", "45-Data", "SERVICO 40301100", "Identificação da Equipe",
                          "60-Nome do Profissional", "DR ANTONIO", "1031"})
        EXPECT_TRUE(f[0].contains(QString::fromUtf8(t))) << t << f[0].toStdString();
    EXPECT_TRUE(f[0].contains(QStringLiteral("GUIA DE RESUMO DE INTERNAÇÃO")));
    EXPECT_TRUE(f[0].contains(QStringLiteral("80-Tota Geral R$")));
    // The observation box is expected on the continuation sheet only, and the grand total changes
    // its box number from 80 to 72 there.
    EXPECT_FALSE(f[0].contains(QStringLiteral("81-Observação")));
    EXPECT_TRUE(f[1].contains(QStringLiteral("72-Tota Geral R$")));
    EXPECT_TRUE(f[1].contains(QStringLiteral("81-Observação")));
    EXPECT_TRUE(f[1].contains(kProcCont)) << f[1].toStdString();
    EXPECT_FALSE(f[1].contains(QStringLiteral("GUIA DE RESUMO DE INTERNAÇÃO")));
    // The sixth line under its captions; every sheet has the totals.
    EXPECT_TRUE(f[1].contains(QStringLiteral("45-Data")));
    EXPECT_TRUE(f[1].contains(QStringLiteral("SERVICO 40301105")));
    EXPECT_TRUE(f[1].contains(QStringLiteral("60,00")));
}

TEST_F(GuiaResumo, dataDoProcedimentoComOAnoInteiro)
{
    // The 14th lies inside the stay's period of 10 to 20 March, and the test looks for all four
    // digits of the year in the printed text.
    item(exame, {{"A_MEDICOS", 31}, {"A_DATA", dia(QDate(2025, 3, 14))}});
    const QStringList f = folhas();
    ASSERT_FALSE(f.isEmpty());
    EXPECT_TRUE(f[0].contains(QStringLiteral("14/03/2025"))) << f[0].toStdString();
}

TEST_F(GuiaResumo, cadaFolhaEmolduradaNosQuatroLados)
{
    exames(6, {{"A_MEDICOS", 31}});
    abre();
    const report::Document& doc = guia->render();
    ASSERT_EQ(doc.pageCount(), 2);
    const report::PageSetup& p = guia->page;
    // The printable area: the page without its margins. The frame must match it on every sheet,
    // not just surround the rows printed there.
    const QRectF area(p.margins.left, p.margins.top, p.contentWidth(), p.height() - p.margins.top - p.margins.bottom);
    for (const report::Page& folha : doc.pages) {
        const auto formas = folha.itemsOf<report::ShapeItem>();
        // Only an outlined rectangle counts, hence the test for a brush that isn't valid. Edges
        // are compared within 0.01 because the positions are floating-point sums.
        const bool emoldurada = std::any_of(formas.begin(), formas.end(), [&](const report::ShapeItem* f) {
            return f->kind == report::ShapeKind::Rectangle && !f->brush.isValid() && std::abs(f->box.left() - area.left()) < 0.01
                   && std::abs(f->box.top() - area.top()) < 0.01 && std::abs(f->box.width() - area.width()) < 0.01
                   && std::abs(f->box.height() - area.height()) < 0.01;
        });
        EXPECT_TRUE(emoldurada);
    }
}

TEST_F(GuiaResumo, dozeProcedimentosESeteProfissionaisNasFolhasDaRegra)
{
    for (int m = 0; m < 7; ++m)
        medico(40 + m, QStringLiteral("DR %1").arg(QChar('A' + m)));
    // i % 7 hands the twelve items to professionals 40 to 46 in turn, so the first five have two
    // items each. The team still lists each person once: 5 + 2 names beside 5 + 7 procedures, 19
    // rows in all.
    for (int i = 0; i < 12; ++i)
        item(servico(QStringLiteral("4031%1").arg(1000 + i), QStringLiteral("E")), {{"A_MEDICOS", 40 + i % 7}});
    const QStringList l = linhas();
    EXPECT_EQ(l.count(QStringLiteral("1:") + kProc), 5);
    EXPECT_EQ(l.count(QStringLiteral("2:") + kProcCont), 7);
    EXPECT_EQ(l.count(QStringLiteral("1:") + kEquipe), 5);
    EXPECT_EQ(l.count(QStringLiteral("2:") + kEquipeCont), 2);
    EXPECT_EQ(l.size(), 19);
}

TEST_F(GuiaResumo, continuacaoDezProcedimentosETrezeProfissionaisPorFolha)
{
    for (int m = 0; m < 20; ++m)
        medico(60 + m, QStringLiteral("DR %1").arg(m, 2, 10, QLatin1Char('0')));
    // The numbers fill the sheets to their limits: 26 procedures split as 5 + 10 + 10 + 1, and 20
    // professionals as 5 + 13 + 2. The two sections run on independently, so the team ends on
    // sheet 3 while procedures reach sheet 4.
    for (int i = 0; i < 26; ++i)
        item(servico(QStringLiteral("4032%1").arg(1000 + i), QStringLiteral("E")), {{"A_MEDICOS", 60 + i % 20}});
    const QStringList l = linhas();
    EXPECT_EQ(l.count(QStringLiteral("2:") + kProcCont), 10);
    EXPECT_EQ(l.count(QStringLiteral("3:") + kProcCont), 10);
    EXPECT_EQ(l.count(QStringLiteral("4:") + kProcCont), 1);
    EXPECT_EQ(l.count(QStringLiteral("2:") + kEquipeCont), 13);
    EXPECT_EQ(l.count(QStringLiteral("3:") + kEquipeCont), 2);
}

TEST_F(GuiaResumo, materiaisEspeciaisSeisNaPrimeiraFolhaComOCodigoDoPlano)
{
    // The plan's own codes are set so that the rows show which one replaced the item's code:
    // 72000000 comes out as ESP1 and 72000008 as ORT1.
    db::exec(db(), QStringLiteral("UPDATE CONVENIO SET CODESP = 'ESP1', CODORTPROT = 'ORT1' WHERE CONVENIO = :C"),
             {{"C", guiastest::kConvenio}});
    for (int i = 0; i < 7; ++i)
        material(QStringLiteral("72000000"), 10);
    material(QStringLiteral("72000008"), 20);
    // This item and the next must not appear: one isn't charged, the other is dated 2 April, after
    // the window closes on 31 March. That leaves 7 + 1 rows, six on the first sheet and two on the
    // second.
    material(QStringLiteral("72000000"), 30, {{"COBRAR", "N"}});
    material(QStringLiteral("72000000"), 40, {{"A_DATA", dia(QDate(2025, 4, 2))}});
    argumentos.inicio = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
    argumentos.fim = QDateTime(QDate(2025, 3, 31), QTime(23, 59));
    const QStringList l = linhas("OPMCODOPM_66");
    EXPECT_EQ(l, (QStringList{"1:ESP1", "1:ESP1", "1:ESP1", "1:ESP1", "1:ESP1", "1:ESP1", "2:ESP1", "2:ORT1"}));
}

TEST_F(GuiaResumo, equipeSemCPFMostraOCodigoNaOperadora)
{
    // The null A_CPF is what matters: the row then shows 32, the professional's key, instead of an
    // empty column.
    medico(32, QStringLiteral("DR SEM CPF"), {{"A_CPF", QVariant()}});
    item(exame, {{"A_MEDICOS", 32}});
    const QStringList l = linhas("CPF");
    EXPECT_TRUE(l.contains(QStringLiteral("1:32"))) << l.join(QLatin1Char('|')).toStdString();
}

TEST_F(GuiaResumo, caixa59PeloTipoDoPlanoDepoisDoCPF)
{
    struct Caso {
        int tipo;
        const char* unimed;
        const char* esperado;
    };
    // The plan type decides whether the UNIMED code is used. Types 3 and 19 show U55, and 19 shows
    // nothing when the code is empty, while 9 keeps 11122233331 even with U55 on file.
    const Caso casos[] = {{19, "", ""}, {27, "", "11122233331"}, {19, "U55", "U55"}, {3, "U55", "U55"}, {9, "U55", "11122233331"}};
    item(exame, {{"A_MEDICOS", 31}});
    for (const Caso& c : casos) {
        plano(c.tipo, {});
        db::exec(db(), QStringLiteral("UPDATE MEDICOS SET UNIMED = :U WHERE A_MEDICOS = 31"), {{"U", QString::fromLatin1(c.unimed)}});
        // The guide of the previous round must put its plan row back before linhas opens the next
        // one under the changed plan type.
        guia.reset();
        const QStringList l = linhas("CPF");
        EXPECT_TRUE(l.contains(QStringLiteral("1:") + QString::fromLatin1(c.esperado))) << c.tipo << " " << c.unimed;
    }
}

TEST_F(GuiaResumo, caixa2DaUnimedEDaParcela)
{
    plano(3, {}, {{"CODCRED", "123"}});
    trocaParametro(QStringLiteral("NumeraGuiaIntUnimed"), QStringLiteral("0"));
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET A_GUIA = '45' WHERE CODIGOCPS = :C"), {{"C", cps}});
    // The plan's CODCRED comes first, then the guide number filled with zeros to eight digits, so
    // 45 becomes 00000045.
    EXPECT_EQ(cabecalho("campo02").toString(), QStringLiteral("123        00000045"));

    guia.reset();
    plano(18, {});
    trocaParametro(QStringLiteral("NumeraGuiaIntUnimed"), QString());
    trocaParametro(QStringLiteral("ImprimiParcela"), QStringLiteral("S"));
    // With no guide number on the attendance or the period, the box falls back to the attendance
    // key. ImprimiParcela at S appends the instalment, so key 500 with PARCELA 2 would read 5002;
    // at N the key stands alone.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET A_GUIA = NULL WHERE CODIGOCPS = :C"), {{"C", cps}});
    db::exec(db(), QStringLiteral("UPDATE INTER2 SET PARCELA = 2, A_GUIA = NULL WHERE CODIGOINT = :C"), {{"C", cps}});
    EXPECT_EQ(cabecalho("campo02").toString(), QString::number(cps) + QStringLiteral("2"));

    guia.reset();
    trocaParametro(QStringLiteral("ImprimiParcela"), QStringLiteral("N"));
    EXPECT_EQ(cabecalho("campo02").toString(), QString::number(cps));
}

TEST_F(GuiaResumo, totaisPorTipoDeDespesa)
{
    // Each item has a different value, so an amount added to the wrong total shows up at once.
    item(exame, {{"VALOR", 10}});
    item(servico(QStringLiteral("60001"), QStringLiteral("D")), {{"VALOR", 100}});
    item(servico(QStringLiteral("60002"), QStringLiteral("T")), {{"VALOR", 7}});
    item(servico(QStringLiteral("60003"), QStringLiteral("G")), {{"VALOR", 2}});
    // A fee held with COBRAR at H stays out of the totals under flag S, which is why procedures
    // come to 10 and not 60.
    item(servico(QStringLiteral("10102019"), QStringLiteral("H")), {{"VALOR", 50}, {"COBRAR", "H"}});
    // Two materials whose codes send them to different totals: 72140046 adds 5 to materials and
    // 72140011 adds 3 to medicines.
    material(QStringLiteral("72140046"), 5);
    material(QStringLiteral("72140011"), 3);
    abre();
    db::DataSet& t = *guia->Tiss_internacao;
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("TOTALPROC_74")).asFloat(), 10);
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("TOTALDIARIA_75")).asFloat(), 100);
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("TOTALTAXAALUG_76")).asFloat(), 7);
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("TOTALGAS_79")).asFloat(), 2);
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("TOTALMAT_77")).asFloat(), 5);
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("TOTALMED_78")).asFloat(), 3);
    // The sum of the six totals above: 10 + 100 + 7 + 2 + 5 + 3. The held 50 is not in it.
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("TOTALGERAL_80")).asFloat(), 127);
    EXPECT_EQ(t.field(QStringLiteral("TIPOFAT_73")).asString(), QStringLiteral("T"));
    EXPECT_EQ(t.field(QStringLiteral("NOME_11")).asString(), QStringLiteral("JOANA SILVA"));
    EXPECT_EQ(t.field(QStringLiteral("GUIASOL_03")).asString(), QStringLiteral("7788"));
    // The held fee with its value when the plan prints them.
    guia.reset();
    // Flag T brings the held fee in with its value: 10 + 50 = 60 for procedures.
    argumentos.flag = QStringLiteral("T");
    EXPECT_DOUBLE_EQ(cabecalho("TOTALPROC_74").toDouble(), 60);
}

TEST_F(GuiaResumo, condensaEProfissional)
{
    // The same exam on three days, so that only the date differs. Condensed, they become one row
    // with quantity 3, total 30 and the latest date, the 14th; without condensing, the three rows
    // remain.
    for (int d = 12; d <= 14; ++d)
        item(exame, {{"A_MEDICOS", 31}, {"A_DATA", dia(QDate(2025, 3, d))}});
    argumentos.condensa = true;
    // Adds the professional's name to the description after a comma, here on the condensed row.
    argumentos.profissional = true;
    abre();
    db::DataSet& ds = *guia->Tiss_internacao_item;
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("PROCQTDE_51")).asInteger(), 3);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("PROCTOTAL_56")).asFloat(), 30);
    EXPECT_EQ(ds.field(QStringLiteral("PROCDATA_45")).asDateTime().date(), QDate(2025, 3, 14));
    EXPECT_EQ(ds.field(QStringLiteral("PROCDESCRICAO_50")).asString(), QStringLiteral("SERVICO 40301001, DR ANTONIO"));
    guia.reset();
    argumentos.condensa = false;
    EXPECT_EQ(linhas().count(QStringLiteral("1:") + kProc), 3);
}

TEST_F(GuiaResumo, escolhasForaDoConjuntoFalhamNoProcedimento)
{
    struct Caso {
        const char* tratamentos;
        const char* flag;
        const char* filtro;
        const char* tipos;
    };
    // Each case breaks a single argument, so a refusal can be put down to it: a treatment that
    // isn't a number, an empty entry between commas, an unknown flag, an unknown filter, then a
    // lower-case letter and a digit as item types.
    const Caso casos[] = {{"12,x", "S", "V", ""}, {"1,,2", "S", "V", ""}, {"1", "Z", "V", ""}, {"1", "S", "S", ""},
                          {"1", "S", "V", "a"}, {"1", "S", "V", "1"}};
    for (const Caso& c : casos) {
        // The procedure is called directly, without the form, so the error has to come from the
        // database itself.
        EXPECT_THROW(db::scalar(db(),
                                QStringLiteral("SELECT COUNT(*) FROM TISS_INTERNACAO_ITEM(:C, :T, 1, :F, :X, :K)"),
                                {{"C", cps}, {"T", c.tratamentos}, {"F", c.flag}, {"X", c.filtro}, {"K", c.tipos}}),
                     db::EngineError)
            << c.tratamentos << " " << c.flag << " " << c.filtro << " " << c.tipos;
    }
    // Blanks around the treatment numbers are accepted, and so are flag T, filter N and several
    // type letters written together.
    EXPECT_NO_THROW(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM TISS_INTERNACAO(:C, ' 1 , 2', 1, 'T', 'N', 'AE')"),
                               {{"C", cps}}));
}

TEST_F(GuiaResumo, tiposExcluidosEJanela)
{
    item(exame, {});
    item(servico(QStringLiteral("60001"), QStringLiteral("D")), {{"A_DATA", dia(QDate(2025, 3, 15))}});
    // Leaving out type E removes the exam and keeps only the daily rate, 60001.
    argumentos.tiposExcluidos = QStringLiteral("E");
    EXPECT_EQ(linhas("PROCCODIGOPROC_49"), QStringList{QStringLiteral("1:60001")});
    guia.reset();
    argumentos.tiposExcluidos.clear();
    // Start and end are the same instant, yet the exam is still listed, so both limits belong to
    // the window. The daily rate of the 15th falls outside it.
    argumentos.inicio = QDateTime(QDate(2025, 3, 12), QTime(9, 0));
    argumentos.fim = QDateTime(QDate(2025, 3, 12), QTime(9, 0));
    EXPECT_EQ(linhas("PROCCODIGOPROC_49"), QStringList{QStringLiteral("1:40301001")});
}

TEST_F(GuiaResumo, planoCompartilhadoVoltaDepoisDaGuia)
{
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", 77}, {"A_NOME", "OUTRO"}});
    item(exame, {});
    Dados->Convenio->close();
    Dados->Convenio->open();
    // Puts the shared plan dataset on a plan that isn't the stay's, so that both the guide's move
    // and its return can be observed.
    Dados->Convenio->locate(QStringLiteral("CONVENIO"), 77);
    Dados->PosicionaNaChave(*Dados->CPS1, cps);
    Dados->MudaEmpresa(1);
    {
        // The inner block sets the guide's lifetime: while it lives, Convenio stands on the stay's
        // plan, and its destruction at the closing brace brings plan 77 back.
        TGuiaResumoInternacao g(*Dados, argumentos);
        g.Abre();
        EXPECT_EQ(g.Tiss_internacao->field(QStringLiteral("nomeconvenio")).asString(),
                  Dados->Convenio->field(QStringLiteral("A_NOME")).asString());
        EXPECT_EQ(Dados->Convenio->field(QStringLiteral("CONVENIO")).asInteger(), guiastest::kConvenio);
        g.render();
    }
    EXPECT_EQ(Dados->Convenio->field(QStringLiteral("CONVENIO")).asInteger(), 77);
}

TEST_F(GuiaResumo, secaoDesconhecidaMantemAsLegendasESemColunas)
{
    // A guide must be open first, because the test replaces the rows of that guide's own dataset.
    // It then exports directly, as folhas would build a new guide and lose them.
    abre();
    // Rows as a procedure of another installation could give them.
    db::DataSet& ds = *guia->Tiss_internacao_item;
    ds.close();
    // RDB$DATABASE holds a single row, so each SELECT yields one made-up item. The columns are
    // cast to give the nulls and texts a definite type.
    const QString linha = QStringLiteral(
        "SELECT %1 AS PAGINA, CAST('%2' AS VARCHAR(100)) AS TIPO, CAST(NULL AS VARCHAR(10)) AS PROCCODIGOPROC_49, "
        "CAST(NULL AS TIMESTAMP) AS PROCDATA_45, CAST(NULL AS VARCHAR(11)) AS EQUIPCPF_64, "
        "CAST('%3' AS VARCHAR(20)) AS EQUIPCODOPER_59, CAST('%4' AS VARCHAR(70)) AS EQUIPNOME_60 FROM RDB$DATABASE");
    // The first arg call fills the page number, and the second puts section, code and name into
    // the three markers left. Two rows result, one of a known section and one of an unknown
    // section, on the same sheet.
    ds.sql().setLines({linha.arg(1).arg(QStringLiteral("Identificação da Equipe"), QStringLiteral("C1"), QStringLiteral("DR DA EQUIPE")),
                       QStringLiteral("UNION ALL"),
                       linha.arg(1).arg(QStringLiteral("Outros Registros"), QStringLiteral("C2"), QStringLiteral("DR FORA DA SECAO"))});
    ds.open();
    const QString pdf = pasta.filePath(QStringLiteral("secoes.pdf"));
    guia->exportPdf(pdf);
    const QString t = support::pdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Outros Registros"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DR DA EQUIPE")));
    // The unknown section prints its title and the captions but not its values. That is why the
    // name caption is counted twice while only one of the two names appears.
    EXPECT_FALSE(t.contains(QStringLiteral("DR FORA DA SECAO")));
    EXPECT_EQ(t.count(QStringLiteral("60-Nome do Profissional")), 2);
}

}  // namespace
