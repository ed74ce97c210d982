// The clinical scales: the class rules as tables, the NEWS and thromboembolism scores,
// the protocol of the scale forms over a fresh database, and the pain picker.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "data/xPontuacaoNEWS.h"
#include "EscalaFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/scales/arquivosescalas.h"
#include "inpatient/scales/xClassesEscalas.h"
#include "inpatient/scales/xBARTHEL.h"
#include "inpatient/scales/XMADOX.h"
#include "inpatient/scales/xEscalaDor.h"
#include "inpatient/scales/xFUGULIN.h"
#include "inpatient/scales/xGLASGOW.h"
#include "inpatient/scales/xGLASGOW1.h"
#include "inpatient/scales/xMORSE.h"
#include "inpatient/scales/xNews.h"
#include "inpatient/scales/xRAMSAY.h"
#include "inpatient/scales/xRASS.h"
#include "inpatient/scales/XBRADEN.h"
#include "inpatient/scales/XNIX.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/testing/AVista.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace escalastest {
namespace {

// Tests the clinical scales at three levels. Rule functions are called with plain numbers around
// the limits of their classes. The forms are opened on a fresh database through CodigoCPS and
// Abre, filled through Incluir, Itens and Confirmar, and checked in ProtocolosMedicos and in the
// table itself. TDadosEscalas then reads stored rows and must give them their classes by the same
// rules. The scales share one table and are told apart by TIPO, except the compact Glasgow, which
// has its own.
TEST(ClassesEscalas, limitesDasClasses)
{
    // The scores stand on both sides of the limits: up to 9 is very high, 10 to 12 high, 13 and 14
    // moderate, 15 to 18 slight, and 19 or more without risk. On this scale a lower score is
    // worse.
    const struct {
        int resultado;
        const char* braden;
    } braden[] = {{9, "Risco muito elevado"}, {10, "Risco elevado"}, {12, "Risco elevado"}, {13, "Risco moderado"},
                  {14, "Risco moderado"},     {15, "Risco leve"},    {18, "Risco leve"},    {19, "Sem Risco"},
                  {23, "Sem Risco"}};
    for (const auto& c : braden)
        EXPECT_EQ(ClasseBraden(c.resultado), QString::fromUtf8(c.braden)) << c.resultado;
    // Here risk grows with the score: 3 to 5 is moderate and 6 or more is high.
    const std::pair<int, const char*> nix[] = {
        {2, "Risco Baixo"}, {3, "Risco Moderado"}, {5, "Risco Moderado"}, {6, "Risco Alto"}, {8, "Risco Alto"}};
    for (const auto& [r, t] : nix)
        EXPECT_EQ(ClasseNIX(r), QString::fromUtf8(t)) << r;
    // Both ends of the middle band belong to it: 25 and 50 are medium, 24 is low and 51 is high.
    const std::pair<int, const char*> morse[] = {
        {24, "Baixo Risco"}, {25, "Médio Risco"}, {50, "Médio Risco"}, {51, "Alto Risco"}, {125, "Alto Risco"}};
    for (const auto& [r, t] : morse)
        EXPECT_EQ(ClasseMorse(r), QString::fromUtf8(t)) << r;
    // The bands are 18 to 22, 23 to 27, 28 to 34 and 35 upwards, with everything up to 17 as
    // minimal care. The table has both ends of each inner band.
    const std::pair<int, const char*> fugulin[] = {
        {17, "Cuidado mínimo"},           {18, "Cuidado intermediário"},  {22, "Cuidado intermediário"},
        {23, "Cuidado alta dependência"}, {27, "Cuidado alta dependência"}, {28, "Cuidado semi-intensivo"},
        {34, "Cuidado semi-intensivo"},   {35, "Cuidado intensivo"}};
    for (const auto& [r, t] : fugulin)
        EXPECT_EQ(ClasseFugulin(r), QString::fromUtf8(t)) << r;
    // A zero counts as no risk whether it comes as a number or as text. A null is not a zero and
    // reads "Com Risco", so a checklist row without a stored total is classed as at risk.
    EXPECT_EQ(RiscoChecklist(QVariant(0)), "Sem Risco");
    EXPECT_EQ(RiscoChecklist(QVariant("0")), "Sem Risco");
    EXPECT_EQ(RiscoChecklist(QVariant(1)), "Com Risco");
    EXPECT_EQ(RiscoChecklist(QVariant()), "Com Risco");
}

// Fixes the order of the seven parameters for the table below: respiratory rate, saturation,
// oxygen, temperature, systolic pressure, heart rate and consciousness. The structure is filled by
// position, so a change in its field order would mix up the cases.
ParametrosNEWS news(int fr, int sat, int o2, double temp, int pas, int fc, int consc)
{
    return {fr, sat, o2, temp, pas, fc, consc};
}

TEST(PontuacaoNEWS, totaisECores)
{
    // The first case has six parameters at 3 points and oxygen at 2: 6 x 3 + 2 = 20. A total of 0
    // is blue, 1 to 4 green, 5 and 6 orange, and 7 or more red. In the last cases 22 and 94 give 3
    // together, oxygen adds 2, 38.5 adds 1 and pressure 105 adds 1, which makes 7. A total of 4
    // without any 3 stays green, while a single 3 is orange.
    const struct {
        ParametrosNEWS p;
        int total;
        const char* cor;
    } casos[] = {
        {news(8, 91, 2, 35.0, 90, 40, 3), 20, "Vermelho"},
        {news(16, 97, 0, 37.0, 120, 70, 0), 0, "Azul"},
        {news(16, 97, 0, 35.0, 120, 70, 0), 3, "Laranja"},   // one parameter at 3 raises the class
        {news(16, 97, 0, 36.0, 120, 70, 0), 1, "Verde"},
        {news(16, 97, 0, 38.0, 120, 70, 0), 0, "Azul"},
        {news(16, 97, 0, 38.1, 120, 70, 0), 1, "Verde"},
        {news(16, 97, 0, 39.0, 120, 70, 0), 2, "Verde"},
        {news(16, 97, 0, 37.0, 120, 130, 0), 2, "Verde"},
        {news(16, 97, 0, 37.0, 120, 131, 0), 3, "Laranja"},
        {news(16, 97, 0, 37.0, 219, 70, 0), 0, "Azul"},
        {news(16, 97, 0, 37.0, 220, 70, 0), 3, "Laranja"},
        {news(22, 94, 0, 38.5, 120, 70, 0), 4, "Verde"},
        {news(22, 94, 2, 37.0, 120, 70, 0), 5, "Laranja"},
        {news(22, 94, 2, 38.5, 120, 70, 0), 6, "Laranja"},
        {news(22, 94, 2, 38.5, 105, 70, 0), 7, "Vermelho"},
    };
    for (const auto& c : casos) {
        const PontuacaoNEWS r = PontuaNEWS(c.p);
        EXPECT_EQ(r.total, c.total) << c.p.temperatura.value_or(0) << " " << c.p.pressaoSistolica.value_or(0);
        EXPECT_EQ(r.cor, c.cor) << c.total;
        // The colour value must agree with the colour name, since screens may use either one.
        EXPECT_EQ(r.rgb, RgbCorNEWS(r.cor));
    }
    EXPECT_EQ(RgbCorNEWS("Laranja"), QColor(0xFF, 0xA4, 0x48));
    // Empty parameters score their lowest band.
    EXPECT_EQ(PontuaNEWS({}).total, 15);
}

TEST(PontuacaoTEV, clinicoECirurgico)
{
    // Builds the item lookup that answers yes for the listed columns and no for the rest. The list
    // is captured by value, because the lookup is used after this lambda has returned.
    const auto so = [](std::initializer_list<const char*> colunas) {
        QStringList l;
        for (const char* c : colunas)
            l << QString::fromLatin1(c);
        return ItemTEV([l](const char* c) { return l.contains(QString::fromLatin1(c)); });
    };
    // Cancer is worth 3 points and age adds 1 from 70 onwards. That point takes the total from 3
    // to 4, where the class changes from low to high risk.
    EXPECT_EQ(PontuaTEVClinico(so({"CANCER"}), 69).resultado, 3);
    EXPECT_EQ(PontuaTEVClinico(so({"CANCER"}), 69).descricao, "Baixo Risco");
    EXPECT_EQ(PontuaTEVClinico(so({"CANCER"}), 70).resultado, 4);
    EXPECT_EQ(PontuaTEVClinico(so({"CANCER"}), 70).descricao, "Alto Risco");
    // With no item marked, age alone moves the surgical class: 40 is still very low, 41 is low and
    // 75 is moderate.
    const std::pair<int, const char*> cirurgico[] = {
        {40, "Muito Baixo Risco"}, {41, "Baixo Risco"}, {75, "Moderado Risco"}};
    for (const auto& [idade, classe] : cirurgico)
        EXPECT_EQ(PontuaTEVCirurgico(so({}), idade).descricao, classe) << idade;
    // A fracture does not add points here. It brings up a message, and the total stays 0 with the
    // lowest class, so a caller has to look at the message as well as the score.
    const PontuacaoTEV fratura = PontuaTEVCirurgico(so({"FRATURA"}), 30);
    EXPECT_EQ(fratura.mensagem, "Verificar contra-indicação na avaliação de risco");
    EXPECT_EQ(fratura.resultado, 0);
    EXPECT_EQ(fratura.descricao, "Muito Baixo Risco");
    EXPECT_TRUE(PontuaTEVClinico(so({"CANCER"}), 30).mensagem.isEmpty());
}

constexpr int kPaciente = 41;
constexpr int kAtendimento = 500;
// A second attendance of the same patient, to tell a list filtered by attendance from one filtered
// by patient.
constexpr int kOutro = 501;

// Adds one patient with two attendances to the scale fixture, and helpers to store scorings
// directly, without a form. The birth date is fixed, so ages on fixed assessment dates stay the
// same whatever day the tests run.
class Escalas : public escalatest::EscalaTest {
protected:
    void SetUp() override
    {
        escalatest::EscalaTest::SetUp();
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "ANA DAS NEVES"},
                                              {"NASC", QDateTime(QDate(1956, 6, 10), QTime(0, 0))}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", kAtendimento}, {"CODIGOPAC", kPaciente}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", kOutro}, {"CODIGOPAC", kPaciente}});
    }
    // Stores a scoring with its inclusion stamps and returns its key. The stamps have set values
    // (user 3, a fixed address and version), so a test can tell whether a later change touched
    // them. Entries in outras are inserted last and replace a default of the same name.
    int pontuacao(int tipo, int atendimento, const QDateTime& quando, const QVariantMap& outras = {})
    {
        QVariantMap c = {{"TIPO", tipo}, {"CODIGOPAC", kPaciente}, {"CODIGOCPS", atendimento}, {"DATA", quando},
                         {"USER1", 3},   {"DATA1", quando},       {"IP", "10.0.0.9"},     {"VERSAO", "1.0"}};
        for (auto it = outras.begin(); it != outras.end(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "PROTOCOLOSMEDICOS", c, "PROTOCOLOSMEDICOS_ID").toInt();
    }
    static QDateTime dia(int d) { return QDateTime(QDate(2026, 11, d), QTime(10, 0)); }
    // Reads the keys in the order shown. It moves the cursor from the first row past the last, so
    // a test that needs a given row has to place the cursor again.
    static QList<int> chaves(db::DataSet& ds)
    {
        QList<int> r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.field("PROTOCOLOSMEDICOS_ID").asInteger();
        return r;
    }

    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
};

