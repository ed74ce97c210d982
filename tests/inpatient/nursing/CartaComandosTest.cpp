// The chart's smaller commands: the physician pages' sub-tabs, favourite phrases, font
// and intensive-care print; the copy of a note; the risk events; the nursing history's
// navigation and state; the printed flag's pictures.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "CartaFixture.h"
#include "consultation/questionnaires/xModeloQuestionario.h"
#include "data/xControlesFicha.h"
#include "data/xDados.h"
#include "data/xNomeTabelaModelo.h"
#include "data/cadastros/xRegrasInternas.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/xConsultaFrases2.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"

namespace {

using cartatest::CartaTest;

// The tests share one admission and work the chart through its buttons and pages, then check the
// dataset's state and the rows behind it. Answers to message boxes, prompts and modal windows are
// queued before the click that needs them, since the click does not return until they are given.
// Rows a test needs are inserted before the page that lists them is opened.
class CartaComandos : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
    }
    // The print hook belongs to the program, not to the chart, and a test leaves in it a lambda
    // holding references to its locals. It is emptied here so that it goes even when an assertion
    // ends the test early.
    void TearDown() override
    {
        ImpressaoEvolucaoUCI() = {};
        CartaTest::TearDown();
    }
    static QDateTime horasAtras(int horas) { return QDateTime::currentDateTime().addSecs(-3600 * horas); }
    db::DataSet& evolucao() { return *carta->Evolucao; }
};

TEST_F(CartaComandos, aSubTabChangeListsTheAttendancesDiaristNotesWithTheBoxCleared)
{
    // An attendance of the same patient that began 40 days before this admission, with a diarist
    // note of its own, which should be listed only while the box is ticked.
    const int anterior = insereAtendimento(kPaciente, kMedico, admissao().addDays(-40));
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", anterior}, {"USER1", kUsuario}, {"TIPO", "2"}, {"TIPOMED", "1"},
                                             {"DATAHORA", QDateTime(admissao().addDays(-39), QTime(9, 0))},
                                             {"CONTEUDO", "antiga"}, {"IMPRESSO", "N"}},
                       "EVOLUCAO");
    nota(kUsuario, horasAtras(2), "2", {{"TIPOMED", "1"}});
    nota(kUsuario, horasAtras(1), "2", {{"TIPOMED", "2"}});
    criaCarta();
    ASSERT_EQ(carta->PageControl2()->currentWidget(), carta->TabDiarista());
    carta->CheckBox17()->setChecked(true);
    // The two are diarist notes, one from each attendance; the specialist note of this attendance
    // is left out by its TIPOMED.
    EXPECT_EQ(evolucao().recordCount(), 2);
    carta->PageControl2()->setCurrentWidget(carta->TabMedEspecialista());
    EXPECT_EQ(evolucao().recordCount(), 1);
    EXPECT_EQ(evolucao().field("TIPOMED").asString(), "2");
    carta->PageControl2()->setCurrentWidget(carta->TabDiarista());
    // Coming back clears the box, and the list shrinks from two notes to the one of this
    // attendance.
    EXPECT_FALSE(carta->CheckBox17()->isChecked());
    ASSERT_EQ(evolucao().recordCount(), 1);
    EXPECT_EQ(evolucao().field("CODIGOCPS").asInteger(), codigocps);
    EXPECT_EQ(evolucao().field("TIPOMED").asString(), "1");
}

TEST_F(CartaComandos, aNoteBeingTypedIsStoredWhenThePhysicianSubTabChanges)
{
    criaCarta();
    carta->Incluir()->click();
    ASSERT_EQ(evolucao().state(), db::State::Insert);
    evolucao().field("CONTEUDO").setValue("Evolucao em curso");
    // Changing page posts the open note before the list is read for the new page. It keeps TIPOMED
    // "1", that of the page it was typed on, not of the one being opened.
    carta->PageControl2()->setCurrentWidget(carta->TabMedEspecialista());
    EXPECT_EQ(evolucao().state(), db::State::Browse);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND TIPOMED = '1' "
                     "AND CONTEUDO = 'Evolucao em curso'"),
              1);
}

