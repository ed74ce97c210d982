// The header's look-ups, its quick-fill keys and the hints a click shows.
#include <QComboBox>
#include <QDate>
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

namespace cadcpsconsultastest {
namespace {

using registrocpstest::CadCPSRegistro;

// Drives the attendance form's header through simulated keys, clicks and button handlers, then
// checks the dataset fields, box texts and hints that result. Each test inserts its rows and
// company settings first, opens the form on a new attendance with abreEm, and reads what was
// written through the shared Dados datasets. Modal pickers are answered by handlers registered
// before the key that opens them, because the picker runs inside that key press. Tests that leave
// a dataset in edit or insert state cancel it at the end, so no half-made change stays pending.
class CadCPSConsultas : public CadCPSRegistro {
protected:
    // Every look-up closed without a choice; what was opened is recorded.
    void semEscolha()
    {
        // The caption in Label3 tells apart the several look-ups that share this one dialog, so it
        // goes into the recorded name. The result 2 closes the picker without a choice; tests that
        // do choose return 1.
        modal.answer<TConsulta>([this](TConsulta& c) {
            abertos << QStringLiteral("Consulta:") + c.Label3->text();
            return 2;
        });
        modal.answer<TConsultaMedicos>([this](TConsultaMedicos&) {
            abertos << QStringLiteral("Medicos");
            return 2;
        });
        modal.answer<TConsultaCID>([this](TConsultaCID&) {
            abertos << QStringLiteral("CID");
            return 2;
        });
    }
    // Names of the opened pickers, in opening order. It keeps growing until a test clears it, so a
    // loop over several boxes has to empty it before each case.
    QStringList abertos;
};

// The form is left browsing on purpose: no edit() comes before F1, so the Edit state checked
// afterwards can come only from the look-up. A_CID must stay at J18, which shows that the choice
// went to the death code and not to the main diagnosis.
TEST_F(CadCPSConsultas, f1NoCIDDoObitoPreencheOObitoEEntraEmEdicao)
{
    support::insertRow(db(), "CID", {{"CID10", "R99"}, {"DESCR", "MORTE SEM CAUSA"}});
    TCad_CPS& f = abreEm(atendimento({{"A_CID", "J18"}}));
    db::DataSet& cps = *Dados->CPS1;
    // This handler works the picker as a user would: it chooses the page, searches for R99 and
    // presses the button, so the search itself is exercised too.
    modal.answer<TConsultaCID>([](TConsultaCID& c) {
        c.PageControl1->setCurrentIndex(TConsultaCID::Geral);
        c.w_Busca->setText("R99");
        c.Pesquisa();
        c.BitBtn1->click();
    });
    QTest::keyClick(f.w_CidObito(), Qt::Key_F1);
    EXPECT_EQ(cps.state(), db::State::Edit);
    EXPECT_EQ(cps.field("CIDOBITO").asString(), "R99");
    EXPECT_EQ(cps.field("A_CID").asString(), "J18");
    cps.cancel();
}

// The diagnosis typed as the staff write it, with its dot, is kept as the column keeps it;
// the record goes on without a word.
TEST_F(CadCPSConsultas, cidDigitadoComPontoFicaSemOPonto)
{
    support::insertRow(db(), "CID", {{"CID10", "K358"}, {"DESCR", "APENDICITE AGUDA"}});
    TCad_CPS& f = abreEm(atendimento({{"A_CID", "J18"}}));
    db::DataSet& cps = *Dados->CPS1;
    f.show();
    cps.edit();
    // Two spellings lead to one stored code: "K35.8" loses its dot and "k358" is raised to upper
    // case, both giving K358.
    for (const char* digitado : {"K35.8", "k358"}) {
        QTest::mouseClick(f.w_Cid10(), Qt::LeftButton);
        f.w_Cid10()->selectAll();
        QTest::keyClicks(f.w_Cid10(), QString::fromLatin1(digitado));
        f.w_Cid10()->updateRecord();   // leaving the box
        EXPECT_EQ(cps.field("A_CID").asString(), "K358") << digitado;
    }
    cps.cancel();
}

// Typed into the box and left by Tab, as the user does: the code with its dot is kept
// without it; one too long for its column is refused once, by the box's caption, the box
// keeps the focus and what was typed, and once corrected the record goes on without a word.
TEST_F(CadCPSConsultas, cidDigitadoESaidoPeloTabRecusaUmaVezOLongoDemais)
{
    support::insertRow(db(), "CID", {{"CID10", "K358"}, {"DESCR", "APENDICITE AGUDA"}});
    TCad_CPS& f = abreEm(atendimento({{"A_CID", "J18"}}));
    db::DataSet& cps = *Dados->CPS1;
    area->show();
    // Focus moves and focus checks need an active window, so the test stops here if the window
    // never becomes active.
    area->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    ui::DBEdit* caixa = f.w_Cid10();
    // Ctrl+A selects the old text so that the typing replaces it, and Tab then triggers the box's
    // leaving checks.
    auto digita = [caixa](const char* texto) {
        QTest::mouseClick(caixa, Qt::LeftButton);
        QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caixa, QString::fromLatin1(texto));
        QTest::keyClick(caixa, Qt::Key_Tab);
    };
    digita("K35.8");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(cps.field("A_CID").asString(), "K358");