TEST_F(Escalas, abertaPeloAtendimentoListaSoAsDeleNovasPrimeiro)
{
    const int velha = pontuacao(3, kAtendimento, dia(1), {{"RESULTADO", 10}});
    const int nova = pontuacao(3, kAtendimento, dia(5), {{"RESULTADO", 12}});
    // Two rows that must stay out of the list: one of the other attendance and one of another
    // scale, type 9 instead of 3.
    pontuacao(3, kOutro, dia(3));
    pontuacao(9, kAtendimento, dia(4));
    TGLASGOW f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    // Only the attendance was given; Abre fills in the patient from it.
    EXPECT_EQ(f.CodigoPAC, kPaciente);
    EXPECT_EQ(chaves(*f.ProtocolosMedicos), QList<int>({nova, velha}));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet2);
    // The entry page is hidden while the form just lists, so it cannot be reached without
    // including or changing a row.
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet1)));

    // By the patient alone: every attendance.
    f.CodigoCPS = 0;
    f.CodigoPAC = kPaciente;
    ASSERT_TRUE(f.Abre());
    EXPECT_EQ(f.ProtocolosMedicos->recordCount(), 3);
}

TEST_F(Escalas, semAtendimentoNemPacienteRecusaENaoAbre)
{
    TRASS f;
    dialogs.expect(ui::Error, "Escala não pode ser exibida pois o paciente não foi selecionado!");
    EXPECT_EQ(f.Mostra(), QDialog::Rejected);
    // The refusal comes before the window is run, so no modal was recorded.
    EXPECT_TRUE(modal.shown().empty());
}