// The program's exit takes the chart away from the desks' area while another desk stays:
// the chart, on its way out, takes no activation of the desk left in front.
TEST_F(CartaComandos, theChartGoesWithTheDesksAreaAtTheExit)
{
    auto* area = new QMdiArea;
    area->resize(800, 600);
    area->show();
    // The other desk that stays in the area and would be activated next when the chart goes.
    area->addSubWindow(new QWidget)->show();
    TCad_Enfermagem* aberta = TCad_Enfermagem::Abre(*area, *Dados);
    ASSERT_EQ(TCad_Enfermagem::Instancia(), aberta);
    // An open insert makes the exit harder: the chart has to go with a note still unsaved.
    aberta->Incluir()->click();
    ASSERT_EQ(aberta->Evolucao->state(), db::State::Insert);
    // The chart goes first, with the area still alive; the area has no parent and is deleted by
    // hand at the end.
    TCad_Enfermagem::Destroi();
    EXPECT_EQ(TCad_Enfermagem::Instancia(), nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
    delete area;
}

TEST_F(CartaComandos, aFavouriteFromAnEmptyNoteStoresAnEmptyPhrase)
{
    LigaRegrasDetalhesAtendimento(*Dados);   // the phrases carry the user's professional
    // Three blanks count as an empty note: the phrase is still stored under its name, with no
    // text.
    nota(kUsuario, horasAtras(1), "2", {{"TIPOMED", "1"}, {"CONTEUDO", "   "}});
    nota(kUsuario, horasAtras(2), "2", {{"TIPOMED", "2"}, {"CONTEUDO", "Conduta mantida"}});
    criaCarta();
    ASSERT_EQ(evolucao().recordCount(), 1);
    dialogs.expectInput("Nome", QStringLiteral("Vazia"));
    carta->IncluirFavoritos3()->click();
    // An empty name adds nothing.
    dialogs.expectInput("Nome", QString());
    carta->IncluirFavoritos3()->click();
    carta->PageControl2()->setCurrentWidget(carta->TabMedEspecialista());
    dialogs.expectInput("Nome", QStringLiteral("Conduta"));
    // Each physician page has its own set of buttons: those ending in 3 serve the diarist's page,
    // those ending in 4 the specialist's.
    carta->IncluirFavoritos4()->click();
    db::Statement q(db(), &db().defaultTransaction());
    // INDICE gives the order of creation, so "Vazia" comes first. The last next() finding nothing
    // shows that the empty name stored no third phrase.
    q.setSql("SELECT NOME, FRASE, USER1 FROM FRASESPROF ORDER BY INDICE");
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Vazia");
    EXPECT_TRUE(q.value(1).toString().isEmpty());
    EXPECT_EQ(q.value(2).toInt(), kUsuario);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Conduta");
    EXPECT_EQ(q.value(1).toString().trimmed(), "Conduta mantida");
    EXPECT_FALSE(q.next());
}

TEST_F(CartaComandos, choosingAPhraseWhileTypingPastesWithoutANewNote)
{
    support::insertRow(db(), "FRASESPROF", {{"NOME", "SEM QUEIXAS"}, {"FRASE", "Sem queixas."}, {"PROFISSIONAL", 0},
                                            {"USER1", kUsuario}},
                       "INDICE");
    // Makes the phrase visible to other transactions while keeping this one going.
    db().defaultTransaction().commitRetaining();
    criaCarta();
    // The answer stays in place for both openings of the window; the count of 2 at the end
    // confirms that each click really opened it.
    modal.answer<TConsultaFrases2>([](TConsultaFrases2& f) {
        f.Frases->locate(QStringLiteral("NOME"), QStringLiteral("SEM QUEIXAS"));
        f.BitBtn1->click();
    });
    carta->Incluir()->click();
    ASSERT_EQ(evolucao().state(), db::State::Insert);
    // A note started anew would be stamped again, so an unchanged DATAHORA shows that the phrase
    // went into the one already open.
    const QVariant antes = evolucao().field("DATAHORA").value();
    carta->EscolherModelo3()->click();
    EXPECT_EQ(evolucao().state(), db::State::Insert);
    EXPECT_EQ(evolucao().field("DATAHORA").value(), antes);
    EXPECT_TRUE(carta->w_Texto3()->toPlainText().contains("Sem queixas.")) << carta->w_Texto3()->toPlainText().toStdString();
    // Cancelling puts the dataset back in Browse, the starting point for the second half.
    evolucao().cancel();
    // From the list only browsed, a note is started first.
    ASSERT_EQ(evolucao().state(), db::State::Browse);
    carta->EscolherModelo3()->click();
    EXPECT_EQ(evolucao().state(), db::State::Insert);
    EXPECT_EQ(evolucao().field("TIPOMED").asString(), "1");
    EXPECT_EQ(modal.count<TConsultaFrases2>(), 2);
}

TEST_F(CartaComandos, theFontButtonAppliesTheChosenFont)
{
    criaCarta();
    carta->Incluir()->click();
    QFont escolhida(QStringLiteral("Liberation Serif"), 15);
    dialogs.expectFont(escolhida);
    carta->BotaoFonte3()->click();
    EXPECT_EQ(carta->w_Texto3()->currentFont().pointSize(), 15);
    // A cancelled font dialog must leave the size at the 15 chosen before, not fall back to a
    // default.
    dialogs.expectFont(std::nullopt);
    carta->BotaoFonte3()->click();
    EXPECT_EQ(carta->w_Texto3()->currentFont().pointSize(), 15);
    EXPECT_EQ(carta->BotaoFonte4()->text(), "A");
}

TEST_F(CartaComandos, theIntensiveCarePrintAsksToSaveAndHidesTheAdmissionByParameter)
{
    struct Pedido {
        int codigocps, evolucao;
        bool admissao, direto;
    };
    std::vector<Pedido> pedidos;
    // The arguments are kept in the order of Pedido's fields: attendance, note, whether the
    // admission is printed, and the direct flag.
    ImpressaoEvolucaoUCI() = [&](TCad_Enfermagem&, int c, int e, bool a, bool d) { pedidos.push_back({c, e, a, d}); };
    const int n = nota(kUsuario, horasAtras(1), "2", {{"TIPOMED", "1"}});
    // With "S" the request arrives with admissao false, so the parameter works as a negation.
    parametro(QStringLiteral("OcultaAdmissaoNaEvMedica"), QStringLiteral("S"));
    criaCarta();
    ASSERT_TRUE(carta->btUci()->isEnabled());
    carta->btUci()->click();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].codigocps, codigocps);
    EXPECT_EQ(pedidos[0].evolucao, n);
    EXPECT_FALSE(pedidos[0].admissao);
    EXPECT_FALSE(pedidos[0].direto);
    carta->Alterar()->click();
    dialogs.expect(ui::Confirmation, "Atenção. Evolucão atual sem gravar\rDeseja Gravar?", ui::Button::Yes);
    // Yes posts the edit and the print then goes on in the same click: the dataset is back in
    // Browse and a second request has arrived.
    carta->btUci()->click();
    EXPECT_EQ(evolucao().state(), db::State::Browse);
    EXPECT_EQ(pedidos.size(), 2u);
}

