// The emergency fee, the priority preselection and the discharge group of the record.
#include <QComboBox>
#include <QPushButton>

#include "CadCPSRegistroFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "reception/xEscolhaPrioridade.h"

namespace cadcpsaltataxatest {
namespace {

using registrocpstest::CadCPSRegistro;

class CadCPSAltaTaxa : public CadCPSRegistro {
protected:
    // The record opened on another attendance and then moved to `codigocps`, as an opener
    // does: the handlers that follow the shown attendance run for it.
    TCad_CPS& mostra(int codigocps)
    {
        TCad_CPS& f = abreEm(atendimento());
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return f;
    }
    void TearDown() override
    {
        // The priority picker is a single shared instance that outlives the record. It is removed
        // here too, in case a test stopped before its own call.
        TEscolhaPrioridade::Destroi();
        CadCPSRegistro::TearDown();
    }
    // What the pricing rules of the account give every new item.
    static void itensComoAConta()
    {
        // Takes the place of any handler the shared dataset had. Tests call it before showing an
        // attendance, because the fee may be inserted during that very step.
        Dados->CPS2->onNewRecord = [](db::DataSet& itens) {
            itens.field("A_CODMOE").setValue(1);
            itens.field("DATA").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
            itens.field("HORA").setValue(QDateTime::currentDateTime());
        };
    }
    // Counts in the table and not in the open dataset, so an item that was started but never
    // posted does not count. The code in the query must stay equal to the TAXAEMEG value the tests
    // give the agreement.
    int itensDaTaxa(int cps)
    {
        return db::scalar(db(), "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = '10101039'",
                          {{"C", cps}})
            .toInt();
    }
    // The arrival is split over two columns, the day in A_DATAFAT and the time in A_HORA, the
    // latter on the base date 30 December 1899. Three hours before 01:00 therefore falls on the
    // previous day correctly. A CODIGOPLA passed in colunas replaces the 2.
    int emergencia(const QDateTime& chegada, const QVariantMap& colunas = {})
    {
        return atendimento(junta({{"CODIGOPLA", 2}, {"A_DATAFAT", dia(chegada.date())},
                                  {"A_HORA", QDateTime(QDate(1899, 12, 30), chegada.time())}},
                                 colunas));
    }
};

// Whole moments are compared, not times of day. An arrival at 23:00 with 2 hours falls due at
// 01:00 the next day, so 01:00:01 is late and 00:59 is not. From 10:00 yesterday to 09:00 today is
// 23 hours and due, although 9 is less than 10. An arrival without a date is never due.
TEST(TaxaEmergencia, comparaMomentos)
{
    const QDate hoje(2026, 5, 10);
    const struct {
        QDateTime chegada;
        int horas;
        QDateTime agora;
        bool devida;
    } casos[] = {
        {QDateTime(hoje, QTime(23, 0)), 2, QDateTime(hoje.addDays(1), QTime(1, 0, 1)), true},
        {QDateTime(hoje, QTime(23, 0)), 2, QDateTime(hoje.addDays(1), QTime(0, 59)), false},
        {QDateTime(hoje.addDays(-1), QTime(10, 0)), 2, QDateTime(hoje, QTime(9, 0)), true},
        {QDateTime(hoje, QTime(10, 0)), 2, QDateTime(hoje, QTime(11, 0)), false},
        {QDateTime(), 2, QDateTime(hoje, QTime(11, 0)), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TaxaEmergenciaVencida(c.chegada, c.horas, c.agora), c.devida) << c.chegada.toString().toStdString() << " " << c.agora.toString().toStdString();
}

// The bands are 80 and over for option 0, 60 to 79 for option 1 and 12 or under for option 2. From
// 13 to 59 the answer is -1, meaning that no option is selected.
TEST(PrioridadeInicial, segueOsLimitesDasOpcoes)
{
    const struct {
        int idade, opcao;
    } casos[] = {{85, 0}, {80, 0}, {79, 1}, {70, 1}, {60, 1}, {59, -1}, {30, -1}, {13, -1}, {12, 2}, {10, 2}, {0, 2}};
    for (const auto& c : casos)
        EXPECT_EQ(PrioridadePorIdade(c.idade), c.opcao) << c.idade;
}

TEST_F(CadCPSAltaTaxa, taxaLancadaAoMostrarUmaVezEQuandoDevida)
{
    convenio({{"TAXAEMEG", "10101039"}, {"HORAAUTOEMEG", 2}});
    itensComoAConta();
    const QDateTime agora = QDateTime::currentDateTime();
    // With a limit of 2 hours, an arrival 3 hours ago is due and one an hour ago is not. The last
    // four rows are all late enough, and each has a single column that must hold the fee back by
    // itself.
    const struct {
        QDateTime chegada;
        QVariantMap colunas;
        bool lanca;
    } casos[] = {
        {agora.addSecs(-3 * 3600), {}, true},
        {agora.addSecs(-3600), {}, false},
        {agora.addSecs(-3 * 3600), {{"FATURA", 12}}, false},
        {agora.addSecs(-3 * 3600), {{"CONFERIDO", "S"}}, false},
        {agora.addSecs(-3 * 3600), {{"DATASAIDA", dia(QDate::currentDate())}}, false},
        {agora.addSecs(-3 * 3600), {{"CODIGOPLA", 1}}, false},
    };
    for (const auto& c : casos) {
        const int cps = emergencia(c.chegada, c.colunas);
        TCad_CPS& f = mostra(cps);
        EXPECT_EQ(itensDaTaxa(cps), c.lanca ? 1 : 0) << c.chegada.toString().toStdString() << c.colunas.keys().join(",").toStdString();
        // False in every case, either because the fee is already there or because it is not due.
        // The count after it shows that asking again adds no second item.
        EXPECT_FALSE(f.LancaTaxaEmergencia(QDateTime::currentDateTime())) << "shown again";
        EXPECT_EQ(itensDaTaxa(cps), c.lanca ? 1 : 0);
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSAltaTaxa, taxaLancadaNaPrimeiraVezQueORegistroMostraOAtendimento)
{
    convenio({{"TAXAEMEG", "10101039"}, {"HORAAUTOEMEG", 2}});
    itensComoAConta();
    const int cps = emergencia(QDateTime::currentDateTime().addSecs(-3 * 3600));
    // The items dataset is closed on purpose and the record opens straight on the late attendance.
    // The fee must be posted even when nothing has opened the items before.
    Dados->CPS2->close();
    abreEm(cps);
    // A second connection sees committed rows only, so finding the fee here proves that it was
    // saved and is not merely pending in the first connection.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = '10101039'", {{"C", cps}})
                  .toInt(),
              1);
}

TEST_F(CadCPSAltaTaxa, duasEstacoesLancamUmaTaxa)
{
    convenio({{"TAXAEMEG", "10101039"}, {"HORAAUTOEMEG", 2}});
    itensComoAConta();
    const int cps = emergencia(QDateTime::currentDateTime().addSecs(-3 * 3600));
    TCad_CPS& f = abreEm(atendimento());
    // The other workstation holds the attendance while it posts the fee itself.
    std::unique_ptr<db::Database> estacao = secondConnection();
    {
        db::Transaction tr(*estacao);
        // WITH LOCK holds the row until tr ends. The record is moved to this attendance meanwhile
        // and must give up quietly: no fee, no error, and the items dataset back to browsing
        // instead of stuck in an insert.
        db::scalar(*estacao, "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK", {{"C", cps}}, &tr);
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        EXPECT_EQ(itensDaTaxa(cps), 0);
        EXPECT_EQ(Dados->CPS2->state(), db::State::Browse);
        db::exec(*estacao,
                 "INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, QUANTIDADE, A_MEDICOS, A_CODMOE, DATA, HORA) "
                 "VALUES (:C, '10101039', 1, :M, 1, CURRENT_DATE, CURRENT_TIMESTAMP)",
                 {{"C", cps}, {"M", kMedico}}, &tr);
        // The commit releases the row and makes the other station's fee visible together. The
        // retry below then finds that item and returns false, which keeps the total at one.
        tr.commit();
    }
    EXPECT_FALSE(f.LancaTaxaEmergencia(QDateTime::currentDateTime()));
    EXPECT_EQ(itensDaTaxa(cps), 1);
}

TEST_F(CadCPSAltaTaxa, prioridadePreselecionadaPelaIdade)
{
    const QDate hoje = QDate::currentDate();
    const struct {
        int anos;
        QString prioridade, esperado;
    } casos[] = {{85, "", "0"}, {70, "", "1"}, {10, "", "2"}, {30, "", ""}, {85, "6", "6"}};
    // The birth date is set back by whole years from today, so the patient reaches the listed age
    // on the day of the run. The row with priority "6" shows that a stored choice wins over the
    // one age would suggest, and age 30 leaves the field empty.
    for (const auto& c : casos) {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"NASC", dia(hoje.addYears(-c.anos))}},
                                           "CODIGOPAC")
                            .toInt();
        QVariantMap colunas{{"CODIGOPLA", 2}};
        if (!c.prioridade.isEmpty())
            colunas.insert("PRIORIDADE", c.prioridade);
        const int cps = insereAtendimento(pac, kMedico, hoje, colunas);
        TCad_CPS& f = abreEm(cps);
        // Accepts the picker without touching it, so what reaches the field is exactly what was
        // preselected.
        modal.answer<TEscolhaPrioridade>([](TEscolhaPrioridade&) { return 1; });
        f.SpeedButton65Click();
        EXPECT_EQ(Dados->CPS1->field("PRIORIDADE").asString(), c.esperado) << c.anos;
        // The handler may leave the record in edit. That is cancelled before the form goes, so the
        // next case starts from a browsing dataset.
        if (Dados->CPS1->state() != db::State::Browse)
            Dados->CPS1->cancel();
        TEscolhaPrioridade::Destroi();
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSAltaTaxa, preencherAltaPeloTipo)
{
    const QDate ontem = QDate::currentDate().addDays(-1);
    // Arriving in the last second of the day means the current clock time is practically never
    // later. The discharge falls on the arrival's day, yesterday, so its time has to be raised to
    // 23:59:59.
    const int amb = atendimento({{"A_DATAFAT", dia(ontem)}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(23, 59, 59))}});
    TCad_CPS& f = abreEm(amb);
    // Refers to the shared dataset and not to the form, so it stays usable after the form is
    // destroyed and serves the second half of the test.
    db::DataSet& cps = *Dados->CPS1;
    cps.edit();
    f.wDa_Alta()->click();
    EXPECT_EQ(cps.field("DATASAIDA").asDateTime().date(), ontem);
    EXPECT_EQ(cps.field("HORASAIDA").asDateTime().time(), QTime(23, 59, 59)) << "never before the arrival";
    EXPECT_EQ(cps.field("CONFIA").asString(), "P");
    cps.cancel();
    TCad_CPS::Destroi();

    // For this type the discharge takes today's date even though the arrival was yesterday. The
    // "E" already in CONFIA is kept, whereas the first half saw the field become "P".
    const int emg = atendimento({{"CODIGOPLA", 2}, {"A_DATAFAT", dia(ontem)}, {"CONFIA", "E"}});
    TCad_CPS& g = abreEm(emg);
    cps.edit();
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    g.wDa_AltaClick();
    EXPECT_EQ(cps.field("DATASAIDA").asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(cps.field("HORASAIDA").asDateTime().date(), QDate(1899, 12, 30)) << "a time of day";
    // The lower bound is cut to the whole second, so the comparison holds even if the stored time
    // has no milliseconds.
    EXPECT_GE(cps.field("HORASAIDA").asDateTime().time(), antes.time().addMSecs(-antes.time().msec()));
    EXPECT_EQ(cps.field("CONFIA").asString(), "E") << "already sent to the survey";
    cps.cancel();
}

