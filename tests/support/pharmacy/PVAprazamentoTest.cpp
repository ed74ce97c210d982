// The request form's "Aprazamento" page: the day's scheduled doses by slot, the dose's own
// hour flag, and the requests the selected doses make, one per attendance.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTime>
#include <QItemSelectionModel>

#include "PVFixture.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "support/pharmacy/xPVPaginaAprazamento.h"
#include "support/pharmacy/xPVPaginaPrescricao.h"

#include <QListWidget>
#include <QTimer>

#include "support/pharmacy/xSelecaoAlas.h"

namespace farmaciatest {
namespace {

// Checks the page that turns the scheduled doses of prescriptions into stock requests. Helpers
// store a prescription line with its hours, open the form on first use, pick a day and its time
// slots, and read the listed doses back. The tests cover which doses a day, slot or ward brings
// up, their order and names, and what generating writes: PV1 and PV3 in the stock database, the
// hour flag and NUMEROREF on the prescription line in the main one. Listing has to come before
// generating, because requests are made from the rows of that list.
constexpr int kKitDose = 4;

class PVAprazamentoTest : public PVTest {
protected:
    void SetUp() override
    {
        PVTest::SetUp();
        // The cost centre a generated request takes when the patient has no bed; the ward test
        // shows the bed's own centre taking its place.
        parametro("CentroCustroSaidaApraz", QString::number(kCCusto));
        principal("PACOTE1", {{"PACOTE", kKitDose}, {"NOME", "KIT DIPIRONA"}, {"ATIVO", "S"}});
    }

    // A prescription of attendance `cps` starting on `dia` at `hora`, with one medication line
    // scheduled in faixas `faixas` (1 is the start hour, 2 two hours later ...). The line's key.
    int dose(int cps, int prescricao, const QDate& dia, int hora, const std::vector<int>& faixas,
             const QVariantMap& mais = {})
    {
        // The prescription's slots are counted from HORAINICIO, not from the 06:00 in DATAHORA.
        principal("NOTAMED", {{"A_NOTAMED", prescricao}, {"CODIGOCPS", cps}, {"DATAHORA", QDateTime(dia, QTime(6, 0))},
                              {"HORAINICIO", hora}, {"IMPRESSO", "S"}});
        QVariantMap linha{{"A_NOTAMED", prescricao}, {"A_KITS", kKitDose}, {"MEDICAMENT", "DIPIRONA"},
                          {"POSOLOGIA", "6/6 h"}, {"QUANTIDADE", 2}, {"SENECESSARIO", "N"}};
        // Slot k falls at the start hour plus 2 x (k - 1): with a start at 8, OK4 is the dose of 8
        // + 6 = 14 h.
        for (int k : faixas)
            linha.insert(QStringLiteral("OK%1").arg(k), "H");
        // `mais` brings in further columns, such as SUSPENSO or VIA, and the returned SEQUENCIA
        // lets a test find this very line again.
        return support::insertRow(db(), "NOTAMED2", junta(linha, mais), "SEQUENCIA").toInt();
    }

