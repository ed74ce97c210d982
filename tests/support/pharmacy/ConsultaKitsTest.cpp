/*
 * Checks the kit lookup dialog: which kits it lists for the current attendance and the group
 * filter, what a kit costs under a health plan, and what the entry functions around the dialog
 * return. The fixture seeds six kits before it creates the dialog, and a derived fixture adds the
 * materials, procedure and prices of kit 1. The list depends on shared state: the current row of
 * Dados->CPS1, the text of Label3, CodConvenio and a system parameter, so these are set before the
 * dialog opens. The closure given to modal.answer acts as the user and closes the dialog.
 */
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QSpinBox>

#include "FarmaciaFixture.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "support/pharmacy/xConsultaKits.h"
#include "support/pharmacy/xLigaFarmacia.h"
#include "consultation/xGanchosCPSMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/ui/DBGrid.h"

namespace farmaciatest {
namespace {

// Six kits with one trait each: kit 2 is flagged as antibiotic, kit 4 has a null group, kit 5 is
// inactive, and kit 6 has a lower-case name and EMERGENCIA N. The expected lists below rest on
// these rows, so a kit added here changes many of them.
class ConsultaKitsTest : public FarmaciaTest {
protected:
    void SetUp() override
    {
        FarmaciaTest::SetUp();
        kit(1, "KIT CURATIVO", "Cirurgia");
        kit(2, "KIT ANTIBIOTICO", "Emergência", {{"ANTIBIOTICO", "S"}});
        kit(3, "KIT GESSO", "Ortopedia");
        kit(4, "KIT SEM GRUPO", QVariant());
        kit(5, "KIT INATIVO", "Ortopedia", {{"ATIVO", "N"}});
        kit(6, "kit sutura", "Emergência", {{"EMERGENCIA", "N"}});
        CriaConsultaKits();
        ConsultaKits->Label3->setText("Kits");
    }
    void TearDown() override
    {
        delete ConsultaKits;
        FarmaciaTest::TearDown();
    }
    // Inserts one kit; the columns in mais are merged into the basic ones, as in the ANTIBIOTICO
    // flag of kit 2.
    void kit(int pacote, const QString& nome, const QVariant& grupo, const QVariantMap& mais = {})
    {
        principal("PACOTE1", junta({{"PACOTE", pacote}, {"NOME", nome}, {"GRUPO", grupo}}, mais));
    }
    // Makes an attendance of the given type the current row of Dados->CPS1, where the dialog finds
    // it, so it has to run before the dialog opens. In the tests 2 acts as emergency and 3 as
    // inpatient. A failed ASSERT leaves this helper but does not stop the calling test.
    void atendimento(int tipo)
    {
        const int cps = insereAtendimento(1, 1, QDate(2026, 3, 2), {{"CODIGOPLA", tipo}});
        ASSERT_TRUE(Dados->PosicionaNaChave(*Dados->CPS1, cps));
    }
    static QStringList nomes(TConsultaKits& f) { return dadostest::coluna(*f.Query1, "NOME"); }
};

TEST_F(ConsultaKitsTest, atendimentoDeEmergenciaEscondeOsKitsDeAntibiotico)
{
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        // Without an attendance the five active kits are listed by name. Kit 6 is stored in lower
        // case and shown in capitals.
        EXPECT_EQ(nomes(f), (QStringList{"KIT ANTIBIOTICO", "KIT CURATIVO", "KIT GESSO", "KIT SEM GRUPO", "KIT SUTURA"}));
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaKits->ShowKits(), 1);

    atendimento(2);
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        // With the attendance of type 2 the same list loses kit 2, the one with ANTIBIOTICO S.
        EXPECT_EQ(nomes(f), (QStringList{"KIT CURATIVO", "KIT GESSO", "KIT SEM GRUPO", "KIT SUTURA"}));
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaKits->ShowKits(), 1);
}

TEST_F(ConsultaKitsTest, primeiroCliqueDoFiltroEngolidoOrtopediaIncluiKitsSemGrupo)
{
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        const QStringList todos = nomes(f);
        // While PRIMEIRAVEZ holds, the first click on the filter changes nothing; the second click
        // on the same button does the filtering.
        f.w_FiltroItens->button(4)->click();
        EXPECT_EQ(nomes(f), todos);
        f.w_FiltroItens->button(4)->click();
        // The group filter also lets a null group through, so kit 4 stays. Kit 5 belongs to the
        // same group but is inactive and stays out.
        EXPECT_EQ(nomes(f), (QStringList{"KIT GESSO", "KIT SEM GRUPO"}));
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaKits->ShowKits(), 1);
    EXPECT_EQ(ConsultaKits->Pacote(), 3);
}

