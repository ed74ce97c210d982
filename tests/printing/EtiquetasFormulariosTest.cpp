// The label and wristband print forms over a fixture attendance: the exam sheet's positions,
// the tube labels by bench, the wristbands' bar codes and pages, the bar-code labels and the
// large labels, rendered and read back.
#include <QDate>
#include <QTemporaryDir>
#include <tuple>

#include "data/xDados.h"
#include "fixtures/CodigosDaPagina.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "printing/labels/xETIQUETAELGIN.h"
#include "printing/labels/xEtiqueta2.h"
#include "printing/labels/xEtiquetaExameModelo2_5cm.h"
#include "printing/labels/xEtiquetaPacPulseira.h"
#include "printing/labels/xEtiquetaPacPulseira3.h"
#include "printing/labels/xEtiquetaPac2.h"
#include "printing/labels/xEtiquetaRadiologia.h"
#include "printing/labels/xFicha_CPSAg.h"
#include "printing/labels/xFicha_CPSMD1.h"
#include "printing/labels/xFicha_CPSMDG.h"
#include "printing/labels/xFormaEtiqueta.h"
#include "printing/labels/xRelBarcodeInter.h"
#include "printing/labels/xRelBarcodeInter2.h"
#include "printing/labels/xRelEtiqueS4M.h"