    TPaginaAprazamento& pagina()
    {
        // The form opens at the first call, not in SetUp, so a test can store wards, kits and
        // prescriptions beforehand and the form finds them when it loads.
        if (!pv)
            abre();
        auto* p = pv->findChild<TPaginaAprazamento*>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Lists the day with only the faixas starting at `horas` checked.
    void lista(const QDate& dia, const std::vector<int>& horas)
    {
        TPaginaAprazamento& p = pagina();
        ui::testing::clicaNoDia(*p.Calendario, dia);
        // The form stays open between calls, so the boxes ticked by an earlier listing are cleared
        // before the new ones are set.
        for (QCheckBox* c : p.Faixas)
            c->setChecked(false);
        // Each box covers two hours, so the index is the hour halved: 8 is box 4 and 14 is box 7.
        for (int h : horas)
            p.Faixas[size_t(h / 2)]->setChecked(true);
        p.BotaoConsultar->click();
    }
    // A list that is not open counts as zero doses, which is how a query that was never run reads
    // here.
    int listadas() { return pagina().Lista->active() ? pagina().Lista->recordCount() : 0; }
    std::vector<QString> horasListadas()
    {
        std::vector<QString> h;
        db::DataSet& l = *pagina().Lista;
        // Walks the shared dataset to its end, so the current row is no longer the first one
        // afterwards. The day is part of the text, so a dose from a neighbouring date would show
        // up.
        for (l.first(); !l.eof(); l.next())
            h.push_back(l.field("DATAHORA").asDateTime().toString("dd hh:mm"));
        return h;
    }
    void selecionaTodas()
    {
        TPaginaAprazamento& p = pagina();
        // Generation works through the grid's selected rows; the cursor then goes to the first
        // row, so the tests start from a known place.
        p.Grade->selectAll();
        p.Lista->first();
    }
};

TEST_F(PVAprazamentoTest, semFaixaMarcadaNadaSeLista)
{
    const QDate hoje = QDate::currentDate();
    // Slots 1 to 3 from 8 h give doses at 8, 10 and 12 h.
    dose(atendimento(3), 300, hoje, 8, {1, 2, 3});
    // No slot ticked means no doses, not a listing without a filter; ticking 8 alone then brings
    // just one of the three.
    lista(hoje, {});
    EXPECT_EQ(listadas(), 0);
    lista(hoje, {8});
    EXPECT_EQ(listadas(), 1);
}

TEST_F(PVAprazamentoTest, aDoseFicaNaFaixaDaSuaHora)
{
    const QDate hoje = QDate::currentDate();
    // An odd start hour: the 07:00 dose belongs to the slot that begins at 6 and must not appear
    // under 8 as well. It keeps its real hour and is not rounded to the slot's.
    dose(atendimento(3), 300, hoje, 7, {1});
    lista(hoje, {6});
    EXPECT_EQ(horasListadas(), std::vector<QString>{hoje.toString("dd") + " 07:00"});
    lista(hoje, {8});
    EXPECT_EQ(listadas(), 0);
}

// A dose's text is its line's parts that have text, trimmed, with ", " between them; the
// doses of one moment come in the order of their lines.
TEST_F(PVAprazamentoTest, aDescricaoJuntaAsPartesComTextoNaOrdemDasLinhas)
{
    const QDate hoje = QDate::currentDate();
    const int cps = atendimento(3);
    dose(cps, 300, hoje, 8, {1}, {{"VIA", " EV "}, {"DILUENTE", "  "}});
    // Inserted directly because dose() would store prescription 300 a second time. The medicine
    // name has blanks around it and the posology is empty.
    support::insertRow(db(), "NOTAMED2",
                       {{"A_NOTAMED", 300}, {"A_KITS", kKitDose}, {"MEDICAMENT", "  SORO  "}, {"POSOLOGIA", ""},
                        {"QUANTIDADE", 1}, {"SENECESSARIO", "N"}, {"DILUENTE", "SF 0,9%"}, {"OK1", "H"}},
                       "SEQUENCIA");
    lista(hoje, {8});
    std::vector<QString> textos;
    db::DataSet& l = *pagina().Lista;
    for (l.first(); !l.eof(); l.next())
        textos.push_back(l.field("DESCRICAO").asString());
    // In the first text the blank DILUENTE leaves no stray comma and " EV " loses its blanks. In
    // the second the empty posology is dropped, and the quantity of 1 is not written, unlike the 2
    // of the first.
    EXPECT_EQ(textos, (std::vector<QString>{"DIPIRONA, 2 und., 6/6 h, EV", "SORO, SF 0,9%"}));
}

TEST_F(PVAprazamentoTest, umDiaDoisDiasAFrenteListaSuasDoses)
{
    const QDate depois = QDate::currentDate().addDays(2);
    // Slots 1 and 2 from 10 h are the doses of 10 and 12 h, both on the later day.
    dose(atendimento(3), 300, depois, 10, {1, 2});
    lista(depois, {10, 12});
    EXPECT_EQ(listadas(), 2);
}

// The 08 h dose takes the request and its own hour flag; the item's 14 h dose stays listed.
TEST_F(PVAprazamentoTest, gerarCarimbaAHoraDaDoseEAsOutrasFicam)
{
    const QDate hoje = QDate::currentDate();
    const int cps = atendimento(3);
    // Slots 1 and 4 put this single line's doses at 8 and 14 h.
    const int item = dose(cps, 300, hoje, 8, {1, 4});
    lista(hoje, {8});
    ASSERT_EQ(listadas(), 1);
    // No rows are selected here; the current row, the one dose listed, is what gets generated.
    pagina().GerarPedidoClick();
    db().defaultTransaction().commitRetaining();
    stockDb().defaultTransaction().commitRetaining();
    ASSERT_EQ(support::countRows(stockDb(), "PV1"), 1);
    const int numero = db::scalar(stockDb(), "SELECT NUMERO FROM PV1").toInt();
    // The request's HORA is midnight, not the dose's 8 h, and its cost centre is the one from the
    // parameter since the patient has no bed.
    EXPECT_EQ(support::countRows(stockDb(), "PV1", "CODIGOINT = :C AND PRESCRICAO = 300 AND CCUSTO = :CC AND HORA = :H",
                                 {{"C", cps}, {"CC", kCCusto}, {"H", QTime(0, 0)}}),
              1);
    // The kit line copies the kit and the quantity of 2 from the prescription line.
    EXPECT_EQ(support::countRows(stockDb(), "PV3", "NUMERO = :N AND KIT = :K AND QUANTIDADE = 2",
                                 {{"N", numero}, {"K", kKitDose}}),
              1);
    // The flag's column is named after the clock hour, HD8 for 8 h, whereas the OK columns go by
    // slot number. HD14 has to stay null, or the later dose would count as already requested.
    EXPECT_EQ(support::countRows(db(), "NOTAMED2", "SEQUENCIA = :S AND HD8 = 1 AND NUMEROREF = :N AND HD14 IS NULL",
                                 {{"S", item}, {"N", numero}}),
              1);
    // The form moves on to the request just made.
    EXPECT_EQ(pv->NumeroAtual(), numero);
    // Both slots are asked for, yet only 14:00 comes back: the flagged dose has left the list.
    lista(hoje, {8, 14});
    EXPECT_EQ(horasListadas(), std::vector<QString>{hoje.toString("dd") + " 14:00"});
}

TEST_F(PVAprazamentoTest, dosesDeDoisPacientesFazemDoisPedidos)
{
    const QDate hoje = QDate::currentDate();
    const int primeiro = atendimento(3), segundo = atendimento(3);
    // Same day and hour for the two patients, so the attendance is what splits them into separate
    // requests.
    dose(primeiro, 300, hoje, 10, {1});
    dose(segundo, 301, hoje, 10, {1});
    lista(hoje, {10});
    ASSERT_EQ(listadas(), 2);
    selecionaTodas();
    pagina().GerarPedidoClick();
    stockDb().defaultTransaction().commitRetaining();
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 2);
    EXPECT_EQ(support::countRows(stockDb(), "PV1", "CODIGOINT = :C AND PRESCRICAO = 300", {{"C", primeiro}}), 1);
    EXPECT_EQ(support::countRows(stockDb(), "PV1", "CODIGOINT = :C AND PRESCRICAO = 301", {{"C", segundo}}), 1);
    // One kit line for each request, so neither patient's dose is doubled or put under the other.
    EXPECT_EQ(support::countRows(stockDb(), "PV3"), 2);
}

// Any selected dose that cannot go stops the whole generation before anything is written.
TEST_F(PVAprazamentoTest, doseSuspensaOuAltaNaoGeraNada)
{
    const QDate hoje = QDate::currentDate();
    dose(atendimento(3), 300, hoje, 10, {1});
    // Only this second dose is suspended. The first could go by itself, so the zero counts below
    // show that the selection is refused as a whole.
    dose(atendimento(3), 301, hoje, 10, {1}, {{"SUSPENSO", "S"}});
    lista(hoje, {10});
    ASSERT_EQ(listadas(), 2);
    selecionaTodas();
    dialogs.expect(ui::Information, QString::fromUtf8("Item da prescrição SUSPENSO pelo profissional. impossível dispensar"));
    pagina().GerarPedidoClick();
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
    // The main database is checked too: no prescription line may point to a request that was not
    // made.
    EXPECT_EQ(support::countRows(db(), "NOTAMED2", "NUMEROREF IS NOT NULL"), 0);

    // Lifts the suspension, so that the refusal which follows can come only from the discharge
    // date.
    db::exec(db(), "UPDATE NOTAMED2 SET SUSPENSO = NULL");
    // Without a WHERE clause, so both patients are discharged.
    db::exec(db(), "UPDATE CPS1 SET DATASAIDA = CURRENT_TIMESTAMP");
    db().defaultTransaction().commitRetaining();
    // Listed and selected again, so the second attempt runs on rows read after the change.
    lista(hoje, {10});
    selecionaTodas();
    dialogs.expect(ui::Information, QString::fromUtf8("Paciente se encontra com data de Alta. Impossível dispensar"));
    pagina().GerarPedidoClick();
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
}

// The day's doses by attendance, then moment, then prescription and line, each with its
// patient's whole name, the name of the user who suspended it and its kit.
TEST_F(PVAprazamentoTest, cadaDoseComSeusNomesNaOrdemDoAtendimentoEDaHora)
{
    // A name of 50 characters, so a shortened one would fail the comparison.
    const QString maria = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA DE SOUZA LIMAS");
    principal("PACIENTE", {{"CODIGOPAC", 501}, {"A_NOME", maria}});
    principal("PACIENTE", {{"CODIGOPAC", 502}, {"A_NOME", "JOSE DA SILVA"}});
    principal("USUARIOS", {{"CODIGO", 77}, {"A_NOME", "ENFERMEIRA CHEFE"}});
    const QDate hoje = QDate::currentDate();
    const int primeiro = atendimento(3, hoje.addDays(-1), {{"CODIGOPAC", 501}});
    const int segundo = atendimento(3, hoje.addDays(-1), {{"CODIGOPAC", 502}});
    // Stored in another order than the expected one: the second attendance goes in first, so plain
    // insertion order cannot pass.
    dose(segundo, 302, hoje, 8, {1});
    dose(primeiro, 300, hoje, 10, {1, 2});
    dose(primeiro, 301, hoje, 8, {1, 2}, {{"SUSPENSO", "S"}, {"SUSPENSO_USER", 77}});
    lista(hoje, {8, 10, 12});
    std::vector<QString> linhas;
    db::DataSet& l = *pagina().Lista;
    for (l.first(); !l.eof(); l.next())
        linhas.push_back(QStringList{l.field("DATAHORA").asDateTime().toString("hh:mm"),
                                     l.field("PRESCRICAO").asString(), l.field("PACIENTE").asString(),
                                     l.field("PROFISSIONAL").asString(), l.field("NOMEKIT").asString()}
                             .join(u'|'));
    // Attendance outranks the hour, so the second patient's 08:00 comes after the first one's
    // 12:00. At 10:00 the first patient has two doses, and prescription 300 precedes 301. The
    // suspended doses of 301 stay in the list and carry the name of user 77.
    EXPECT_EQ(linhas, (std::vector<QString>{
                          "08:00|301|" + maria + "|ENFERMEIRA CHEFE|KIT DIPIRONA",
                          "10:00|300|" + maria + "||KIT DIPIRONA",
                          "10:00|301|" + maria + "|ENFERMEIRA CHEFE|KIT DIPIRONA",
                          "12:00|300|" + maria + "||KIT DIPIRONA",
                          "08:00|302|JOSE DA SILVA||KIT DIPIRONA",
                      }));
}

// Each line shows the name of the user who suspended it and of its own kit, however the
// lines around it differ (an unknown kit or user leaves its name empty); a prescription
// of an attendance that is not there lists nothing.
TEST_F(PVAprazamentoTest, cadaLinhaComONomeDeQuemASuspendeuEDoSeuKit)
{
    principal("USUARIOS", {{"CODIGO", 77}, {"A_NOME", "ENFERMEIRA CHEFE"}});
    principal("USUARIOS", {{"CODIGO", 78}, {"A_NOME", "FARMACEUTICO"}});
    principal("PACOTE1", {{"PACOTE", 5}, {"NOME", "KIT SORO"}, {"ATIVO", "S"}});
    const QDate hoje = QDate::currentDate();
    const int cps = atendimento(3);
    const QVariantMap suspensa77{{"SUSPENSO", "S"}, {"SUSPENSO_USER", 77}};
    dose(cps, 300, hoje, 8, {1}, suspensa77);
    // Adds a line to prescription 300 at its start hour, so the lines share the 8 h slot and only
    // their own order separates them.
    const auto linha = [&](int kit, const QVariantMap& mais) {
        QVariantMap l{{"A_NOTAMED", 300}, {"A_KITS", kit}, {"MEDICAMENT", "DIPIRONA"}, {"QUANTIDADE", 1},
                      {"SENECESSARIO", "N"}, {"OK1", "H"}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            l.insert(it.key(), it.value());
        support::insertRow(db(), "NOTAMED2", l, "SEQUENCIA");
    };
    linha(kKitDose, {});
    linha(5, suspensa77);
    // Kit 9 is not registered, though user 78 is; the next line has it the other way round, with a
    // known kit and the unknown user 79.
    linha(9, {{"SUSPENSO", "S"}, {"SUSPENSO_USER", 78}});
    linha(kKitDose, {{"SUSPENSO", "S"}, {"SUSPENSO_USER", 79}});
    linha(kKitDose, suspensa77);
    // No attendance has this number, so the dose of prescription 301 must be missing from the six
    // results.
    dose(cps + 1000, 301, hoje, 8, {1});
    lista(hoje, {8});
    std::vector<QString> linhas;
    db::DataSet& l = *pagina().Lista;
    for (l.first(); !l.eof(); l.next())
        linhas.push_back(l.field("PROFISSIONAL").asString() + u'|' + l.field("NOMEKIT").asString());
    // Lines with and without a user or kit alternate, so a name carried over from the line before
    // would show at once: the second line must be empty where the first names the nurse.
    EXPECT_EQ(linhas, (std::vector<QString>{"ENFERMEIRA CHEFE|KIT DIPIRONA", "|KIT DIPIRONA",
                                            "ENFERMEIRA CHEFE|KIT SORO", "FARMACEUTICO|", "|KIT DIPIRONA",
                                            "ENFERMEIRA CHEFE|KIT DIPIRONA"}));
}

// With "Todos" unchecked only the doses of patients lying in a checked ward are listed, and
// the request takes the cost centre of the patient's bed.
TEST_F(PVAprazamentoTest, alasMarcadasEOCentroDoLeito)
{
    // The wards are stored before pagina() opens the form, since its ward list is checked right
    // after that.
    principal("ALAS", {{"A_ALA", 1}, {"A_NOME", "ALA A"}, {"ATIVO", "S"}});
    principal("ALAS", {{"A_ALA", 2}, {"A_NOME", "ALA B"}, {"ATIVO", "S"}});
    estoque("CCUSTO", {{"CCUSTO", 20}, {"A_NOME", "UTI"}, {"ATIVO", "S"}, {"PACIENTE", "S"}});
    // The bed belongs to cost centre 20, unlike the default from the parameter.
    principal("LEITOS", {{"LEITO", 21}, {"A_NOME", "LEITO 21"}, {"CCUSTO", 20}});
    const QDate hoje = QDate::currentDate();
    const int naAlaB = atendimento(3), semLeito = atendimento(3);
    // Puts one patient in bed 21 of ward 2 since yesterday; the other gets no such row and so lies
    // in no ward. HORA is a time on 30 December 1899, the zero date for a bare time of day.
    principal("INTER4", {{"CODIGOINT", naAlaB}, {"LEITO", 21}, {"A_ALA", 2}, {"INTER4NO", 1},
                         {"DATA", dia(hoje.addDays(-1))}, {"HORA", QDateTime(QDate(1899, 12, 30), QTime(1, 0))}});
    dose(naAlaB, 300, hoje, 10, {1});
    dose(semLeito, 301, hoje, 10, {1});
    TPaginaAprazamento& p = pagina();
    ASSERT_EQ(p.Alas->ListaAlas->count(), 2);
    lista(hoje, {10});
    EXPECT_EQ(listadas(), 2);
    p.Alas->CheckTodas->setChecked(false);
    // Leaves just "ALA A" ticked, where nobody lies, so both doses drop out.
    p.Alas->ListaAlas->item(1)->setCheckState(Qt::Unchecked);   // "ALA B"
    lista(hoje, {10});
    EXPECT_EQ(listadas(), 0);
    p.Alas->InverteAlas();   // now only "ALA B"
    lista(hoje, {10});
    ASSERT_EQ(listadas(), 1);
    p.GerarPedidoClick();
    stockDb().defaultTransaction().commitRetaining();
    // Cost centre 20 comes from the bed and wins over the parameter.
    EXPECT_EQ(support::countRows(stockDb(), "PV1", "CODIGOINT = :C AND CCUSTO = 20", {{"C", naAlaB}}), 1);
}

// The focused dose's prescription previews its items; the prescription list's refresh is
// held while the print is made and runs again afterwards.
TEST_F(PVAprazamentoTest, itensDaPrescricaoPreVisualizaComAAtualizacaoParada)
{
    const QDate hoje = QDate::currentDate();
    dose(atendimento(3), 300, hoje, 8, {1});
    lista(hoje, {8});
    ASSERT_EQ(listadas(), 1);
    auto* partes = pv->findChild<TPaginaPrescricao*>();
    ASSERT_NE(partes, nullptr);
    // Starts the refresh first, so there is something running for the preview to hold.
    partes->IniciaAtualizacao();
    QString texto;
    // Starts as true, so the check fails if the preview never opens and the reply below never
    // runs.
    bool atualizando = true;
    // Runs while the preview is open, the one moment at which the held refresh can be seen; the
    // page texts are gathered here as well, before the window closes.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& p) {
        atualizando = partes->Atualizacao->isActive();
        for (const report::Page& folha : p.document().pages)
            texto += folha.texts().join('\n');
        return int(QDialog::Rejected);
    });
    pagina().ItensPrescricaoClick();
    EXPECT_FALSE(atualizando);
    EXPECT_TRUE(partes->Atualizacao->isActive());
    EXPECT_TRUE(texto.contains(QStringLiteral("Itens individuais a serem dispensados"))) << texto.toStdString();
}

}  // namespace
}  // namespace farmaciatest
