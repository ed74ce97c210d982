// The risk-classification sheets: the answers in two columns, the check-box items, the
// class of the attendance, the emergency visits of the last 30 days, the day filter, the
// body-mass index and the comorbidities of the sectioned layout, the Lumbra blocks.
#include <QDateTime>
#include <typeindex>

#include "consultation/questionnaires/xFrProntuarioRisco.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xPrograma.h"
#include "data/xRespostasFicha.h"
#include "EscalaFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/scales/prints/xFichaClassifRisco.h"
#include "inpatient/scales/prints/xFichaClassifRiscoComum.h"
#include "inpatient/scales/prints/xFichaClassifRiscoLumbra.h"
#include "inpatient/scales/prints/xFichaClassifRiscoZAFT.h"
#include "inpatient/scales/xLigaEscalas.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace classifriscotest {
namespace {

// Tests the risk-classification sheets from their text rules up to the prepared report. The plain
// tests call static functions with values in memory: the two-column answers, the severity names,
// the body-mass index, the comorbidities and the Lumbra blocks. The FichaRisco tests store a
// patient, an attendance, questions and answers, give a sheet its Cps, call Prepara and read its
// labels and memos. The choice of layout rests on the global lists VetorConfig and VetorConfigVal,
// which the tests replace and put back.
constexpr int kAtendimento = 840;

// Builds the expected text of one column, filled with spaces to 50 characters. Longer text would
// not be cut, so it serves only for items that fit the column.
QString col(const QString& t)
{
    return t.leftJustified(50, QLatin1Char(' '));
}

TEST(RespostasFicha, duasColunasPorGrupo)
{
    const QString longo(46, QLatin1Char('x'));
    const QString tracos(100, QLatin1Char('-'));
    // The list covers each way an item can be laid out: two short ones that pair up, one too long
    // for a column, a check item answered "Não", one answered "S", and a text answer made of
    // spaces.
    const QList<RespostaFicha> respostas = {
        {"SINAIS", "T", "PA", "120x80"},
        {"SINAIS", "T", "FC", "88"},
        {"SINAIS", "T", longo.left(46), "abc"},   // 46 + ": " + 3 = 51: a line of its own
        {"SINAIS", "C", "Dispneia", "Não"},
        {"SINAIS", "C", "Febre", "S"},
        {"QUEIXA", "T", "Dor", "forte"},
        {"QUEIXA", "T", "Local", "   "},
    };
    const QStringList linhas = RespostasEmDuasColunas(respostas);
    // "Dispneia" and "Local" leave no trace here, since an item without text is dropped before the
    // pairing. A paired line is 50 + 2 + 50 = 102 characters. The first group opens after an empty
    // line, while the next one opens after a row of dashes.
    const QStringList esperadas = {
        "",
        "SINAIS",
        tracos,
        col("PA: 120x80") + "  " + col("FC: 88"),
        longo.left(46) + ": abc",
        col("Febre"),   // the next item opens a new group: alone
        tracos,
        "QUEIXA",
        tracos,
        col("Dor: forte"),
    };
    EXPECT_EQ(linhas, esperadas);
    // A check item prints its name alone when marked and nothing when the answer is "N", unlike a
    // text item, which prints as "name: answer".
    EXPECT_EQ(ItemRespostaFicha({"G", "C", "Dispneia", "N"}), "");
    EXPECT_EQ(ItemRespostaFicha({"G", "C", "Dispneia", "S"}), "Dispneia");
    // When no item has text, the group heading is left out too and just the empty first line
    // remains.
    EXPECT_EQ(RespostasEmDuasColunas({{"G", "T", "A", ""}}), QStringList{""});
}

TEST(FichaClassifRisco, gravidade)
{
    // Each letter stored in GRAVIDADE has its colour name. A letter outside the table, such as
    // "B", gives an empty name rather than a default colour.
    const std::pair<const char*, const char*> casos[] = {{"O", "VERMELHO"}, {"L", "LARANJA"}, {"A", "AMARELO"},
                                                         {"E", "VERDE"},    {"Z", "AZUL"},    {"B", ""}};
    for (const auto& [g, nome] : casos)
        EXPECT_EQ(TFichaClassifRisco::NomeGravidade(g), nome) << g;
}

TEST(FichaClassifRiscoZAFT, indiceDeMassaCorporal)
{
    ui::testing::ScriptedDialogs dialogs;
    // The index is weight over height squared: 70 / (1.70 x 1.70) = 70 / 2.89 = 24.22. Height may
    // come in centimetres ("170") or in metres with a comma ("1,70"), with the same result. An
    // empty height gives 0,00 in red without a warning, while text that is no number gives the
    // same and also warns. 50 / 2.89 = 17.30 is red although the input is valid.
    const struct {
        const char* peso;
        const char* altura;
        const char* texto;
        Qt::GlobalColor cor;
        const char* aviso;
    } casos[] = {
        {"70", "170", "24,22", Qt::white, nullptr},
        {"70", "1,70", "24,22", Qt::white, nullptr},
        {"70", "", "0,00", Qt::red, nullptr},
        {"50", "170", "17,30", Qt::red, nullptr},
        {"abc", "170", "0,00", Qt::red, "Valor inválido para peso, por favor rever dados informados."},
        {"70", "abc", "0,00", Qt::red, "Valor inválido para altura, por favor rever dados informados."},
    };
    for (const auto& c : casos) {
        // The warning is scripted before the call, because CalculaIMC raises it while it runs. The
        // other cases script none.
        if (c.aviso)
            dialogs.expect(ui::Warning, QString::fromUtf8(c.aviso));
        const TFichaClassifRiscoZAFT::IMC imc = TFichaClassifRiscoZAFT::CalculaIMC(c.peso, c.altura);
        EXPECT_EQ(imc.texto, c.texto) << c.peso << " " << c.altura;
        EXPECT_EQ(imc.cor, QColor(c.cor)) << c.peso << " " << c.altura;
    }
}

TEST(FichaClassifRiscoZAFT, comorbidades)
{
    // Wraps a map as the lookup function that Comorbidades takes. The map is captured by value, so
    // the lookup outlives the argument, and a question not in the map answers with an empty
    // string.
    const auto de = [](QMap<QString, QString> respostas) {
        return [respostas](const QString& p) { return respostas.value(p); };
    };
    // A "sim" to "Negou", in any case of letters, outweighs the rest: HAS is marked as well and
    // still does not print.
    EXPECT_EQ(TFichaClassifRiscoZAFT::Comorbidades(de({{"Negou", "sim"}, {"HAS", "SIM"}})),
              QStringList{"Negou Comorbidades."});
    // With "Negou" at "NÃO" the marked items are listed and DM, answered "NÃO", is left out. "SIM"
    // and "Sim" both print as "Sim", whereas "Outros" prints its own text.
    EXPECT_EQ(TFichaClassifRiscoZAFT::Comorbidades(
                  de({{"Negou", "NÃO"}, {"HAS", "SIM"}, {"DM", "NÃO"}, {"Asma", "Sim"}, {"Outros", "Gota"}})),
              (QStringList{"HAS: Sim", "Asma: Sim", "Outros: Gota"}));
}

TEST(FichaClassifRiscoLumbra, blocosNasDuasInstalacoes)
{
    // Answers by group and question together. The blood pressure is filed under different names in
    // the two installations, with a different value for each, so the result shows which pair of
    // names was asked for.
    const auto resposta = [](const QString& grupo, const QString& pergunta) -> QString {
        if (grupo == "DADOS VITAIS" && pergunta == "PA (mmHg)")
            return "120x80";
        if (grupo == "SINAIS VITAIS" && pergunta == "PA")
            return "130x90";
        if (grupo == "QUEIXA INICIAL E ALERGIA" && pergunta == "ALERGIA")
            return "DIPIRONA";
        return {};
    };
    // With false the block reads "DADOS VITAIS" and "PA (mmHg)", so 120x80 comes out. The allergy
    // is filed here under a group that this variant does not ask for, hence one empty line and not
    // an empty list.
    const auto padrao = TFichaClassifRiscoLumbra::Blocos(resposta, false);
    EXPECT_EQ(padrao.value("SINAIS").first(), TFichaClassifRiscoLumbra::PecaSinais("PA (mmHg):", "120x80") +
                                                  TFichaClassifRiscoLumbra::PecaSinais("FC (bpm):", "") + "FR (ipm):");
    EXPECT_EQ(padrao.value("SINAIS").size(), 3);
    EXPECT_EQ(padrao.value("ALERGIA"), QStringList{""});
    // With true the names "SINAIS VITAIS" and "PA" are used, yet the printed label stays "PA
    // (mmHg):". The signs block also has four lines instead of three.
    const auto outra = TFichaClassifRiscoLumbra::Blocos(resposta, true);
    EXPECT_TRUE(outra.value("SINAIS").first().startsWith("PA (mmHg):          130x90"));
    EXPECT_EQ(outra.value("SINAIS").size(), 4);
    EXPECT_EQ(outra.value("ALERGIA"), QStringList{"DIPIRONA"});
    // No answer exists for this block, and it still has its four lines, the first padded to 80
    // characters, so the printed form keeps its shape when blank.
    EXPECT_EQ(outra.value("GLASGOW").size(), 4);
    EXPECT_EQ(outra.value("GLASGOW").first().size(), 80);
}

// Holds what the sheets read from the database: patient 14, today's attendance with severity "L",
// and a question tree in which group 11 hangs from group 10. Two questions are text items and the
// third is a check item, and a test adds just the answers it needs. The helpers write for patient
// 14 and attendance 840, so a test with other keys needs its own inserts.
class FichaRisco : public escalatest::EscalaTest {
protected:
    void SetUp() override
    {
        escalatest::EscalaTest::SetUp();
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "1"}, {"NOME", "CLINICA MEDICA"}});
        // The street has a trailing space on purpose: the sheet's address line is expected without
        // it.
        support::insertRow(db(), "PACIENTE",
                           {{"CODIGOPAC", 14}, {"A_NOME", "ROSA MARIA"}, {"ENDERECO", "RUA A "}, {"NUMERO", "10"},
                            {"BAIRRO", "CENTRO"}, {"CIDADE", "NATAL"},
                            {"NASC", QDateTime(QDate(1990, 1, 1), QTime(0, 0))}});
        atendimento(kAtendimento, QDate::currentDate(), "L");
        support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 10}, {"GRUPO_DESCRICAO", "CLASSIFICACAO"}});
        support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 11}, {"ID_PRONT_GRUPO_PAI", 10},
                                                      {"GRUPO_DESCRICAO", "SINAIS"}, {"GRUPO_ORDEM", 1}});
        pergunta(21, 11, "PA", "T", 1);
        pergunta(22, 11, "FC", "T", 2);
        pergunta(23, 11, "Dispneia", "C", 3);
    }
    void atendimento(int cps, const QDate& dia, const char* gravidade)
    {
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", cps}, {"CODIGOPAC", 14}, {"CODIGOPLA", 2},
                                          {"ESPECIALIDADE", "1"}, {"GRAVIDADE", gravidade},
                                          {"A_DATAFAT", QDateTime(dia, QTime(0, 0))}});
    }
    // The type is "T" for a text answer and "C" for a check item, and ordem gives the place of the
    // question within its group.
    void pergunta(int id, int grupo, const char* texto, const char* tipo, int ordem)
    {
        support::insertRow(db(), "PRONTUARIO_PERGUNTA", {{"ID_PRONT_PERG", id}, {"PRONT_PERG_GRUPO", grupo},
                                                         {"PRONT_PERG_DESCRICAO", texto}, {"PRONT_PERG_TIPO", tipo},
                                                         {"PRONT_PERG_ORDEM", ordem}});
    }
    // Stamps the answer at 09:00 of the given day and under user 7. The day is what the filter by
    // date works on.
    void resposta(int perg, const char* texto, const QDate& dia)
    {
        support::insertRow(db(), "PRONTUARIO", {{"PRONT_CPS", kAtendimento}, {"ID_PRONT_PERG", perg},
                                                {"PRONT_RESPOSTA", texto}, {"DATA", QDateTime(dia, QTime(9, 0))},
                                                {"USER1", 7}});
    }
};

