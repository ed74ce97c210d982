// The ICU visit: the attendances a visit may be written on, the pharmacy alert, the
// missing date, the stored answers, the list, and the sheet's printed texts.
#include <QLabel>
#include <QMdiArea>

#include "ModelosFixture.h"
#include "consultation/documents/xCad_visita.h"
#include "consultation/documents/xFicha_VisitaIntensiva.h"
#include "consultation/documents/xLigaModelos.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/report/PreviewWindow.h"
#include "data/xGanchosPrincipal.h"

namespace visitatest {
namespace {

// Runs the visit form inside an MDI area that is never shown by these tests. The form is a single
// instance reached through Instancia(), and a test drives it either by its methods or by its
// buttons.
class Visita : public modelostest::ModelosTest {
protected:
    void SetUp() override
    {
        modelostest::ModelosTest::SetUp();
        entraCom(1);
    }
    void TearDown() override
    {
        // The form goes first, while the base class's set-up still stands and before the area
        // member is destroyed. Deleting is harmless when no form was opened, since the pointer is
        // then null.
        delete TCad_Visita::Instancia();
        modelostest::ModelosTest::TearDown();
    }
    // Returns a reference to the single form, which becomes invalid once that form is deleted.
    TCad_Visita& abre(int cps)
    {
        TCad_Visita::Abre(area, cps);
        return *TCad_Visita::Instancia();
    }
    // Writes a visit straight into the table, without the form and its checks, dated 11/03/2026
    // 09:00. It returns the INDICE of the new row, the number that IrParaNumero searches for.
    int visita(int cps, const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "VISITA_INTENSIVISTA",
                                  junta({{"CODIGOCPS", cps}, {"DATA", QDateTime(QDate(2026, 3, 11), QTime(9, 0))}},
                                        colunas),
                                  "INDICE")
            .toInt();
    }
    QMdiArea area;
};

TEST_F(Visita, atendimentoAmbulatorialSoComPrescricaoAmb)
{
    const int ambulatorio = atendimento(kPaciente, 1);
    {
        TCad_Visita& f = abre(ambulatorio);
        // The expected dialog is registered before the call that opens it.
        dialogs.expect(ui::Error, "Prontuário não encontrado");
        f.include();
        // The refusal leaves the new record open but without its attendance. Confirming it then
        // fails with a DataError and the table stays empty.
        EXPECT_TRUE(f.CADVISITA->field("CODIGOCPS").isNull());
        EXPECT_THROW(f.confirm(), db::DataError);
        EXPECT_EQ(support::countRows(db(), "VISITA_INTENSIVISTA"), 0);
        f.cancel();
    }
    // The same attendance is accepted once this setting is "S", so the setting and not the
    // attendance's data makes the difference.
    parametro("PrescricaoAmb", "S");
    TCad_Visita& f = abre(ambulatorio);
    f.include();
    EXPECT_EQ(f.CADVISITA->field("CODIGOCPS").asInteger(), ambulatorio);
    f.confirm();
    EXPECT_EQ(support::countRows(db(), "VISITA_INTENSIVISTA"), 1);
}

TEST_F(Visita, atendimentoComAltaSegueCriarPrescricaoPacAlta)
{
    const int alta = atendimento(kPaciente, 2, {{"DATASAIDA", QDateTime(QDate(2026, 3, 15), QTime())}});
    const struct {
        const char* valor;   // nullptr: no row
        bool aceita;
    } casos[] = {{nullptr, false}, {"N", false}, {"S", true}};
    // A missing row counts as "N": just an explicit "S" lets a visit be written for a discharged
    // patient. The discharge label is expected in all three cases, accepted or not.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "(sem linha)");
        if (c.valor)
            defineParametro("CriarPrescricaoPacAlta", c.valor);
        TCad_Visita& f = abre(alta);
        if (!c.aceita)
            dialogs.expect(ui::Warning, "Paciente se Encontra de Alta!");
        f.include();
        EXPECT_EQ(f.CADVISITA->field("CODIGOCPS").isNull(), !c.aceita);
        EXPECT_EQ(f.LabelAlta->text(), "Data de Alta:15/03/2026");
        f.cancel();
        // Each case starts with a new form. TearDown deletes Instancia() again after the last
        // case, so this relies on the form clearing that pointer when it is destroyed.
        delete &f;
    }
}

