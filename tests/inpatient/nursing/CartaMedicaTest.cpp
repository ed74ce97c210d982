// The physician pages of the chart: exam values and their chart, the registers of the
// intensive care, the antibiotic table, the interconsultation's conclusion, the report
// pages, reading aloud and the physiotherapy charges.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrlQuery>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/xExamesEnfermagem.h"
#include "inpatient/prescription/xResumoAntibioticos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/devices/Speech.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/SeriesChart.h"

namespace {

using cartatest::CartaTest;

// Covers the physician and physiotherapy pages of the chart. The first tests call the plain rules
// behind them, from reading exam values to building report addresses, with no database. The others
// store rows, create the chart, open a page through its tabs and act on its buttons, then read the
// database back. Dialogs are announced before the action that raises them, and report addresses
// and speech go to recorders. Plan family, parameters and speech factory are set before the step
// that depends on them.
TEST(ExamesEnfermagem, valorEFaixaDeReferencia)
{
    // The limits are tested only where they exist: 9 with no maximum is normal, while 5.1 over 5.0
    // and 2 under 3.5 are flagged. Comma and point both serve as the decimal mark and outer blanks
    // are dropped. A text that is no number, such as \"1.234.5\", gives no value and so never an
    // alert.
    const struct {
        const char* valor;
        QVariant minimo, maximo;
        std::optional<double> numero;
        const char* atencao;
    } casos[] = {
        {"4.5", 3.5, 5.0, 4.5, "N"},    {" 5.1 ", 3.5, 5.0, 5.1, "V"},   {"2", 3.5, 5.0, 2.0, "V"},
        {"9", 3.5, QVariant(), 9.0, "N"}, {"1.234.5", 3.5, 5.0, std::nullopt, "N"}, {"4,5", 3.5, 5.0, 4.5, "N"},
        {"", 3.5, 5.0, std::nullopt, "N"}, {"abc", 3.5, 5.0, std::nullopt, "N"},
    };
    for (const auto& c : casos) {
        const std::optional<double> v = ValorExameNumerico(QString::fromLatin1(c.valor));
        EXPECT_EQ(v, c.numero) << c.valor;
        EXPECT_EQ(AtencaoExame(v, c.minimo, c.maximo), QString::fromLatin1(c.atencao)) << c.valor;
    }
}

TEST(ExamesEnfermagem, statusDoExame)
{
    // A signature outranks the status code: a signed \"E\" exam is concluded even with code \"1\".
    // A reported but unsigned exam reads \"Executado\", even with code \"4\". Otherwise the code
    // decides, with an empty one read as processing and an unlisted one such as \"9\" as pending.
    // Type \"R\" is concluded with no signature at all.
    const struct {
        const char* tipo;
        bool numLaudo;
        const char* assinatura;
        const char* status;
        bool laudado;
        const char* nome;
    } casos[] = {
        {"R", true, "", "", false, "Concluido"},     {"Q", true, "", "", true, "Executado"},
        {"E", false, "DR X", "1", true, "Concluido"}, {"E", false, "", "", false, "Processando"},
        {"E", false, "", "1", false, "Pendente"},    {"E", false, "", "3", false, "Repete nova amostra"},
        {"E", false, "", "4", false, "Em andamento"}, {"E", false, "", "9", false, "Pendente"},
        {"E", true, "", "4", true, "Executado"},     {"U", true, "", "1", false, "Pendente"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomeStatusExameEnf(c.tipo, c.numLaudo, c.assinatura, c.status, c.laudado), QString::fromUtf8(c.nome))
            << c.tipo << c.status;
}

TEST(ExamesEnfermagem, diasDoGrafico)
{
    const QDate d1(2026, 3, 1), d3(2026, 3, 3);
    // The days run from first to last without gaps, and each series has one value per day so that
    // it lines up with the labels. HB has nothing on 02/03 and gets 0.0 there. K has 4.0 and then
    // 4.4 on the same day, and the later entry of the list replaces the earlier.
    const DiasGraficoExames g = MontaGraficoExames(
        {{"HB", d1, 12.5}, {"HB", d3, 11.0}, {"K", d1, 4.0}, {"K", d1, 4.4}}, d1, d3);
    EXPECT_EQ(g.dias, (QStringList{" 01/03/26", " 02/03/26", " 03/03/26"}));
    ASSERT_EQ(g.series.size(), 2);
    EXPECT_EQ(g.series[0].valores, (QList<double>{12.5, 0.0, 11.0}));
    EXPECT_EQ(g.series[1].valores, (QList<double>{4.4, 0.0, 0.0}));   // the later result of the day
}

TEST(ExamesEnfermagem, cursosETabelaDeAntibioticos)
{
    const QDate hoje = QDate::currentDate();
    const QDate m(2026, 3, 1);
    // Consecutive days form one course and a missing day ends it: days 1, 2 and 3 make the first,
    // and day 5 starts another that begins and ends on itself.
    const QList<CursoAntibiotico> cursos =
        ResumoAntibioticos({{m, "CEFTRIAXONA"}, {m.addDays(1), "CEFTRIAXONA"}, {m.addDays(2), "CEFTRIAXONA"},
                            {m.addDays(4), "CEFTRIAXONA"}},
                           hoje);
    ASSERT_EQ(cursos.size(), 2);
    EXPECT_EQ(cursos[0].inicio, "01/03/26");
    EXPECT_EQ(cursos[0].fim, "03/03/26");
    EXPECT_EQ(cursos[1].inicio, "05/03/26");
    EXPECT_EQ(cursos[1].fim, "05/03/26");
    // A course that reaches today is still running, so its end is left empty. Rows arrive grouped
    // by drug, and the change of name starts a new course even though the dates overlap.
    const QList<CursoAntibiotico> hojeCursos = ResumoAntibioticos(
        {{hoje.addDays(-1), "AMICACINA"}, {hoje, "AMICACINA"}, {hoje.addDays(-1), "VANCOMICINA"}, {hoje, "VANCOMICINA"}},
        hoje);
    ASSERT_EQ(hojeCursos.size(), 2);
    EXPECT_EQ(hojeCursos[0].antibiotico, "AMICACINA");
    EXPECT_EQ(hojeCursos[0].fim, "");
    EXPECT_EQ(hojeCursos[1].antibiotico, "VANCOMICINA");

    // One character more than the name column holds: the name is cut to 60 so that the separators
    // stay in line.
    const QString longo = QString(61, QLatin1Char('A'));
    const QStringList linhas = TabelaAntibioticosTexto({{longo, "01/03/26", "03/03/26"}}).split("\r\n");
    ASSERT_GE(linhas.size(), 4);
    EXPECT_EQ(linhas[0], QString("MEDICAMENTO").leftJustified(60) + "|" + QString("INICIAL").leftJustified(12) + "|" +
                             QString("FINAL").leftJustified(14));
    EXPECT_EQ(linhas[1], QString(82, QLatin1Char('=')));
    EXPECT_EQ(linhas[2], QString(60, QLatin1Char('A')) + "|" + QString("01/03/26").leftJustified(12) + "|" +
                             QString("03/03/26").leftJustified(12));
    EXPECT_EQ(linhas[3], QString(82, QLatin1Char('=')));
}

TEST(ExamesEnfermagem, botoesDeCobrancaDaFisioterapia)
{
    // The number packs group and procedure. In 302050020 the last eight digits are the procedure
    // and what stands before them is the group, 3, padded to \"03\". The text after the semicolon
    // is the button's caption.
    const std::optional<CobrancaFisio> nove = LeCobrancaFisio("302050020;Fisioterapia motora");
    ASSERT_TRUE(nove);
    EXPECT_EQ(nove->grupo, "03");
    EXPECT_EQ(nove->codigo, "02050020");
    EXPECT_EQ(nove->legenda, "Fisioterapia motora");
    // An empty setting, a zero, a text that is no number and a number of eleven digits give no
    // button.
    for (const char* sem : {"", "0;Nada", "abc;X", "12345678901;Longo"})
        EXPECT_FALSE(LeCobrancaFisio(sem)) << sem;
}

TEST(ExamesEnfermagem, enderecosDosLaudos)
{
    const QUrl cultura = EnderecoLaudoCultura("https://laudos.exemplo", 77, 900, "Q");
    // Type \"Q\" passes through as it is, while \"E\" is sent as \"L\", as the next check shows.
    EXPECT_EQ(cultura.toString(), "https://laudos.exemplo/laudos/laudo.asp?wcindice=77&indice=900&TIPO=Q&LOG=N");
    EXPECT_EQ(QUrlQuery(EnderecoLaudoCultura("https://laudos.exemplo", 77, 900, "E")).queryItemValue("TIPO"), "L");
    EXPECT_EQ(EnderecoAdmissaoFisioterapia("http://s:8080", 900, 5).toString(),
              "http://s:8080/vorstal/fichas/Admissao_Fisioterapia.asp?LOG=N&ASSINATURA=S&TRAVAR=N&CODIGOCPS=900&CODIGO=5");
}

// Fixture of the physician pages: one admitted patient, helpers to change the plan's family and
// add procedures, and a recorder in place of whatever opens report addresses. Tests create the
// chart themselves, after their rows and parameters are stored.
class CartaMedica : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
        abertos.clear();
        // The opener is shared by the process and this one captures the fixture, so it must not
        // stay in place after the test ends.
        AbridorEnderecoLaudo() = [this](const QUrl& u) { abertos << u; };
    }
    void TearDown() override
    {
        // Replaced by an opener that does nothing, so a later test that forgets to set its own
        // cannot write into a destroyed fixture.
        AbridorEnderecoLaudo() = [](const QUrl&) {};
        devices::speechFactory() = nullptr;
        CartaTest::TearDown();
    }
    // Sets the family of the plan; 10 is the one whose procedures these tests expect to be
    // charged. Call it before the action that charges. The count keeps the currency row from being
    // inserted twice, and the commit makes the change visible to other transactions.
    void familia(int f)
    {
        db::exec(db(), QStringLiteral("UPDATE CONVENIO SET FROMCONVENIO = :F WHERE CONVENIO = :C"),
                 {{"F", f}, {"C", kConvenio}});
        // The public-health plans price in currency 1.
        if (f == 10 && support::countRows(db(), "MOEDASTAB", "MOEDAS = 1") == 0)
            support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", 1}, {"A_NOME", "REAL"}, {"A_VALOR", 1.0},
                                                   {"A_INICIO", dia(QDate(2000, 1, 1))}, {"A_FIM", dia(QDate(2100, 1, 1))}});
        db().defaultTransaction().commitRetaining();
    }
    // Adds an active procedure and returns its generated CODIGOSERV, the key that the exam and
    // charge rows refer to. An empty name is replaced by one built from the code.
    int servicoGrupo(const QString& grupo, const QString& codigo, const QString& tipo = "C", const QString& nome = {})
    {
        return support::insertRow(db(), "SERVICOS",
                                  {{"A_CODAMB", codigo}, {"A_NOME", nome.isEmpty() ? "PROCEDIMENTO " + codigo : nome},
                                   {"TABELA", kTabelaHon}, {"ATIVO", "S"}, {"A_MINIMO", 0}, {"A_MAXIMO", 150},
                                   {"CH", 100.0}, {"CO", 0.0}, {"A_FILME", 0.0}, {"A_TIPO", tipo},
                                   {"GRUPOSUS", grupo}},
                                  "CODIGOSERV")
            .toInt();
    }
    // Takes the getter of the inner page as a member pointer, because the page exists only once
    // the chart does. The outer page is selected first, and the refresh is called last, when both
    // are current.
    void abreMedica(QWidget* (TCad_Enfermagem::*aba)() const)
    {
        carta->PageControl1()->setCurrentWidget(carta->TabMedica());
        carta->PageControl2()->setCurrentWidget(((*carta).*aba)());
        carta->PageControl1Change();
    }
    // The query must name the attendance as :C, the only parameter bound.
    int conta(const QString& sql) { return db::scalar(db(), sql, {{"C", codigocps}}).toInt(); }
    QList<QUrl> abertos;
};