TEST_F(FichaRisco, avisoDeEmergenciasDosUltimos30Dias)
{
    // Today's attendance is the one passed in, so it does not count as an earlier visit and the
    // notice is empty.
    EXPECT_EQ(AvisoEmergenciasFichaRisco(14, kAtendimento), "");
    const QDate dez = QDate::currentDate().addDays(-10);
    // Of the two earlier visits, the one 10 days back falls within the 30 days and the one 40 days
    // back does not. The notice then shows a single entry, the first three letters of the
    // specialty, "CLI", with the date of the visit.
    atendimento(841, dez, "E");
    atendimento(842, QDate::currentDate().addDays(-40), "E");
    EXPECT_EQ(AvisoEmergenciasFichaRisco(14, kAtendimento),
              QString::fromUtf8("Atenção paciente possui atend. de emerg nos últ 30 dias,CLI-") +
                  dez.toString("dd/MM/yyyy"));
}

TEST_F(FichaRisco, fichaPadraoComOsFiltros)
{
    const QDate hoje = QDate::currentDate(), ontem = hoje.addDays(-1);
    // The answers fall on two days so that the same sheet can be prepared first without and then
    // with the day filter.
    resposta(21, "120x80", hoje);
    resposta(22, "88", ontem);
    resposta(23, "Não", hoje);
    TFichaClassifRisco f;
    f.Cps = kAtendimento;
    f.GrupoPai = 10;
    f.wData = hoje.toString("dd/MM/yyyy");
    f.wHora = "09:00";
    f.TextoTopo = "UPA NORTE";
    f.Prepara();
    EXPECT_EQ(f.Classificacao->caption, "CLASSIF.:LARANJA");
    // Data is not set yet, so answers of both days print side by side. Index 3 is the first answer
    // line, after the empty line, the group title and the dashes.
    EXPECT_EQ(f.Respostas->lines.value(3), col("PA: 120x80") + "  " + col("FC: 88"));
    EXPECT_EQ(f.Respostas->lines.size(), 4);   // "Não" prints nothing
    EXPECT_EQ(f.Enfermeiro->caption, "MARIA OPERADORA / CR:");
    EXPECT_EQ(f.Paciente.value("ENDERECO")->caption, "RUA A, 10, CENTRO - NATAL");
    const report::Page& pagina = f.document().pages.at(0);
    EXPECT_TRUE(pagina.contains(QString::fromUtf8("SETOR DE ACOLHIMENTO COM CLASSIFICAÇÃO DE RISCO")));
    EXPECT_TRUE(pagina.contains("UPA NORTE"));
    // The patient has no visit other than this attendance, so the notice is left off the page.
    EXPECT_FALSE(pagina.contains(QString::fromUtf8("últ 30 dias")));
    // Just Data changes; wData still holds today's date, so it is Data that filters the answers.
    // Preparing again must rebuild the lines: four once more, now with "FC" alone, and not
    // appended to the earlier ones.
    f.Data = ontem;
    f.Prepara();
    EXPECT_EQ(f.Respostas->lines.value(3), col("FC: 88"));
    EXPECT_EQ(f.Respostas->lines.size(), 4);
}