TEST_F(ConsultaKitsTest, digitadoBuscaPorParteDoNomeECirurgiaMostraTodosOsGrupos)
{
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        // Clearing the flag spares the swallowed click, so the next one filters at once.
        f.PRIMEIRAVEZ = false;
        f.w_FiltroItens->button(1)->click();
        EXPECT_EQ(nomes(f), (QStringList{"KIT CURATIVO", "KIT SEM GRUPO"}));
        digita(f, "su");
        // The text is found inside the name, and under button 1 the typed search drops the group:
        // kit 6 is of Emergência and still appears. For the same reason "kit" brings back all five
        // active ones.
        EXPECT_EQ(nomes(f), (QStringList{"KIT SUTURA"}));
        digita(f, "kit");
        EXPECT_EQ(nomes(f).size(), 5);
        // Under "Emergência" the typed search keeps to that group.
        f.w_FiltroItens->button(2)->click();
        digita(f, "it");
        // "it" is part of every kit's name, so only the group narrows the list to two. Kit 4, with
        // its null group, is no longer let in.
        EXPECT_EQ(nomes(f), (QStringList{"KIT ANTIBIOTICO", "KIT SUTURA"}));
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaKits->ShowKits(), 1);
}

// Typing replaces the first list's antibiotic exclusion by the emergency flag's.
TEST_F(ConsultaKitsTest, emergenciaDigitadaTiraOsKitsSoDeEmergencia)
{
    atendimento(2);
    principal("PACOTE1", {{"PACOTE", 7}, {"NOME", "KIT SO EMERGENCIA"}, {"GRUPO", "Emergência"}, {"EMERGENCIA", "S"}});
    // Kit 2 was seeded without a value for EMERGENCIA. With N it passes the flag's filter although
    // it is an antibiotic kit, while kit 7 with S drops out.
    db::exec(db(), "UPDATE PACOTE1 SET EMERGENCIA = 'N' WHERE PACOTE = 2");
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        f.PRIMEIRAVEZ = false;
        f.w_FiltroItens->button(2)->click();
        digita(f, "kit");
        EXPECT_EQ(nomes(f), (QStringList{"KIT ANTIBIOTICO", "KIT SUTURA"}));
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaKits->ShowKits(), 1);
}

// Gives kit 1 two materials and one procedure with prices: 2 x 10.25 = 20.50 for the glove, 3 x
// 3.333 = 9.999, rounded to 10.00, for the gauze, and 2.0 units of a 25.50 currency = 51.00 for
// the dressing. The kit adds up to 81.50.
class KitPrecificado : public ConsultaKitsTest {
protected:
    void SetUp() override
    {
        ConsultaKitsTest::SetUp();
        principal("MATMED", {{"CODIGOMM", 501}, {"A_NOME", "LUVA"}});
        principal("MATMED", {{"CODIGOMM", 502}, {"A_NOME", "GAZE"}});
        // The agreed price wins over the dated one; the other material has only dated prices.
        principal("MATMEDCONV", {{"INDICE", 1}, {"CODIGOMM", 501}, {"CONVENIO", kPlano}, {"VALOR", 10.25}});
        principal("MATMEDP", {{"INDICE", 1}, {"CODIGOMM", 501}, {"PRECO", 99.0}, {"DATA", dia(QDate(2020, 1, 1))}});
        principal("MATMEDP", {{"INDICE", 2}, {"CODIGOMM", 502}, {"PRECO", 1.0}, {"DATA", dia(QDate(2020, 1, 1))}});
        principal("MATMEDP", {{"INDICE", 3}, {"CODIGOMM", 502}, {"PRECO", 3.333}, {"DATA", dia(QDate(2021, 1, 1))}});
        principal("PACOTE2", {{"INDICE", 1}, {"PACOTE", 1}, {"CODIGO", 501}, {"QUANTIDADE", 2}});
        principal("PACOTE2", {{"INDICE", 2}, {"PACOTE", 1}, {"CODIGO", 502}, {"QUANTIDADE", 3}});
        principal("SERVICOS", {{"CODIGOSERV", 900}, {"A_CODAMB", "10101012"}, {"A_NOME", "CURATIVO"}, {"TABELA", 1}});
        principal("MOEDAS", {{"A_CODMOE", 3}, {"A_NOME", "REAL"}, {"A_VALOR", 25.5}});
        // CODIGO 3 points to the currency row above, and A_QUANTIDA is the number of units of it
        // that the plan pays for the procedure.
        principal("PRECOS", {{"INDICE", 1}, {"CONVENIO", kPlano}, {"A_CODIGOAMB", "10101012"}, {"CODIGO", 3}, {"A_QUANTIDA", 2.0}});
        principal("PACOTE4", {{"INDICE", 1}, {"PACOTE", 1}, {"CODIGOAMB", "10101012"}, {"QUANTIDADE", 1}});
    }
};