TEST_F(CartaMedica, ventilacaoSemPeepPerguntaAoSair)
{
    criaCarta();
    abreMedica(&TCad_Enfermagem::TabVentilacao);
    const TCad_Enfermagem::RegistroUTI& r = carta->RegistrosUTI().at(3);
    // The position in the list is fixed by number, so this confirms that entry 3 is the
    // ventilation register before anything is typed in it.
    ASSERT_EQ(r.dados, carta->Ventilacao);
    carta->Ventilacao->append();
    // Only MODO is filled. Without a PEP value the row counts as incomplete, and leaving it asks
    // before discarding.
    carta->Ventilacao->field("MODO").setValue("PCV");
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::No);
    carta->SaiDoRegistro(r);
    EXPECT_EQ(carta->Ventilacao->state(), db::State::Insert);   // No keeps the row
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    carta->SaiDoRegistro(r);
    EXPECT_EQ(carta->Ventilacao->state(), db::State::Browse);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENTILACAO WHERE CODIGOCPS = :C"), 0);

    carta->Ventilacao->append();
    // With PEP filled, leaving the register stores the row with no question, and the user and the
    // date are supplied without being typed.
    carta->Ventilacao->field("PEP").setValue("5");
    carta->SaiDoRegistro(r);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENTILACAO WHERE CODIGOCPS = :C AND PEP = '5' AND USER1 = 7 AND "
                    "DATA IS NOT NULL"),
              1);
    // Committed: another connection sees it.
    EXPECT_EQ(carta->Ventilacao->recordCount(), 1);
}

