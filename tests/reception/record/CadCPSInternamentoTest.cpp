// The internment page of the attendance record: the city list and address, the stay's
// prints, the nutrition row, the attending physicians, the lock date and the bed history.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTabWidget>
#include <tuple>

#include "CadCPSRegistroFixture.h"
#include "inpatient/admission/xAosVisitantes.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"

namespace cadcpsinternamentotest {
namespace {

using registrocpstest::CadCPSRegistro;

// Opens the attendance form on a stored attendance and works its internment page through handlers,
// clicks and sent focus events, then checks the shared Dados datasets, the form's own datasets and
// the tables. preparaBanco supplies the professionals, company and cities, and internacao the
// attendance that abreEm opens. Dialogs and modal windows need their answers registered before the
// call that raises them. Previews leave their text and the current company in previstos and
// empresaNaPrevia. Where the point is what another workstation stores or sees, a second connection
// does the writing or the counting.
class CadCPSInternamento : public CadCPSRegistro {
protected:
    // Professional 50 is inactive. Professional 51 is active and becomes restricted only when a
    // test adds a MEDICOREST row. ARACAJU lies in another state than the two BA cities, so a list
    // that ignored the state would show it.
    void preparaBanco() override
    {
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "12"}, {"NOME", "CLINICA MEDICA"}});
        support::insertRow(db(), "MEDICOS",
                           {{"A_MEDICOS", kMedico}, {"A_NOME", "DR JOAO"}, {"ATIVO", "S"}, {"ESPECIAL", "12"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 50}, {"A_NOME", "DR INATIVO"}, {"ATIVO", "N"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 51}, {"A_NOME", "DRA RESTRITA"}, {"ATIVO", "S"}});
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DO GRUPO"}});
        for (const auto& [uf, nome] : {std::pair{"BA", "SALVADOR"}, {"BA", "FEIRA DE SANTANA"}, {"SE", "ARACAJU"}})
            support::insertRow(db(), "MUNICIPIO2", {{"UFSIGLA", uf}, {"MUNNOMEX", nome}});
    }
    // The caller's columns must win over these defaults: the validation test passes CODIGOPLA 9
    // and relies on it replacing the 3.
    int internacao(const QVariantMap& colunas = {})
    {
        return atendimento(junta({{"CODIGOPLA", 3}, {"ESPECIALIDADE", "12"}}, colunas));
    }
    // Registers the answer and returns at once, so it has to be called before the print. The
    // company is read while the preview is open, because the form may put another one back as soon
    // as it closes.
    void previaGuardada()
    {
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            previstos << w.document().texts().join('\n');
            empresaNaPrevia = Dados->Empresas->field("CODIGO").asInteger();
            w.close();
        });
    }
    QStringList previstos;
    int empresaNaPrevia = 0;
};

TEST_F(CadCPSInternamento, listaDeCidadesSoEmEdicaoEDoEstado)
{
    TCad_CPS& f = abreEm(atendimento({{"UF", "BA"}}));
    // The event is sent straight to the combo box, so its entry handler runs without a shown or
    // active window.
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(f.w_Cidade(), &entra);
    EXPECT_EQ(f.w_Cidade()->count(), 0) << "browsing";
    Dados->CPS1->edit();
    QCoreApplication::sendEvent(f.w_Cidade(), &entra);
    QStringList itens;
    for (int i = 0; i < f.w_Cidade()->count(); ++i)
        itens << f.w_Cidade()->itemText(i);
    // SALVADOR was stored first, so this order also proves that the names are sorted.
    EXPECT_EQ(itens, (QStringList{"FEIRA DE SANTANA", "SALVADOR"}));
    Dados->CPS1->cancel();
}

TEST_F(CadCPSInternamento, copiaOEnderecoDoPacienteSoEmEdicao)
{
    const int cps = atendimento();
    db::exec(db(), "UPDATE PACIENTE SET ENDERECO = 'RUA B', BAIRRO = 'CENTRO', CIDADE = 'SALVADOR', UF = 'BA', "
                   "CEP = '40000000', TELEFONE = '7133330000', CELULAR = '71999990000'");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(cps);
    // Puts the Paciente dataset on this attendance's patient, and the refresh then reads the
    // address as stored by the UPDATE, whatever the dataset held before. The copy takes its values
    // from there.
    Dados->FixaPaciente(Dados->CPS1->field("CODIGOPAC").asString());
    Dados->Paciente->refresh();
    f.SpeedButton31Click();
    EXPECT_TRUE(Dados->CPS1->field("ENDERECO").isNull()) << "browsing";
    Dados->CPS1->edit();
    f.SpeedButton31()->click();
    for (const auto& [coluna, valor] : {std::pair{"ENDERECO", "RUA B"}, {"BAIRRO", "CENTRO"}, {"CIDADE", "SALVADOR"},
                                        {"UF", "BA"}, {"CEP", "40000000"}, {"TELEFONE", "7133330000"},
                                        {"CELULAR", "71999990000"}})
        EXPECT_EQ(Dados->CPS1->field(coluna).asString(), valor) << coluna;
    Dados->CPS1->cancel();
}