TEST_F(KitPrecificado, pacoteConvenioUmaLinhaPorItemComValorAoCentavo)
{
    db::DataSet q(&db());
    // Reads the database procedure directly, without the dialog. There is no ORDER BY, so the
    // expected list also fixes the order in which the procedure returns its rows: materials first,
    // then procedures.
    q.sql().setText("SELECT CODIGO, DESCRICAO, QTDE, TIPO, VALOR FROM PACOTECONVENIO(1, :C)");
    q.param("C").setValue(kPlano);
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next())
        linhas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(q.field("CODIGO").asString().trimmed(), q.field("DESCRICAO").asString(),
                           q.field("QTDE").asString(), q.field("TIPO").asString(), q.field("VALOR").asString());
    EXPECT_EQ(linhas, (QStringList{"501 LUVA 2 Mat/Med 20.50", "502 GAZE 3 Mat/Med 10.00", "10101012 CURATIVO 1 Procedimento 51.00"}));
}

TEST_F(KitPrecificado, valorSomaOPacoteDoConvenioQuandoOParametroPede)
{
    parametro("ExibirValorPacoteKit", "S");
    // The plan has to be known before the list is opened, because the price of each kit is worked
    // out for it.
    ConsultaKits->CodConvenio = kPlano;
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        ASSERT_TRUE(f.Query1->locate("PACOTE", 1));
        // 20.50 + 10.00 + 51.00, the sum of the lines the test above reads one by one.
        EXPECT_TRUE(f.Query1->field("VALOR").asCurrency() == util::Currency::parse("81,50"));
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaKits->ShowKits(), 1);
}

TEST_F(ConsultaKitsTest, semOParametroNaoHaColunaDeValor)
{
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        // Without the parameter the column is missing from the query altogether, not just hidden
        // or zero, so code that reads it has to look it up with findField first.
        EXPECT_EQ(f.Query1->findField("VALOR"), nullptr);
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaKits->ShowKits(), 1);
}

TEST_F(ConsultaKitsTest, lancamentoDevolveKitVezesProfissionalEData)
{
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        EXPECT_TRUE(f.pnLanca->isVisibleTo(&f));
        EXPECT_EQ(f.meLanca->text(), QStringLiteral("02/03/2026"));
        EXPECT_EQ(f.edKit->value(), 1);
        EXPECT_TRUE(UltimaAcaoCadastro.isEmpty());
        f.edKit->setValue(3);
        f.edMedico->setText("44");
        f.meLanca->setText("05/03/2026");
        ASSERT_TRUE(f.Query1->locate("PACOTE", 3));
        f.BitBtn1->click();
    });
    // Set to a leftover value on purpose: the closure above, which runs later, finds it empty, so
    // the function clears it before the dialog shows.
    UltimaAcaoCadastro = "Cad_CPSIncluir";
    const EscolhaDeKit e = EscolheKitLancamento(nullptr, QDate(2026, 3, 2), 0);
    EXPECT_EQ(e.pacote, 3);
    EXPECT_EQ(e.quantidade, 3);
    EXPECT_EQ(e.medico, 44);
    // The date typed into the box is returned, not the one passed in, which is just the starting
    // value.
    EXPECT_EQ(e.lancamento, QDate(2026, 3, 5));

    // The next opening starts over: one time, no professional.
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        EXPECT_EQ(f.edKit->value(), 1);
        EXPECT_TRUE(f.edMedico->text().isEmpty());
        f.BitBtn2->click();
    });
    // Cancelling is reported as kit 0, the value a caller has to test before using the other
    // fields.
    EXPECT_EQ(EscolheKitLancamento(nullptr, QDate(2026, 3, 2), 0).pacote, 0);
}