TEST_F(Visita, alertaDaFarmaciaSoNaNovaVisitaComNota)
{
    // Three notes separate the two rules. Of the TIPO "9" notes, number 2 must win over number 1,
    // and number 3, though the newest, has another TIPO and must not be shown.
    support::insertRow(db(), "EVOLUCAOENF", {{"EVOLUCAO", 1}, {"CODIGOCPS", codigocps}, {"TIPO", "9"},
                                              {"OBSERVACAO", "Antigo"}});
    support::insertRow(db(), "EVOLUCAOENF", {{"EVOLUCAO", 2}, {"CODIGOCPS", codigocps}, {"TIPO", "9"},
                                              {"OBSERVACAO", "Suspender dipirona"}});
    support::insertRow(db(), "EVOLUCAOENF", {{"EVOLUCAO", 3}, {"CODIGOCPS", codigocps}, {"TIPO", "2"},
                                              {"OBSERVACAO", "Nota da enfermagem"}});
    // An existing visit is needed so that the form has a record to edit.
    visita(codigocps);
    TCad_Visita& f = abre(codigocps);
    f.change();
    f.CADVISITA->field("CODIGOCPS").setValue(codigocps);   // no alert while editing
    f.cancel();
    dialogs.expect(ui::Information, QString::fromUtf8("Alerta da Farmácia\r\rSuspender dipirona"));
    f.include();
    f.cancel();

    // The latest note without text: no alert.
    support::insertRow(db(), "EVOLUCAOENF", {{"EVOLUCAO", 4}, {"CODIGOCPS", codigocps}, {"TIPO", "9"},
                                              {"OBSERVACAO", ""}});
    // The newest pharmacy note, number 4, is empty. The alert must not fall back to the text of
    // note 2, so no dialog is expected, and the record still opens for insertion.
    f.include();
    EXPECT_EQ(f.CADVISITA->state(), db::State::Insert);
    f.cancel();
}

TEST_F(Visita, semDataRecusadaEEstaUso3Gravado)
{
    TCad_Visita& f = abre(codigocps);
    f.include();
    // A new visit already has a date, as the other tests confirm one without setting it. It has to
    // be cleared to reach this check.
    f.CADVISITA->field("DATA").setValue(QVariant());
    f.CADVISITA->field("ESTA_USO3").setValue("S");
    f.CADVISITA->field("REL_PA").setValue("320");
    dialogs.expect(ui::Information, QString::fromUtf8("por favor informe à data para continuar!"));
    // The refusal raises Abort after the message and leaves the record in insertion with its typed
    // values. Filling in the date and confirming again is enough to save it.
    EXPECT_THROW(f.confirm(), db::Abort);
    EXPECT_EQ(f.CADVISITA->state(), db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "VISITA_INTENSIVISTA"), 0);
    f.CADVISITA->field("DATA").setValue(QDateTime(QDate(2026, 3, 12), QTime(7, 30)));
    f.confirm();
    ASSERT_EQ(f.CADVISITA->state(), db::State::Browse);
    const int indice = f.CADVISITA->field("INDICE").asInteger();
    EXPECT_EQ(coluna("VISITA_INTENSIVISTA", "ESTA_USO3", "INDICE", indice).toString(), "S");
    EXPECT_EQ(coluna("VISITA_INTENSIVISTA", "REL_PA", "INDICE", indice).toString(), "320");

    // Printed as typed.
    TFicha_VisitaIntensiva ficha;
    ficha.INDICE = indice;
    ficha.Prepara();
    // REL_PA doubles as a code: "1" and "2" print fixed texts, while another value such as "320"
    // prints unchanged.
    EXPECT_EQ(ficha.Valores.value("REL_PA")->caption, "320");
    EXPECT_TRUE(ficha.document().texts().join(QLatin1Char(0x0a)).contains("JOSE DA SILVA"));
}