TEST_F(CadCPSInternamento, nutricaoCriadaComMapaNaPrimeiraExibicao)
{
    const int cps = internacao();
    TCad_CPS& f = abreEm(cps);
    // Showing the page is what creates the row: it must be posted already, with MAPA "S" and the
    // dataset back in Browse, without a click on any button.
    f.PageControl5->setCurrentWidget(f.tsNutricao);
    EXPECT_EQ(db::scalar(db(), "SELECT MAPA FROM CPSNUT WHERE CODIGOCPS = :C", {{"C", cps}}).toString(), "S");
    EXPECT_EQ(Dados->CPSNUT->state(), db::State::Browse);
    // Leaves the page and comes back, since a second showing must find the row and not insert
    // another.
    f.PageControl5->setCurrentWidget(f.tsAcompanhante());
    f.PageControl5->setCurrentWidget(f.tsNutricao);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPSNUT WHERE CODIGOCPS = :C", {{"C", cps}}).toInt(), 1);

    f.AlteraNutClick();
    EXPECT_EQ(Dados->CPSNUT->state(), db::State::Edit);
    Dados->CPSNUT->field("COMPLEMENTO").setAsString("SEM SAL");
    f.GravaNutClick();
    EXPECT_EQ(db::scalar(db(), "SELECT COMPLEMENTO FROM CPSNUT WHERE CODIGOCPS = :C", {{"C", cps}}).toString(), "SEM SAL");
    f.CancelaNutClick();   // browsing: nothing to cancel
    EXPECT_EQ(Dados->CPSNUT->state(), db::State::Browse);
}

TEST_F(CadCPSInternamento, outraEstacaoQueCriouANutricaoAntesGanhaALinha)
{
    const int cps = internacao();
    TCad_CPS& f = abreEm(cps);
    // Kept so that the replacement can still run the form's own rule and the event can be put back
    // afterwards.
    db::DataSet::Event regra = Dados->CPSNUT->afterInsert;
    std::unique_ptr<db::Database> outra = secondConnection();
    // The other workstation stores the row between this one's reading and its post.
    Dados->CPSNUT->afterInsert = [&](db::DataSet& d) {
        // The original rule runs first, so the new row is filled as usual before the rival one
        // appears.
        if (regra)
            regra(d);
        support::insertRow(*outra, "CPSNUT", {{"CODIGOCPS", cps}, {"MAPA", "N"}});
        // The commit makes the rival row real before this connection posts its own for the same
        // CODIGOCPS, which is the collision under test.
        outra->defaultTransaction().commit();
    };
    f.PageControl5->setCurrentWidget(f.tsNutricao);
    // The replacement holds references to local variables of this test, so it must not stay on the
    // shared dataset after they are gone.
    Dados->CPSNUT->afterInsert = regra;
    EXPECT_EQ(Dados->CPSNUT->state(), db::State::Browse);
    ASSERT_FALSE(Dados->CPSNUT->isEmpty());
    // "N" can only come from the other workstation, as this one creates its row with "S". The form
    // has to give up its insert and show the stored row.
    EXPECT_EQ(Dados->CPSNUT->field("MAPA").asString(), "N");
}