TEST_F(FichaRisco, layoutPelosParametros)
{
    // FolhaClassifRisco outweighs ModeloImpClassRisco, whatever the case of its letters: "zaft"
    // with model "1" gives ZAFT, and "LUMBRA" with model "0" gives Lumbra. Without a sheet name,
    // "1" gives Lumbra, and "0" or no row at all gives the standard layout.
    const struct {
        const char* folha;
        const char* modelo;
        LayoutClassifRisco layout;
    } casos[] = {
        {nullptr, nullptr, LayoutClassifRisco::Padrao}, {nullptr, "1", LayoutClassifRisco::Lumbra},
        {"zaft", "1", LayoutClassifRisco::ZAFT},       {"LUMBRA", "0", LayoutClassifRisco::Lumbra},
        {nullptr, "0", LayoutClassifRisco::Padrao},
    };
    // Both lists are global to the program, so they are kept here and put back after the loop.
    // Otherwise later tests would run with the last case's parameters.
    const QStringList antes = VetorConfig, antesVal = VetorConfigVal;
    for (const auto& c : casos) {
        // The parameter rows of the running program, as the start-up caches them.
        VetorConfig = QStringList{"NUMEROTOTALVETOR"};
        VetorConfigVal = QStringList{"1"};
        // A name and its value are matched by position in the two lists, so they are added
        // together. A null entry adds neither, which stands for a parameter that has no row.
        if (c.folha) {
            VetorConfig << "FolhaClassifRisco";
            VetorConfigVal << c.folha;
        }
        if (c.modelo) {
            VetorConfig << "ModeloImpClassRisco";
            VetorConfigVal << c.modelo;
        }
        EXPECT_EQ(EscolheLayoutClassifRisco(), c.layout) << (c.folha ? c.folha : "-") << (c.modelo ? c.modelo : "-");
    }
    VetorConfig = antes;
    VetorConfigVal = antesVal;
}

