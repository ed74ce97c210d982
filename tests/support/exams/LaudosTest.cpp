// The issued reports: the desk's "Laudos Emitidos" tab and the "Resultados de Exames"
// window, their statuses, result values and report pages.
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QUrl>

#include "NotaExameFixture.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "data/xGanchosPrincipal.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "support/exams/xLigaExames.h"
#include "support/exams/xresultadoexames.h"

namespace notaexametest {
namespace {

// Checks issued reports in two places: the separate results window and the desk's reports tab.
// SetUp replaces the function that opens a report's address, so a request for a page ends up as
// text in abertos and no browser starts. The helpers seed services, charged items and report rows
// with dates counted back from today, which decide what gets listed and in which order. Window
// tests call abreJanela after seeding, while tab tests open a request and then switch to the tab.
// Attendances 701 and 702 belong to different patients, which exposes rows listed for the wrong
// person.
class Laudos : public NotaExameTest {
protected:
    void SetUp() override
    {
        NotaExameTest::SetUp();
        // The opener is shared beyond this fixture, so the previous one is kept here and put back
        // in TearDown; the lambda must not outlive abertos.
        abridorAntes = AbridorEnderecoLaudo();
        // The address is stored with its percent escapes decoded, so the tests can compare it as
        // plain text.
        AbridorEnderecoLaudo() = [this](const QUrl& url) { abertos << QUrl::fromPercentEncoding(url.toEncoded()); };
        // The apostrophe in the name matters: the window's search test looks for it.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 62}, {"A_NOME", "BEATRIZ O'HARA"}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 701}, {"CODIGOPAC", 61}, {"CONVENIO", kConvenio}, {"CODIGOPLA", 3}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 702}, {"CODIGOPAC", 62}, {"CONVENIO", kConvenio}, {"CODIGOPLA", 2}});
    }
    void TearDown() override
    {
        AbridorEnderecoLaudo() = abridorAntes;
        // The window goes before the base fixture takes the database down, as its data set still
        // reads from it.
        janela.reset();
        NotaExameTest::TearDown();
    }

    int procedimento(int chave, const char* nome, const char* tipo, const QVariant& lab = {})
    {
        servico(chave, "40301010", {{"A_NOME", nome}, {"A_TIPO", tipo}, {"LAB", lab}});
        return chave;
    }
    int itemConta(int cps, int codigoserv, int dias, const QTime& hora, const QVariantMap& extra = {})
    {
        const QDate dia = QDate::currentDate().addDays(-dias);
        // Day and time are stored apart: DATA carries the day at midnight, and HORA carries the
        // time on 30 December 1899, the zero date of Delphi's date type.
        QVariantMap c{{"CODIGOCPS2", cps},     {"CODIGOSERV", codigoserv},
                      {"A_MEDICOS", kMedico}, {"CODIGOAMB", "40301010"},
                      {"DATA", QDateTime(dia, QTime(0, 0))}, {"HORA", QDateTime(QDate(1899, 12, 30), hora)}};
        // Inserting an existing key into the map replaces its value, so extra can override a
        // default as well as add a column.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "CPS2", c, "INDICE").toInt();
    }
    void laudo(int indice, const QVariant& assinatura)
    {
        // A null ASSINATURA1 stands for a report still being written; a filled one makes it
        // signed.
        support::insertRow(db(), "CPSLAUDO2", {{"CODIGOCPS2", indice}, {"ASSINATURA1", assinatura}});
    }
    Tresultadoexames& abreJanela()
    {
        // The seeded rows are committed before the window is built, since it is meant to find them
        // when it first lists.
        db().defaultTransaction().commitRetaining();
        janela = std::make_unique<Tresultadoexames>();
        return *janela;
    }
    void mostraAba(QWidget* aba)
    {
        // The position is looked up in the page stack and applied to the tab bar, so both must
        // keep their pages in the same order.
        const int i = mesa->Paginas2->indexOf(aba);
        mesa->PageControl2->setCurrentIndex(i);
    }