TEST_F(CartaMedica, examesDoAtendimentoComCaixasEGrafico)
{
    const int servico = servicoGrupo("02", "02020101", "E", "HEMOGRAMA");
    const QDate d1 = QDate::currentDate().addDays(-2);
    const char* const nomes[] = {"HB", "HT", "LEUCO", "PLAQ", "K", "NA"};
    int n = 0;
    // Two reports two days apart: the first holds 4.5 for each exam, inside 3.5 to 5.0, the second
    // 5.1, just above it. That makes twelve results, six of them out of range.
    for (const QDate& diaLaudo : {d1, d1.addDays(2)}) {
        const int laudo = support::insertRow(db(), "CPSLAUDO2",
                                             {{"CODIGOCPS2", 5000 + n}, {"CODIGOSERV", servico}, {"DATA", dia(diaLaudo)},
                                              {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}},
                                             "INDICE")
                              .toInt();
        Q_UNUSED(laudo);
        for (const char* exame : nomes)
            support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", codigocps}, {"CODIGOCPS", 5000 + n}, {"MNM", exame},
                                                     {"DESCRICAO", exame}, {"VALOR", n == 0 ? "4.5" : "5.1"},
                                                     {"MINIMO", 3.5}, {"MAXIMO", 5.0}});
        ++n;
    }
    criaCarta();
    abreMedica(&TCad_Enfermagem::TabExames);
    ASSERT_EQ(carta->CaixasExames().size(), 6);
    // The boxes stand five to a line: the fifth is level with the first, and the sixth starts the
    // next line under it.
    EXPECT_EQ(carta->CaixasExames()[4]->geometry().top(), carta->CaixasExames()[0]->geometry().top());
    EXPECT_GT(carta->CaixasExames()[5]->geometry().top(), carta->CaixasExames()[0]->geometry().top());
    EXPECT_EQ(carta->CaixasExames()[5]->geometry().left(), carta->CaixasExames()[0]->geometry().left());
    ASSERT_EQ(carta->GraficoExames()->categorySeriesNames().size(), 6);
    EXPECT_EQ(carta->GraficoExames()->categories().size(), 3);
    // Three days for two reports: the day between them has no result and is drawn as 0.0.
    EXPECT_EQ(carta->GraficoExames()->categoryValues(0), (QList<double>{4.5, 0.0, 5.1}));

    // Out of range only: the second day's results.
    carta->RadioForaIntervalo()->setChecked(true);
    EXPECT_EQ(carta->Exames->recordCount(), 6);
    // The filter reaches the chart too. The first day's 4.5 is within range and falls to 0.0, but
    // the days on the axis remain.
    EXPECT_EQ(carta->GraficoExames()->categoryValues(0), (QList<double>{0.0, 0.0, 5.1}));
    // Two exams ticked: only theirs.
    carta->RadioTodos()->setChecked(true);
    carta->DesmarcarTodosExames();
    EXPECT_EQ(carta->GraficoExames()->categorySeriesNames().size(), 0);
    carta->CaixasExames()[0]->setChecked(true);
    carta->CaixasExames()[1]->setChecked(true);
    EXPECT_EQ(carta->GraficoExames()->categorySeriesNames(), (QStringList{"HB", "HT"}));
    // Two exams over two reports leave four rows, so the ticks filter the grid as well as the
    // chart.
    EXPECT_EQ(carta->Exames->recordCount(), 4);
    carta->Exames->first();
    // The values are stored as text. ATENCAO and the numeric VALOR1 are worked out for the row:
    // 4.5 lies within its limits, so no alert.
    EXPECT_EQ(carta->Exames->field("ATENCAO").asString(), "N");
    EXPECT_DOUBLE_EQ(carta->Exames->field("VALOR1").asFloat(), 4.5);
}