namespace etiquetasformulariostest {
namespace {

// Key of the one professional inserted in this file, used both for the MEDICOS row and for the
// attendance, so that the forms reach name and council number through the attendance.
constexpr int kMedico = 61;

// Fixture for forms that read the records Dados stands on, rather than a key passed to them. A
// test therefore calls atendimento() before it prints; only the diet label, whose values are set
// on the form itself, does without it.
class EtiquetasFormularios : public dadostest::ProgramaTest {
protected:
    EtiquetasFormularios() : ProgramaTest(5) {}
    // Writes professional, patient and attendance, in that order because the attendance refers to
    // the other two, then moves Dados to them. It returns the attendance key and leaves the
    // patient's in paciente. Each test calls it at most once, since the professional's key is
    // fixed. The default date is the day before the patient's birthday, which the age checks
    // depend on.
    int atendimento(const QDate& data = QDate(2026, 5, 3), const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "MEDICOS",
                           {{"A_MEDICOS", kMedico}, {"A_NOME", "DRA. CLARA MENDES"}, {"A_CREMEB", "1234"}, {"UFCREMEB", "PE"}});
        paciente = support::insertRow(db(), "PACIENTE",
                                      {{"A_NOME", "ANA LUIZA"}, {"SEXO", "F"}, {"NASC", QDate(1990, 5, 4)},
                                       {"MAE", "MARIA DAS DORES"}, {"TELEFONE", "8133334444"}, {"ENDERECO", "RUA A"},
                                       {"NUMERO", "10"}, {"BAIRRO", "CENTRO"}, {"COMPLEMENTO", "AP 1"}, {"CIDADE", "RECIFE"},
                                       {"UF", "PE"}, {"CEP", "50000000"}, {"GAVETA", 12}, {"PAI", "JOSE"},
                                       {"PRONTUARIO", "P-77"}, {"SEGURADO", "JOSE LUIZ"}},
                                      "CODIGOPAC")
                       .toInt();
        const int cps = insereAtendimento(paciente, kMedico, data, colunas);
        // The rows are committed before Dados looks them up; the retaining form makes them visible
        // to other transactions and keeps this transaction's context open.
        db().defaultTransaction().commitRetaining();
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        Dados->FixaPaciente(QString::number(paciente));
        return cps;
    }
    // Joins the texts with line feeds, so that a searched string without a line break can match
    // only inside one text, not across the end of one and the start of the next.
    static QString textos(const report::Document& d) { return d.texts().join(QLatin1Char('\n')); }
    // Patient key of the last atendimento(), 0 before it; the wristband test compares it with the
    // printed register number.
    int paciente = 0;
};

// Positions 1 to 10 place the one label on the sheet; the correction is added to the top;
// another number keeps the margins of the previous print.
TEST_F(EtiquetasFormularios, ExamSheetPositionSetsTheMargins)
{
    atendimento();
    TEtiquetaExameModelo2_5cm e(*Dados);
    struct Caso {
        int posicao;
        std::optional<int> aumento;
        qreal esquerda, topo;
    };
    // Two columns 100 apart and rows 25.4 apart. Position 10 is the fifth row on the right: 10.02
    // + 4 * 25.4 = 111.62, and a correction of 3 makes it 114.62. Position 4 is the second row on
    // the right: 10.02 + 25.4 = 35.42. The order of the cases matters: 11 is no position, so it
    // must still show the margins of position 4, without its own correction of 3.
    const Caso casos[] = {{10, std::nullopt, 112, 111.62}, {10, 3, 112, 114.62}, {1, std::nullopt, 12, 10.02},
                          {4, std::nullopt, 112, 35.42},   {11, 3, 112, 35.42}};
    for (const Caso& c : casos) {
        e.Posiciona(c.posicao, c.aumento);
        EXPECT_DOUBLE_EQ(e.page.margins.left, c.esquerda) << c.posicao;
        // The top is a sum of decimal fractions, so it is compared with a tolerance instead of
        // nearly bit for bit as the left margin is.
        EXPECT_NEAR(e.page.margins.top, c.topo, 1e-9) << c.posicao;
    }
    e.mudaTabelaOrigem(QStringLiteral("CPS"));
    e.Prepara();
    const QString t = textos(e.document());
    EXPECT_TRUE(t.contains("ANA LUIZA"));
    EXPECT_TRUE(t.contains("DRA. CLARA MENDES"));
    EXPECT_TRUE(t.contains("Ambulatório"));
}

// With the parameter on, the requesting professional found by the council number (bound)
// replaces the attendance's; a cancelled one does not.
TEST_F(EtiquetasFormularios, ExamSheetShowsTheRequestingProfessional)
{
    // The quote inside the council number would end an SQL literal early if the number were pasted
    // into the statement; the lookup below can succeed only if the value travels as a parameter.
    atendimento(QDate(2026, 5, 3), {{"SOLCREMEB", "99'1"}});
    parametro("ExibirSolicitNaEtiq2_5", "S");
    // It has the same number as the row inserted further down, so only TIPO can decide which of
    // the two is shown.
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 1}, {"NOME", "DR. ANTIGO"}, {"CRM", "99'1"}, {"TIPO", "Cancelado"}});
    db().defaultTransaction().commitRetaining();
    TEtiquetaExameModelo2_5cm e(*Dados);
    e.mudaTabelaOrigem(QStringLiteral("CPS"));
    EXPECT_TRUE(textos(e.Prepara()).contains("DRA. CLARA MENDES"));
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 2}, {"NOME", "DR. SOLICITANTE"}, {"CRM", "99'1"}, {"TIPO", "CRM"}});
    db().defaultTransaction().commitRetaining();
    // The same form object is prepared again: it has to look the professional up anew on each
    // Prepara and, with both rows present, pass over the cancelled one.
    EXPECT_TRUE(textos(e.Prepara()).contains("DR. SOLICITANTE"));
}

