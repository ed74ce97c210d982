// The portrait and weekly prescription prints and the specialist's request: hour captions,
// the nurses' legend, ward and bed by attendance type, the company's report colours, the
// Sunday column, and the request's first item and its code.
#include <QTemporaryDir>

#include "printing/ImpressosFixture.h"
#include "printing/requests/xFicha_ExamesInt2.h"
#include "printing/prescriptions/xRelPrescricaoRetrato.h"
#include "consultation/documents/xRelPrescricaoSemanal.h"
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/util/IniFile.h"

namespace impressostest {

// Builds prescriptions for the fixture's attendance, dated today. A test first creates the
// prescription, then hangs items on the key it returns, and lastly selects that key in a report
// and renders it.
class RelPrescricaoTest : public ImpressosTest {
protected:
    void SetUp() override
    {
        ImpressosTest::SetUp();
        hoje = QDate::currentDate();
        // Type 3 is the starting point because it is the type for which both reports print ward
        // and bed.
        tipo(3);
    }
    // Changes the type on the existing attendance, so one prescription can be printed under
    // several types without being created again.
    void tipo(int codigopla)
    {
        db::exec(db(), QStringLiteral("UPDATE CPS1 SET CODIGOPLA = :T WHERE CODIGOCPS = :C"),
                 {{"T", codigopla}, {"C", codigocps}});
    }
    // Returns the generated A_NOTAMED, the key that links the item rows to this prescription.
    int prescricao(const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "NOTAMED",
                                  junta({{"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico},
                                         {"DATAHORA", QDateTime(hoje, QTime(9, 30))}},
                                        colunas),
                                  "A_NOTAMED")
            .toInt();
    }
    // The posology defaults to "6/6H", which the reports print after the name, as in "DIPIRONA,
    // 6/6H". The QX columns passed in `colunas` hold the codes of the users who scheduled each
    // slot.
    void droga(int presc, const char* nome, const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "NOTAMED2",
                           junta({{"A_NOTAMED", presc}, {"A_KITS", 10}, {"MEDICAMENT", nome}, {"POSOLOGIA", "6/6H"}},
                                 colunas));
    }
    // Adds the user row from which the legend takes the name for a scheduler's code.
    void enfermeira(int codigo, const char* nome)
    {
        support::insertRow(db(), "USUARIOS", {{"CODIGO", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}});
    }
    // Ward and bed reach the report through three linked rows: the ward, a bed in that ward, and a
    // stay in that bed since 10:00 yesterday. The stay carries codigocps in CODIGOINT, which ties
    // it to the attendance.
    void leito()
    {
        support::insertRow(db(), "ALAS", {{"A_ALA", 1}, {"A_NOME", "UTI"}});
        support::insertRow(db(), "LEITOS", {{"LEITO", 1}, {"A_NOME", "LEITO 01"}, {"A_GRUPO", 1}});
        support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"DATA", QDateTime(hoje.addDays(-1), QTime())},
                                            {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}, {"LEITO", 1},
                                            {"A_ALA", 1}});
    }
    // The parameter's in-memory value, replaced when already set.
    void trocaParametro(const QString& chave, const QString& valor)
    {
        // Names and values share an index. Adding a second entry for a name would leave the old
        // value in force for a search like this one, which stops at the first match.
        const int i = VetorConfig.indexOf(chave);
        if (i >= 0)
            VetorConfigVal[i] = valor;
        else
            parametro(chave, valor);
    }
    // The folder is removed when the function returns, so the text is extracted first and only the
    // string leaves.
    static QString pdfDe(report::Report& r)
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
        r.exportPdf(arquivo);
        return support::pdfText(arquivo);
    }
    QDate hoje;
};

