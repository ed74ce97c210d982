// The chart's tabs: the evolution list each tab shows, the bottom bar, the tabs the
// settings remove, activation, the read-only tabs, the first diarist note copied from
// the admission and the pending-interconsultation label.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using cartatest::CartaTest;

// Drives the chart widget over stored notes and compares what each tab lists, which filter it
// applies and what it lets the user add. SetUp leaves one admission in place; a test then stores
// the notes and settings it needs, calls criaCarta() and moves between tabs, reading the result
// from TipoFiltro(), CondicaoFiltro() and the Evolucao dataset. Settings go in before criaCarta(),
// and an expected dialog is registered before the action that raises it. A second fixture at the
// end makes its own admission, for the warning about authorized days.
class CartaAbas : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
    }
    // Yesterday's date keeps every hour in the past, whatever time of day the tests run.
    static QDateTime hora(int h) { return QDateTime(QDate::currentDate().addDays(-1), QTime(h, 0)); }
};

// The way to each tab is held as pointers to the chart's accessors, because the table is built
// before any chart exists. The test applies them to the open chart, so a new tab needs only a new
// row here.
struct CasoAba {
    const char* nome;
    QWidget* (TCad_Enfermagem::*topo)() const;
    QTabWidget* (TCad_Enfermagem::*abas)() const;   // null: a tab without nested tabs
    QWidget* (TCad_Enfermagem::*interna)() const;
    const char* tipo;
    // Compared as text, so spacing and parentheses count as well as the meaning of the SQL.
    const char* condicao;
    // Whether PanelBottom is shown; in the table that is so for the three tabs under TabMedica and
    // for no other.
    bool barra;
    const char* nota;   // the one stored note the list shows (its CONTEUDO)
};

// Accepts a missing TIPOMED as well as '0'. Notes of the other professions are stored without a
// subtype and still match, while type 2 notes with subtype 1 or 2 stay out of the general medical
// tab.
const char* const semSubtipo = "AND ((TIPOMED IS NULL) OR (TIPOMED='0'))";
using T = TCad_Enfermagem;

// Two pairs of rows share a TIPO on purpose. The first two tabs list the same type 1 note, while
// type 7 is split by CONTEUDO: vital signs go to Controle and the rest to the annotations tab. The
// 14 rows therefore need only 13 notes.
const CasoAba casosAba[] = {
    {"evolucao_enf", &T::TabEnfermagem, &T::TabEnfermagem2, &T::TabEvolucaoEnf, "1", semSubtipo, false, "enfermagem"},
    {"avaliacao", &T::TabEnfermagem, &T::TabEnfermagem2, &T::Avaliacoes, "1", semSubtipo, false, "enfermagem"},
    {"anotacoes", &T::TabEnfermagem, &T::TabEnfermagem2, &T::TabAnotacaoEnf, "7", "AND CONTEUDO<>'SINAIS VITAIS'",
     false, "anotacao"},
    {"controle", &T::Controle, nullptr, nullptr, "7", "AND CONTEUDO='SINAIS VITAIS'", false, "SINAIS VITAIS"},
    {"medica", &T::TabMedica, &T::PageControl2, &T::TabMedico, "2", semSubtipo, true, "medica"},
    {"diarista", &T::TabMedica, &T::PageControl2, &T::TabDiarista, "2", "AND TIPOMED='1'", true, "diarista"},
    {"especialista", &T::TabMedica, &T::PageControl2, &T::TabMedEspecialista, "2", "AND TIPOMED='2'", true,
     "especialista"},
    {"farmacia", &T::TabFarmacia, nullptr, nullptr, "9", semSubtipo, false, "farmacia"},
    {"odonto", &T::TabOdontologia, nullptr, nullptr, "O", semSubtipo, false, "odonto"},
    {"nutricao", &T::TabNutricao, nullptr, nullptr, "3", semSubtipo, false, "nutricao"},
    {"fisio", &T::TabFisio, nullptr, nullptr, "4", semSubtipo, false, "fisio"},
    {"social", &T::TabSSocial, nullptr, nullptr, "5", semSubtipo, false, "social"},
    {"psicologia", &T::TabPsicologia, nullptr, nullptr, "6", semSubtipo, false, "psicologia"},
    {"fono", &T::TabFonoaudiologia, nullptr, nullptr, "8", semSubtipo, false, "fono"},
};