TEST_F(Escalas, glasgowSomaAsRespostasEGuardaOCarimbo)
{
    TGLASGOW f;
    f.CodigoCPS = kAtendimento;
    // The number of the nursing assessment this scoring belongs to. It is expected in the row's
    // AVALIACAOENF_ID.
    f.AvaliacaoEnf = 77;
    ASSERT_TRUE(f.Abre());
    f.Incluir->click();
    EXPECT_EQ(f.Estado->text(), "Incluindo...");
    EXPECT_FALSE(f.Incluir->isEnabled());
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);
    f.Itens[0]->setItemIndex(0);   // 4
    f.Itens[1]->setItemIndex(0);   // 5
    f.Itens[2]->setItemIndex(0);   // 6
    f.Confirmar->click();
    ASSERT_EQ(f.ProtocolosMedicos->state(), db::State::Browse);
    // The total is the sum of the chosen answers: 4 + 5 + 6 = 15, the highest on this scale. The
    // first option of each item is its best answer.
    EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), 15);
    EXPECT_EQ(f.ProtocolosMedicos->field("XOPCAO2").asString(), "5 - Orientado");
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet2);
    const int chave = f.ProtocolosMedicos->field("PROTOCOLOSMEDICOS_ID").asInteger();
    // Reads a column straight from the table, so the checks do not depend on what the form's data
    // set holds. A column name cannot be a bound parameter and is put into the text, while the key
    // is bound.
    const auto coluna = [&](const char* c) {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM PROTOCOLOSMEDICOS WHERE PROTOCOLOSMEDICOS_ID = :K")
                                    .arg(QString::fromLatin1(c)),
                          {{"K", chave}});
    };
    EXPECT_EQ(coluna("RESULTADO").toInt(), 15);
    EXPECT_EQ(coluna("TIPO").toInt(), 3);
    EXPECT_EQ(coluna("CODIGOPAC").toInt(), kPaciente);
    EXPECT_EQ(coluna("AVALIACAOENF_ID").toInt(), 77);
    EXPECT_EQ(coluna("USER1").toInt(), Dados->UsuarioLogado());
}