TEST_F(CadCPSInternamento, profissionalAcompanhanteValidado)
{
    // The restriction binds professional, plan and attendance type together. That is why 51 is
    // refused with type 3 and accepted with type 9 under the same plan.
    support::insertRow(db(), "MEDICOREST", {{"A_MEDICOS", 51}, {"CONVENIO", kConvenio}, {"TIPO", 3}});
    db().defaultTransaction().commitRetaining();
    const struct {
        int tipo, medico;
        const char* recusa;
    } casos[] = {
        {3, 99, "Profissional não Cadastrado"},
        {3, 50, "Profissional encontra-se Inativo"},
        {3, 51, "Profissional não pode realizar esse tipo de atendimento nesse Convênio"},
        {9, 51, nullptr},
        {3, kMedico, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.medico);
        TCad_CPS& f = abreEm(internacao({{"CODIGOPLA", c.tipo}}));
        db::DataSet& e = *f.EscalaMedica();
        // Reopened so that append starts from a fresh reading; the values checked next are the
        // ones the form gives a new row.
        e.close();
        e.open();
        e.append();
        EXPECT_EQ(e.field("SITUACAO").asString(), "1");
        EXPECT_EQ(e.field("A_ALA").asInteger(), 0);
        EXPECT_EQ(e.field("DATA").asDateTime().date(), QDate::currentDate());
        if (c.recusa) {
            // The message has to be expected before the value is set, because the field's check
            // shows it at once and then aborts.
            dialogs.expect(ui::Warning, QString::fromUtf8(c.recusa));
            EXPECT_THROW(e.field("A_MEDICOS").setValue(c.medico), db::Abort);
            EXPECT_TRUE(e.field("A_MEDICOS").isNull());
            // A refusal empties the field but keeps the row in Insert, so another professional can
            // be typed into it.
            EXPECT_EQ(e.state(), db::State::Insert);
            e.cancel();
        } else {
            e.field("A_MEDICOS").setValue(c.medico);
            EXPECT_FALSE(e.field("A_NOME").asString().isEmpty());
            e.post();
            // The newest INDICE comes first and scalar takes that one, so the check reads the row
            // just posted. The test never sets CODIGOCPS, which proves that the form ties the row
            // to the open attendance.
            EXPECT_EQ(db::scalar(db(), "SELECT CODIGOCPS FROM ESCALAMEDICA WHERE A_MEDICOS = :M ORDER BY INDICE DESC",
                                 {{"M", c.medico}})
                          .toInt(),
                      Dados->CPS1->field("CODIGOCPS").asInteger());
        }
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSInternamento, fichaDeInternacaoSemOTermo)
{
    support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "CLINICA MEDICA"}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(internacao({{"A_CID", "J10"}, {"A_ALA", 3}, {"PRINCIPAL", "03030600"}}));
    previaGuardada();
    // Answering No must leave the admission sheet alone in the preview; the authorization title
    // checked below belongs to the part asked about here.
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Termo de Autorização"), ui::Button::No);
    f.BotaoBoletimInternaClick();
    ASSERT_EQ(previstos.size(), 1);
    EXPECT_TRUE(previstos[0].contains(QString::fromUtf8("Ficha de Internação")));
    EXPECT_FALSE(previstos[0].contains(QString::fromUtf8("Autorização para Internação e Tratamento")));
    EXPECT_TRUE(previstos[0].contains("03030600"));
}