TEST_F(FichaRisco, fichasDasInstalacoes)
{
    // This group has no parent and the ZAFT sheet is given no GrupoPai, so its answers are found
    // by the texts of the group and of the question.
    support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 30}, {"GRUPO_DESCRICAO", "Sinais Vitais"}});
    pergunta(31, 30, "Peso (kg)", "T", 1);
    pergunta(32, 30, "Altura (cm)", "T", 2);
    resposta(31, " 70 ", QDate::currentDate());
    resposta(32, "170", QDate::currentDate());
    TFichaClassifRiscoZAFT zaft;
    zaft.Cps = kAtendimento;
    zaft.wEnfermeiro = "ANA / CR:123";
    zaft.Prepara();
    // The stored " 70 " is printed trimmed, and with 170 cm it gives the 24,22 worked out above,
    // on the white of a normal value.
    EXPECT_EQ(zaft.Campos.value("PESO")->caption, "70");
    EXPECT_EQ(zaft.Imc->caption, "24,22");
    EXPECT_EQ(zaft.Imc->background, QColor(Qt::white));
    // The patient was stored without nationality or marital status, and the sheet prints these
    // fixed texts instead of leaving the fields empty.
    EXPECT_EQ(zaft.Campos.value("NACIONALIDADE")->caption, "OUTRAS NACIONALIDADES");
    EXPECT_EQ(zaft.Campos.value("CIVIL")->caption, "Outros");
    EXPECT_TRUE(zaft.document().pages.at(0).contains(QString::fromUtf8("Classificação de Risco")));

    support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 40}, {"GRUPO_DESCRICAO", "ALERGIA"}});
    pergunta(41, 40, "ALERGIA", "T", 1);
    resposta(41, "DIPIRONA ", QDate::currentDate());
    TFichaClassifRiscoLumbra lumbra;
    lumbra.Cps = kAtendimento;
    lumbra.Prepara();
    // Unlike the weight on the other sheet, the allergy text keeps its trailing space.
    EXPECT_EQ(lumbra.Memos.value("ALERGIA")->lines, QStringList{"DIPIRONA "});
    EXPECT_EQ(lumbra.Campos.value("ESPECIALIDADE")->caption, "CLINICA MEDICA");
    // The reverse side is a report of its own. It needs its own Cps and Prepara and takes nothing
    // from the front prepared above.
    TFichaClassifRiscoLumbraVerso verso;
    verso.Cps = kAtendimento;
    verso.Prepara();
    EXPECT_EQ(verso.PacienteNome->caption, "ROSA MARIA");
}

}  // namespace
}  // namespace classifriscotest