TEST_F(Escalas, itemSemRespostaERecusadoPeloNome)
{
    TGLASGOW f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    // The protocol is called directly instead of through the buttons, so that the exception of
    // confirm reaches the try block below.
    f.Protocolo->include();
    f.Itens[0]->setItemIndex(0);
    f.Itens[2]->setItemIndex(0);
    try {
        f.Protocolo->confirm();
        // Reached only if confirm did not throw, which would mean that a row with a missing answer
        // had been accepted.
        ADD_FAILURE() << "gravou sem a resposta verbal";
    } catch (const std::exception& e) {
        // The message names the item left empty, the second one, by its caption and not by its
        // column.
        EXPECT_EQ(QString::fromUtf8(e.what()), "Campo 'Melhor resposta verbal' deve possuir um valor");
    }
    // A refused row must leave nothing behind in the table.
    EXPECT_EQ(support::countRows(db(), "PROTOCOLOSMEDICOS"), 0);
}

TEST_F(Escalas, alterarMantemAInclusaoEExcluirVaiParaOVizinho)
{
    const int a = pontuacao(1, kAtendimento, dia(1), {{"RESULTADO", 0}});
    const int b = pontuacao(1, kAtendimento, dia(2), {{"RESULTADO", -2}});
    const int c = pontuacao(1, kAtendimento, dia(3), {{"RESULTADO", 1}});
    TRASS f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    // The newest row, with result 1, is the one shown on opening. The text is worked out from the
    // result, since the rows were stored without one.
    EXPECT_EQ(f.ProtocolosMedicos->field("TEXTO").asString(), "Inquieto - Ansioso, inquieto, mas não agressivo");
    // The middle row is chosen so that there is a neighbour on each side when it is deleted later.
    ASSERT_TRUE(f.ProtocolosMedicos->locate("PROTOCOLOSMEDICOS_ID", b));
    f.Alterar->click();
    EXPECT_EQ(f.Estado->text(), "Editando...");
    f.Itens[0]->setItemIndex(9);   // coma
    f.Confirmar->click();
    // The options run from +4 down to -5, so the option at index 9 is 4 - 9 = -5.
    EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), -5);
    EXPECT_EQ(f.ProtocolosMedicos->field("TEXTO").asString(), "Coma - Sem resposta aos estímulos verbais ou exame físico");
    // What the inclusion stored must survive the change: date, user, stamp, address and version.
    // The user who made the change goes to USER2 instead.
    const QVariantMap kept = {{"DATA", dia(2)}, {"USER1", 3}, {"DATA1", dia(2)}, {"IP", "10.0.0.9"}, {"VERSAO", "1.0"}};
    for (auto it = kept.begin(); it != kept.end(); ++it)
        EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT %1 FROM PROTOCOLOSMEDICOS WHERE PROTOCOLOSMEDICOS_ID = :K")
                                       .arg(it.key()),
                             {{"K", b}})
                      .toString(),
                  it.value().toString())
            << it.key().toStdString();
    EXPECT_EQ(db::scalar(db(), "SELECT USER2 FROM PROTOCOLOSMEDICOS WHERE PROTOCOLOSMEDICOS_ID = :K", {{"K", b}}).toInt(),
              Dados->UsuarioLogado());

    // The answer is scripted before the click, because the deletion waits for the confirmation.
    dialogs.expect(ui::Confirmation, "Gostaria realmente de excluir o registro?", ui::Button::Yes);
    f.Excluir->click();
    EXPECT_EQ(chaves(*f.ProtocolosMedicos), QList<int>({c, a}));
    EXPECT_EQ(f.ProtocolosMedicos->field("PROTOCOLOSMEDICOS_ID").asInteger(), a);
}