TEST_F(CartaComandos, copyOnTheDiaristTabGivesTheDiaristSubKind)
{
    // Written by a colleague and without TIPOMED, so that the copy must take both its author and
    // its sub-kind from the moment of copying, not from the source.
    const int fonte = nota(kColega, horasAtras(2), "2", {{"CONTEUDO", "Estavel, sem febre"}});   // no sub-kind
    criaCarta();
    carta->CheckBox17()->setChecked(true);
    ASSERT_EQ(evolucao().recordCount(), 1);
    dialogs.expect(ui::Information, "Cópia realizada com sucesso");
    carta->Copiar()->click();
    EXPECT_EQ(evolucao().state(), db::State::Browse);
    // The cursor ends on the copy, which heads the list; the different EVOLUCAO on the next line
    // shows that it is a new row and not the source.
    EXPECT_EQ(evolucao().recNo(), 1);
    EXPECT_NE(evolucao().field("EVOLUCAO").asInteger(), fonte);
    EXPECT_EQ(evolucao().field("TIPOMED").asString(), "1");
    EXPECT_EQ(evolucao().field("USER1").asInteger(), kUsuario);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND TIPO = '2' AND TIPOMED = '1' "
                     "AND USER1 = 7 AND CONTEUDO = 'Estavel, sem febre'"),
              1);
    // The source is unchanged.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND TIPOMED IS NULL AND USER1 = 8"), 1);
}

