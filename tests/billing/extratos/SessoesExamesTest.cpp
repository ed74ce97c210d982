// The therapy session control sheet and the intercurrence exam list for fixture rows.
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "billing/extratos/xFicha_CPSFisio.h"
#include "billing/extratos/xImprimeSessoesExames.h"
#include "billing/extratos/xLigaExtratos.h"
#include "billing/extratos/xListaExames.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "printing/documents/xSaidaImpresso.h"
#include "reception/record/xGanchosCadCPS.h"
#include "support/exams/xFiltroExames.h"

namespace sessoesexamestest {
namespace {

// The tests build a small hospital in a database, print the session sheet or the exam list from it
// and check the result. SessoesExames seeds the professional, patients, services, wards and beds;
// each test then adds attendances, bed moves and exam requests through the helpers and commits
// them before opening a list. Results are read from the text of an exported PDF, from Linhas()
// after the report has run, or from a handler put in place of SaidaImpresso. That handler is
// shared state, so each test that replaces it puts the former one back.
constexpr int kConvenio = 10;

class SessoesExames : public dadostest::ProgramaTest {
protected:
    SessoesExames() : ProgramaTest(kConvenio) {}
    // Bed 11 belongs to ward 1 and bed 51 to ward 5. The list tests tell patients apart by these
    // wards, so a new bed has to keep its group in step with the ward its moves name.
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 20}, {"A_NOME", "DR VINTE"}, {"ATIVO", "S"}, {"A_CREMEB", "2020"},
                                             {"UFCREMEB", "BA"}});
        support::insertRow(db(), "CID", {{"CID10", "M54"}, {"DESCR", "DORSALGIA"}});
        for (auto [codigo, nome] : {std::pair{100, "JOANA SILVA"}, std::pair{101, "PEDRO SOUZA"}, std::pair{102, "ANA LIMA"}})
            support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", codigo}, {"A_NOME", nome}, {"NASC", dia(QDate(1980, 5, 17))}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "28010010"}, {"A_NOME", "HEMOGRAMA"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_CODAMB", "40301630"}, {"A_NOME", "ELETROCARDIOGRAMA"}});
        for (auto [ala, nome] : {std::pair{1, "ALA UM"}, std::pair{5, "ALA CINCO"}})
            support::insertRow(db(), "ALAS", {{"A_ALA", ala}, {"A_NOME", nome}});
        support::insertRow(db(), "LEITOS", {{"LEITO", 11}, {"A_NOME", "L11"}, {"A_GRUPO", 1}, {"A_ATIVO", "S"}});
        support::insertRow(db(), "LEITOS", {{"LEITO", 51}, {"A_NOME", "L51"}, {"A_GRUPO", 5}, {"A_ATIVO", "S"}});
    }
    // Inserts an attendance with professional 20 on 12 March 2026, adding the caller's columns,
    // and commits it before returning its key. The moves and requests added afterwards are left
    // for the test to commit.
    int atendimento(int paciente, const QVariantMap& colunas = {})
    {
        const int cps = insereAtendimento(paciente, 20, QDate(2026, 3, 12), junta({{"CODIGOPLA", 3}}, colunas));
        db().defaultTransaction().commitRetaining();
        return cps;
    }
    // A bed move of the stay: from `inicio`, open or closed at `fim`.
    void movimento(int cps, int leito, int ala, const QDateTime& inicio, const QDateTime& fim = {})
    {
        // The start is stored twice: whole in DATA, and as a time of day on the base date 30
        // December 1899 in HORA. An omitted fim is an invalid QDateTime and is written as null in
        // DATAFIM, which marks the move as still open.
        support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", leito}, {"A_ALA", ala}, {"DATA", inicio},
                                            {"HORA", QDateTime(QDate(1899, 12, 30), inicio.time())},
                                            {"DATAFIM", fim.isValid() ? QVariant(fim) : QVariant()}});
    }
    // A request is two rows joined by the same A_NOTAMED: EXAMES1 ties it to the attendance,
    // EXAMES2 carries the exam's code and service. Both get the same moment. A number used twice
    // in one test would mix up two requests.
    void pedido(int numero, int cps, const QString& codigo, int servico, const QDateTime& quando)
    {
        support::insertRow(db(), "EXAMES1", {{"A_NOTAMED", numero}, {"CODIGOCPS", cps}, {"A_MEDICOS", 20}, {"DATAHORA", quando}});
        support::insertRow(db(), "EXAMES2", {{"A_NOTAMED", numero}, {"CODIGOAMB", codigo}, {"CODIGOSERV", servico},
                                             {"A_MEDICOS", 20}, {"A_DATA1", quando}});
    }
    // Exports to one fixed file name, so each call replaces the previous PDF. Some tests drop the
    // returned text and call this only to run the report, because they read Linhas() afterwards.
    QString texto(report::Report& r)
    {
        const QString caminho = pasta.filePath(QStringLiteral("impresso.pdf"));
        r.exportPdf(caminho);
        return support::pdfText(caminho);
    }
    // Covers March 2026, the fixture's insurer at both ends and codes from 00000000 to 99999999,
    // so for the March requests only the two ward arguments narrow the list.
    SelecaoListaExames selecao(const QString& ala1, const QString& ala2)
    {
        SelecaoListaExames s;
        s.inicio = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        s.fim = QDateTime(QDate(2026, 3, 31), QTime(23, 59));
        s.convenio1 = s.convenio2 = QString::number(kConvenio);
        s.codigo1 = QStringLiteral("00000000");
        s.codigo2 = QStringLiteral("99999999");
        s.ala1 = ala1;
        s.ala2 = ala2;
        return s;
    }
    // The directory and the PDF in it are removed when the fixture object is destroyed, so nothing
    // passes from one test to the next.
    QTemporaryDir pasta;
};