TEST_F(Escalas, morseSomaACadaEscolha)
{
    TMORSE f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.Incluir->click();
    f.Itens[0]->setItemIndex(1);   // 25
    // The total is worked out at every choice, before the row is confirmed: the first item alone
    // already gives 25.
    EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), 25);
    // The last option of the other items adds the remaining 100, for the scale's highest total of
    // 125.
    for (int i = 1; i < f.Itens.size(); ++i)
        f.Itens[i]->setItemIndex(f.Itens[i]->items().size() - 1);
    EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), 125);
    f.Confirmar->click();
    EXPECT_EQ(f.ProtocolosMedicos->field("DESCRICAO").asString(), "Alto Risco");
    // Cancelling a change goes back to the list and puts the entry page away.
    f.Alterar->click();
    // A cancelled change ends on the list, as there is still a row to show.
    f.NaoConfirmar->click();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet2);
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet1)));
}

TEST_F(Escalas, cadaFormularioGuardaEListaComSuaClasse)
{
    // One row for each form and choice. Option and result differ by scale: on Ramsay index 5 gives
    // 6, and on Maddox index 0 is stored as 1 but reads "Intensidade 0". On Braden and Fugulin the
    // first option carries the most points, so Fugulin goes from 48 with option 0 to 12 with
    // option 3. The flag avaliacao is false for NIX, which does not store the assessment number.
    const struct {
        std::function<std::unique_ptr<TEscala>()> cria;
        int tipo;
        int opcao;            // the option chosen in every item
        int resultado;
        const char* campo;    // its class column, if any
        const char* classe;
        bool avaliacao;
    } casos[] = {
        {[] { return std::make_unique<TRAMSAY>(); }, 2, 5, 6, nullptr, nullptr, true},
        {[] { return std::make_unique<TBRADEN>(); }, 8, 0, 23, "DESCRICAO", "Sem Risco", true},
        {[] { return std::make_unique<TNIX>(); }, 6, 2, 8, "DESCRICAO", "Risco Alto", false},
        {[] { return std::make_unique<TMORSE>(); }, 9, 0, 0, "DESCRICAO", "Baixo Risco", true},
        {[] { return std::make_unique<TRASS>(); }, 1, 4, 0, "TEXTO", "Alerta e calmo", true},
        {[] { return std::make_unique<TFUGULIN>(); }, 10, 0, 48, "TEXTO", "Cuidado intensivo", true},
        {[] { return std::make_unique<TMADOX>(); }, 7, 0, 1, "Descricao", "Intensidade 0 - Sem Sinais Clinicos", true},
        {[] { return std::make_unique<TFUGULIN>(); }, 10, 3, 12, "TEXTO", "Cuidado mínimo", true},
    };
    for (const auto& c : casos) {
        // The rows of earlier cases stay in the table, since all cases share one database. The
        // second Fugulin case therefore opens on a list that already has a row with 48, and must
        // end on its own with 12.
        std::unique_ptr<TEscala> f = c.cria();
        SCOPED_TRACE(f->windowTitle().toStdString());
        f->CodigoCPS = kAtendimento;
        f->AvaliacaoEnf = 9;
        ASSERT_TRUE(f->Abre());
        f->Incluir->click();
        for (ui::DBRadioGroup* item : f->Itens)
            item->setItemIndex(c.opcao);
        f->Confirmar->click();
        ASSERT_EQ(f->ProtocolosMedicos->state(), db::State::Browse);
        ASSERT_GE(f->ProtocolosMedicos->recordCount(), 1);   // the cursor stands on the new scoring
        EXPECT_EQ(f->ProtocolosMedicos->field("TIPO").asInteger(), c.tipo);
        EXPECT_EQ(f->ProtocolosMedicos->field("RESULTADO").asInteger(), c.resultado);
        if (c.campo) {
            EXPECT_EQ(f->ProtocolosMedicos->field(c.campo).asString(), QString::fromUtf8(c.classe));
        }
        // AvaliacaoEnf was set to 9 on every form, so a null here means that the form ignores it
        // and not that it was missing.
        EXPECT_EQ(f->ProtocolosMedicos->field("AVALIACAOENF_ID").isNull(), !c.avaliacao);
    }
}