TEST_F(CadCPSAltaTaxa, perguntaDarAltaSoQuandoCabe)
{
    // Each row has one reason not to ask: type 3, type 9, a discharge date already present, or a
    // total of zero. The first three carry a total of 50, so the amount cannot be what silences
    // them.
    const QVariantMap semPergunta[] = {
        {{"CODIGOPLA", 3}, {"VALORTOTAL", 50}},
        {{"CODIGOPLA", 9}, {"VALORTOTAL", 50}},
        {{"DATASAIDA", dia(QDate::currentDate())}, {"VALORTOTAL", 50}},
        {{"VALORTOTAL", 0}},
    };
    for (const auto& colunas : semPergunta) {
        TCad_CPS& f = abreEm(atendimento(colunas));
        f.PerguntaDarAlta();
        EXPECT_TRUE(dialogs.messages().empty()) << colunas.keys().join(",").toStdString();
        TCad_CPS::Destroi();
    }
    const int cps = atendimento({{"VALORTOTAL", 50}});
    TCad_CPS& f = abreEm(cps);
    dialogs.expect(ui::Information, "Deseja dar alta ao paciente nesse momento?", ui::Button::Yes);
    f.PerguntaDarAlta();
    // Read from the table and not from the dataset: answering yes also saves the discharge, with
    // reason 1 and a date.
    EXPECT_EQ(coluna("CPS1", "MOTIVO", "CODIGOCPS", cps).toString(), "1");
    EXPECT_FALSE(coluna("CPS1", "DATASAIDA", "CODIGOCPS", cps).isNull());
}