    QStringList abertos;
    std::function<void(const QUrl&)> abridorAntes;
    std::unique_ptr<Tresultadoexames> janela;
};

TEST_F(Laudos, windowListsTwoDaysWithStatusResultAndPlace)
{
    const int rx = procedimento(1, "RX TORAX", "R");
    const int hemo = procedimento(2, "HEMOGRAMA", "E", "HEM");
    const int glic = procedimento(3, "GLICEMIA", "E", "GLI");
    const int consulta = procedimento(4, "CONSULTA", "C");
    const int imagem = itemConta(701, rx, 0, QTime(10, 30));
    const int lab = itemConta(kAtendimento, hemo, 1, QTime(8, 15), {{"STATUS_LAB", "3"}});
    const int semValor = itemConta(702, glic, 1, QTime(7, 0), {{"STATUS_LAB", "4"}});
    // This item and the next must stay out: the first is a consultation, kind C, and the second is
    // two days old. Five items are seeded and three are listed.
    itemConta(kAtendimento, consulta, 0, QTime(9, 0));
    itemConta(kAtendimento, hemo, 2, QTime(9, 0));   // two days ago
    laudo(imagem, QVariant());
    // The values of one exam are trimmed and joined with a comma and a space: " 12,5 " and "40 "
    // become "12,5, 40".
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", kAtendimento}, {"MNM", "HEM"}, {"VALOR", " 12,5 "}});
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", kAtendimento}, {"MNM", "HEM"}, {"VALOR", "40 "}});
    // This value belongs to attendance 702 but to the mnemonic HEM, while the item there is GLI,
    // so its result must stay empty.
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", 702}, {"MNM", "HEM"}, {"VALOR", "99"}});

    db::DataSet& d = *abreJanela().LAUDOSLAB;
    ASSERT_EQ(d.recordCount(), 3);
    // Newest first: today at 10:30, then yesterday at 08:15 and at 07:00.
    d.first();
    EXPECT_EQ(d.field("INDICE").asInteger(), imagem);
    // An imaging row takes its status from the report, here unsigned. The laboratory rows take
    // theirs from STATUS_LAB, where 3 and 4 give the texts checked below.
    EXPECT_EQ(d.field("NomeStatus").asString(), "Executado");
    // The place follows CODIGOPLA: attendance 701 has 3, and 702, checked last, has 2.
    EXPECT_EQ(d.field("DEPENDENCIA").asString(), "Internamento");
    EXPECT_EQ(d.field("NOMEPAC").asString(), "CARLOS LIMA");
    // The code is shown with ten digits, zeros filling the place of the missing group.
    EXPECT_EQ(d.field("CODIGOAMB").asString(), "0040301010");
    d.next();
    EXPECT_EQ(d.field("INDICE").asInteger(), lab);
    EXPECT_EQ(d.field("NomeStatus").asString(), "Repete nova amostra");
    EXPECT_EQ(d.field("RESULTADO").asString(), "12,5, 40");
    EXPECT_EQ(d.field("DEPENDENCIA").asString(), QString::fromUtf8("Eletivo"));
    d.next();
    EXPECT_EQ(d.field("INDICE").asInteger(), semValor);
    EXPECT_EQ(d.field("NomeStatus").asString(), "Em andamento");
    EXPECT_EQ(d.field("RESULTADO").asString(), "");
    EXPECT_EQ(d.field("DEPENDENCIA").asString(), QString::fromUtf8("Emergência"));

    db::exec(db(), "UPDATE CPSLAUDO2 SET ASSINATURA1 = 'DRA ANA' WHERE CODIGOCPS2 = :I", {{"I", imagem}});
    // The signature was written straight to the table, so the list has to be queried again before
    // the status can change.
    janela->Button1Click();
    d.first();
    EXPECT_EQ(d.field("NomeStatus").asString(), "Concluido");
}

TEST_F(Laudos, windowPagesOfLaboratoryAndImagingRows)
{
    parametro("enderecoweblaudos", "http://laudos.hospital:8080/");
    const int imagem = itemConta(701, procedimento(1, "RX TORAX", "R"), 0, QTime(10, 30));
    itemConta(kAtendimento, procedimento(2, "HEMOGRAMA", "E", "HEM"), 1, QTime(8, 15));
    laudo(imagem, QVariant());
    Tresultadoexames& j = abreJanela();
    db::DataSet& d = *j.LAUDOSLAB;

    d.first();
    // While the report is unsigned, the button explains why and opens nothing.
    dialogs->expect(ui::Information, "Laudo em Edição. Favor aguardar o laudo ser assinado");
    j.SpeedButton1Click();
    dialogs->verify();
    EXPECT_TRUE(abertos.isEmpty());

    db::exec(db(), "UPDATE CPSLAUDO2 SET ASSINATURA1 = 'DRA ANA' WHERE CODIGOCPS2 = :I", {{"I", imagem}});
    j.Button1Click();
    d.first();
    j.SpeedButton1Click();
    d.next();
    j.SpeedButton1Click();
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    const QString ontem = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy");
    // The server's address is used as configured, its trailing slash included.
    EXPECT_EQ(abertos, QStringList({"http://laudos.hospital:8080//laudos/laudo.asp?indice=701&TIPO=R&LOG=N&DATA=" + hoje +
                                        "&XHORA=10:30",
                                    QString("http://laudos.hospital:8080//laudos/laudo.asp?indice=%1&TIPO=L&LOG=N&DATA=")
                                            .arg(kAtendimento) +
                                        ontem}));
}

TEST_F(Laudos, windowWithoutTheServerAddressSaysSo)
{
    itemConta(kAtendimento, procedimento(2, "HEMOGRAMA", "E", "HEM"), 0, QTime(8, 15));
    Tresultadoexames& j = abreJanela();
    dialogs->expect(ui::Information, "Parametro enderecoweblaudos não definido para exibição de laudos");
    j.SpeedButton1Click();
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(Laudos, windowSearchTextStaysData)
{
    const int hemo = procedimento(2, "HEMOGRAMA", "E", "HEM");
    itemConta(kAtendimento, hemo, 0, QTime(8, 15));
    itemConta(702, hemo, 0, QTime(9, 15));
    Tresultadoexames& j = abreJanela();
    db::DataSet& d = *j.LAUDOSLAB;
    ASSERT_EQ(d.recordCount(), 2);
    // The quote ends no string of the statement: it is compared as a character of the name.
    j.Edit1->setText("%'");
    j.Button1Click();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field("NOMEPAC").asString(), "BEATRIZ O'HARA");
    j.Edit1->setText("CARLOS");
    j.Button1Click();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field("CODIGOCPS2").asInteger(), kAtendimento);
    j.Edit1->clear();
    j.Button1Click();
    EXPECT_EQ(d.recordCount(), 2);
}

TEST_F(Laudos, mainWindowHookShowsOneWindowModally)
{
    LigaExames();
    ASSERT_TRUE(bool(MostraResultadoExames()));
    int vezes = 0;
    Tresultadoexames* primeira = nullptr;
    modal->answer<Tresultadoexames>([&](Tresultadoexames& j) {
        ++vezes;
        if (!primeira)
            primeira = &j;
        EXPECT_EQ(&j, primeira);
        return 0;
    });
    // The window is asked for twice, and the handler compares addresses to make sure that the
    // second call shows the first window again.
    MostraResultadoExames()(nullptr);
    MostraResultadoExames()(nullptr);
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(Tresultadoexames::Instancia(), primeira);
    delete Tresultadoexames::Instancia();
}

TEST_F(Laudos, tabListsThePatientsLaboratoryItemsOfEveryAttendance)
{
    parametro("enderecoweblaudos", "http://laudos");
    const int hemo = procedimento(2, "HEMOGRAMA", "E", "HEM");
    const int glic = procedimento(3, "GLICEMIA", "E", "GLI");
    const int rx = procedimento(1, "RX TORAX", "R");
    itemConta(kAtendimento, hemo, 10, QTime(8, 15));
    // This item lies in another attendance of the same patient and is newer than the hemogram, so
    // it must come first. The hemogram, ten days old, shows that the window's two-day limit does
    // not apply to the tab.
    const int recente = itemConta(701, glic, 3, QTime(9, 0), {{"TEXTOCRITICO", "CRITICO"}});
    itemConta(701, rx, 0, QTime(9, 0));
    itemConta(702, hemo, 0, QTime(9, 0));   // another patient
    pedido();
    mostraAba(mesa->TabLaudos);
    db::DataSet& l = *mesa->Laudos;
    ASSERT_TRUE(l.active());
    ASSERT_EQ(l.recordCount(), 2);
    EXPECT_EQ(l.field("INDICE").asInteger(), recente);
    EXPECT_EQ(l.field("TEXTOCRITICO").asString(), "CRITICO");
    // Listing items of attendance 701 must not move the shared CPS1 and Paciente data sets away
    // from the attendance of the request.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), kAtendimento);
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 61);