// One label per run of one bench: three exams on bench 1 and one on bench 2 give two labels.
TEST_F(EtiquetasFormularios, TubeLabelsOnePerBench)
{
    const int cps = atendimento();
    db::Statement existe(db());
    // The table may be absent from the test database, and creating an existing one would fail, so
    // Firebird's catalogue is asked first. Unquoted names are stored there in capitals, hence the
    // spelling in the comparison.
    existe.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BANCADAEXAME'"));
    if (existe.scalar().toInt() == 0) {
        db::Statement ddl(db());
        ddl.setSql(QStringLiteral("CREATE TABLE BANCADAEXAME (LAB VARCHAR(10), COD_BANCADA VARCHAR(10))"));
        ddl.execute();
        // In Firebird a new table can be used only after its DDL is committed, so this comes
        // before the form's query and the inserts.
        db().defaultTransaction().commitRetaining();
    }
    TETIQUETAELGIN e(*Dados);
    e.Prepara();
    EXPECT_EQ(e.Etiquetas(), 0) << "no exam, no label";
    const std::vector<std::pair<const char*, const char*>> exames{{"HMG", "1"}, {"GLI", "1"}, {"URE", "1"}, {"TSH", "2"}};
    // Incremented before use, so the services get the keys 501 to 504.
    int serv = 500;
    for (const auto& [lab, bancada] : exames) {
        // An exam reaches a label through three rows: the attendance's line in CPS2 names the
        // service, the service carries the LAB code, and BANCADAEXAME gives the bench for that
        // code.
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", ++serv}, {"A_NOME", lab}, {"A_TIPO", "E"}, {"LAB", lab}});
        support::insertRow(db(), "BANCADAEXAME", {{"LAB", lab}, {"COD_BANCADA", bancada}});
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", serv}, {"QUANTIDADE", 1}});
    }
    db().defaultTransaction().commitRetaining();
    const report::Document& d = e.Prepara();
    EXPECT_EQ(e.Etiquetas(), 2);
    // Each label is a page of its own. The assertion ends the test here if the second is missing,
    // before page(1) is read.
    ASSERT_EQ(d.pageCount(), 2);
    const QString primeira = d.page(0).text(), segunda = d.page(1).text();
    for (const char* lab : {"HMG", "GLI", "URE"}) {
        EXPECT_TRUE(primeira.contains(lab)) << lab;
        EXPECT_FALSE(segunda.contains(lab)) << lab;
    }
    EXPECT_TRUE(segunda.contains("TSH"));
    EXPECT_TRUE(segunda.contains("ANA LUIZA"));
    // Only neighbouring pairs are joined: bench 1 comes back after bench 2 and starts a third line
    // with D. One label per bench therefore needs the rows sorted by bench. Each exam is preceded
    // by a space, the first one too.
    EXPECT_EQ(TETIQUETAELGIN::LinhasPorBancada({{"1", "A"}, {"1", "B"}, {"2", "C"}, {"1", "D"}}),
              (QStringList{" A B", " C", " D"}));
}