TEST_F(Visita, umaLinhaPorVisitaComVariosConvenios)
{
    // More agreements exist than the attendance uses. A list query that joined them without tying
    // them to the attendance would repeat each visit, so the count of 2 guards that join.
    convenio({}, 2);
    convenio({}, 3);
    visita(codigocps);
    visita(codigocps);
    TCad_Visita& f = abre(codigocps);
    EXPECT_EQ(f.CADVISITA->recordCount(), 2);
}

TEST_F(Visita, irParaNumeroEFigurasDoAtendimento)
{
    const int covid = atendimento(kPaciente, 2, {{"CORONAVIRUS", "C"}});
    // The attendance gets two visits, so the search has to move to the right one of them. The
    // third visit belongs to another attendance.
    const int primeira = visita(covid);
    visita(covid);
    const int alheia = visita(codigocps);
    TCad_Visita& f = abre(covid);
    // isHidden is used because isVisible would also need the surrounding area to be on screen.
    EXPECT_FALSE(f.FiguraCovid->isHidden());
    EXPECT_TRUE(f.FiguraPulmao->isHidden());
    dialogs.expectInput("Codigo...", QString::number(primeira));
    f.IrParaNumero();
    EXPECT_EQ(f.CADVISITA->field("INDICE").asInteger(), primeira);
    // This number exists in the table but belongs to another attendance, so it must be reported as
    // not found, and the list stays on the visit it was showing.
    dialogs.expectInput("Codigo...", QString::number(alheia));
    dialogs.expect(ui::Information, "Não foi possivel encontrar o registro!");
    f.IrParaNumero();
    EXPECT_EQ(f.CADVISITA->field("INDICE").asInteger(), primeira);
    // An empty answer ends the search with no message registered for it.
    dialogs.expectInput("Codigo...", QString());
    f.IrParaNumero();
    // Loading an attendance without the CORONAVIRUS mark into the same form must also take the
    // picture away.
    f.Carrega(codigocps);
    EXPECT_TRUE(f.FiguraCovid->isHidden());
}