// There are twelve captions, each one interval after the last and wrapped at 24 hours. From 7 with
// interval 2 the eighth is 7 + 14 = 21, the tenth is 25, read as 01, and the last is 29, read as
// 05. With interval 1 they run from 07 to 18.
TEST_F(RelPrescricaoTest, portraitHourCaptionsFollowTheStartAndTheInterval)
{
    const int p = prescricao({{"HORAINICIO", 7}});
    droga(p, "DIPIRONA", {{"QX1", kUsuario}});
    const struct {
        const char* intervalo;
        bool desativa;
        QStringList horas;
    } casos[] = {
        {"2", false, {"07", "09", "11", "13", "15", "17", "19", "21", "23", "01", "03", "05"}},
        {"1", false, {"07", "08", "09", "10", "11", "12", "13", "14", "15", "16", "17", "18"}},
        {"2", true, QStringList(12, QString())},
    };
    // One report object serves every case, so each render must work out its captions afresh and
    // not keep those of the case before.
    TRelPrescricaoRetrato rel(*Dados);
    for (const auto& c : casos) {
        trocaParametro(QStringLiteral("intervaloprescricao"), QString::fromLatin1(c.intervalo));
        rel.desativahora = c.desativa;
        rel.SelecionaPrescricao(p);
        const report::Document& doc = rel.render();
        EXPECT_EQ(rel.HorasImpressas(), c.horas) << c.intervalo << c.desativa;
        ASSERT_EQ(doc.pageCount(), 1);
        // With the hours switched off the caption is missing from the page, not merely blank,
        // while HorasImpressas still gives twelve empty strings.
        EXPECT_EQ(doc.pages.front().itemsNamed(QStringLiteral("Hora1")).empty(), c.desativa);
        // The scheduler's code prints in its column either way.
        const auto slot = doc.pages.front().itemsNamed(QStringLiteral("QX1"));
        ASSERT_EQ(slot.size(), 1u);
        EXPECT_EQ(std::get<report::TextItem>(*slot.front()).text, QString::number(kUsuario));
    }
}

TEST_F(RelPrescricaoTest, portraitStartFallsBackToTheSettingsAnd24ReadsAsMidnight)
{
    // This prescription has no HORAINICIO, which makes the report look for the start in the
    // settings.
    const int p = prescricao();
    droga(p, "DIPIRONA");
    TRelPrescricaoRetrato rel(*Dados);
    // A start of 24 is read as midnight, so with interval 1 the first captions are 00, 01 and 02.
    IniConfig->writeString(QStringLiteral("prescricao"), QStringLiteral("inicio"), QStringLiteral("24"));
    parametro(QStringLiteral("intervaloprescricao"), QStringLiteral("1"));
    rel.SelecionaPrescricao(p);
    rel.render();
    EXPECT_EQ(rel.HorasImpressas().mid(0, 3), (QStringList{"00", "01", "02"}));
    // The ini file still says 24, so the 08 below shows that the parameter wins over it. The
    // prescription is not selected again, so the start is worked out on each render.
    parametro(QStringLiteral("inicioprescricao"), QStringLiteral("8"));
    rel.render();
    EXPECT_EQ(rel.HorasImpressas().front(), QStringLiteral("08"));
}