    // Setting the text is enough to filter: the field turns it to capitals and the list shrinks
    // without a button press.
    mesa->PesquisaLaudos->setText("hemo");
    EXPECT_EQ(mesa->PesquisaLaudos->text(), "HEMO");
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.field("NOMEPROCEDIMENTO").asString(), "HEMOGRAMA");
    mesa->ExibirLaudoClick();
    EXPECT_EQ(abertos, QStringList({QString("http://laudos/laudos/laudo.asp?indice=%1&TIPO=L&LOG=N&DATA=%2")
                                        .arg(kAtendimento)
                                        .arg(QDate::currentDate().addDays(-10).toString("dd/MM/yyyy"))}));
    // No exam name holds an apostrophe, so the list becomes empty; the quote must not break the
    // statement.
    mesa->PesquisaLaudos->setText("%'");
    EXPECT_TRUE(l.isEmpty());
    mesa->PesquisaLaudos->clear();
    EXPECT_EQ(l.recordCount(), 2);

    // Leaving the tab closes its data set, and showing it again opens it anew.
    mostraAba(mesa->TabExames);
    EXPECT_FALSE(l.active());
}

// The desk stays open while the main window picks another patient: a search typed in the
// tab afterwards, and the tab shown again, still list the request's own patient.
TEST_F(Laudos, tabKeepsTheRequestsPatientAfterTheMainWindowPickedAnother)
{
    const int hemo = procedimento(2, "HEMOGRAMA", "E", "HEM");
    const int dele = itemConta(kAtendimento, hemo, 1, QTime(8, 15));
    itemConta(702, hemo, 0, QTime(9, 0));   // Beatriz's
    pedido();
    mesa->show();
    const auto clicaNaAba = [&](QWidget* aba) {
        QTabBar* abas = mesa->PageControl2;
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(mesa->Paginas2->indexOf(aba)).center());
        // A failed ASSERT returns from the lambda only, so the test itself would carry on to its
        // next check.
        ASSERT_EQ(mesa->Paginas2->currentWidget(), aba);
    };
    clicaNaAba(mesa->TabLaudos);
    db::DataSet& l = *mesa->Laudos;
    ASSERT_EQ(l.recordCount(), 1);

    // Moves the shared attendance to Beatriz's, as picking her in the main window would. The
    // desk's request still belongs to the first patient.
    Dados->PosicionaNaChave(*Dados->CPS1, 702);
    // Real key presses run the search after each letter, with CPS1 standing on the other
    // attendance.
    QTest::keyClicks(mesa->PesquisaLaudos, "hemo");
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.field("INDICE").asInteger(), dele);

    // Set once more, so that the second check does not depend on where the search left CPS1.
    Dados->PosicionaNaChave(*Dados->CPS1, 702);
    clicaNaAba(mesa->TabExames);
    clicaNaAba(mesa->TabLaudos);
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.field("INDICE").asInteger(), dele);
}

TEST_F(Laudos, tabWithoutTheServerAddressSaysSo)
{
    itemConta(kAtendimento, procedimento(2, "HEMOGRAMA", "E", "HEM"), 0, QTime(8, 15));
    pedido();
    mostraAba(mesa->TabLaudos);
    // Queued only after the tab is shown: listing works without the address, and the message
    // belongs to opening a report.
    dialogs->expect(ui::Information, "Parametro enderecoweblaudos não definido para exibição de laudos");
    mesa->ExibirLaudoClick();
    EXPECT_TRUE(abertos.isEmpty());
}

}  // namespace
}  // namespace notaexametest