// The wristbands: the bar code made once and read back as the attendance key, the page of
// each strip, and the mother on the GC420t strip.
TEST_F(EtiquetasFormularios, WristbandsCarryTheKeyAsCode128)
{
    const int cps = atendimento();
    TEtiquetaPacPulseira zebra;
    // The bar code does not exist until the first Prepara, so code that touches it earlier must
    // expect a null pointer.
    ASSERT_EQ(zebra.QRBarcodeF, nullptr);
    zebra.Prepara(*Dados);
    report::Barcode* feito = zebra.QRBarcodeF;
    ASSERT_NE(feito, nullptr);
    zebra.Prepara(*Dados);
    EXPECT_EQ(zebra.QRBarcodeF, feito) << "made once";
    const auto barras = zebra.document().page(0).itemsOf<report::BarcodeItem>();
    // After two preparations the page still holds a single bar code, so a reprint does not add
    // another on top of the first.
    ASSERT_EQ(barras.size(), 1u);
    EXPECT_EQ(barras[0]->text, QString::number(cps));
    EXPECT_EQ(barras[0]->symbology, report::Symbology::Code128A);
    // Reading the code back from the page needs a reader on the machine; without one, the text and
    // symbology checked above have to do. The temporary directory goes away with the end of the
    // block.
    if (support::temLeitorDeCodigos()) {
        QTemporaryDir pasta;
        EXPECT_EQ(support::codigosDaPagina(zebra.document().page(0), pasta.path()), QStringList{QString::number(cps)});
    }
    // The register number is the patient's key, while the bar code holds the attendance's; the two
    // must not be exchanged.
    EXPECT_TRUE(zebra.document().page(0).contains("REGISTRO: " + QString::number(paciente)));
    EXPECT_TRUE(zebra.document().page(0).contains("DT. ADM. : 03/05/2026"));

    TEtiquetaPacPulseiraDascon dascon;
    EXPECT_NEAR(dascon.Prepara(*Dados).page(0).size.width(), 289.98, 0.01);
    TEtiquetaPacPulseiraGC420t gc;
    const report::Page& p = gc.Prepara(*Dados).page(0);
    EXPECT_TRUE(p.contains("MAE: MARIA DAS DORES"));
    EXPECT_NEAR(p.size.width(), 250, 0.01);
    EXPECT_NEAR(gc.QRBarcodeF->geometry.left(), report::px(480), 1e-9);
    // The parameter is read on each Prepara and the places are set again, so the same strip moves
    // its bar code from 480 to 220 without being rebuilt.
    parametro("InstEtiquetaPacPulseiraGC420t", "S");
    gc.Prepara(*Dados);
    EXPECT_NEAR(gc.QRBarcodeF->geometry.left(), report::px(220), 1e-9);
    EXPECT_NEAR(gc.Nascimento->geometry.left(), report::px(435), 1e-9);
}

// The TSC wristband: plan cut at 25, age at the admission, and the installation's offsets
// added to every place; an offset that is no number stops the print.
TEST_F(EtiquetasFormularios, WristbandThreeTakesTheOffsets)
{
    atendimento();
    TEtiquetaPacPulseira3 e;
    const QString t = textos(e.Prepara(*Dados));
    // Born on 4 May 1990 and admitted on 3 May 2026, one day short of the birthday: 2026 - 1990 -
    // 1 = 35.
    EXPECT_TRUE(t.contains("IDADE:35")) << t.toStdString();
    EXPECT_TRUE(t.contains("MÃE: MARIA DAS DORES"));
    // The responsible person comes from SEGURADO; the father's column holds only JOSE.
    EXPECT_TRUE(t.contains("RESPONSÁVEL: JOSE LUIZ"));
    EXPECT_NEAR(e.CodigoBarras->geometry.left(), report::px(46), 1e-9);
    // The horizontal offset is added to the left edge, so a positive value moves everything to the
    // right: the bar code goes from 46 to 46 + 10 = 56. The vertical offset of 2 is already part
    // of the 26 expected below.
    parametro("MargemrigthK", "10");
    parametro("MargemtopK", "2");
    e.Prepara(*Dados);
    EXPECT_NEAR(e.CodigoBarras->geometry.left(), report::px(56), 1e-9);
    EXPECT_NEAR(e.CodigoBarras->geometry.top(), report::px(26), 1e-9);
    EXPECT_NEAR(e.Admissao->geometry.left(), report::px(353), 1e-9);
    // The parameter already exists in this test, so its value is replaced. The check accepts any
    // exception type; what counts is that the text is not silently taken as zero.
    trocaParametro("MargemtopK", "x");
    EXPECT_ANY_THROW(e.Prepara(*Dados));
}