TEST_F(CartaMedica, tabelaDeAntibioticoNaNotaMedica)
{
    // A prescribed item counts as an antibiotic by way of its kit: NOTAMED2 names kit 40, PACOTE2
    // puts product 300 in it, and MATMED marks that product.
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 300}, {"ANTIBIOTICO", "S"}});
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 40}, {"CODIGO", 300}});
    for (int dias : {2, 1}) {
        const int nota = support::insertRow(db(), "NOTAMED",
                                            {{"CODIGOCPS", codigocps},
                                             {"DATAHORA", QDateTime(QDate::currentDate().addDays(-dias), QTime(8, 0))}},
                                            "A_NOTAMED")
                             .toInt();
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", nota}, {"A_KITS", 40}, {"MEDICAMENT", "MEROPENEM 1G"}});
    }
    criaCarta();
    abreMedica(&TCad_Enfermagem::TabCCIH);
    // The prescriptions of two days in a row join into a single course, hence one row.
    ASSERT_EQ(carta->GridResumoAntibioticos()->rowCount(), 1);
    abreMedica(&TCad_Enfermagem::TabMedico);
    // The table goes into a note being written, so a new note is opened before the button is
    // pressed.
    carta->IncluirClick();
    carta->BotoesTabelaAntibiotico().at(2)->click();   // from the specialist's page
    const QString texto = carta->w_Texto2()->toPlainText();
    EXPECT_TRUE(texto.contains("MEROPENEM 1G")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QDate::currentDate().addDays(-2).toString("dd/MM/yy")));
    EXPECT_TRUE(texto.contains(QString(82, QLatin1Char('='))));
}