namespace classifriscotest {
namespace {

// The record package's sheet through the scales' installer: the layout of the
// installation, prepared with what the record asked for (of Lumbra the front page alone).
TEST_F(FichaRisco, fichaDoPacoteNoLayoutDaInstalacao)
{
    resposta(21, "120x80", QDate::currentDate());
    // The hooks are global. They are copied before LigaEscalas runs, so that the end of the test
    // can put them back for the tests that follow.
    const GanchosCPSMed mesa = Ganchos_CPSMed();
    LigaEscalas();
    ASSERT_TRUE(Ganchos_RiscoFrame().FichaDoPacote);
    const struct {
        const char* modelo;
        const std::type_info& ficha;
    } casos[] = {{"0", typeid(TFichaClassifRisco)}, {"1", typeid(TFichaClassifRiscoLumbra)}};
    const QStringList antes = VetorConfig, antesVal = VetorConfigVal;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        VetorConfig = QStringList{"NUMEROTOTALVETOR", "ModeloImpClassRisco"};
        VetorConfigVal = QStringList{"1", c.modelo};
        PedidoFichaRiscoFrame pedido;
        pedido.Cps = kAtendimento;
        pedido.GrupoPai = 10;
        // The date, the time and the nurse travel in the request as ready text, so the values need
        // not match any stored answer.
        pedido.wData = "02/03/2026";
        pedido.wHora = "08:15";
        pedido.wEnfermeiro = "ANA / CR:123";
        const std::unique_ptr<report::Report> ficha = Ganchos_RiscoFrame().FichaDoPacote(pedido);
        ASSERT_TRUE(ficha);
        // Dereferencing the pointer gives the type of the object really built, not of the report
        // base, so this tells which layout the hook chose.
        EXPECT_EQ(std::type_index(typeid(*ficha)), std::type_index(c.ficha));
        // The test never calls Prepara here: the sheet must come from the hook already prepared,
        // with pages to print.
        EXPECT_GT(ficha->document().pageCount(), 0);
    }
    VetorConfig = antes;
    VetorConfigVal = antesVal;
    // Empties the frame's hooks again, so that no later test finds the sheet installed by this
    // one.
    Ganchos_RiscoFrame() = {};
    Ganchos_CPSMed() = mesa;
}

}  // namespace
}  // namespace classifriscotest