// The bar-code identification label: the key in ten digits as EAN-13, the council line of
// the responsible professional, the mother of the shared patient.
TEST_F(EtiquetasFormularios, BarcodeLabelEncodesTenDigits)
{
    const int cps = atendimento();
    TRelBarcodeInter e;
    const report::Page& p = e.Prepara(*Dados).page(0);
    const auto barras = p.itemsOf<report::BarcodeItem>();
    ASSERT_EQ(barras.size(), 1u);
    EXPECT_EQ(barras[0]->symbology, report::Symbology::Ean13);
    // Width ten, base ten, filled with zeros on the left: a key of 15 is encoded as 0000000015.
    EXPECT_EQ(barras[0]->text, QStringLiteral("%1").arg(cps, 10, 10, QLatin1Char('0')));
    // EAN-13 has thirteen digits, so the empty error shows that the shorter text is still accepted
    // and drawn.
    EXPECT_TRUE(barras[0]->error.isEmpty()) << barras[0]->error.toStdString();
    EXPECT_TRUE(p.contains("1234/PE-DRA. CLARA MENDES"));
    EXPECT_TRUE(p.contains("MARIA DAS DORES"));
    EXPECT_TRUE(p.contains("8133334444"));
    // The compact label encodes the key as it is, without the zeros.
    TRelBarcodeInter3 compacta;
    const auto b3 = compacta.Prepara(*Dados).page(0).itemsOf<report::BarcodeItem>();
    ASSERT_EQ(b3.size(), 1u);
    EXPECT_EQ(b3[0]->text, QString::number(cps));
    TRelBarcodeInter2 inter;
    const QString t = textos(inter.Prepara(*Dados, QStringLiteral("POSTO A")));
    // This form puts the name before the council number, the reverse of the first label. The post
    // is not looked up: it is the text handed to Prepara.
    EXPECT_TRUE(t.contains("DRA. CLARA MENDES - CRM:1234/PE"));
    EXPECT_TRUE(t.contains("POSTO A"));
}

// Both bar-code labels read the patient's birth date and give his age in years today, with
// his sex; the full one also his telephone.
TEST_F(EtiquetasFormularios, BarcodeLabelsCarryTheBirthDateAndAge)
{
    atendimento();
    // The age counts up to today and changes with the calendar, so the expected value is computed
    // with the forms' helper and not written as a number.
    const QString idade = QString::number(etiqueta::anos(QDate(1990, 5, 4)));
    TRelBarcodeInter e;
    e.Prepara(*Dados);
    TRelBarcodeInter3 compacta;
    compacta.Prepara(*Dados);
    // The pointers are gathered after both forms are prepared, so the captions are filled in. A
    // braced list needs one element type, so the three members must have the same types in both
    // forms.
    for (const auto& [nascimento, anos, sexo] : {std::tuple{e.Nascimento, e.Idade, e.Sexo},
                                                 std::tuple{compacta.Nascimento, compacta.Idade, compacta.Sexo}}) {
        EXPECT_EQ(nascimento->caption, QStringLiteral("04/05/1990"));
        EXPECT_EQ(anos->caption, idade);
        EXPECT_EQ(sexo->caption, QStringLiteral("F"));
    }
    EXPECT_EQ(e.Telefone->caption, QStringLiteral("8133334444"));
}

// The simple and radiology labels and the outpatient label.
TEST_F(EtiquetasFormularios, IdentificationLabelsCarryTheAttendance)
{
    const int cps = atendimento();
    TEtiqueta2 simples;
    EXPECT_TRUE(textos(simples.Prepara(*Dados, false)).contains("03/05/2026"));
    // The flag removes the date together with its heading, so no empty heading remains on the
    // label.
    const QString semData = textos(simples.Prepara(*Dados, true));
    EXPECT_FALSE(semData.contains("03/05/2026"));
    EXPECT_FALSE(semData.contains("Data.:"));
    EXPECT_TRUE(semData.contains("ANA LUIZA"));
    TEtiqueta1 radiologia;
    // The date is printed as the caller wrote it, here with a two-digit year.
    const QString r1 = textos(radiologia.Prepara(*Dados, QStringLiteral("03/05/26")));
    EXPECT_TRUE(r1.contains("03/05/26"));
    EXPECT_TRUE(r1.contains(QString::number(cps)));
    TEtiqueta9 r9;
    // A day other than the attendance's 3 May shows that the printed date is the argument and not
    // the stored one.
    EXPECT_TRUE(textos(r9.Prepara(*Dados, QStringLiteral("04/05/26"))).contains("04/05/26"));
    TEtiquetaPac2 amb(*Dados);
    const QString a = textos(amb.render());
    EXPECT_TRUE(a.contains("RUA A, RECIFE/PE - 50000000")) << a.toStdString();
    // Without a postal code its separator is dropped too, so the line does not end in a dash.
    EXPECT_EQ(TEtiquetaPac2::LinhaEndereco("RUA B", "OLINDA", "PE", ""), "RUA B, OLINDA/PE");
}