    // The length is counted after the dot is dropped: "K35.81" becomes K3581, five characters
    // against the column's four, while "K35.8" becomes K358 and fits.
    dialogs.expect(ui::Error, "O campo 'CID' aceita no máximo 4 caracteres; o texto informado tem 5.");
    digita("K35.81");
    dialogs.verify();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(caixa->hasFocus());
    EXPECT_EQ(caixa->text(), "K35.81");
    EXPECT_FALSE(caixa->isReadOnly());

    // The count of messages stays at 1, the earlier refusal, so the corrected code adds none and
    // the focus may now leave.
    digita("K35.8");
    EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.messages().back().text.toStdString();
    EXPECT_FALSE(caixa->hasFocus());
    EXPECT_EQ(cps.field("A_CID").asString(), "K358");
    cps.cancel();
}

// The discharge page's state list starts at the hospital's own state, not at the first of
// the list.
TEST_F(CadCPSConsultas, aListaDeEstadosComecaNoEstadoDoHospital)
{
    // BA sits between two other states, so neither a list left on its first entry nor one left on
    // its last would pass.
    const struct {
        const char *codigo, *sigla, *nome;
    } estados[] = {{"12", "AC", "ACRE"}, {"29", "BA", "BAHIA"}, {"35", "SP", "SAO PAULO"}};
    for (const auto& e : estados)
        support::insertRow(db(), "CADUF", {{"UFCOD", e.codigo}, {"UFSIGLA", e.sigla}, {"UFNOME", e.nome}});
    empresa({{"UF", "BA"}});
    TCad_CPS& f = abreEm(atendimento());
    const auto* uf = f.findChild<QComboBox*>(QStringLiteral("w_UF"));
    ASSERT_NE(uf, nullptr);
    EXPECT_TRUE(uf->currentText().startsWith(QStringLiteral("BA - "))) << uf->currentText().toStdString();
}

// In both boxes a digit is ordinary input, while a letter opens the look-up and is swallowed:
// after 7 and then M the box still holds the 7 but no m.
TEST_F(CadCPSConsultas, letraAbreAConsultaDigitoSeDigita)
{
    TCad_CPS& f = abreEm(atendimento({{"SOLCNPJ", QVariant()}}));
    db::DataSet& cps = *Dados->CPS1;
    semEscolha();
    cps.edit();
    const struct {
        ui::DBEdit* campo;
        const char* aberto;
    } casos[] = {{f.w_Medico, "Medicos"}, {f.w_SolCNPJ(), "Consulta:Clinica"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aberto);
        abertos.clear();
        c.campo->setFocus();
        c.campo->clear();
        QTest::keyClick(c.campo, Qt::Key_7);
        EXPECT_TRUE(abertos.isEmpty());
        EXPECT_TRUE(c.campo->text().contains(u'7'));
        QTest::keyClick(c.campo, Qt::Key_M);
        EXPECT_EQ(abertos, QStringList{QString::fromLatin1(c.aberto)});
        EXPECT_FALSE(c.campo->text().contains(u'm', Qt::CaseInsensitive)) << "the letter is the look-up's";
    }
    EXPECT_EQ(cps.field("MEDRESP").asInteger(), kMedico) << "a cancelled picker changes nothing";
    cps.cancel();
}

// The same look-ups are tried in two states. While browsing, the keys open nothing at all; in edit
// the pickers open, but closing them without a choice must leave the stored R99 alone.
TEST_F(CadCPSConsultas, consultasSoEscrevemEmEdicao)
{
    TCad_CPS& f = abreEm(atendimento({{"CIDOBITO", "R99"}}));
    db::DataSet& cps = *Dados->CPS1;
    semEscolha();
    QTest::keyClick(f.w_RCM(), Qt::Key_F1);
    QTest::keyClick(f.w_SolCNPJ(), Qt::Key_F1);
    QTest::keyClick(f.XEDBGrid1(), Qt::Key_F1);
    EXPECT_TRUE(abertos.isEmpty()) << "browsing";
    cps.edit();
    f.SpeedButton48Click();
    f.SpeedButton49Click();
    f.SB_PesqCidProcClick();
    EXPECT_EQ(abertos, (QStringList{"Consulta:CID10", "Consulta:CID10Proc", "Consulta:CID10Proc"}));
    EXPECT_EQ(cps.field("CIDOBITO").asString(), "R99");
    cps.cancel();
}

TEST_F(CadCPSConsultas, solicitanteEscolhidoVaiParaOCabecalho)
{
    support::insertRow(db(), "MEDICOSOLICITANTE",
                       {{"INDICE", 1}, {"NOME", "DR JOSE"}, {"CRM", "1234"}, {"UF", "BA"}, {"TIPOCONSELHO", "CRM"}});
    support::insertRow(db(), "SOLICITANTE", {{"CNPJ", "12345678000190"}, {"NOME", "CLINICA BOA"}});
    // Commits the inserted rows while keeping the transaction going, so they are already permanent
    // when the form opens.
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(atendimento());
    db::DataSet& cps = *Dados->CPS1;
    // One handler serves both pickers, told apart by caption: MEDICOSOL is searched by CRM 1234,
    // the other by CNPJ. The locate call also moves the list to the row that the result 1 then
    // accepts, so it is more than a check.
    modal.answer<TConsulta>([](TConsulta& c) {
        const bool medico = c.Label3->text() == QLatin1String("MEDICOSOL");
        EXPECT_TRUE(c.listaMostrada()->locate(medico ? "CRM" : "CNPJ", medico ? "1234" : "12345678000190"));
        return 1;
    });
    cps.edit();
    QTest::keyClick(f.w_RCM(), Qt::Key_Space);
    EXPECT_EQ(cps.field("SOLCREMEB").asString(), "1234");
    EXPECT_EQ(cps.field("UFCREMEBSOL").asString(), "BA");
    EXPECT_EQ(cps.field("SOLTIPO").asString(), "1");
    QTest::keyClick(f.w_SolCNPJ(), Qt::Key_F1);
    EXPECT_EQ(cps.field("SOLCNPJ").asString(), "12345678000190");
    cps.cancel();
}

TEST_F(CadCPSConsultas, diagnosticoSecundarioSoNaLinhaEmEdicao)
{
    support::insertRow(db(), "CID", {{"CID10", "J18"}, {"DESCR", "PNEUMONIA"}});
    TCad_CPS& f = abreEm(atendimento());
    db::DataSet& secundarios = *Dados->CPS5;
    modal.answer<TConsulta>([](TConsulta& c) {
        EXPECT_EQ(c.Label3->text(), "CID10");
        EXPECT_TRUE(c.listaMostrada()->locate("CID10", "J18"));
        return 1;
    });
    // The appended row puts the secondary diagnoses' own dataset in insert state, and that is
    // enough for F1 to write there; the attendance itself is never put in edit.
    secundarios.append();
    QTest::keyClick(f.XEDBGrid1(), Qt::Key_F1);
    EXPECT_EQ(secundarios.field("CID10").asString(), "J18");
    secundarios.cancel();
}

// Space is first pressed while browsing, where it must write nothing. In edit it fills the guide's
// place with the company's city and both validity dates with today, and the guide number 55 stays
// untouched.
TEST_F(CadCPSConsultas, espacoPreencheOValorDeCostume)
{
    empresa({{"CIDADE", "SALVADOR"}});
    TCad_CPS& f = abreEm(atendimento({{"GUIASOL", "55"}}));
    db::DataSet& cps = *Dados->CPS1;
    QTest::keyClick(f.DBEdit22(), Qt::Key_Space);
    EXPECT_TRUE(cps.field("LOCALGUIA").isNull()) << "browsing";
    cps.edit();
    QTest::keyClick(f.DBEdit22(), Qt::Key_Space);
    EXPECT_EQ(cps.field("LOCALGUIA").asString(), "SALVADOR");
    EXPECT_EQ(cps.field("GUIASOL").asString(), "55");
    QTest::keyClick(f.w_ValidadeGuia(), Qt::Key_Space);
    QTest::keyClick(f.w_Validade(), Qt::Key_Space);
    EXPECT_EQ(cps.field("VALIDGUIA").asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(cps.field("A_VALIDADE").asDateTime().date(), QDate::currentDate());

    // The warning is announced before the key because it appears during the key press. The box
    // must still read "AB" afterwards, with no blank added and nothing replaced.
    dialogs.expect(ui::Warning, QStringLiteral("Espaço não é permitido para este campo."));
    f.w_Autorizacao()->setText("AB");
    QTest::keyClick(f.w_Autorizacao(), Qt::Key_Space);
    EXPECT_EQ(f.w_Autorizacao()->text(), "AB");
    cps.cancel();
}

TEST_F(CadCPSConsultas, dicasAoClicar)
{
    // The quote inside the code would end a text literal early if it were pasted raw into a query,
    // so finding this description shows that the look-up copes with it.
    support::insertRow(db(), "CID", {{"CID10", "X'1"}, {"DESCR", "COM ASPAS"}});
    support::insertRow(db(), "SOLICITANTE", {{"CNPJ", "12345678000190"}, {"NOME", "CLINICA BOA"}});
    // The member number is stored with a blank on each side, seven characters in all; the hint
    // counts 5, so the blanks are left out.
    TCad_CPS& f = abreEm(atendimento({{"A_CID", "X'1"}, {"MATRICULA", " 12345 "}, {"SOLCNPJ", "12345678000190"}}));
    QTest::mousePress(f.w_Cid10(), Qt::LeftButton);
    EXPECT_EQ(f.w_Cid10()->toolTip(), "CID: COM ASPAS");
    QTest::mousePress(f.w_Matricula(), Qt::LeftButton);
    EXPECT_EQ(f.w_Matricula()->toolTip(), "Tamanho da Matricula Digitada: 5");
    QTest::mousePress(f.w_SolCNPJ(), Qt::LeftButton);
    EXPECT_EQ(f.w_SolCNPJ()->toolTip(), "CLINICA BOA");
    // The shared search dataset must be closed again once the hints have been read.
    EXPECT_FALSE(Dados->PesquisaGeral->active());

    // A code missing from the table keeps the hint; an empty field clears it.
    db::DataSet& cps = *Dados->CPS1;
    cps.edit();
    cps.field("A_CID").setValue("ZZZ");
    QTest::mousePress(f.w_Cid10(), Qt::LeftButton);
    EXPECT_EQ(f.w_Cid10()->toolTip(), "CID: COM ASPAS");
    cps.field("A_CID").clear();
    QTest::mousePress(f.w_Cid10(), Qt::LeftButton);
    EXPECT_TRUE(f.w_Cid10()->toolTip().isEmpty());
    cps.cancel();
}

}  // namespace
}  // namespace cadcpsconsultastest