TEST_F(CadCPSInternamento, empresaDoPlanoNaPreviaEVoltaMesmoQuandoElaFalha)
{
    convenio({{"EMPRESA", 2}});
    TCad_CPS& f = abreEm(internacao({{"A_CID", "J10"}}));
    // Registered here in place of previaGuardada because this preview has to fail. It notes the
    // company first, to show that the plan's company 2 was current when the exception left.
    modal.answer<report::PreviewWindow>([this](report::PreviewWindow&) {
        empresaNaPrevia = Dados->Empresas->field("CODIGO").asInteger();
        throw std::runtime_error("impressora indisponível");
    });
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Termo de Autorização"), ui::Button::Yes);
    EXPECT_THROW(f.BotaoBoletimInternaClick(), std::runtime_error);
    EXPECT_EQ(empresaNaPrevia, 2);
    // The switch must be undone on the exception path too; otherwise company 1 would be lost to
    // whatever uses Empresas next.
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

TEST_F(CadCPSInternamento, termoDeResponsabilidadeSemCIDSoParaSUS)
{
    // No A_CID is given, so the first print is refused with an error and an abort.
    TCad_CPS& f = abreEm(internacao());
    dialogs.expect(ui::Error, QStringLiteral("Falta Preencher CID. Impossivel Imprimir!"));
    EXPECT_THROW(f.BotaoInternaClick(), db::Abort);
    // The same attendance, still without a CID, prints once its plan has FROMCONVENIO 10. The form
    // stays open, so the handler has to see the changed plan.
    convenio({{"FROMCONVENIO", 10}});
    previaGuardada();
    f.BotaoInternaClick();
    EXPECT_EQ(previstos.size(), 1);
}

TEST_F(CadCPSInternamento, avisoAosVisitantesDaInstalacaoPeloCNPJ)
{
    empresa({{"CNPJ", "11222333000144"}});
    // Without the parameter the company's CNPJ alone must not choose this layout; it takes a
    // parameter equal to that CNPJ.
    EXPECT_NE(EscolheAosVisitantes(), LayoutAosVisitantes::Visitantes3);
    parametro("CnpjInstalacaoAosVisitantes3", "11222333000144");
    EXPECT_EQ(EscolheAosVisitantes(), LayoutAosVisitantes::Visitantes3);
}

TEST_F(CadCPSInternamento, travaDaContaEHistoricoDeLeitos)
{
    const int cps = internacao();
    TCad_CPS& f = abreEm(cps);
    db::DataSet& c = *Dados->CPS1;
    c.edit();
    // One button locks the account with today's date and the other clears it. Both write to the
    // row in edit, and nothing is posted, so the cancel below drops it.
    f.SpeedButton53()->click();
    EXPECT_EQ(c.field("TRAVADIA").asDateTime().date(), QDate::currentDate());
    f.SpeedButton54()->click();
    EXPECT_TRUE(c.field("TRAVADIA").isNull());
    c.cancel();

    db::DataSet& leitos = *f.Inter4K();
    leitos.close();
    // The bed history is read by attendance, so the parameter is set between close and open.
    leitos.param("CODIGOINT").setValue(cps);
    leitos.open();
    leitos.append();
    EXPECT_EQ(leitos.field("DATA").asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(leitos.field("CODIGO").asInteger(), kUsuario);
    EXPECT_FALSE(leitos.field("HORA").isNull());
    // Set by hand, unlike date, user and time, which the form fills in on append.
    leitos.field("CODIGOINT").setValue(cps);
    leitos.post();
    // Saving must leave the list open and standing on the new row, so that the user goes on from
    // there.
    EXPECT_TRUE(leitos.active());
    EXPECT_EQ(leitos.field("CODIGOINT").asInteger(), cps);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = :C", {{"C", cps}}).toInt(), 1)
        << "committed";
}

TEST_F(CadCPSInternamento, seletorDoProfissionalESaidaDaObservacao)
{
    const int cps = internacao();
    TCad_CPS& f = abreEm(cps);
    db::DataSet& e = *f.EscalaMedica();
    f.PageControl5->setCurrentWidget(f.tsMedAcomp);
    ASSERT_TRUE(e.active());
    // The registered answer holds this by reference, so one answer serves both calls: first it
    // cancels with 2, then it confirms with 1.
    bool escolhe = false;
    modal.answer<TConsultaMedicos>([&](TConsultaMedicos& c) {
        if (!escolhe)
            return 2;
        if (!c.Query1->active())
            c.Query1->open();
        // The form takes the row on which the picker's query stands, so locating the professional
        // is the choice itself.
        EXPECT_TRUE(c.Query1->locate("A_MEDICOS", kMedico));
        return 1;
    });
    f.GridMedAcompanhanteEditButtonClick();
    // A cancelled picker must not put the dataset into edit.
    EXPECT_EQ(e.state(), db::State::Browse) << "cancelled";
    escolhe = true;
    e.append();
    f.GridMedAcompanhanteEditButtonClick();
    EXPECT_EQ(e.field("A_MEDICOS").asInteger(), kMedico);
    EXPECT_EQ(e.field("A_NOME").asString(), "DR JOAO");
    // Leaving the note posts the row, which the form commits at once.
    QFocusEvent sai(QEvent::FocusOut);
    QCoreApplication::sendEvent(f.DBMemo7(), &sai);
    EXPECT_EQ(e.state(), db::State::Browse);
    // A separate connection sees only committed rows, so a count of 1 proves the commit and not
    // just the post.
    std::unique_ptr<db::Database> outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM ESCALAMEDICA WHERE CODIGOCPS = :C", {{"C", cps}}).toInt(), 1);
}

TEST_F(CadCPSInternamento, cartaoDoLeitoEAuditoriaPelosMembros)
{
    int cartoes = 0, auditorias = 0, carregada = 0;
    // The hooks are set before the form opens, because the bed card button is enabled only when
    // its hook exists.
    Ganchos_CadCPS().EtiquetaLeito = [&](RegistroAtendimento&) { ++cartoes; };
    Ganchos_CadCPS().CriaQuadroAuditoria = [](QWidget* pai) { return new QWidget(pai); };
    Ganchos_CadCPS().CarregaAuditoria = [&](QWidget*, int codigocps) {
        ++auditorias;
        carregada = codigocps;
    };
    const int cps = internacao();
    TCad_CPS& f = abreEm(cps);
    ASSERT_TRUE(f.BitBtn28()->isEnabled());
    f.BitBtn28()->click();
    EXPECT_EQ(cartoes, 1);
    // Showing the page loads the audit once, with the code of the open attendance.
    f.PageControl5->setCurrentWidget(f.TabSheet8);
    EXPECT_EQ(auditorias, 1);
    EXPECT_EQ(carregada, cps);
}

TEST_F(CadCPSInternamento, semCartaoDoLeitoOBotaoFicaDesligado)
{
    // EtiquetaLeito is not set in this test, so there is nothing for the button to call and it
    // must be off.
    TCad_CPS& f = abreEm(internacao());
    EXPECT_FALSE(f.BitBtn28()->isEnabled());
}

}  // namespace
}  // namespace cadcpsinternamentotest