// All the notes are stored together before the chart opens, so a filter that is too wide shows up
// as a second row and one that is too narrow as an empty list.
TEST_F(CartaAbas, cadaAbaListaSuasNotasComSuaBarra)
{
    // The newborn tab exists only when this setting is N, and the end of the test needs it.
    parametro(QStringLiteral("ExibeTabRN"), QStringLiteral("N"));
    const struct {
        const char* tipo;
        const char* tipomed;
        const char* conteudo;
    } notas[] = {
        {"1", nullptr, "enfermagem"}, {"7", nullptr, "anotacao"},  {"7", nullptr, "SINAIS VITAIS"},
        {"2", "0", "medica"},         {"2", "1", "diarista"},      {"2", "2", "especialista"},
        {"9", nullptr, "farmacia"},   {"O", nullptr, "odonto"},    {"3", nullptr, "nutricao"},
        {"4", nullptr, "fisio"},      {"5", nullptr, "social"},    {"6", nullptr, "psicologia"},
        {"8", nullptr, "fono"},       {"N", nullptr, "recem-nascido"},
    };
    // Each note gets its own hour, from 1 to 14 for the 14 notes, so no two share a moment.
    int h = 1;
    for (const auto& n : notas) {
        QVariantMap m{{"CONTEUDO", n.conteudo}};
        // A null subtype leaves the column out of the insert, which stores NULL rather than an
        // empty string.
        if (n.tipomed)
            m.insert(QStringLiteral("TIPOMED"), n.tipomed);
        nota(kUsuario, hora(h++), QString::fromLatin1(n.tipo), m);
    }
    criaCarta();
    for (const CasoAba& c : casosAba) {
        SCOPED_TRACE(c.nome);
        carta->PageControl1()->setCurrentWidget(((*carta).*c.topo)());
        if (c.abas)
            ((*carta).*c.abas)()->setCurrentWidget(((*carta).*c.interna)());
        // Called directly because QTabWidget emits currentChanged only when the page really
        // changes; a row whose page is already current would otherwise leave the handler unrun.
        carta->PageControl1Change();
        EXPECT_EQ(carta->TipoFiltro(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(carta->CondicaoFiltro(), QString::fromLatin1(c.condicao));
        EXPECT_EQ(!carta->PanelBottom()->isHidden(), c.barra);
        // Fatal, because the next line reads the current row and means nothing if the list is
        // empty or holds another tab's notes.
        ASSERT_EQ(carta->Evolucao->recordCount(), 1);
        EXPECT_EQ(carta->Evolucao->field("CONTEUDO").asString(), QString::fromLatin1(c.nota));
    }
    // The newborn tab, kept by the setting.
    ASSERT_NE(carta->TabEvolucaoRN(), nullptr);
    carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
    carta->TabEnfermagem2()->setCurrentWidget(carta->TabEvolucaoRN());
    carta->PageControl1Change();
    EXPECT_EQ(carta->TipoFiltro(), QStringLiteral("N"));
    EXPECT_EQ(carta->Evolucao->field("CONTEUDO").asString(), QStringLiteral("recem-nascido"));
}

// The new record must carry the type and subtype of the tab it was started from, or it would not
// appear in that tab's list once stored. An empty tipomed stands for the tabs that have no
// subtype.
TEST_F(CartaAbas, notaIncluidaNaAbaLevaSeuTipo)
{
    criaCarta();
    const struct {
        QWidget* (TCad_Enfermagem::*topo)() const;
        QTabWidget* (TCad_Enfermagem::*abas)() const;
        QWidget* (TCad_Enfermagem::*interna)() const;
        const char* tipo;
        const char* tipomed;
    } casos[] = {
        {&T::TabMedica, &T::PageControl2, &T::TabMedEspecialista, "2", "2"},
        {&T::TabMedica, &T::PageControl2, &T::TabMedico, "2", "0"},
        {&T::TabEnfermagem, &T::TabEnfermagem2, &T::TabAnotacaoEnf, "7", ""},
        {&T::TabSSocial, nullptr, nullptr, "5", ""},
    };
    for (const auto& c : casos) {
        carta->PageControl1()->setCurrentWidget(((*carta).*c.topo)());
        if (c.abas)
            ((*carta).*c.abas)()->setCurrentWidget(((*carta).*c.interna)());
        carta->PageControl1Change();
        carta->IncluirClick();
        EXPECT_EQ(carta->Evolucao->field("TIPO").asString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(carta->Evolucao->field("TIPOMED").asString(), QString::fromLatin1(c.tipomed));
        // Drops the unsaved record, so the next case changes tab with no insert pending.
        carta->Evolucao->cancel();
    }
}

// The setting works the opposite way to its name: absent or S removes the tab, and N keeps it. The
// accessors of the tab and of its text box must return null when the tab is gone, so code using
// them has to check first.
TEST_F(CartaAbas, abaRNSaiSalvoComN)
{
    for (const char* valor : {"", "S", "N"}) {
        limpaParametros();
        // The empty string stands for a setting that is not stored at all.
        if (*valor)
            parametro(QStringLiteral("ExibeTabRN"), QString::fromLatin1(valor));
        criaCarta(false);
        bool existe = false;
        // Looks for the tab by its title, independently of the accessor, so the two can be checked
        // against each other below.
        for (int i = 0; i < carta->TabEnfermagem2()->count(); ++i)
            existe = existe || carta->TabEnfermagem2()->tabText(i) == QLatin1String("Evol. RN");
        EXPECT_EQ(existe, QLatin1String(valor) == QLatin1String("N")) << valor;
        EXPECT_EQ(carta->TabEvolucaoRN() != nullptr, existe) << valor;
        EXPECT_EQ(carta->w_TextoRN() != nullptr, existe) << valor;
        // Closes the chart before the settings change for the next value.
        carta.reset();
    }
    limpaParametros();
    // Here N removes the tab, the reverse of what it does for ExibeTabRN.
    parametro(QStringLiteral("ExibeTabPsicologia"), QStringLiteral("N"));
    criaCarta(false);
    EXPECT_EQ(carta->TabPsicologia(), nullptr);
    EXPECT_EQ(carta->w_TextoPsicologia(), nullptr);
}

TEST_F(CartaAbas, ativacaoVoltaAoDiarista)
{
    criaCarta();
    // Moves away from the medical tabs first, so that the return made by FormActivate can be seen.
    // The filter already follows this change without a direct call to the handler.
    carta->PageControl1()->setCurrentWidget(carta->TabNutricao());
    EXPECT_EQ(carta->TipoFiltro(), QStringLiteral("3"));
    carta->FormActivate();
    EXPECT_EQ(carta->PageControl1()->currentWidget(), carta->TabMedica());
    EXPECT_EQ(carta->PageControl2()->currentWidget(), carta->TabDiarista());
    EXPECT_EQ(carta->TipoFiltro(), QStringLiteral("2"));
    EXPECT_EQ(carta->CondicaoFiltro(), QStringLiteral("AND TIPOMED='1'"));
    EXPECT_FALSE(carta->PanelBottom()->isHidden());
}

// The three tabs show data that is not a chart note, so Incluir must answer with the tab's own
// message and leave the dataset in Browse, with no record begun.
TEST_F(CartaAbas, abasSomenteLeituraRecusamIncluir)
{
    criaCarta();
    const std::pair<QWidget* (TCad_Enfermagem::*)() const, const char*> casos[] = {
        {&T::TabInterconsultas, "Está aba é somente para visualização das interconsultas\rFavor selecionar a aba "
                                "correta antes de tentar incluir\rum registro"},
        {&T::tsLaudo, "Está aba é somente para visualização de Resultado de Exames\rFavor selecionar a aba correta "
                      "antes de tentar incluir\rum registro"},
        {&T::TabCCIH, "Está aba é somente para visualização da CCIH\rFavor selecionar a aba correta antes de tentar "
                      "incluir\rum registro"},
    };
    for (const auto& [aba, mensagem] : casos) {
        carta->PageControl2()->setCurrentWidget(((*carta).*aba)());
        // fromUtf8 is needed for the accented letters; the plain ASCII values of the other tables
        // can use fromLatin1.
        dialogs.expect(ui::Information, QString::fromUtf8(mensagem));
        carta->Incluir()->click();
        EXPECT_EQ(carta->Evolucao->state(), db::State::Browse);
    }
}

TEST_F(CartaAbas, primeiraNotaDoDiaristaCopiaAAdmissao)
{
    // The blank MOTIVO checks that a section holding only spaces is left out: the copied text
    // below starts at the history and has no heading for the reason.
    support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", codigocps}, {"MOTIVO", " "},
                                                {"HISTORICO", "Dor toracica"}, {"PLANODIAG", "ECG seriado"}});
    criaCarta();
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja Copiar Admissão para Primeira Evolução?"), ui::Button::Yes);
    carta->Incluir()->click();
    EXPECT_EQ(carta->Evolucao->field("CONTEUDO").asString(),
              QStringLiteral("Histórico\r\n---------\r\nDor toracica\r\n\r\nPlano Diagnóstico\r\n-----------------\r\n"
                             "ECG seriado"));
    // The copied note is thrown away, so the only physician's note of the attendance is the one
    // stored next.
    carta->Evolucao->cancel();
    // Once the attendance has a physician's note, nothing is offered.
    nota(kUsuario, hora(9), QStringLiteral("2"), {{"TIPOMED", "0"}});
    carta->Incluir()->click();
    EXPECT_TRUE(carta->Evolucao->field("CONTEUDO").isNull());
}

TEST_F(CartaAbas, rotuloDeInterconsultaPendente)
{
    // The generated key of the request ties its item in EXAMES2 to it.
    const int pedido = support::insertRow(db(), "EXAMES1", {{"CODIGOCPS", codigocps}}, "A_NOTAMED").toInt();
    support::insertRow(db(), "EXAMES2", {{"A_NOTAMED", pedido}, {"GRUPOSUS", "03"}, {"CODIGOAMB", "01010170"}});
    criaCarta();
    EXPECT_EQ(carta->w_interconsulta()->text(), QStringLiteral("Existe uma interconsulta"));
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET DATASAIDA = CURRENT_TIMESTAMP WHERE CODIGOCPS = :C"), {{"C", codigocps}});
    db().defaultTransaction().commitRetaining();
    // CPS1 is read again after the update, so the chart sees the discharge date; the tab change
    // that follows then refreshes the label, which goes empty for a discharged patient.
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    carta->PageControl1()->setCurrentWidget(carta->TabNutricao());
    EXPECT_EQ(carta->w_interconsulta()->text(), QString());
}

TEST_F(CartaAbas, tudoDoPacienteMostraAtendimentosAnteriores)
{
    nota(kUsuario, hora(3), QStringLiteral("2"), {{"TIPOMED", "1"}, {"CONTEUDO", "atual"}});
    const int atual = codigocps;
    const int anterior = insereAtendimento(kPaciente, kMedico, QDate::currentDate().addDays(-40),
                                           {{"CODIGOPLA", 3}, {"DATASAIDA", dia(QDate::currentDate().addDays(-35))}});
    // nota() files its note under codigocps, so the field points to the earlier stay for one call
    // and is put back before the chart opens. The note's day, 39 days ago, falls inside that stay,
    // which ran from 40 to 35 days ago.
    codigocps = anterior;
    nota(kUsuario, QDateTime(QDate::currentDate().addDays(-39), QTime(9, 0)), QStringLiteral("2"),
         {{"TIPOMED", "1"}, {"CONTEUDO", "anterior"}});
    codigocps = atual;
    criaCarta();
    EXPECT_EQ(carta->Evolucao->recordCount(), 1);
    // Widens the list from the attendance to the patient, so the count goes from 1 to 2; clearing
    // the box must bring it back to 1.
    carta->CheckBox17()->setChecked(true);
    EXPECT_EQ(carta->Evolucao->recordCount(), 2);
    carta->CheckBox17()->setChecked(false);
    EXPECT_EQ(carta->Evolucao->recordCount(), 1);
}

TEST_F(CartaAbas, buscaPacienteMostraIsolamento)
{
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET CORONAVIRUS = 'C' WHERE CODIGOCPS = :C"), {{"C", codigocps}});
    db().defaultTransaction().commitRetaining();
    criaCarta();
    EXPECT_TRUE(carta->BuscaPaciente(QString::number(codigocps)));
    EXPECT_FALSE(carta->ImageCovid()->isHidden());
    EXPECT_TRUE(carta->ImagePulmao()->isHidden());
    // A failed search also has to clear the isolation image, or the mark of the patient found
    // before would remain on screen.
    dialogs.expect(ui::Warning, QStringLiteral("Prontuário não encontrado"));
    EXPECT_FALSE(carta->BuscaPaciente(QStringLiteral("999999")));
    EXPECT_TRUE(carta->ImageCovid()->isHidden());
}

}  // namespace