// Each form opens on scoring at the size it asks for, inside a 1366x768 screen (less the
// window manager's title bar).
TEST_F(Escalas, cadaFormularioCabeNaTelaAoPontuar)
{
    const std::function<std::unique_ptr<TEscala>()> formularios[] = {
        [] { return std::make_unique<TBRADEN>(); }, [] { return std::make_unique<TNews>(); },
        [] { return std::make_unique<TRAMSAY>(); }, [] { return std::make_unique<TNIX>(); },
        [] { return std::make_unique<TMADOX>(); },  [] { return std::make_unique<TRASS>(); },
        [] { return std::make_unique<TGLASGOW>(); }, [] { return std::make_unique<TMORSE>(); },
        [] { return std::make_unique<TFUGULIN>(); }, [] { return std::make_unique<TBARTHEL>(); },
    };
    for (const auto& cria : formularios) {
        std::unique_ptr<TEscala> f = cria();
        SCOPED_TRACE(f->windowTitle().toStdString());
        f->CodigoCPS = kAtendimento;
        ASSERT_TRUE(f->Abre());
        f->Incluir->click();
        ASSERT_EQ(f->PageControl1->currentWidget(), f->TabSheet1);
        // The size the layout asks for, but not less than the least it can shrink to, because the
        // window cannot be made smaller than that.
        const QSize tamanho = f->sizeHint().expandedTo(f->minimumSizeHint());
        EXPECT_LE(tamanho.width(), 1366);
        // 30 pixels are set aside for the title bar, which is not part of the form's own size.
        EXPECT_LE(tamanho.height(), 768 - 30);
        // Ends the pending inclusion before the form is destroyed, so that the next form starts
        // from a data set with no edit open.
        f->ProtocolosMedicos->cancel();
    }
}

// A form opens on its list, at the list's size; once scoring, it has grown so that every
// choice of every item is in sight without scrolling, and it stays inside the screen.
TEST_F(Escalas, aoPontuarOFormularioCresceAteMostrarTodasAsEscolhas)
{
    TBRADEN f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.show();
    // Sizes and visibility mean something only once the window is really on the screen, so the
    // test waits before it measures.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QSize naLista = f.size();
    f.Incluir->click();
    // Lets the resizing and layout events caused by the click run. Without it the height read
    // below could still be that of the list.
    QApplication::processEvents();
    ASSERT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);
    EXPECT_GT(f.height(), naLista.height());
    // Collects the captions of the choices out of sight, so that a failure names all of them at
    // once instead of stopping at the first.
    QStringList fora;
    for (ui::DBRadioGroup* item : f.Itens)
        for (const QRadioButton* b : item->findChildren<QRadioButton*>())
            if (!uitest::aVista(*b))
                fora << b->text();
    EXPECT_TRUE(fora.isEmpty()) << fora.join(", ").toStdString();
    EXPECT_TRUE(f.screen()->availableGeometry().contains(f.frameGeometry()));
    f.ProtocolosMedicos->cancel();
}