namespace cadcpsinternamentotest {
namespace {

// Entering the bed field lists the ward's beds; the focus coming back from the field's own
// drop-down, or from another window, keeps the bed just picked (it used to reload the list
// and drop the pick, so that an admission was saved without its bed).
TEST_F(CadCPSInternamento, oLeitoEscolhidoFicaQuandoOFocoVoltaDaLista)
{
    support::insertRow(db(), "ALAS", {{"A_ALA", 7}, {"A_NOME", "ENFERMARIA"}, {"ATIVO", "S"}});
    for (const auto& [leito, nome] : {std::pair{71, "ENF 01"}, {72, "ENF 02"}})
        support::insertRow(db(), "LEITOS", {{"LEITO", leito}, {"A_GRUPO", 7}, {"A_NOME", nome}, {"A_ATIVO", "S"},
                                            {"CODIGOINT", 0}, {"ESTADO", "1"}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(internacao({{"A_ALA", 7}}));
    Dados->CPS1->edit();
    // The focus reason tells an entry from a return: Tab is an entry and loads the two beds of
    // ward 7, while the popup and window reasons sent below must leave list and pick alone.
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f.w_Leito, &entrada);
    ASSERT_EQ(f.w_Leito->count(), 2);
    f.w_Leito->setCurrentIndex(0);
    ASSERT_EQ(f.w_Leito->currentText(), "ENF 01");
    for (const Qt::FocusReason volta : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent e(QEvent::FocusIn, volta);
        QApplication::sendEvent(f.w_Leito, &e);
        EXPECT_EQ(f.w_Leito->currentText(), "ENF 01") << volta;
    }
    Dados->CPS1->cancel();
}

// An attendance in a ward that does not come first by name shows its own ward and bed when
// it is read again: the ward list stands on the attendance's ward, the bed list on its beds.
TEST_F(CadCPSInternamento, oLeitoDeUmaAlaQueNaoEAPrimeiraApareceNaReleitura)
{
    // APARTAMENTOS sorts before ENFERMARIA, so a ward list left on its first row would show ward 6
    // and its single bed.
    support::insertRow(db(), "ALAS", {{"A_ALA", 6}, {"A_NOME", "APARTAMENTOS"}, {"ATIVO", "S"}});
    support::insertRow(db(), "ALAS", {{"A_ALA", 7}, {"A_NOME", "ENFERMARIA"}, {"ATIVO", "S"}});
    for (const auto& [leito, ala, nome] : {std::tuple{61, 6, "APTO 01"}, {71, 7, "ENF 01"}, {72, 7, "ENF 02"}})
        support::insertRow(db(), "LEITOS", {{"LEITO", leito}, {"A_GRUPO", ala}, {"A_NOME", nome}, {"A_ATIVO", "S"},
                                            {"CODIGOINT", 0}, {"ESTADO", "1"}});
    db().defaultTransaction().commitRetaining();
    // Bed 72 is the second of its ward, so falling back to the first bed would show "ENF 01" and
    // fail.
    TCad_CPS& f = abreEm(internacao({{"A_ALA", 7}, {"A_LEITO", 72}, {"TIPOATEND1", "1"}}));
    f.PageControl1->setCurrentWidget(f.TelaInternamento);
    f.PageControl5->setCurrentWidget(f.tsAcompanhante());
    ASSERT_TRUE(f.Alas()->active());
    EXPECT_EQ(f.w_Ala->currentText(), "ENFERMARIA");
    EXPECT_EQ(f.w_Leito->currentText(), "ENF 02");
    // The dataset itself must stand on ward 7, not only the text shown, because the bed list goes
    // by the ward.
    EXPECT_EQ(f.Alas()->field("A_ALA").asInteger(), 7);
}

}  // namespace
}  // namespace cadcpsinternamentotest