TEST_F(CartaComandos, copyOfAWebNoteTurnsItsTagsAndEntitiesIntoText)
{
    parametro(QStringLiteral("EVOWEB"), QStringLiteral("S"));
    nota(kUsuario, horasAtras(2), "2",
         {{"TIPOMED", "1"}, {"CONTEUDO", "<p>Paciente est&aacute;vel, &AACUTE; fica, 38&DEG;C</p>"}});
    criaCarta();
    ASSERT_EQ(evolucao().recordCount(), 1);
    dialogs.expect(ui::Information, "Cópia realizada com sucesso");
    carta->Copiar()->click();
    // The highest EVOLUCAO is the latest note, hence the copy and not the source.
    const QString copia = db::scalar(db(), "SELECT FIRST 1 CONTEUDO FROM EVOLUCAOENF WHERE CODIGOCPS = :C ORDER BY EVOLUCAO DESC",
                                     {{"C", codigocps}})
                              .toString();
    // Traced through: the opening tag vanishes, &aacute; becomes á, &AACUTE; is left as it stands,
    // &DEG; becomes the degree sign despite its capitals, and the closing tag turns into a line
    // break of CR and LF.
    EXPECT_EQ(copia, QStringLiteral("Paciente estável, &AACUTE; fica, 38°C\r\n"));
}

TEST_F(CartaComandos, copyOnTheHandoverTabLeavesTheNewHandoverUnsaved)
{
    support::insertRow(db(), "PASSAPLANTAO", {{"CODIGOCPS", codigocps}, {"DATA", horasAtras(5)}, {"USER1", kColega},
                                              {"OBSERVMED", "estavel"}, {"OBSERVENF", "dieta aceita"},
                                              {"PENDENCIA", "hemograma"}},
                       "INDICE");
    criaCarta();
    carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
    carta->TabEnfermagem2()->setCurrentWidget(carta->TabSheet3());
    db::DataSet& pp = *carta->PassaPlantao;
    ASSERT_EQ(pp.recordCount(), 1);
    dialogs.expect(ui::Information, "Cópia realizada com sucesso");
    carta->Copiar()->click();
    // Unlike the copy of a note, which is stored at once, the handover stays open for the user to
    // complete. The table still holds one row, and copying again is disabled until this one is
    // dealt with.
    ASSERT_EQ(pp.state(), db::State::Insert);
    EXPECT_EQ(pp.field("OBSERVMED").asString(), "estavel");
    EXPECT_EQ(pp.field("OBSERVENF").asString(), "dieta aceita");
    EXPECT_EQ(pp.field("PENDENCIA").asString(), "hemograma");
    EXPECT_FALSE(carta->Copiar()->isEnabled());
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM PASSAPLANTAO WHERE CODIGOCPS = :C"), 1);
    // Saving makes two rows with the same pending item: the colleague's and the copy.
    carta->Gravar2()->click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM PASSAPLANTAO WHERE CODIGOCPS = :C AND PENDENCIA = 'hemograma'"), 2);
}

TEST_F(CartaComandos, aDoubleClickedRiskEventIsStampedAndNamed)
{
    support::insertRow(db(), "EVENTOS", {{"INDICE", 1}, {"NOME", "QUEDA"}});
    support::insertRow(db(), "EVENTOS", {{"INDICE", 2}, {"NOME", "FLEBITE"}});
    db().defaultTransaction().commitRetaining();
    criaCarta();
    carta->PageControl1()->setCurrentWidget(carta->TabSheet22());
    ASSERT_TRUE(carta->Eventos->active());
    // The handler works on the current row of Eventos, so the event is located first; number 2 is
    // chosen so that staying on the first row would be noticed.
    ASSERT_TRUE(carta->Eventos->locate("INDICE", 2));
    carta->DBGridEventosDblClick();
    db::DataSet& e = *carta->EventosProntuario;
    // The double click inserts and posts in one go, leaving nothing open.
    EXPECT_EQ(e.state(), db::State::Browse);
    ASSERT_EQ(e.recordCount(), 1);
    EXPECT_EQ(e.field("NOME").asString(), "FLEBITE");
    EXPECT_EQ(e.field("NOMEUSUARIO").asString(), "MARIA ENFERMEIRA");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVENTOSPRONTUARIO WHERE CODIGOCPS = :C AND EVENTO = 2 AND NOME = 'FLEBITE' "
                     "AND USER1 = 7 AND DATAHORA IS NOT NULL AND DATAUSER1 IS NOT NULL"),
              1);
    // Another connection sees committed rows only, so this shows that the event was committed and
    // not merely posted.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM EVENTOSPRONTUARIO WHERE CODIGOCPS = :C", {{"C", codigocps}}).toInt(), 1);
}

