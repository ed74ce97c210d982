// The professional picker on a small staff: two groups, registered specialties, one
// professional whose main specialty is not registered and one inactive.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>

#include "PickersFixture.h"
#include "data/consulta/pickers/xConsultaMedicos.h"

namespace pickerstest {
namespace {

// Drives the professional picker through its global instance. Setup seeds the staff, creates the
// form and opens its query, so a test can read the list without showing the form. Searches typed
// through digita, or changes to the filters, alter what the query returns, and nomes() reads the
// names back in list order. Tests that need a result code queue a scripted answer first and then
// call Show. Teardown destroys the form before the base fixture.
class ConsultaMedicosTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        linha("ESPECIALIDADE", {{"CODESP", "01"}, {"NOME", "CLINICA MEDICA"}});
        linha("ESPECIALIDADE", {{"CODESP", "02"}, {"NOME", "CARDIOLOGIA"}});
        linha("ESPECIALIDADE", {{"CODESP", "03"}, {"NOME", "PEDIATRIA"}});
        linha("GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "RESIDENTES"}});
        linha("GRUPOMED", {{"A_GRUPOM", 2}, {"A_NOMEGRUPO", "CORPO CLINICO"}});
        medico(10, "ANA BEATRIZ SOUZA", "01", 2, {{"A_CREMEB", "12345"}, {"UFCREMEB", "BA"}, {"A_CPF", "11122233344"},
                                                 {"TELEFONE1", "71987654321"}, {"TELEFONE3", "71-91234567"}});
        // Bruno is alone in group 1 and gets no DEFPROF1 rows, which the type filter and the empty
        // specialty list on his card both rely on.
        medico(11, "BRUNO COSTA", "02", 1);
        medico(12, "CARLOS DIAS", "01", 2);
        // Code 99 has no ESPECIALIDADE row, so this professional stays out of the list even when
        // inactive ones are let in.
        medico(13, "DANIEL SEM ESPECIALIDADE", "99", 2);
        medico(14, "EDUARDO INATIVO", "01", 2, {{"ATIVO", "N"}});
        // A null ATIVO counts as active: Fabio is expected in the default list, while Eduardo with
        // "N" is not.
        medico(15, "FABIO ANTIGO", "01", 2, {{"ATIVO", QVariant()}});
        linha("DEFPROF1", {{"A_MEDICOS", 10}, {"ESPECIALIDADE", "01"}, {"ATIVO", "S"}});
        linha("DEFPROF1", {{"A_MEDICOS", 10}, {"ESPECIALIDADE", "02"}, {"ATIVO", "S"}});
        // The inactive registration must not reach the card, so Ana shows two specialties out of
        // three.
        linha("DEFPROF1", {{"A_MEDICOS", 10}, {"ESPECIALIDADE", "03"}, {"ATIVO", "N"}});
        CriaConsultaMedicos();
        ConsultaMedicos->Query1->open();
    }
    void TearDown() override
    {
        DestroiConsultaMedicos();
        PickersTest::TearDown();
    }

    void medico(int codigo, const QString& nome, const QString& especial, int grupo, const QVariantMap& mais = {})
    {
        QVariantMap c = {{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}, {"ESPECIAL", especial}, {"A_GRUPOM", grupo}};
        // Inserting an existing key replaces its value, so the extras override the defaults:
        // {"ATIVO", "N"} takes the place of "S".
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        linha("MEDICOS", c);
    }