// Adds one pending consultation request: a header signed by another professional and one item for
// procedure 03 01010170. The logged user's professional is given the specialty 22, under which the
// conclusion is made.
class CartaInterconsulta : public CartaMedica {
protected:
    void SetUp() override
    {
        CartaMedica::SetUp();
        servicoGrupo("03", "01010170");
        db::exec(db(), QStringLiteral("UPDATE MEDICOS SET ESPECIAL = '22' WHERE A_MEDICOS = :M"), {{"M", kMedico}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "22"}, {"NOME", "CARDIOLOGIA"}});
        pedido = support::insertRow(db(), "EXAMES1", {{"CODIGOCPS", codigocps}, {"A_MEDICOS", kOutroMedico},
                                                      {"DATAHORA", QDateTime::currentDateTime().addSecs(-3600)}},
                                    "A_NOTAMED")
                     .toInt();
        sequencia = support::insertRow(db(), "EXAMES2", {{"A_NOTAMED", pedido}, {"GRUPOSUS", "03"},
                                                         {"CODIGOAMB", "01010170"},
                                                         {"A_DATA1", QDateTime::currentDateTime().addSecs(-3600)}},
                                       "SEQUENCIA")
                        .toInt();
        db().defaultTransaction().commitRetaining();
    }
    // Brings the chart to the point of concluding and announces the question, but leaves the
    // button to the caller. Call familia() before it, as the chart is created here. A failed
    // ASSERT leaves only this helper, not the test.
    void conclui()
    {
        criaCarta();
        abreMedica(&TCad_Enfermagem::TabInterconsultas);
        ASSERT_EQ(carta->Interconsulta->recordCount(), 1);
        carta->w_ResultadoInterconsulta()->setPlainText("SEM CONTRAINDICACAO CIRURGICA");
        dialogs.expect(ui::Confirmation, "Deseja efetuar a evolução do especialista?", ui::Button::Yes);
    }
    int cobrancas() { return conta("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = '01010170'"); }
    int notasEspecialista()
    {
        return conta("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND TIPO = '2' AND TIPOMED = '2'");
    }
    // A request counts as evaluated once USERCOLETA is filled in its item; while it is null the
    // request stays pending.
    bool avaliado()
    {
        return !db::scalar(db(), "SELECT USERCOLETA FROM EXAMES2 WHERE SEQUENCIA = :S", {{"S", sequencia}}).isNull();
    }
    int pedido = 0, sequencia = 0;
};