namespace {

// Derives from CartaTest directly because CartaAbas already makes an admission in SetUp, and this
// test needs one with its own number of days.
class CartaDiarias : public cartatest::CartaTest {};

// The warning informs but does not block. One day authorized at first plus one of extension gives
// 2, and the message sets that against 3 days in hospital; the note is stored all the same, so the
// count reaches 1.
TEST_F(CartaDiarias, avisoDeDiariasNaoImpedeANota)
{
    internacao({{"DIARIA", 1}});
    support::insertRow(db(), "PRORROGACAO", {{"CODIGOCPS", codigocps}, {"TIPO", 1}, {"DIARIAS", 1}});
    criaCarta();
    carta->IncluirClick();
    carta->Evolucao->field("CONTEUDO").setValue(QStringLiteral("nota"));
    dialogs.expect(ui::Warning, QStringLiteral("Atenção!!! O Internamento tem 1 dias autorizados inicialmente\re 1 "
                                               "solicitados de prorrogação, num total de 2 dias atorizados\r"
                                               "inicialmente+prorrogados, porém o paciente tem 3 internados. \rFavor "
                                               "preenche a solicitação de prorrogação do internamento"));
    carta->ConfirmarClick();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 1);
    // A SUS plan is not warned.
    convenio({{"FROMCONVENIO", 10}});
    carta->IncluirClick();
    carta->Evolucao->field("CONTEUDO").setValue(QStringLiteral("outra"));
    carta->ConfirmarClick();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 2);
}

}  // namespace