TEST_F(CadCPSAltaTaxa, perguntaDarAltaNuncaComParametroN)
{
    parametro("querdaralta", "N");
    // The same kind of attendance that does bring up the question in the test above, so the
    // parameter alone accounts for the silence.
    TCad_CPS& f = abreEm(atendimento({{"VALORTOTAL", 50}}));
    f.PerguntaDarAlta();
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CadCPSAltaTaxa, motivosTissDaVersaoOuSemVersao)
{
    support::insertRow(db(), "TISS114", {{"CODIGO", "11"}, {"DESCRICAO", "ALTA CURADO"}});
    support::insertRow(db(), "TISS114", {{"CODIGO", "12"}, {"DESCRICAO", "ALTA MELHORADO"}, {"VERSAO", "4.01"}});
    db().defaultTransaction().commitRetaining();
    // Version 4.01 has a reason of its own and lists just that one, 12. For 3.05 there is none, so
    // the list falls back to the reason without a version, 11, as it does when the agreement has
    // no version at all.
    const struct {
        QString versao, primeiro;
        int linhas;
    } casos[] = {{"4.01", "12", 1}, {"3.05", "11", 1}, {"", "11", 1}};
    for (const auto& c : casos) {
        convenio({{"VERSAO_SCHEMA", c.versao.isEmpty() ? QVariant() : QVariant(c.versao)}});
        TCad_CPS& f = abreEm(atendimento());
        f.Convmotivoaltatiss();
        EXPECT_EQ(f.MotivoAltaTiss()->recordCount(), c.linhas) << c.versao.toStdString();
        EXPECT_EQ(f.MotivoAltaTiss()->field("CODIGO").asString(), c.primeiro) << c.versao.toStdString();
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSAltaTaxa, motivoEMotivoTissEscolhidosNoGrupoDaSaida)
{
    support::insertRow(db(), "TISS114", {{"CODIGO", "11"}, {"DESCRICAO", "ALTA CURADO"}});
    support::insertRow(db(), "TISS114", {{"CODIGO", "41"}, {"DESCRICAO", "OBITO"}});
    db().defaultTransaction().commitRetaining();
    // A stored reason is shown by its description; a reason picked is what the save stores.
    const int cps = atendimento({{"CODIGOPLA", 3}, {"TIPOALTATISS", "41"}});
    TCad_CPS& f = mostra(cps);
    ASSERT_EQ(f.w_MotivoAltaTiss()->parentWidget(), f.GrupoAlta());
    EXPECT_EQ(f.w_MotivoAltaTiss()->currentText(), "OBITO");
    db::DataSet& c = *Dados->CPS1;
    // Outside an edit a choice is not kept.
    ui::testing::escolheNaLista(*f.w_Motivo(), 2);
    EXPECT_EQ(f.w_Motivo()->currentIndex(), -1);
    EXPECT_TRUE(c.field("MOTIVO").isNull());
    c.edit();
    f.wDa_AltaClick();
    // The first entry is stored as "1", so the list position and the stored code differ by one.
    ui::testing::escolheNaLista(*f.w_Motivo(), 0);
    EXPECT_EQ(c.field("MOTIVO").asString(), "1");
    ASSERT_TRUE(f.w_MotivoAltaTiss()->selectKey("11"));
    EXPECT_EQ(c.field("TIPOALTATISS").asString(), "11");
    c.post();
    EXPECT_EQ(coluna("CPS1", "TIPOALTATISS", "CODIGOCPS", cps).toString(), "11");
    EXPECT_EQ(coluna("CPS1", "MOTIVO", "CODIGOCPS", cps).toString(), "1");
}

TEST_F(CadCPSAltaTaxa, botoesDeLimparECancelarDesistencia)
{
    const int cps = atendimento({{"VALIDGUIA", dia(QDate(2026, 6, 1))}, {"MOTIVO", "2"}, {"STATUS", 1},
                                 {"A_VALIDADE", dia(QDate(2027, 1, 1))}, {"DATA_ATEND_MEDICO", dia(QDate(2026, 3, 2))}});
    TCad_CPS& f = abreEm(cps);
    db::DataSet& c = *Dados->CPS1;
    c.edit();
    f.SpeedButton3()->click();
    EXPECT_TRUE(c.field("VALIDGUIA").isNull());
    EXPECT_EQ(c.field("MOTIVO").asString(), "2") << "the discharge reason is not the guide's";
    f.SpeedButton64Click();
    EXPECT_TRUE(c.field("A_VALIDADE").isNull());
    f.SpeedButton17Click();
    EXPECT_TRUE(c.field("DATA_ATEND_MEDICO").isNull());
    // Drops the three cleared fields. The next button works outside an edit: it empties STATUS in
    // the table directly and leaves the dataset browsing.
    c.cancel();
    f.w_DS2()->click();
    EXPECT_TRUE(coluna("CPS1", "STATUS", "CODIGOCPS", cps).isNull());
    EXPECT_EQ(c.state(), db::State::Browse);
}

}  // namespace
}  // namespace cadcpsaltataxatest