TEST_F(RelPrescricaoTest, legendListsEachSchedulerOnceAndIsEmptyWithoutThem)
{
    enfermeira(41, "ANA ENFERMEIRA");
    enfermeira(42, "BIA TECNICA");
    const int p = prescricao();
    // Code 41 fills two slots of one row and 42 appears in both rows, one of them suspended. The
    // legend must still give each person a single line, under a heading and a rule of 53 dashes.
    droga(p, "DIPIRONA", {{"QX1", 41}, {"QX2", 42}, {"QX3", 41}});
    droga(p, "OMEPRAZOL", {{"QX5", 42}, {"SUSPENSO", "S"}});
    TRelPrescricaoRetrato rel(*Dados);
    rel.SelecionaPrescricao(p);
    const report::Document& doc = rel.render();
    EXPECT_EQ(rel.ListaEnfermagem->lines, (QStringList{QStringLiteral("Cód. Aprazador"), QString(53, QLatin1Char('-')),
                                                       QStringLiteral("41 - ANA ENFERMEIRA"),
                                                       QStringLiteral("42 - BIA TECNICA")}));
    // The suspended row is struck out in red; the other plain black.
    const auto linhas = doc.pages.front().itemsNamed(QStringLiteral("Descricao"));
    ASSERT_EQ(linhas.size(), 2u);
    const auto& ativa = std::get<report::TextItem>(*linhas[0]);
    const auto& suspensa = std::get<report::TextItem>(*linhas[1]);
    EXPECT_TRUE(ativa.text.startsWith(QStringLiteral("DIPIRONA")));
    EXPECT_FALSE(ativa.font.strikeOut());
    EXPECT_EQ(ativa.color, QColor(Qt::black));
    EXPECT_TRUE(suspensa.font.strikeOut());
    EXPECT_EQ(suspensa.color, QColor(Qt::red));
    const QString texto = pdfDe(rel);
    for (const char* s : {"Prescrição Médica", "Medicacao", "ANA ENFERMEIRA", "DR CARLOS", "12345/BA", "RelPrescricaoRetrato"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();

    // The same report is reused with a prescription nobody scheduled, so the earlier legend,
    // heading included, has to be cleared.
    const int semCodigos = prescricao();
    droga(semCodigos, "DIPIRONA");
    rel.SelecionaPrescricao(semCodigos);
    rel.render();
    EXPECT_TRUE(rel.ListaEnfermagem->lines.isEmpty());
}

TEST_F(RelPrescricaoTest, wardAndBedByAttendanceType)
{
    leito();
    const int p = prescricao();
    droga(p, "DIPIRONA");
    TRelPrescricaoRetrato retrato(*Dados);
    TRelPrescricaoSemanal semanal(*Dados);
    // The portrait print names ward and bed only for type 3 and shows "Emergência" for types 1 and
    // 2, even with a bed on record. The weekly print shows the bed for all three types. With no
    // stay recorded, type 3 leaves both captions empty.
    const struct {
        int tipo;
        bool comLeito;
        const char* retrato;
        const char* semanal;
    } casos[] = {
        {3, true, "UTI,LEITO 01", "UTI,LEITO 01"},
        {2, true, "Emergência", "UTI,LEITO 01"},
        {1, true, "Emergência", "UTI,LEITO 01"},
        {3, false, "", ""},
    };
    for (const auto& c : casos) {
        tipo(c.tipo);
        // The stay is not put back after this, so the case without a bed has to come last.
        if (!c.comLeito)
            db::exec(db(), QStringLiteral("DELETE FROM INTER4"));
        retrato.SelecionaPrescricao(p);
        retrato.render();
        EXPECT_EQ(retrato.LeitoAla->caption, QString::fromUtf8(c.retrato)) << c.tipo;
        semanal.SelecionaPrescricao(p);
        semanal.render();
        EXPECT_EQ(semanal.LeitoAla->caption, QString::fromUtf8(c.semanal)) << c.tipo;
    }
}

TEST_F(RelPrescricaoTest, reportColoursComeFromTheCompany)
{
    const int p = prescricao();
    droga(p, "DIPIRONA");
    TRelPrescricaoRetrato retrato(*Dados);
    TRelPrescricaoSemanal semanal(*Dados);
    retrato.SelecionaPrescricao(p);
    semanal.SelecionaPrescricao(p);

    // The numbers hold red in the lowest byte: 255 is 0x0000FF, pure red, and 65280 is 0x00FF00,
    // pure green. CORRELATORIO colours the title band and the footer, and CORRELATORIO1 the weekly
    // print's kind group. Both prescriptions were selected earlier, so the colours must be read at
    // render time.
    empresa({{"CORRELATORIO", "255"}, {"CORRELATORIO1", "65280"}});
    retrato.render();
    EXPECT_EQ(retrato.BandaTitulos->color, QColor(255, 0, 0));
    EXPECT_EQ(retrato.TituloDescricao->background, QColor(255, 0, 0));
    EXPECT_EQ(retrato.Rodape->color, QColor(255, 0, 0));
    semanal.render();
    EXPECT_EQ(semanal.GrupoTipo->color, QColor(0, 255, 0));
    EXPECT_EQ(semanal.Tipo->background, QColor(0, 255, 0));
    EXPECT_EQ(semanal.BandaTitulos->color, QColor(255, 0, 0));
    EXPECT_EQ(semanal.Rodape->color, QColor(255, 0, 0));

    // No colour set: plain bands.
    empresa({{"CORRELATORIO", QVariant()}, {"CORRELATORIO1", QVariant()}});
    retrato.render();
    EXPECT_FALSE(retrato.BandaTitulos->color.isValid());

    // A colour that is no number stops the print.
    empresa({{"CORRELATORIO", "azulado"}});
    EXPECT_THROW(retrato.render(), db::DataError);
    EXPECT_THROW(semanal.render(), db::DataError);
}

TEST_F(RelPrescricaoTest, weeklyHidesSundayForUsersWhoAskAndPrintsTheStamp)
{
    const int p = prescricao();
    droga(p, "DIPIRONA");
    droga(p, "OMEPRAZOL");
    TRelPrescricaoSemanal rel(*Dados);
    rel.SelecionaPrescricao(p);
    // "0" keeps the Sunday column and "1" hides it. Saturday is checked in both passes, to show
    // that only Sunday goes, and the Sunday rules must be switched off together with the caption.
    for (const char* valor : {"0", "1"}) {
        ajuste(QStringLiteral("presdomingo"), QString::fromLatin1(valor));
        const report::Document& doc = rel.render();
        const bool domingo = QString::fromLatin1(valor) == QLatin1String("0");
        EXPECT_EQ(doc.pages.front().contains(QStringLiteral("Domingo")), domingo) << valor;
        EXPECT_TRUE(doc.pages.front().contains(QStringLiteral("Sábado")));
        for (const auto* s : rel.RegrasDomingo)
            EXPECT_EQ(s->enabled, domingo);
    }
    // The setting is still "1" here, so this text comes from the sheet without Sunday.
    const QString texto = pdfDe(rel);
    for (const char* s : {"Prescrição Médica Semanal", "APRAZAMENTO", "Segunda", "DIPIRONA, 6/6H", "OMEPRAZOL, 6/6H",
                          "JOSE DA SILVA", "DR CARLOS", "12345/BA", "RelPrescricaoSemanal"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

// Items come from five tables and are inserted in a different order from the one expected: the
// drug goes in first but prints fourth. The sheet's order is diet, controls, oxygen, medication,
// other items, whatever the order of insertion.
TEST_F(RelPrescricaoTest, portraitGroupsTheItemsByKindInTheSheetsOrder)
{
    enfermeira(41, "ANA ENFERMEIRA");
    const int p = prescricao();
    droga(p, "DIPIRONA");
    support::insertRow(db(), "NOTAMED13", {{"PRESCRICAO", p}, {"DESCRICAO", "CURATIVO DIARIO"}});
    // The drug has no scheduler, so the legend line checked at the end can come only from this
    // diet row: codes count in every kind of item that carries them, not just in drugs.
    support::insertRow(db(), "NOTAMEDDIETA", {{"PRESCRICAO", p}, {"DIETA", "LIVRE"}, {"QX2", 41}});
    support::insertRow(db(), "NOTAMED4", {{"PRESCRICAO", p}, {"CONTROLE", "DIURESE"}, {"INTERVALO", "6/6H"}});
    support::insertRow(db(), "NOTAMED9", {{"PRESCRICAO", p}, {"QUANTIDADE", "3 L/MIN"}, {"TIPO", "CATETER"}});
    TRelPrescricaoRetrato rel(*Dados);
    rel.SelecionaPrescricao(p);
    const report::Page& pagina = rel.render().pages.front();
    QStringList tipos, linhas;
    // "Tipo" is the heading of a group and "Descricao" the text of a row. With one item in each
    // group the two lists match position by position.
    for (const auto* i : pagina.itemsNamed(QStringLiteral("Tipo")))
        tipos << std::get<report::TextItem>(*i).text;
    for (const auto* i : pagina.itemsNamed(QStringLiteral("Descricao")))
        linhas << std::get<report::TextItem>(*i).text;
    EXPECT_EQ(tipos, (QStringList{"Dieta", "Controles", "Oxigenioterapia", "Medicacao", "Outros Itens"}));
    // Descriptions join an item's columns with a comma, as in "DIURESE, 6/6H"; an item with a
    // single text prints without one.
    EXPECT_EQ(linhas, (QStringList{"LIVRE", "DIURESE, 6/6H", "3 L/MIN, CATETER", "DIPIRONA, 6/6H", "CURATIVO DIARIO"}));
    EXPECT_TRUE(rel.ListaEnfermagem->lines.contains(QStringLiteral("41 - ANA ENFERMEIRA")));
}

// The prescription exists but has no items. Both reports must then produce zero pages, not a sheet
// with an empty body.
TEST_F(RelPrescricaoTest, nothingPrintsForAPrescriptionWithoutRows)
{
    const int p = prescricao();
    TRelPrescricaoRetrato retrato(*Dados);
    retrato.SelecionaPrescricao(p);
    EXPECT_EQ(retrato.render().pageCount(), 0);
    TRelPrescricaoSemanal semanal(*Dados);
    semanal.SelecionaPrescricao(p);
    EXPECT_EQ(semanal.render().pageCount(), 0);
}

// Adds exam requests to the prescription fixture. A request is a row of EXAMES1 whose generated
// key is also called A_NOTAMED, and its items in EXAMES2 refer to it by that key.
class ExamesInt2Test : public RelPrescricaoTest {
protected:
    int pedido(const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "EXAMES1",
                                  junta({{"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico},
                                         {"DATAHORA", QDateTime(hoje, QTime(11, 5))}, {"A_CID", "J18"}},
                                        colunas),
                                  "A_NOTAMED")
            .toInt();
    }
};

TEST_F(ExamesInt2Test, onlyTheFirstItemPrintsWithTheVisitKind)
{
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "12"}, {"NOME", "CARDIOLOGIA"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_NOME", "CONSULTA CARDIOLOGIA"}, {"A_TIPO", "A"},
                                          {"A_CODAMB", "10101012"}, {"GRUPOSUS", "03"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_NOME", "ECOCARDIOGRAMA"}, {"A_TIPO", "B"},
                                          {"A_CODAMB", "40901106"}});
    const int n = pedido({{"TIPOVISITA", "I"}, {"JUSTIFICATIVA", "DOR TORACICA A ESCLARECER"},
                          {"RESULTADO", "SEM ALTERACOES AGUDAS"}});
    // The item expected in print, 10101012, is inserted between two others, so neither the first
    // nor the last row inserted would pass by accident.
    support::insertRow(db(), "EXAMES2", {{"A_NOTAMED", n}, {"CODIGOAMB", "40901106"}});
    support::insertRow(db(), "EXAMES2", {{"A_NOTAMED", n}, {"CODIGOAMB", "10101012"}, {"ESPECIALIDADE", "12"},
                                         {"PROGRAMADO", QDateTime(hoje, QTime(15, 0))}});
    support::insertRow(db(), "EXAMES2", {{"A_NOTAMED", n}, {"CODIGOAMB", "40901106"}});
    TFicha_ExamesInt2 ficha(*Dados);
    ficha.pedido = n;
    // Exporting comes first because it renders the report; the rows, captions and page count
    // checked below are the result of that run.
    const QString texto = pdfDe(ficha);
    ASSERT_EQ(ficha.Linhas().size(), 1u);
    EXPECT_EQ(ficha.Linhas().front().value(QStringLiteral("CODIGOAMB")).toString(), QStringLiteral("10101012"));
    EXPECT_EQ(ficha.document().pageCount(), 1);
    EXPECT_EQ(ficha.Interconsulta->caption, QStringLiteral("( X ) Interconsulta"));
    EXPECT_EQ(ficha.Acompanhamento->caption, QStringLiteral("(   ) Acompanhamento"));
    for (const char* s : {"Avaliação de Especialista", "10.10.101-2",
                          "CONSULTA CARDIOLOGIA", "CARDIOLOGIA", "Motivo da Consulta", "DOR TORACICA A ESCLARECER",
                          "Relatório de Consulta", "SEM ALTERACOES AGUDAS", "DR CARLOS", "12345/BA", "J18",
                          "Assinatura e Carimbo do Especialista", "xFicha_ExamesInt2", "JOSE DA SILVA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("ECOCARDIOGRAMA")));
    // One year is taken off until the birthday on 1 May has come: on 10 March 2026 the age is 2026
    // - 1980 - 1 = 45, and from 1 May it is 46.
    const int anos = hoje.year() - 1980 - (hoje < QDate(hoje.year(), 5, 1) ? 1 : 0);
    EXPECT_EQ(ficha.Valores[QStringLiteral("IDADE")]->caption, QString::number(anos));

    // The second request has the other visit kind and no items, and reuses the report. The mark
    // must move from one caption to the other, not be added to it.
    const int acompanhamento = pedido({{"TIPOVISITA", "A"}});
    ficha.pedido = acompanhamento;
    ficha.render();
    EXPECT_EQ(ficha.Interconsulta->caption, QStringLiteral("(   ) Interconsulta"));
    EXPECT_EQ(ficha.Acompanhamento->caption, QStringLiteral("( X ) Acompanhamento"));
}

TEST_F(ExamesInt2Test, codeFollowsTheCompanyKindAndAMissingBirthDateLeavesNoAge)
{
    // The eight digits split as 2, 2, 3 and 1: 10101012 becomes 10.10.101-2. The last argument
    // decides whether the service's group, here 03, is put in front.
    EXPECT_EQ(TFicha_ExamesInt2::CodigoImpresso(QStringLiteral("10101012"), QStringLiteral("03"), false),
              QStringLiteral("10.10.101-2"));
    EXPECT_EQ(TFicha_ExamesInt2::CodigoImpresso(QStringLiteral("10101012"), QStringLiteral("03"), true),
              QStringLiteral("03.10.10.101-2"));

    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_NOME", "CONSULTA"}, {"A_TIPO", "A"},
                                          {"A_CODAMB", "10101012"}, {"GRUPOSUS", "03"}});
    const int n = pedido();
    support::insertRow(db(), "EXAMES2", {{"A_NOTAMED", n}, {"CODIGOAMB", "10101012"}});
    // The base fixture's patient has a birth date, so it is cleared here. Both the date and the
    // age must then print empty, not as an age counted from a zero date.
    db::exec(db(), QStringLiteral("UPDATE PACIENTE SET NASC = NULL WHERE CODIGOPAC = :P"), {{"P", kPaciente}});
    // Company kind 3 selects the form with the group in front, so the 03 of the service's GRUPOSUS
    // must show in the printed code.
    empresa({{"TIPOEMPRESA", "3"}});
    TFicha_ExamesInt2 ficha(*Dados);
    ficha.pedido = n;
    const QString texto = pdfDe(ficha);
    EXPECT_TRUE(texto.contains(QStringLiteral("03.10.10.101-2"))) << texto.toStdString();
    EXPECT_TRUE(ficha.Valores[QStringLiteral("IDADE")]->caption.isEmpty());
    EXPECT_TRUE(ficha.Valores[QStringLiteral("NASC")]->caption.isEmpty());
}

}  // namespace impressostest