TEST(Maddox, textoDoGrau)
{
    // The stored grade is one above the intensity in its text: grade 4 reads "Intensidade 3+".
    EXPECT_EQ(TMADOX::Descricao(4).left(15), "Intensidade 3+ ");
    // A grade past the end of the table and a null both give an empty text instead of an error.
    EXPECT_TRUE(TMADOX::Descricao(5).isEmpty());
    EXPECT_TRUE(TMADOX::Descricao(QVariant()).isEmpty());
}

TEST_F(Escalas, barthelSomaSemGuardarOTotal)
{
    TBARTHEL f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.Incluir->click();
    // The last option of every item is the highest one here, and together they make 100.
    for (ui::DBRadioGroup* item : f.Itens)
        item->setItemIndex(item->items().size() - 1);
    EXPECT_EQ(f.ProtocolosMedicos->field("TOTAL").asInteger(), 100);
    f.Confirmar->click();
    ASSERT_EQ(f.ProtocolosMedicos->state(), db::State::Browse);
    EXPECT_EQ(f.ProtocolosMedicos->field("TOTAL").asInteger(), 100);
    // The total is worked out from the answers when the row is read, as the check above shows
    // after saving. RESULTADO stays null, so a query on that column finds no total for this scale.
    EXPECT_TRUE(db::scalar(db(), "SELECT RESULTADO FROM PROTOCOLOSMEDICOS WHERE TIPO = 11").isNull());
}

TEST_F(Escalas, bradenSemUmaRespostaNaoGrava)
{
    TBRADEN f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.Protocolo->include();
    // Answers every item but the last, so a single gap is enough for the refusal.
    for (int i = 0; i < f.Itens.size() - 1; ++i)
        f.Itens[i]->setItemIndex(0);
    EXPECT_THROW(f.Protocolo->confirm(), std::exception);
    EXPECT_EQ(support::countRows(db(), "PROTOCOLOSMEDICOS"), 0);
}

TEST_F(Escalas, glasgowCompactoFicaNaSuaTabela)
{
    TGLASGOW1 compacto;
    compacto.CodigoCPS = kAtendimento;
    compacto.Abre();
    compacto.Incluir->click();
    // The last option of each item is its lowest answer, the reverse of the first options used for
    // the full scale, and the sum is the scale's minimum of 3.
    for (ui::DBRadioGroup* item : compacto.Itens)
        item->setItemIndex(item->items().size() - 1);
    compacto.Confirmar->click();
    EXPECT_EQ(compacto.ProtocolosMedicos->field("RESULTADO").asInteger(), 3);
    EXPECT_EQ(support::countRows(db(), "PROTOCOLOSMEDICOS1"), 1);

    // A second form reads the row back from the table, so the result does not come from what the
    // first one kept in memory.
    TGLASGOW1 outraVez;
    outraVez.CodigoCPS = kAtendimento;
    outraVez.Abre();
    EXPECT_EQ(outraVez.ProtocolosMedicos->field("RESULTADO").asInteger(), 3);

    // The full scale on the same attendance must not see the compact row, neither in its form nor
    // in TDadosEscalas.
    TGLASGOW completo;
    completo.CodigoCPS = kAtendimento;
    ASSERT_TRUE(completo.Abre());
    EXPECT_TRUE(completo.ProtocolosMedicos->isEmpty());
    TDadosEscalas dados;
    TDadosEscalas::AbrePara(*dados.Glasgow, kAtendimento);
    EXPECT_TRUE(dados.Glasgow->isEmpty());
}