    static QStringList nomes() { return coluna(*ConsultaMedicos->Query1, "A_NOME"); }
};

TEST(FormataTelefone, dispoeOsAlgarismosNoPadraoDoCartao)
{
    // Four spellings of the same eleven digits must come out alike: 71 in parentheses, then 98765,
    // a hyphen and 4321. Empty text stays empty, with no stray punctuation.
    const std::pair<const char*, const char*> casos[] = {
        {"(71)98765-4321", "(71)98765-4321"},
        {"71987654321", "(71)98765-4321"},
        {"71-98765-4321", "(71)98765-4321"},
        {"(71)-98765-4321", "(71)98765-4321"},
        {"", ""},
    };
    for (const auto& [guardado, mostrado] : casos) {
        EXPECT_EQ(FormataTelefone(QString::fromLatin1(guardado)), QString::fromLatin1(mostrado)) << guardado;
    }
}

TEST_F(ConsultaMedicosTest, listaSoOsAtivosComEspecialidadePrincipalCadastrada)
{
    EXPECT_EQ(nomes(), (QStringList{"ANA BEATRIZ SOUZA", "BRUNO COSTA", "CARLOS DIAS", "FABIO ANTIGO"}));
    ConsultaMedicos->SoAtivos->setChecked(false);
    // The list starts at the typed text, and all the names sort after "A", so only the filters can
    // leave someone out. Eduardo now appears, Daniel still does not.
    digita(*ConsultaMedicos, "A");
    EXPECT_EQ(nomes(), (QStringList{"ANA BEATRIZ SOUZA", "BRUNO COSTA", "CARLOS DIAS", "EDUARDO INATIVO", "FABIO ANTIGO"}));
    // This pattern fits Daniel's name alone, so the empty result comes from his unregistered
    // specialty and not from list position or the row limit.
    digita(*ConsultaMedicos, "%SEM ESPEC%");
    EXPECT_TRUE(nomes().isEmpty());
}

TEST_F(ConsultaMedicosTest, buscaAPartirDoNomeOuContendoAsPalavras)
{
    // Case is ignored, and the text is a starting point rather than a prefix: FABIO ANTIGO does
    // not begin with C but sorts after it.
    digita(*ConsultaMedicos, "c");
    EXPECT_EQ(nomes(), (QStringList{"CARLOS DIAS", "FABIO ANTIGO"}));
    // A leading percent sign turns the search into a match inside the name.
    digita(*ConsultaMedicos, "%COSTA");
    EXPECT_EQ(nomes(), (QStringList{"BRUNO COSTA"}));
    ConsultaMedicos->w_BuscaParcial->setChecked(true);
    // With partial search on, the words need not be adjacent: BEATRIZ stands between the two typed
    // here.
    digita(*ConsultaMedicos, "ana souza");
    EXPECT_EQ(nomes(), (QStringList{"ANA BEATRIZ SOUZA"}));
}

TEST_F(ConsultaMedicosTest, noveNoMaximo)
{
    // Twelve matching names, GUSTAVO 00 to GUSTAVO 11, exceed the limit, so a count of nine can
    // only come from the cap. Codes from 100 up stay clear of the fixture's 10 to 15.
    for (int i = 0; i < 12; ++i)
        medico(100 + i, QStringLiteral("GUSTAVO %1").arg(i, 2, 10, QLatin1Char('0')), "01", 1);
    digita(*ConsultaMedicos, "GUSTAVO");
    EXPECT_EQ(ConsultaMedicos->Query1->recordCount(), 9);
}

TEST_F(ConsultaMedicosTest, tipoFiltraNaHoraETodosTiraOFiltro)
{
    auto& tipo = *ConsultaMedicos->TipoProfissional;
    EXPECT_EQ(tipo.itemText(0), QStringLiteral("Todos"));
    // Groups are listed by name: CORPO CLINICO has code 2 yet comes before RESIDENTES with code 1.
    EXPECT_EQ(tipo.itemText(1), QStringLiteral("CORPO CLINICO"));
    // No search is typed afterwards, so the change of index alone has to refresh the list.
    tipo.setCurrentIndex(tipo.findText("RESIDENTES"));
    EXPECT_EQ(nomes(), (QStringList{"BRUNO COSTA"}));
    tipo.setCurrentIndex(0);
    EXPECT_EQ(nomes(), (QStringList{"ANA BEATRIZ SOUZA", "BRUNO COSTA", "CARLOS DIAS", "FABIO ANTIGO"}));
}

TEST_F(ConsultaMedicosTest, cartaoComConselhoEspecialidadesAtivasETelefones)
{
    auto& f = *ConsultaMedicos;
    const auto nome = f.Cartao(0, "A_NOME", false);
    ASSERT_EQ(nome.size(), 3);
    EXPECT_EQ(nome[0].texto, QStringLiteral("ANA BEATRIZ SOUZA "));
    EXPECT_EQ(nome[1].texto, QStringLiteral("CR:12345/BA  CPF:11122233344"));
    EXPECT_EQ(nome[1].topo, 16);
    // Specialties are joined by name, not by code: 02 is printed before 01.
    EXPECT_EQ(nome[2].texto, QStringLiteral("Especialidades: CARDIOLOGIA, CLINICA MEDICA"));
    EXPECT_EQ(nome[2].topo, 32);
    EXPECT_EQ(nome[0].cor, QColor(Qt::black));
    const auto fones = f.Cartao(0, "TELEFONE1", false);
    ASSERT_EQ(fones.size(), 2);
    EXPECT_EQ(fones[0].texto, QStringLiteral("(71)98765-4321 "));
    // Ten stored digits are cut from the left as 71, 91234 and 567, which leaves the last group
    // short. TELEFONE2 was never filled and takes no line.
    EXPECT_EQ(fones[1].texto, QStringLiteral("(71)91234-567"));
    // Row 1 is Bruno, whose main specialty is 02. The text after the label comes from DEFPROF1,
    // where he has no rows, so it stays empty.
    EXPECT_EQ(f.Cartao(1, "A_NOME", false)[2].texto, QStringLiteral("Especialidades: "));

    f.SoAtivos->setChecked(false);
    digita(f, "EDUARDO");
    EXPECT_EQ(f.Cartao(0, "A_NOME", true)[0].cor, QColor(Qt::red));
}

TEST_F(ConsultaMedicosTest, escolhaDevolveOCodigoEEscFechaComDois)
{
    // The answer is queued before Show, which returns only after the form has been closed.
    modal.answer<TConsultaMedicos>([](TConsultaMedicos& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral(" Profissionais"));
        digita(f, "CARLOS");
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaMedicos->Show(), 1);
    EXPECT_EQ(ConsultaMedicos->A_MEDICOS(), QStringLiteral("12"));

    modal.answer<TConsultaMedicos>([](TConsultaMedicos& f) {
        // The list opens where the last search left it.
        EXPECT_EQ(nomes().value(0), QStringLiteral("CARLOS DIAS"));
        QTest::keyClick(f.w_Busca, Qt::Key_Escape);
    });
    EXPECT_EQ(ConsultaMedicos->Show(), 2);
}

TEST_F(ConsultaMedicosTest, enterAntecipaABusca)
{
    auto& f = *ConsultaMedicos;
    f.w_Busca->setText("BRUNO");
    // Return brings the pending search forward, so the single tick below must be enough to run it.
    QTest::keyClick(f.w_Busca, Qt::Key_Return);
    f.Timer1Timer();
    EXPECT_EQ(nomes().value(0), QStringLiteral("BRUNO COSTA"));
}

TEST_F(ConsultaMedicosTest, comBuscaParcialAcimaEmQualquerLinhaLevaAoNomeAnterior)
{
    auto& f = *ConsultaMedicos;
    f.w_BuscaParcial->setChecked(true);
    ASSERT_TRUE(f.Query1->locate("A_NOME", "CARLOS DIAS"));
    ASSERT_GT(f.Query1->recNo(), 1);
    // Carlos is third in the list, so the row stays 3 in the first half and must become 2 in the
    // second.
    const int linha = f.Query1->recNo();
    f.w_Busca->setText("CARLOS DIAS");
    QTest::keyClick(f.DBGrid1, Qt::Key_Up);
    EXPECT_EQ(f.w_Busca->text(), QStringLiteral("BRUNO COSTA"));
    EXPECT_EQ(f.Query1->recNo(), linha);   // the key was the search's, not the grid's

    // Without it, Up on a row below the first only moves the grid.
    f.w_BuscaParcial->setChecked(false);
    f.w_Busca->setText("CARLOS DIAS");
    QTest::keyClick(f.DBGrid1, Qt::Key_Up);
    EXPECT_EQ(f.Query1->recNo(), linha - 1);
}

TEST_F(ConsultaMedicosTest, acimaNaGradeLevaAoNomeAnterior)
{
    auto& f = *ConsultaMedicos;
    // With an empty search box there is no name to step back from, and the box must stay empty.
    f.NomeAnterior();
    EXPECT_EQ(f.w_Busca->text(), QString());
    f.w_Busca->setText("CARLOS DIAS");
    f.NomeAnterior();
    EXPECT_EQ(f.w_Busca->text(), QStringLiteral("BRUNO COSTA"));
}

}  // namespace
}  // namespace pickerstest