TEST_F(CartaInterconsulta, planoSUSCobraUmaVez)
{
    familia(10);
    conclui();
    // Added after the question announced in conclui(), the order in which the two dialogs come up.
    dialogs.expect(ui::Information, "Cobrança Efetuada com sucesso!");
    carta->Button1()->click();
    EXPECT_EQ(cobrancas(), 1);
    EXPECT_TRUE(avaliado());
    EXPECT_EQ(notasEspecialista(), 1);
    const QString conteudo =
        db::scalar(db(), "SELECT CONTEUDO FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND TIPOMED = '2'", {{"C", codigocps}})
            .toString();
    EXPECT_TRUE(conteudo.contains("Avaliação: SEM CONTRAINDICACAO CIRURGICA")) << conteudo.toStdString();
    EXPECT_TRUE(db::scalar(db(), "SELECT RESULTADO FROM EXAMES1 WHERE A_NOTAMED = :N", {{"N", pedido}})
                    .toString()
                    .contains("SEM CONTRAINDICACAO"));
    // The clipboard gets the bare conclusion, while the note stored above sets \"Avaliação: \"
    // before it.
    EXPECT_EQ(QApplication::clipboard()->text(), "SEM CONTRAINDICACAO CIRURGICA");
    EXPECT_EQ(carta->PageControl2()->currentWidget(), carta->TabMedEspecialista());
    // Pending list: the concluded request is gone.
    EXPECT_EQ(carta->Interconsulta->recordCount(), 0);
}

TEST_F(CartaInterconsulta, outroPlanoNaoCobraMasConclui)
{
    conclui();
    // No charge message is announced here: outside family 10 the note and the conclusion are made,
    // and the charge is left out.
    carta->Button1()->click();
    EXPECT_EQ(cobrancas(), 0);
    EXPECT_TRUE(avaliado());
    EXPECT_EQ(notasEspecialista(), 1);
}

TEST_F(CartaInterconsulta, notaRecusadaDeixaPendenteESemCobranca)
{
    familia(10);
    conclui();
    // Set after conclui(), because the dataset belongs to the chart. It stands for a note refused
    // while being stored, the step on which the charge and the conclusion depend.
    carta->Evolucao->beforePost = [](db::DataSet&) { throw db::Abort(); };
    // Called directly rather than through the button, so that the exception reaches the test
    // without crossing Qt's signal delivery.
    EXPECT_THROW(carta->ConcluirInterconsulta(), db::Abort);
    EXPECT_EQ(cobrancas(), 0);
    EXPECT_FALSE(avaliado());
    EXPECT_EQ(notasEspecialista(), 0);
    // The refused note must not stay half written, or the next action would find the dataset still
    // in insertion.
    EXPECT_EQ(carta->Evolucao->state(), db::State::Browse);
}

TEST_F(CartaInterconsulta, concluidaSoMudaOContexto)
{
    db::exec(db(), "UPDATE EXAMES2 SET USERCOLETA = 8, DATACOLETA = CURRENT_TIMESTAMP WHERE SEQUENCIA = :S",
             {{"S", sequencia}});
    db().defaultTransaction().commitRetaining();
    criaCarta();
    abreMedica(&TCad_Enfermagem::TabInterconsultas);
    // The list shows pending requests by default, so the concluded one appears only with this
    // option on.
    carta->InterTodos()->setChecked(true);
    ASSERT_EQ(carta->Interconsulta->recordCount(), 1);
    carta->Button1()->click();   // no question
    EXPECT_EQ(notasEspecialista(), 0);
    EXPECT_EQ(cobrancas(), 0);
    // For a concluded request the button only moves the chart to the specialist's notes, and the
    // filter shows it: type 2 with TIPOMED 2.
    EXPECT_EQ(carta->TipoFiltro(), "2");
    EXPECT_TRUE(carta->CondicaoFiltro().contains("TIPOMED='2'"));
}