TEST_F(Visita, textosImpressosDasRespostas)
{
    // The same stored value prints differently by column: "2" is "Profunda" in NIVEL_SEDACAO but
    // "IV - Dose nas últimas 24h" in VIA_ADM_INSULINA. Blanks around an answer are ignored, "0"
    // prints "NA", free text such as "X1" passes through, and a null prints empty rather than "NA"
    // or "Não".
    const struct {
        const char* coluna;
        QVariant guardado;
        const char* impresso;
    } casos[] = {
        {"CABECA_ELEVADA", " S ", "Sim"},
        {"HIGIENE_ORAL", "N", "Não"},
        {"ASPIRACAO_SECRECAO", "0", "NA"},
        {"ESTA_USO", "X1", "X1"},
        {"CABECA_ELEVADA", QVariant(), ""},
        {"ESTA_USO", QVariant(), ""},
        {"PODE_S_REMOVIDO1", QVariant(), ""},
        {"VC", QVariant(), ""},
        {"PROTOCOLO_GLICEMICO", QVariant(), ""},
        {"NIVEL_SEDACAO", "2", "Profunda"},
        {"NIVEL_SEDACAO", "1", "Superficial"},
        {"NIVEL_SEDACAO", "S", "Sim"},
        {"ESTA_USO_QUAL", "4", "Fondaparinux"},
        {"ESTA_USO_QUAL", QVariant(), ""},
        {"ESTA_USO_QUAL", "9", "NA"},
        {"ESTA_USO2_QUAL", "2", "Bloq H+/Omeprazol"},
        {"VIA_ADM_INSULINA", "2", "IV - Dose nas últimas 24h"},
        {"VIA_ADM_INSULINA", QVariant(), ""},
        {"VOLUME_PRESCRITO", "0", "NA"},
        {"VOLUME_PRESCRITO", "1500 ml", "1500 ml"},
        {"REL_PA", "1", "SC"},
        {"REL_PA", "2", "IV - Dose nas últimas 24h"},
        {"REL_PA", "250", "250"},
        {"REL_PA", QVariant(), ""},
        {"INTERRUPCAO_SEDACAO", QVariant(), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1=%2").arg(c.coluna, c.guardado.toString()).toStdString());
        // Each call gets a single column, so the function must also cope with a row in which the
        // others are absent.
        const QMap<QString, QString> t = TextosVisitaIntensiva({{QString::fromLatin1(c.coluna), c.guardado}});
        EXPECT_EQ(t.value(QString::fromLatin1(c.coluna)), QString::fromUtf8(c.impresso));
    }
}

TEST_F(Visita, idadeEmAnosCompletosNaDataDaVisita)
{
    // The visit is on 11/03/2026. Someone born on 12/03/1960 has the birthday a day later and is
    // still 65, while a birth on 11/03/1960 already gives 66. Without a birth date the text is
    // empty, with no "Anos" left over.
    const struct {
        QDate nascimento;
        const char* idade;
    } casos[] = {{QDate(1960, 3, 12), "65 - Anos "}, {QDate(1960, 3, 11), "66 - Anos "}, {QDate(1960, 12, 1), "65 - Anos "},
                 {QDate(), ""}};
    for (const auto& c : casos) {
        const QMap<QString, QString> t = TextosVisitaIntensiva(
            {{"DATA", QDateTime(QDate(2026, 3, 11), QTime(9, 0))}, {"NASC", c.nascimento}});
        EXPECT_EQ(t.value("IDADE"), c.idade) << c.nascimento.toString().toStdString();
    }
}

TEST_F(Visita, numeroInexistenteImprimeVazio)
{
    TFicha_VisitaIntensiva ficha;
    // No visit has this number. Prepara must still give one page with blank fields instead of
    // failing.
    ficha.INDICE = 777;
    ficha.Prepara();
    EXPECT_EQ(ficha.document().pageCount(), 1);
    EXPECT_EQ(ficha.Valores.value("A_NOME")->caption, "");
}

TEST_F(Visita, abertaPeloMenuGravadaEImpressa)
{
    LigaModelosDocumentos();
    // The menu reaches the form through a hook that LigaModelosDocumentos fills in. An unset hook
    // stops the test here instead of failing at the call below.
    ASSERT_TRUE(MesaVisita().Abre);
    EXPECT_TRUE(MesaVisita().Abre(area, codigocps));
    TCad_Visita& f = *TCad_Visita::Instancia();
    EXPECT_EQ(f.Paginas->tabText(0), "Dados");
    EXPECT_EQ(f.Paginas->tabText(1), QString::fromUtf8("Outras Informações"));
    f.Incluir->click();
    f.CADVISITA->field("CABECA_ELEVADA").setValue("S");
    f.CADVISITA->field("NIVEL_SEDACAO").setValue("2");
    f.CADVISITA->field("PLANO").setValue("Desmame amanhã");
    f.Confirmar->click();
    ASSERT_EQ(support::countRows(db(), "VISITA_INTENSIVISTA"), 1);
    QString texto;
    // The answer to the preview is registered before the click, as the modal window would
    // otherwise hold the test up.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) { return 0; });
    f.BotaoImprimir->click();
    // The texts are read from a second sheet prepared for the same INDICE, since the one behind
    // the button is not within the test's reach.
    TFicha_VisitaIntensiva ficha;
    ficha.INDICE = f.CADVISITA->field("INDICE").asInteger();
    ficha.Prepara();
    texto = ficha.document().texts().join(QLatin1Char(0x0a));
    EXPECT_TRUE(texto.contains("Profunda"));
    EXPECT_TRUE(texto.contains("Desmame amanhã"));
    EXPECT_TRUE(texto.contains("VISITA DO INTENSIVISTA NÃO PLANTONISTA-UTI GERAL"));
    // The hooks are global and outlive the test, so they are emptied to keep the next test from
    // starting with them set.
    MesaBoletim().Abre = nullptr;
    MesaVisita().Abre = nullptr;
}

}  // namespace
}  // namespace visitatest