// The enteral-diet label: the diet block, and the installation's switches.
TEST_F(EtiquetasFormularios, DietLabelFollowsTheSwitches)
{
    // No attendance is needed: the caller fills the public fields and Prepara prints them.
    TRelEtiqueS4M e;
    e.CPS = "15";
    e.paciente = "ANA";
    e.leito = "L01";
    e.dieta = "ENTERAL - 1,5 kcal";
    QString t = textos(e.Prepara());
    EXPECT_TRUE(t.contains("Dieta: ENTERAL - 1,5 kcal"));
    EXPECT_TRUE(t.contains("Leito: L01"));
    EXPECT_FALSE(t.contains("CONSUMO IMEDIATO"));
    // Both switches are off when the parameter is absent, and they are read on each Prepara, so
    // the same object prints differently the second time. The bed stays set in the form; only its
    // line disappears.
    parametro("InstRelEtiqueS4MConsumoImediato", "S");
    parametro("InstRelEtiqueS4MSemLeito", "S");
    t = textos(e.Prepara());
    EXPECT_TRUE(t.contains("CONSUMO IMEDIATO"));
    EXPECT_FALSE(t.contains("Leito: L01"));
}

// The large labels: their blocks, the age at the attendance, and Dados.Medicos put back.
TEST_F(EtiquetasFormularios, LargeLabelsAndMedicosPutBack)
{
    atendimento(QDate(2026, 5, 3));
    db::DataSet& medicos = *Dados->Medicos;
    medicos.close();
    // The statement is noted before the forms run; the data set is then opened again, so that the
    // print starts from an active Medicos and has a state to give back.
    const QStringList antes = medicos.sql().lines();
    medicos.open();
    TFicha_CPSMD1 md1(*Dados);
    md1.Gera();
    EXPECT_EQ(md1.valor("IDADE")->caption, "35 anos");
    EXPECT_EQ(md1.valor("MEDICO")->caption, "DRA. CLARA MENDES");
    EXPECT_EQ(md1.valor("PRONTUARIO")->caption, "P-77");
    // Street, number and district are separated by commas, the complement follows after a space,
    // and city and state come after the dash.
    EXPECT_EQ(md1.valor("ENDERECO")->caption, "RUA A, 10, CENTRO AP 1 - RECIFE/PE");
    // Checked right after the first form, so this and the next line speak for TFicha_CPSMD1 alone.
    EXPECT_EQ(medicos.sql().lines(), antes);
    EXPECT_TRUE(medicos.active());
    TFicha_CPSMDG mdg(*Dados);
    mdg.Gera();
    // The same address in two lines; the postal code appears only in the second.
    EXPECT_EQ(mdg.valor("ENDERECO1")->caption, "RUA A, 10, CENTRO AP 1");
    EXPECT_EQ(mdg.valor("ENDERECO2")->caption, "RECIFE/PE CEP:50000000");
    EXPECT_EQ(mdg.valor("GAVETA")->caption, "12");
    EXPECT_TRUE(textos(mdg.document()).contains("BRASILEIRA"));
    TFicha_CPSAg ag(*Dados);
    ag.Gera();
    EXPECT_EQ(ag.valor("A_NOME")->caption, "ANA LUIZA");
    EXPECT_EQ(ag.valor("TELEFONE")->caption, "8133334444");
}

}  // namespace
}  // namespace etiquetasformulariostest