TEST_F(CartaMedica, paginasDosLaudos)
{
    const int servico = servicoGrupo("02", "02020101", "U", "ULTRASSOM");
    const int lab = servicoGrupo("02", "02020202", "E", "GLICOSE");
    const int us = support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOSERV", servico},
                                                      {"DATA", dia(QDate(2026, 3, 2))},
                                                      {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 30))},
                                                      {"CODIGOAMB", "02020101"}, {"A_MEDICOS", kMedico}},
                                   "INDICE")
                       .toInt();
    Q_UNUSED(us);
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOSERV", lab}, {"DATA", dia(QDate(2026, 3, 1))},
                                      {"CODIGOAMB", "02020202"}, {"A_MEDICOS", kMedico}},
                       "INDICE");
    criaCarta();
    abreMedica(&TCad_Enfermagem::tsLaudo);
    ASSERT_EQ(carta->LAUDOSLAB->recordCount(), 2);

    // Without the base every button says so and opens nothing.
    dialogs.expect(ui::Information, "Parametro enderecoweblaudos não definido para exibição de laudos");
    // The missing address is reported before the state of the exam is looked at, and the message
    // names what was to be opened.
    carta->SpeedButton12()->click();
    dialogs.expect(ui::Information, "Parametro enderecoweblaudos não definido para exibição de Admissao Fisioterapia");
    carta->SpeedButton11()->click();
    EXPECT_TRUE(abertos.isEmpty());

    parametro("enderecoweblaudos", "https://laudos.exemplo");
    carta->LAUDOSLAB->first();   // newest: the imaging item, not concluded
    EXPECT_EQ(carta->LAUDOSLAB->field("A_TIPO").asString(), "U");
    dialogs.expect(ui::Information, "Laudo em Edição. Favor aguardar o laudo ser assinado");
    carta->SpeedButton12()->click();
    carta->LAUDOSLAB->next();   // the lab item, not collected
    dialogs.expect(ui::Information, "Exame ainda não Realizado");
    carta->SpeedButton12()->click();
    EXPECT_TRUE(abertos.isEmpty());
    // DATA1 marks the exam as collected. It is written behind the chart's back, so the list is
    // read again before the button can see it; the lab item, being the older, is then the last
    // row.
    db::exec(db(), "UPDATE CPS2 SET DATA1 = :D WHERE CODIGOSERV = :S",
             {{"D", QDateTime(QDate(2026, 3, 1), QTime(7, 0))}, {"S", lab}});
    carta->AbreLaudos();
    carta->LAUDOSLAB->last();
    carta->SpeedButton12()->click();
    ASSERT_EQ(abertos.size(), 1);
    // For a lab exam the address carries the attendance and the day of the item, and type \"E\"
    // appears as \"L\".
    EXPECT_EQ(abertos[0].toString(), QString("https://laudos.exemplo/laudos/laudo.asp?indice=%1&TIPO=L&LOG=N&DATA=01/03/2026")
                                         .arg(codigocps));
    // The search box filters by the procedure's name.
    carta->wPesqExame()->setText("GLIC");
    EXPECT_EQ(carta->LAUDOSLAB->recordCount(), 1);
}

TEST_F(CartaMedica, lerTextoFalaOTextoSimples)
{
    // The list is shared, so the test can read it although the engine that writes to it is handed
    // over through a unique pointer.
    auto ditos = std::make_shared<QStringList>();
    devices::speechFactory() = [ditos] { return std::make_unique<devices::RecordingSpeech>(ditos); };
    nota(kUsuario, QDateTime::currentDateTime().addSecs(-600), "2",
         {{"CONTEUDO", QByteArray("{\\rtf1\\ansi Paciente {\\b estavel}, sem febre.\\par}")}, {"TIPOMED", "0"}});
    criaCarta();
    abreMedica(&TCad_Enfermagem::TabMedico);
    ASSERT_FALSE(carta->BotoesLerTexto().isEmpty());
    EXPECT_TRUE(carta->BotoesLerTexto().first()->isEnabled());
    carta->BotoesLerTexto().first()->click();
    ASSERT_EQ(ditos->size(), 1);
    // What is spoken is the note's plain text: the bold marks vanish without splitting the
    // sentence, and the closing \\par adds nothing.
    EXPECT_EQ(ditos->first(), "Paciente estavel, sem febre.");
}

TEST_F(CartaMedica, semMotorDeFalaOsBotoesFicamDesligados)
{
    auto ditos = std::make_shared<QStringList>();
    // The second argument makes the engine report itself unavailable, and the buttons are off from
    // the moment the chart is created.
    devices::speechFactory() = [ditos] { return std::make_unique<devices::RecordingSpeech>(ditos, false); };
    criaCarta();
    for (QPushButton* b : carta->BotoesLerTexto())
        EXPECT_FALSE(b->isEnabled());
}

// An engine that is installed but fails when it starts, on the first text.
class FalaQueFalhaAoComecar : public devices::Speech {
public:
    // True until the first text is handed over, so the buttons begin enabled and the failure shows
    // only on a second look, after say().
    bool available() const override { return !comecou_; }
    void say(const QString&) override { comecou_ = true; }

private:
    bool comecou_ = false;
};