TEST_F(CartaComandos, theHistorysNavigationStateAndOpening)
{
    // The model's table has a name derived from its title, so the test asks NomeTabelaModelo for
    // it instead of writing it out.
    CriaTabelaModelo(db(), db().defaultTransaction(), {}, QStringLiteral("HISTORICO DE ENFERMAGEM"));
    const QString tabela = NomeTabelaModelo(QStringLiteral("HISTORICO DE ENFERMAGEM"));
    // Inserts a sheet filled in the given number of hours ago and returns its INDICE. Three are
    // made, and the middle one's key is not kept: the test knows it as neither the oldest nor the
    // newest.
    auto ficha = [&](int horas) {
        return support::insertRow(db(), tabela, {{"CODIGOCPS", codigocps}, {"USER1", kUsuario},
                                                 {"DATAUSER1", horasAtras(horas)}, {"IP1", "10.1.2.3"},
                                                 {"VERSAO1", "Redoda-7.1"}},
                                  "INDICE")
            .toInt();
    };
    const int velha = ficha(3);
    ficha(2);
    const int nova = ficha(1);
    db().defaultTransaction().commitRetaining();
    criaCarta();
    // The sheet rows as the builder prepares them: newest first.
    db::DataSet& t = *carta->TabelaBanco;
    ComandosFicha cmd;
    cmd.tabela = tabela;
    // The fields are rebuilt in the builder's order: old ones dropped, base fields created for the
    // table, then the commands applied, which name the table to be read.
    t.clearFields();
    CriaCamposBase(t, tabela);
    cmd.aplica(t);
    // A text that is no whole number names nothing.
    dialogs.expect(ui::Information, "Não foi possivel abrir a tabela da ficha no sistema");
    EXPECT_FALSE(carta->AbreTabelaFicha(QStringLiteral("1 OR 1=1")));
    EXPECT_FALSE(t.active());
    ASSERT_TRUE(carta->AbreTabelaFicha(QString::number(codigocps)));
    // The attendance enters the query as a parameter; the text given to AbreTabelaFicha does not
    // become part of the SQL.
    EXPECT_EQ(t.sql().line(2), "WHERE CODIGOCPS = :CODIGOCPS");
    ASSERT_EQ(t.recordCount(), 3);
    EXPECT_EQ(carta->EstadoHistorico()->text(), "Navegando...");
    carta->BitBtn7()->click();   // "Primeiro Registro": the oldest
    EXPECT_EQ(t.field("INDICE").asInteger(), velha);
    carta->BitBtn11()->click();   // "Ultimo Registro": the newest
    EXPECT_EQ(t.field("INDICE").asInteger(), nova);
    // There is nothing after the newest sheet, so the cursor has to stay put and not run past the
    // end.
    carta->BitBtn10()->click();   // "Proximo Registro" stays on it
    EXPECT_EQ(t.field("INDICE").asInteger(), nova);
    carta->BitBtn8()->click();   // "Registro Anterior": one older
    EXPECT_NE(t.field("INDICE").asInteger(), nova);
    EXPECT_NE(t.field("INDICE").asInteger(), velha);
    for (QWidget* b : std::initializer_list<QWidget*>{carta->BitBtn7(), carta->BitBtn8(), carta->BitBtn10(), carta->BitBtn11(),
                                                      carta->ImprimirHistorico(), carta->AuditoriaHistorico()})
        EXPECT_TRUE(b->isEnabled());
    // While a sheet is being edited, moving, printing and auditing are all held back; cancelling
    // returns the state to browsing.
    t.edit();
    EXPECT_EQ(carta->EstadoHistorico()->text(), "Editando...");
    for (QWidget* b : std::initializer_list<QWidget*>{carta->BitBtn7(), carta->BitBtn8(), carta->BitBtn10(), carta->BitBtn11(),
                                                      carta->ImprimirHistorico(), carta->AuditoriaHistorico()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    t.cancel();
    EXPECT_EQ(carta->EstadoHistorico()->text(), "Navegando...");
}

TEST_F(CartaComandos, showingTheHistoryBuildsItAndListsTheAttendancesSheets)
{
    support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 52}, {"GRUPO_DESCRICAO", "HISTORICO DE ENFERMAGEM"}});
    // The section hangs from group 52, the history itself, through ID_PRONT_GRUPO_PAI.
    support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 60}, {"ID_PRONT_GRUPO_PAI", 52},
                                                  {"GRUPO_DESCRICAO", "Sinais e sintomas"}, {"GRUPO_ORDEM", 1}});
    CriaTabelaModelo(db(), db().defaultTransaction(), {}, QStringLiteral("HISTORICO DE ENFERMAGEM"));
    const QString tabela = NomeTabelaModelo(QStringLiteral("HISTORICO DE ENFERMAGEM"));
    // The second sheet belongs to another attendance and must stay out of the list, both now and
    // after the second reading.
    for (int cps : {codigocps, codigocps + 1000})
        support::insertRow(db(), tabela, {{"CODIGOCPS", cps}, {"USER1", kUsuario}, {"DATAUSER1", horasAtras(1)},
                                          {"IP1", "10.1.2.3"}, {"VERSAO1", "Redoda-7.1"}},
                           "INDICE");
    db().defaultTransaction().commitRetaining();
    criaCarta();
    carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
    // Showing the page is enough to build the history and open its table; no handler is called by
    // hand here.
    carta->TabEnfermagem2()->setCurrentWidget(carta->Fichas());
    db::DataSet& t = *carta->TabelaBanco;
    ASSERT_TRUE(t.active());
    EXPECT_EQ(t.recordCount(), 1);   // the attendance's own sheet
    EXPECT_EQ(carta->EstadoHistorico()->text(), "Navegando...");
    QLabel* cabecalho = carta->ScrollDados()->widget()->findChild<QLabel*>("iPanel1");
    ASSERT_NE(cabecalho, nullptr);
    carta->ColapsarGrupos()->click();
    EXPECT_TRUE(cabecalho->text().startsWith(" + ")) << cabecalho->text().toStdString();
    // "Listagem" reads the sheets again.
    support::insertRow(db(), tabela, {{"CODIGOCPS", codigocps}, {"USER1", kUsuario}, {"DATAUSER1", horasAtras(0)},
                                      {"IP1", "10.1.2.3"}, {"VERSAO1", "Redoda-7.1"}},
                       "INDICE");
    db().defaultTransaction().commitRetaining();
    carta->PageControlHistorico()->setCurrentWidget(carta->TabListagemHistorico());
    // The sheet just inserted joins the first one: two, with the other attendance's still left
    // out.
    EXPECT_EQ(t.recordCount(), 2);
}

