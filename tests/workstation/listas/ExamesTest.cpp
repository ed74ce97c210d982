/*
 * Checks the exam list of an inpatient's stay and the web pages its reports open in, with the URL
 * opener swapped for one that records addresses in abertos. The fixture makes one patient with a
 * stay; servico, item and laudo insert services, requested exams and reports. escolheEAbre then
 * logs in, picks the stay and shows the exams tab, so rows meant for the first reading go in
 * before it. Later changes show after Button1Click, and SpeedButton12Click asks for the report of
 * the row under the cursor.
 */
#include <QLineEdit>
#include <QTabWidget>
#include <QUrl>

#include "ListasFixture.h"
#include "data/xEnderecoWebLaudos.h"

namespace listastest {
namespace {

class Exames : public Listas {
protected:
    void SetUp() override
    {
        Listas::SetUp();
        pac = paciente("ANA EXAME");
        cps = internacao(pac, leito(ala("CLINICA"), "C-01"));
        abertos.clear();
        // The opener lives outside the fixture and the lambda below captures this, so the earlier
        // one is kept here and put back in TearDown; left in place, it would point into a
        // destroyed fixture.
        abridorAntes = AbridorEnderecoLaudo();
        AbridorEnderecoLaudo() = [this](const QUrl& url) { abertos << url.toString(); };
    }
    void TearDown() override
    {
        AbridorEnderecoLaudo() = abridorAntes;
        Listas::TearDown();
    }

    int servico(const char* nome, const char* tipo, const QVariant& lab = {})
    {
        return support::insertRow(db(), "SERVICOS", {{"A_NOME", nome}, {"A_TIPO", tipo}, {"LAB", lab}, {"A_CODAMB", "40301010"}},
                                  "CODIGOSERV")
            .toInt();
    }

    // Day and hour go to separate columns: DATA holds midnight of the day, HORA the time on
    // 30/12/1899, day zero of Delphi dates. With dias 1 and 8:15 the exam is yesterday's at 8:15.
    int item(int codigoserv, int dias, const QTime& hora, const QVariantMap& extra = {})
    {
        const QDate dia = QDate::currentDate().addDays(-dias);
        QVariantMap c{{"CODIGOCPS2", cps}, {"CODIGOSERV", codigoserv}, {"A_MEDICOS", Medico}, {"CODIGOAMB", "40301010"},
                      {"GRUPOSUS", "02"}, {"DATA", QDateTime(dia, QTime(0, 0))}, {"HORA", QDateTime(QDate(1899, 12, 30), hora)}};
        // Runs after the defaults, and insert replaces an existing key, so extra can override a
        // column as well as add one.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "CPS2", c, "INDICE").toInt();
    }

    void laudo(int indice, const QVariant& assinatura)
    {
        support::insertRow(db(), "CPSLAUDO2", {{"CODIGOCPS2", indice}, {"NUMLAUDO", 900 + indice}, {"ASSINATURA1", assinatura},
                                               {"LAUDADO", "S"}});
    }

    // The double click takes the row under the cursor, hence locate before it. The return type is
    // void because ASSERT_TRUE needs that.
    void escolheEAbre()
    {
        entraNoSistema();
        ASSERT_TRUE(Principal->LeitoPac->locate("CODIGOCPS", cps));
        Principal->DBGridPacientesDblClick();
        Principal->PageCtlPrincipal->setCurrentWidget(Principal->Exames);
    }