TEST(SessoesEmBranco, numberedLinesWithTheTimesTypedOrBlanks)
{
    const QStringList linhas = TFicha_CPSFisio::SessoesEmBranco(3, QString(), QString());
    // Two heading lines are followed by three lines per session, so three sessions give 11 lines.
    ASSERT_EQ(linhas.size(), 2 + 3 * 3);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Ord Data")));
    EXPECT_EQ(linhas[1], QString());
    for (int i = 0; i < 3; ++i) {
        const QString& l = linhas[2 + 3 * i];
        EXPECT_TRUE(l.startsWith(QStringLiteral("00%1 ___/___/_____").arg(i + 1))) << l.toStdString();
        EXPECT_TRUE(l.contains(QStringLiteral("___/___/_____  _______    _______  "))) << l.toStdString();
        EXPECT_EQ(linhas[3 + 3 * i], QString());
    }
    // Index 2 is the first session's line. The typed times must stand where the underscores were,
    // with the same column spacing.
    EXPECT_TRUE(TFicha_CPSFisio::SessoesEmBranco(1, QStringLiteral("08:00"), QStringLiteral("09:00"))[2].contains(
        QStringLiteral("08:00    09:00")));
}

TEST_F(SessoesExames, theSessionSheetNamesThePatientTheDiagnosisAndTheProfessional)
{
    // The sheet is given no attendance key; the patient and the diagnosis come from the record on
    // which Dados->CPS1 stands, so it has to be positioned before Prepara.
    Dados->PosicionaNaChave(*Dados->CPS1, atendimento(100, {{"A_CID", "M54"}}));
    TFicha_CPSFisio ficha;
    // The professional's code and the session lines are set before Prepara. The code 20 alone must
    // bring out the name, the council number and the state of the seeded row.
    ficha.x_medico = QStringLiteral("20");
    ficha.QRMemo1->lines = TFicha_CPSFisio::SessoesEmBranco(2, {}, {});
    ficha.Prepara();
    const QString t = texto(ficha);
    for (const char* esperado : {"Ficha controle de sessões de Terapias", "JOANA SILVA", "DORSALGIA", "2020 DR VINTE",
                                 "CRM: 2020 / BA", "001 ___/___/_____", "002 ___/___/_____"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;

    // Without a professional the layout's texts stay.
    TFicha_CPSFisio semMedico;
    semMedico.Prepara();
    EXPECT_EQ(semMedico.Valor(QStringLiteral("MEDICO"))->caption, QStringLiteral("Nome do Médico"));
}

TEST_F(SessoesExames, theRecordsSheetRefusesAnEmptyProfessional)
{
    Dados->PosicionaNaChave(*Dados->CPS1, atendimento(100));
    int saidas = 0;
    const auto antes = SaidaImpresso();
    SaidaImpresso() = [&](report::Report&, bool) { ++saidas; };
    // The message is queued before the call that should raise it. The professional passed is a
    // single space, so text made only of blanks has to count as empty.
    dialogs.expect(ui::Error, "Atenção!. é necessário definir o profissional");
    extrato::ImprimeFichaSessoesDoRegistro(QStringLiteral(" "), 3, {}, {}, {}, false);
    dialogs.verify();
    EXPECT_EQ(saidas, 0);
    // The same call with a valid code reaches the handler once, which shows that the count of zero
    // above came from the refusal and not from a handler that was never connected.
    extrato::ImprimeFichaSessoesDoRegistro(QStringLiteral("20"), 3, {}, {}, {}, false);
    SaidaImpresso() = antes;
    EXPECT_EQ(saidas, 1);
}

// 256 sessions is one more than an eight-bit counter can hold, so a narrow count would wrap or
// stop short.
TEST_F(SessoesExames, theRecordsSheetPrintsEverySessionPastTwoHundredAndFiftyFive)
{
    // The call fills the hooks of the attendance record, which are shared by the program. They are
    // cleared again after the two checks so that later tests do not find them set.
    LigaExtratos();
    EXPECT_TRUE(Ganchos_CadCPS().FichaSessoes);   // the record's "&4 - Controle de Terapia"
    EXPECT_TRUE(Ganchos_CadCPS().ListaExamesSolicitados);   // its "Lista de Exames Solicitados"
    Ganchos_CadCPS() = {};
    Dados->PosicionaNaChave(*Dados->CPS1, atendimento(100));
    QStringList linhas;
    bool diretoVisto = false;
    bool comAssinatura = false;
    const auto antes = SaidaImpresso();
    SaidaImpresso() = [&](report::Report& r, bool direto) {
        // The cast relies on this entry point handing over a TFicha_CPSFisio. The values are
        // copied out inside the handler, so the checks below do not depend on the sheet outliving
        // the call.
        auto& ficha = static_cast<TFicha_CPSFisio&>(r);
        linhas = ficha.QRMemo1->lines;
        comAssinatura = ficha.Assinatura->enabled;
        diretoVisto = direto;
    };
    // A real image is needed for the signature to be enabled on the sheet. It is filled because a
    // new QImage of a given size starts with undefined pixels.
    QImage assinatura(4, 4, QImage::Format_RGB32);
    assinatura.fill(Qt::black);
    extrato::ImprimeFichaSessoesDoRegistro(QStringLiteral("20"), 256, {}, {}, assinatura, true);
    SaidaImpresso() = antes;
    // 2 + 256 * 3 makes 770 lines, and the last session begins at index 2 + 255 * 3 = 767.
    ASSERT_EQ(linhas.size(), 2 + 256 * 3);
    EXPECT_TRUE(linhas[2 + 255 * 3].startsWith(QStringLiteral("256 "))) << linhas[2 + 255 * 3].toStdString();
    EXPECT_TRUE(comAssinatura);
    EXPECT_TRUE(diretoVisto);
}

// Three patients cover the three cases of the ward filter: one who moved from ward 1 to ward 5,
// one still in ward 1 and one with no bed at all. The two selections split them without overlap.
TEST_F(SessoesExames, theExamListGroupsByFamilyAndPrintsOnlyTheWardRangesBeds)
{
    const QDateTime marco(QDate(2026, 3, 10), QTime(8, 0));
    const int joana = atendimento(100);
    movimento(joana, 11, 1, marco.addDays(-2), marco.addDays(-1));   // a closed move in ward 1 ...
    movimento(joana, 51, 5, marco.addDays(-1));                      // ... and her open one in ward 5
    const int pedro = atendimento(101);
    movimento(pedro, 11, 1, marco.addDays(-1));
    const int ana = atendimento(102);   // no bed history: ward 0
    // Joana and Pedro ask for the same exam and Ana for one of another family, so both the
    // grouping and the filter within a group have something to work on.
    pedido(1, joana, QStringLiteral("28010010"), 1, marco);
    pedido(2, pedro, QStringLiteral("28010010"), 1, marco.addSecs(60));
    pedido(3, ana, QStringLiteral("40301630"), 2, marco.addSecs(120));
    db().defaultTransaction().commitRetaining();

    TListaExames lista;
    ASSERT_TRUE(lista.Abre(selecao(QStringLiteral("5"), QStringLiteral("5"))));
    const QString t = texto(lista);
    EXPECT_EQ(lista.Linhas(), QStringList({QStringLiteral("1|JOANA SILVA|L51|HEMOGRAMA")})) << "her bed now, not the closed one";
    EXPECT_TRUE(t.contains(QStringLiteral("Laboratório")));
    EXPECT_TRUE(t.contains(QStringLiteral("Outros"))) << "the group header prints without its hidden line";
    // indexOf returns -1 for a missing text, so the order means something only because both
    // headings were found by the checks above.
    EXPECT_LT(t.indexOf(QStringLiteral("Laboratório")), t.indexOf(QStringLiteral("Outros")));
    EXPECT_FALSE(t.contains(QStringLiteral("PEDRO SOUZA")));

    // Wards 0 to 1 take in Pedro by his open move and Ana, who counts as ward 0 and prints an
    // empty bed. Joana's closed move in ward 1 does not bring her back. Pedro is now number 1, so
    // the numbering counts printed lines, not requests read.
    ASSERT_TRUE(lista.Abre(selecao(QStringLiteral("0"), QStringLiteral("1"))));
    texto(lista);
    EXPECT_EQ(lista.Linhas(), QStringList({QStringLiteral("1|PEDRO SOUZA|L11|HEMOGRAMA"),
                                           QStringLiteral("2|ANA LIMA||ELETROCARDIOGRAMA")}));
}

// The record's list: every request of its attendance whatever the date, the code or the
// bed; the same list then opens a selection again as the filter's.
TEST_F(SessoesExames, theAttendancesListCarriesEveryRequestOfItOnly)
{
    const QDateTime marco(QDate(2026, 3, 10), QTime(8, 0));
    const int joana = atendimento(100);
    movimento(joana, 51, 5, marco.addDays(-1));
    const int pedro = atendimento(101);
    pedido(1, joana, QStringLiteral("28010010"), 1, marco);
    pedido(2, joana, QStringLiteral("40301630"), 2, QDateTime(QDate(2025, 1, 2), QTime(9, 0)));   // outside any month filter
    pedido(3, pedro, QStringLiteral("28010010"), 1, marco.addSecs(60));
    db().defaultTransaction().commitRetaining();

    TListaExames lista;
    // Opening by attendance takes no selection, so Joana's request from 2025 and both code
    // families must come out, while Pedro's request from March stays out.
    ASSERT_TRUE(lista.AbreAtendimento(joana));
    texto(lista);
    EXPECT_EQ(lista.Linhas(), QStringList({QStringLiteral("1|JOANA SILVA|L51|HEMOGRAMA"),
                                           QStringLiteral("2|JOANA SILVA|L51|ELETROCARDIOGRAMA")}));
    const int vazio = atendimento(102);
    // An attendance without requests makes the opening return false. The same object is opened
    // again right after, so a failed opening must leave it usable.
    EXPECT_FALSE(lista.AbreAtendimento(vazio));
    // The selection has to apply in full again: Pedro is back, and Joana's second request drops
    // out because 2 January 2025 lies outside the March window. If the attendance restriction
    // stayed in force, Pedro's line would be lacking.
    ASSERT_TRUE(lista.Abre(selecao(QStringLiteral("0"), QStringLiteral("9"))));
    texto(lista);
    EXPECT_EQ(lista.Linhas(), QStringList({QStringLiteral("1|JOANA SILVA|L51|HEMOGRAMA"), QStringLiteral("2|PEDRO SOUZA||HEMOGRAMA")}));

    QStringList mostradas;
    const auto antes = SaidaImpresso();
    SaidaImpresso() = [&](report::Report& r, bool direto) {
        EXPECT_FALSE(direto);
        // Preparing the report is enough to fill its lines, so no PDF is written here.
        r.prepare();
        // A dynamic_cast to a reference throws std::bad_cast when another kind of report arrives,
        // so the wrong report cannot pass unnoticed.
        mostradas = dynamic_cast<TListaExames&>(r).Linhas();
    };
    extrato::ImprimeListaExamesDoAtendimento(pedro);
    SaidaImpresso() = antes;
    EXPECT_EQ(mostradas, QStringList({QStringLiteral("1|PEDRO SOUZA||HEMOGRAMA")}));
}

TEST(ListaExamesGrupo, theFamiliesByTheCodesFirstTwoDigits)
{
    // 28, 32, 33 and 34 each have a family of their own, and a code beginning with 40 falls to
    // "Outros". The ECG code of the list tests is among the cases, which is why that exam is
    // grouped there.
    const std::pair<const char*, const char*> casos[] = {{"28010010", "Laboratório"}, {"32010010", "RX"},
                                                         {"33010010", "UltraSom"},    {"34010010", "Tomografia"},
                                                         {"40301630", "Outros"},      {"", "Outros"}};
    for (const auto& [codigo, grupo] : casos)
        EXPECT_EQ(TListaExames::Grupo(QString::fromLatin1(codigo)), QString::fromUtf8(grupo)) << codigo;
}

}  // namespace
}  // namespace sessoesexamestest