TEST_F(CartaComandos, collapsingTheGroupsFoldsEverySectionHeader)
{
    criaCarta();
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    std::vector<CaixaSecaoFicha> secoes;
    // The sections are made by hand, so folding is tested without any model in the database.
    for (int i = 1; i <= 2; ++i) {
        CaixaSecaoFicha s = CriaCaixaSecao(conteudo, i, QStringLiteral("Seção %1").arg(i), i);
        s.caixa->setFixedHeight(200);
        // The height has to be fixed before it is stored, since this call records it for the
        // section.
        GuardaAlturaSecao(s);
        coluna->addWidget(s.caixa);
        secoes.push_back(s);
    }
    // The scroll area takes ownership of the content, and the sections go with it.
    carta->ScrollDados()->setWidget(conteudo);
    carta->ColapsarGrupos()->click();
    for (const CaixaSecaoFicha& s : secoes) {
        EXPECT_TRUE(s.cabecalho->text().startsWith(" + ")) << s.cabecalho->text().toStdString();
        // Folded, a box of 200 shrinks to 25, and its header's text begins with a plus sign.
        EXPECT_EQ(s.caixa->height(), 25);
    }
}

// A plain TEST: the function is static and needs neither chart nor database.
TEST(CartaImpresso, thePrintedFlagsPictureByList)
{
    // The flag comes in two spellings. Printed gives picture 6 either way; not printed or empty
    // gives picture 0, or -1, no picture, where the list leaves the cell blank.
    const struct {
        const char* impresso;
        bool brancoSeNao;   // the newborn's and the annotation lists
        int imagem;
    } casos[] = {
        {"Sim", false, 6}, {"Não", false, 0}, {"", false, 0}, {"S", true, 6},
        {"Não", true, -1}, {"N", true, -1},   {"", true, -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCad_Enfermagem::ImagemImpresso(QString::fromUtf8(c.impresso), c.brancoSeNao), c.imagem)
            << c.impresso << c.brancoSeNao;
}

}  // namespace