    int pac = 0, cps = 0;
    QStringList abertos;
    std::function<void(const QUrl&)> abridorAntes;
};

// With a report the signature decides: signed gives "Concluido", unsigned with status "4" gives
// "Executado". Without one the status decides, and the same "4" reads "Em andamento".
TEST_F(Exames, statusNames)
{
    struct Caso {
        bool laudo;
        const char* assinatura;
        const char* status;
        const char* nome;
    };
    const Caso casos[] = {
        {true, "ASSINADO", "", "Concluido"}, {true, "", "4", "Executado"},   {false, "", "", "Processando"},
        {false, "", "1", "Pendente"},        {false, "", "3", "Repete nova amostra"}, {false, "", "4", "Em andamento"},
        {false, "", "7", "Pendente"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TPrincipal::NomeStatusExame(c.laudo, c.assinatura, c.status), QString::fromUtf8(c.nome)) << c.nome;
}

TEST_F(Exames, listAndReportPages)
{
    parametro("enderecoweblaudos", "http://laudos.hospital:8080");
    const int rx = servico("RX TORAX", "R");
    const int hemo = servico("HEMOGRAMA", "E", "HEM");
    const int consulta = servico("CONSULTA", "C");
    const int imagem = item(rx, 0, QTime(10, 30));
    const int lab = item(hemo, 1, QTime(8, 15), {{"STATUS_LAB", "3"}});
    // Of the four exams the list keeps two: this consultation, type "C", and the blood count of
    // two days ago are left out.
    item(consulta, 0, QTime(9, 0));
    item(hemo, 2, QTime(9, 0));   // two days ago
    laudo(imagem, QVariant());
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", cps}, {"MNM", "HEM"}, {"VALOR", " 12,5 "}});
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", cps}, {"MNM", "HEM"}, {"VALOR", "40"}});
    escolheEAbre();
    db::DataSet& d = *Principal->LAUDOSLAB;
    ASSERT_EQ(d.recordCount(), 2);
    d.first();
    EXPECT_EQ(d.field("INDICE").asInteger(), imagem);
    EXPECT_EQ(d.field("NomeStatus").asString(), "Executado");
    EXPECT_EQ(d.field("DEPENDENCIA").asString(), "Internamento");
    // The group "02" is put before the code "40301010".
    EXPECT_EQ(d.field("CODIGOAMB").asString(), "0240301010");
    dialogs.expect(ui::Information, "Laudo em Edição. Favor aguardar o laudo ser assinado");
    Principal->SpeedButton12Click();
    dialogs.verify();
    EXPECT_TRUE(abertos.isEmpty());

    // The signature is written straight to the table, so the list shows it after Button1Click
    // reads again.
    db::exec(db(), "UPDATE CPSLAUDO2 SET ASSINATURA1 = 'DRA ANA' WHERE CODIGOCPS2 = :I", {{"I", imagem}});
    Principal->Button1Click();
    d.first();
    EXPECT_EQ(d.field("NomeStatus").asString(), "Concluido");
    Principal->SpeedButton12Click();
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    ASSERT_EQ(abertos.size(), 1);
    // Decoded before comparing, so the test does not depend on which characters the URL escapes.
    // indice carries the stay's number, not the exam's INDICE; an image has TIPO=R and its hour,
    // the laboratory page below TIPO=L and no hour.
    EXPECT_EQ(QUrl::fromPercentEncoding(abertos[0].toUtf8()),
              QString("http://laudos.hospital:8080/laudos/laudo.asp?indice=%1&TIPO=R&LOG=N&DATA=%2&XHORA=10:30").arg(cps).arg(hoje));

    d.next();
    EXPECT_EQ(d.field("INDICE").asInteger(), lab);
    EXPECT_EQ(d.field("NomeStatus").asString(), "Repete nova amostra");
    // Both values stored for "HEM" are joined, the blanks around " 12,5 " trimmed.
    EXPECT_EQ(d.field("RESULTADO").asString(), "12,5, 40");
    Principal->SpeedButton12Click();
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_EQ(QUrl::fromPercentEncoding(abertos[1].toUtf8()),
              QString("http://laudos.hospital:8080/laudos/laudo.asp?indice=%1&TIPO=L&LOG=N&DATA=%2")
                  .arg(cps)
                  .arg(QDate::currentDate().addDays(-1).toString("dd/MM/yyyy")));

    // A text that is not part of the patient's name empties the list; an empty one restores it.
    Principal->wPesqExame->setText("BETO");
    Principal->Button1Click();
    EXPECT_TRUE(d.isEmpty());
    Principal->wPesqExame->clear();
    Principal->Button1Click();
    EXPECT_EQ(d.recordCount(), 2);
}

TEST_F(Exames, withoutTheServerAddress)
{
    item(servico("RX TORAX", "R"), 0, QTime(10, 30));
    escolheEAbre();
    dialogs.expect(ui::Information, "Parametro enderecoweblaudos não definido para exibição de laudos");
    Principal->SpeedButton12Click();
    EXPECT_TRUE(abertos.isEmpty());
}

}  // namespace
}  // namespace listastest