TEST_F(CartaMedica, motorDeFalaQueFalhaAoComecarDesligaOsBotoes)
{
    devices::speechFactory() = [] { return std::make_unique<FalaQueFalhaAoComecar>(); };
    nota(kUsuario, QDateTime::currentDateTime().addSecs(-600), "2",
         {{"CONTEUDO", QByteArray("{\\rtf1\\ansi Sem febre.\\par}")}, {"TIPOMED", "0"}});
    criaCarta();
    abreMedica(&TCad_Enfermagem::TabMedico);
    ASSERT_FALSE(carta->BotoesLerTexto().isEmpty());
    EXPECT_TRUE(carta->BotoesLerTexto().first()->isEnabled());
    carta->BotoesLerTexto().first()->click();
    // The engine is asked again after speaking, and its failure turns off the whole set of
    // buttons, not just the one pressed.
    for (QPushButton* b : carta->BotoesLerTexto())
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(CartaMedica, cobrancaDaFisioterapia)
{
    parametro("CobrancaFisio1", "302050020;Fisioterapia motora");
    servicoGrupo("03", "02050020");
    criaCarta();
    ASSERT_TRUE(carta->BotoesCobrancaFisio().at(0)->isVisibleTo(carta.get()) ||
                !carta->BotoesCobrancaFisio().at(0)->isHidden());
    // Only the first setting exists. Positions in the list start at 0 and charges at 1, so charge
    // 1 is button 0 and the second button stays hidden.
    EXPECT_TRUE(carta->BotoesCobrancaFisio().at(1)->isHidden());
    carta->PageControl1()->setCurrentWidget(carta->TabFisio());
    carta->PageControl5()->setCurrentWidget(carta->TabSheet17());
    carta->PageControl1Change();
    // A charge is tied to an evolution, and with none stored the user is told so before the plan
    // is considered.
    dialogs.expect(ui::Information, "Favor adicionar primeiro uma evolução!");
    carta->CobraFisioterapia(1);

    const QDateTime quando(QDate::currentDate(), QTime(9, 15));
    nota(kUsuario, quando, "4");
    // The note was inserted directly, so the page is refreshed for the chart to see it.
    carta->PageControl1Change();
    ASSERT_FALSE(carta->Evolucao->isEmpty());
    carta->CobraFisioterapia(1);   // not the SUS family: nothing
    const char* itens = "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND GRUPOSUS = '03' AND CODIGOAMB = '02050020'";
    EXPECT_EQ(conta(itens), 0);
    familia(10);
    dialogs.expect(ui::Information, "Cobrança Efetuada com sucesso!");
    carta->CobraFisioterapia(1);
    EXPECT_EQ(conta(itens), 1);
    // No message is announced: the charge already made for this evolution is recognised and the
    // call ends silently.
    carta->CobraFisioterapia(1);   // the same evolution again: nothing more
    EXPECT_EQ(conta(itens), 1);
    // Another session of the same day is charged.
    nota(kUsuario, quando.addSecs(3 * 3600), "4");
    carta->PageControl1Change();
    // The 12:15 session comes first in the list, ahead of the one of 09:15. Same day and same
    // procedure, yet it is charged, because the repetition is judged by evolution and not by day.
    carta->Evolucao->first();
    dialogs.expect(ui::Information, "Cobrança Efetuada com sucesso!");
    carta->CobraFisioterapia(1);
    EXPECT_EQ(conta(itens), 2);
}

TEST_F(CartaMedica, graficoDeSinaisVitais)
{
    const QDate d = QDate::currentDate().addDays(-2);
    nota(kUsuario, QDateTime(d, QTime(14, 0)), "7", {{"FC", 88}, {"TEMPERATURA", 37.5}, {"CONTEUDO", "SINAIS VITAIS"}});
    nota(kUsuario, QDateTime(d.addDays(2), QTime(8, 0)), "7", {{"FC", 70}, {"PAS", 120}, {"CONTEUDO", "SINAIS VITAIS"}});
    criaCarta();
    // Chosen before the page is opened, so the chart is built in this style from the start.
    carta->TipodeGrafico()->setCurrentIndex(2);   // "Linha"
    carta->PageControl1()->setCurrentWidget(carta->TabSv());
    carta->PageControl1Change();
    // The notes are two days apart, and the day between them keeps its place on the axis.
    EXPECT_EQ(carta->GraficoSV()->categories().size(), 3);
    const QStringList series = carta->GraficoSV()->categorySeriesNames();
    ASSERT_EQ(series.size(), 4);
    EXPECT_EQ(series[1], "FC");
    // Position 2 is today, whose note has FC 70; the 88 of the first note belongs to position 0.
    EXPECT_DOUBLE_EQ(carta->GraficoSV()->categoryValues(1).at(2), 70.0);
}

}  // namespace