TEST_F(Escalas, dadosEscalasDaoAsClassesDasLinhas)
{
    pontuacao(8, kAtendimento, dia(1), {{"RESULTADO", 12}});
    pontuacao(8, kAtendimento, dia(2), {{"RESULTADO", 19}});
    // Stored without RESULTADO on purpose: the class of a null total is checked below.
    pontuacao(22, kAtendimento, dia(2));
    // The parameters of this scale are spread over numbered columns, with the temperature in
    // XOPCAO01. Its 39.0 is worth 2 points and the other values none, so the total is 2 and the
    // colour green.
    pontuacao(12, kAtendimento, dia(3),
              {{"OPCAO01", 16}, {"OPCAO02", 97}, {"OPCAO03", 0}, {"XOPCAO01", 39.0}, {"OPCAO05", 120}, {"OPCAO06", 80},
               {"OPCAO07", 0}});
    TDadosEscalas dados;
    TDadosEscalas::AbrePara(*dados.Braden, kAtendimento);
    // Rows come newest first, so the cursor opens on the 19 of day 2, and last moves to the 12 of
    // day 1. Each takes the class of its own result.
    EXPECT_EQ(dados.Braden->field("DESCRICAO").asString(), "Sem Risco");
    dados.Braden->last();
    EXPECT_EQ(dados.Braden->field("DESCRICAO").asString(), "Risco elevado");
    TDadosEscalas::AbrePara(*dados.Bronco, kAtendimento);
    EXPECT_EQ(dados.Bronco->field("RISCO").asString(), "Com Risco");
    TDadosEscalas::AbrePara(*dados.News, kAtendimento);
    EXPECT_EQ(dados.News->field("TOTAL").asInteger(), 2);
    EXPECT_EQ(dados.News->field("COR").asString(), "Verde");
}

TEST_F(Escalas, tevUsaAIdadeNaDataDaAvaliacao)
{
    // The patient turned 70 on 10/06/2026.
    const auto tev = [&](const QDateTime& quando) {
        support::insertRow(db(), "TEV_CLINICO",
                           {{"CODIGOCPS", kAtendimento}, {"CODIGOPAC", kPaciente}, {"DATAHORA", quando},
                            {"CANCER", "S"}, {"USER1", 3}, {"DATA1", quando}, {"AVALIACAOENF_ID", 0}});
    };
    tev(QDateTime(QDate(2026, 6, 9), QTime(8, 0)));
    tev(QDateTime(QDate(2026, 6, 11), QTime(8, 0)));
    Dados->FixaPaciente(QString::number(kPaciente));
    TDadosEscalas dados;
    TDadosEscalas::AbrePara(*dados.Tev1, kAtendimento);
    // The newest assessment, of 11/06/2026, finds the patient at 70: 3 for cancer and 1 for age
    // make 4. The one of 09/06/2026 finds 69 and stays at 3. If the present age were used, both
    // rows would score the same.
    EXPECT_EQ(dados.Tev1->field("RESULTADO").asInteger(), 4);
    EXPECT_EQ(dados.Tev1->field("DESCRICAO").asString(), "Alto Risco");
    dados.Tev1->last();
    EXPECT_EQ(dados.Tev1->field("RESULTADO").asInteger(), 3);
    EXPECT_EQ(dados.Tev1->field("DESCRICAO").asString(), "Baixo Risco");
}

TEST(EscalaDor, escolhaDaIntensidade)
{
    TEscalaDor dor;
    EXPECT_TRUE(dor.Selecao.isEmpty());
    // The button's position in the list is its intensity, from 0 to 10. A click keeps the number
    // as text, without the caption's wording, and closes the dialog as accepted.
    dor.Botoes.at(10)->click();
    EXPECT_EQ(dor.Selecao, "10");
    EXPECT_EQ(dor.result(), QDialog::Accepted);
    EXPECT_EQ(dor.Botoes.at(10)->text(), "10 - Pior Dor Possivel");
    // The result is cleared first, so the dialog is as if opened again. Leaving it without a
    // choice keeps the earlier selection, so a caller has to check the result and not just
    // Selecao.
    dor.setResult(0);
    dor.reject();
    EXPECT_EQ(dor.Selecao, "10");
    // No pain is the text "0", which differs from the empty text of a dialog where nothing was
    // chosen.
    dor.Botoes.at(0)->click();
    EXPECT_EQ(dor.Selecao, "0");
}

}  // namespace
}  // namespace escalastest