TEST_F(ConsultaKitsTest, acertosDoConvenioComOFiltroDoTipoDeAtendimento)
{
    principal("PACPLAN", {{"A_PACOTE", 1}, {"A_NOME", "ACERTO INTERNACAO"}, {"ATIVO", "S"}, {"GRUPO", "Internamento"}});
    principal("PACPLAN", {{"A_PACOTE", 2}, {"A_NOME", "ACERTO CIRURGIA"}, {"ATIVO", "S"}, {"GRUPO", "Cirurgia"}});
    // The type of the attendance picks the filter: 3 checks button 3, and of the two settlements
    // just the one of group Internamento is left.
    atendimento(3);
    ConsultaKits->Label3->setText("Kits1");
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecione um Acerto/Convênio"));
        EXPECT_EQ(f.w_FiltroItens->checkedId(), 3);
        EXPECT_EQ(dadostest::coluna(*f.Query1, "A_NOME"), QStringList{"ACERTO INTERNACAO"});
        EXPECT_FALSE(f.pnKit->isVisibleTo(&f));
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaKits->ShowKits1(), 1);
    EXPECT_EQ(ConsultaKits->Pacote1(), 1);
}

TEST_F(ConsultaKitsTest, instaladorDaOsKitsEOsGenericosAosGanchosDosBalcoes)
{
    // A reference to the shared hook itself, so that assigning to it at the end restores it for
    // the tests that follow. The checks in between are EXPECTs, which let the restoring lines run
    // even after a failure.
    auto& kitsPrescricao = ConsultaKitsNotaMed();
    GanchosCPSMed& desk = Ganchos_CPSMed();
    const auto anteriorPrescricao = kitsPrescricao;
    const auto anteriorKits = desk.ConsultaKits;
    const auto anteriorGenericos = desk.ListaGenericos;
    LigaFarmacia();
    EXPECT_TRUE(bool(kitsPrescricao));
    EXPECT_TRUE(bool(desk.ConsultaKits));
    EXPECT_TRUE(bool(desk.ListaGenericos));
    kitsPrescricao = anteriorPrescricao;
    desk.ConsultaKits = anteriorKits;
    desk.ListaGenericos = anteriorGenericos;
}

TEST_F(ConsultaKitsTest, prescricaoRecebeOKitEscolhidoOuZero)
{
    modal.answer<TConsultaKits>([](TConsultaKits& f) {
        EXPECT_FALSE(f.pnLanca->isVisibleTo(&f));
        EXPECT_FALSE(f.edMedico->isVisibleTo(&f));
        ASSERT_TRUE(f.Query1->locate("PACOTE", 4));
        // Calls the grid's double-click handler, which accepts the current row just as OK does.
        f.DBGrid1->onDblClick(*f.DBGrid1);
    });
    EXPECT_EQ(EscolheKitPrescricao(nullptr), 4);
    modal.answer<TConsultaKits>([](TConsultaKits& f) { QTest::keyClick(f.w_Busca, Qt::Key_Escape); });
    EXPECT_EQ(EscolheKitPrescricao(nullptr), 0);
}

// The first element is the program's own name, so the stock room is looked for in the second. A
// missing argument, a word, a fraction or an empty list gives 0.
TEST(EstoqueDaLinhaDeComando, primeiroArgumentoInteiroOuZero)
{
    EXPECT_EQ(EstoqueDaLinhaDeComando({"workstation", "3"}), 3);
    EXPECT_EQ(EstoqueDaLinhaDeComando({"workstation"}), 0);
    EXPECT_EQ(EstoqueDaLinhaDeComando({"workstation", "UPDATE"}), 0);
    EXPECT_EQ(EstoqueDaLinhaDeComando({"workstation", "2.5"}), 0);
    EXPECT_EQ(EstoqueDaLinhaDeComando({}), 0);
}

}  // namespace
}  // namespace farmaciatest
