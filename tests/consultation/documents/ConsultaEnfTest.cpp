// The nursing consultation frame in a host: the consultation created once with the
// audience's questions, the offered and typed answers, the search by code, the header
// commands and the print.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "ModelosFixture.h"
#include "consultation/documents/xConsultaEnf.h"
#include "consultation/documents/xRelConsultaEnf.h"
#include "data/xMapaOcupacao.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/PreviewWindow.h"

namespace consultaenftest {
namespace {

// Hosts the frame in a plain widget, as a consultation form would, with user 1 logged in and five
// questions of which three suit the frame's audience and sector.
class ConsultaEnf : public modelostest::ModelosTest {
protected:
    void SetUp() override
    {
        modelostest::ModelosTest::SetUp();
        entraCom(1);
        // ORDEM differs from INDICE on purpose: 20, 10 and 30 must give Jejum, Alergias, Fuma. The
        // second question has its audience in lower case and still has to match.
        pergunta(1, "Alergias?", 20, "CONSULTA PRE-ANESTESICA", {{"NIVEL1", "Nega"}, {"NIVEL3", "Sim"}});
        pergunta(2, "Jejum?", 10, "consulta pre-anestesica", {});
        // This one has another audience and the fifth another sector. Their ORDEM of 5 and 1 would
        // put them ahead of the rest if either slipped through.
        pergunta(3, "Outro público", 5, "TRIAGEM", {{"NIVEL1", "X"}});
        pergunta(4, "Fuma?", 30, "CONSULTA PRE-ANESTESICA", {{"NIVEL2", "Não"}});
        pergunta(5, "Setor médico", 1, "CONSULTA PRE-ANESTESICA", {}, "MEDICO");
        // The host, as the anaesthetist consultation sets it up.
        auto* l = new QVBoxLayout(&host);
        frame = new TConsultaEnf(&host);
        l->addWidget(frame);
        // The audience selects the questions, so it is set before the list opens. Zero means no
        // attendance, and the frame starts empty.
        frame->publico = "CONSULTA PRE-ANESTESICA";
        frame->AbreLista(0);
    }
    // The map is taken by value because the fixed columns are added to it. What the caller passes
    // are the NIVEL columns, the answers offered for the question.
    void pergunta(int indice, const char* titulo, int ordem, const char* publico, QVariantMap niveis,
                  const char* setor = "Enfermagem")
    {
        niveis.insert("INDICE", indice);
        niveis.insert("TITULO", QString::fromUtf8(titulo));
        niveis.insert("ORDEM", ordem);
        niveis.insert("PUBLICO", publico);
        niveis.insert("SETOR", setor);
        support::insertRow(db(), "ENQUETE", niveis);
    }
    // Returns the questions in the order they were written. Two consultations of the same
    // attendance would come back as one list.
    QStringList perguntas(int cps)
    {
        QStringList r;
        db::Statement st(db());
        st.setSql("SELECT R.PERGUNTA FROM CONSULTAENF2 R INNER JOIN CONSULTAENF C ON (C.INDICE = R.IND_CONSENF) "
                  "WHERE C.COD_CPS = :C ORDER BY R.INDICE2");
        st.param("C").setValue(cps);
        st.execute();
        while (st.next())
            r << st.value(0).toString();
        return r;
    }
    QWidget host;
    // Child of host, which deletes it; the fixture must not.
    TConsultaEnf* frame = nullptr;
};

TEST_F(ConsultaEnf, escolherAtendimentoCriaUmaConsultaUmaVez)
{
    EXPECT_TRUE(frame->ConsultaEnf->isEmpty());
    frame->EscolheAtendimento(codigocps, kPaciente);
    EXPECT_EQ(support::countRows(db(), "CONSULTAENF"), 1);
    EXPECT_EQ(perguntas(codigocps), (QStringList{"Jejum?", "Alergias?", "Fuma?"}));
    EXPECT_EQ(frame->Linhas.size(), 3u);
    EXPECT_EQ(frame->ConsultaEnf->field("NOMEPAC").asString(), "JOSE DA SILVA");
    EXPECT_EQ(frame->ConsultaEnf->field("USER1").asInteger(), 1);
    // A new line starts with a single space in OBSERV and a null RESPOSTA, which is how an
    // unanswered question is told apart.
    EXPECT_EQ(support::countRows(db(), "CONSULTAENF2", "OBSERV = ' ' AND RESPOSTA IS NULL"), 3);
    // Choosing the same attendance again must find the consultation already there and add neither
    // a header nor answers.
    frame->EscolheAtendimento(codigocps, kPaciente);
    EXPECT_EQ(support::countRows(db(), "CONSULTAENF"), 1);
    EXPECT_EQ(support::countRows(db(), "CONSULTAENF2"), 3);
}

TEST_F(ConsultaEnf, respostasOferecidasEDigitadas)
{
    frame->EscolheAtendimento(codigocps, kPaciente);
    ASSERT_EQ(frame->Linhas.size(), 3u);
    // The title is matched whatever its case. Only NIVEL1 and NIVEL3 are filled, and the gap
    // between them must not become a blank option.
    EXPECT_EQ(frame->OpcoesDaPergunta("alergias?"), (QStringList{"Nega", "Sim"}));
    EXPECT_TRUE(frame->OpcoesDaPergunta("Jejum?").isEmpty());
    // The empty list still takes a typed answer.
    frame->Linhas[0].resposta->aoAbrir();
    EXPECT_EQ(frame->Linhas[0].resposta->count(), 0);
    frame->Linhas[0].resposta->setEditText("8 horas");
    frame->GravaResposta(0);
    frame->Linhas[1].resposta->aoAbrir();
    EXPECT_EQ(frame->Linhas[1].resposta->count(), 2);
    frame->Linhas[1].resposta->setCurrentIndex(0);
    frame->GravaResposta(1);
    EXPECT_EQ(coluna("CONSULTAENF2", "RESPOSTA", "PERGUNTA", "Jejum?").toString(), "8 horas");
    EXPECT_EQ(coluna("CONSULTAENF2", "RESPOSTA", "PERGUNTA", "Alergias?").toString(), "Nega");

    frame->Linhas[2].observacoes->setChecked(true);
    // isHidden() is used because the host is never shown, and isVisible() would be false in both
    // states.
    EXPECT_FALSE(frame->GrupoObservacoes->isHidden());
    frame->Linhas[2].observacoes->setChecked(false);
    EXPECT_TRUE(frame->GrupoObservacoes->isHidden());
}

TEST_F(ConsultaEnf, impressaoSemNaoRespondidasEParesIguaisUmaVez)
{
    frame->EscolheAtendimento(codigocps, kPaciente);
    // Unlike choosing the attendance again, this adds a second header with its own questions, so
    // each question now exists twice.
    frame->incluir3();   // a second consultation of the same attendance
    EXPECT_EQ(support::countRows(db(), "CONSULTAENF"), 2);
    // Both copies get the same answer, making the equal pair that must print once.
    db::exec(db(), "UPDATE CONSULTAENF2 SET RESPOSTA = 'Nega' WHERE PERGUNTA = 'Alergias?'");
    // Only the older copy is answered; the other stays null and must not print a second "Fuma?".
    // Jejum stays unanswered in both and must be absent.
    db::exec(db(), "UPDATE CONSULTAENF2 SET RESPOSTA = 'Sim' WHERE PERGUNTA = 'Fuma?' AND INDICE2 = "
                   "(SELECT MIN(INDICE2) FROM CONSULTAENF2 WHERE PERGUNTA = 'Fuma?')");
    db().defaultTransaction().commitRetaining();
    TRelConsultaEnf rel;
    rel.codigocps = codigocps;
    rel.Prepara();
    const QStringList textos = rel.document().texts();
    EXPECT_EQ(textos.count("Alergias?"), 1);
    EXPECT_EQ(textos.count("Nega"), 1);
    EXPECT_EQ(textos.count("Fuma?"), 1);
    EXPECT_FALSE(textos.contains("Jejum?"));
    // No header has observations yet, so the heading itself must be missing.
    EXPECT_FALSE(textos.contains(QString::fromUtf8("Observações:")));
    EXPECT_TRUE(textos.contains("Consulta de Enfermagem"));
    EXPECT_TRUE(textos.contains("JOSE DA SILVA"));

    db::exec(db(), "UPDATE CONSULTAENF SET OBS = 'Paciente ansioso'");
    db().defaultTransaction().commitRetaining();
    // The same report object is prepared again and has to show the new data, not the document of
    // the first run.
    rel.Prepara();
    EXPECT_TRUE(rel.document().texts().contains(QString::fromUtf8("Observações:")));
    EXPECT_TRUE(rel.document().texts().join(QLatin1Char(0x0a)).contains("Paciente ansioso"));

    bool previa = false;
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) { previa = true; return 0; });
    frame->BotaoImprimir3->click();
    EXPECT_TRUE(previa);
}

TEST_F(ConsultaEnf, excluirCabecalhoLevaAsRespostas)
{
    frame->EscolheAtendimento(codigocps, kPaciente);
    ASSERT_EQ(support::countRows(db(), "CONSULTAENF2"), 3);
    // Deleting the header must take its three answers from the table and also clear the rows on
    // screen.
    frame->Excluir3->click();
    EXPECT_EQ(support::countRows(db(), "CONSULTAENF"), 0);
    EXPECT_EQ(support::countRows(db(), "CONSULTAENF2"), 0);
    EXPECT_TRUE(frame->Linhas.empty());
}

TEST_F(ConsultaEnf, incluirSemAtendimentoPedeUm)
{
    // SetUp opened the list with 0, so there is no attendance to attach a consultation to: the
    // user is told, and nothing is written.
    dialogs.expect(ui::Information, "Selecione primeiro um atendimento");
    frame->Incluir3->click();
    EXPECT_EQ(support::countRows(db(), "CONSULTAENF"), 0);
}

TEST_F(ConsultaEnf, buscaPeloCodigo)
{
    paciente(301, "ANA COSTA");
    const int outro = atendimento(301);
    frame->EscolheAtendimento(outro, 301);
    // Leaves the frame on the fixture's attendance, so the search below has to move it. The code
    // typed is that of the attendance, not of the consultation.
    frame->EscolheAtendimento(codigocps, kPaciente);
    dialogs.expectInput("Codigo...", QString::number(outro));
    frame->BotaoCodigo->click();
    EXPECT_EQ(frame->ConsultaEnf->field("COD_CPS").asInteger(), outro);
    dialogs.expectInput("Codigo...", "999");
    // A code without a consultation gives a warning, and text that is no number gives an error. In
    // both cases the frame stays on the consultation it had.
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    frame->BotaoCodigo->click();
    EXPECT_EQ(frame->ConsultaEnf->field("COD_CPS").asInteger(), outro);
    dialogs.expectInput("Codigo...", "abc");
    dialogs.expect(ui::Error, QString::fromUtf8("'abc' não é um número inteiro válido"));
    frame->BotaoCodigo->click();
    EXPECT_EQ(frame->ConsultaEnf->field("COD_CPS").asInteger(), outro);
}

TEST_F(ConsultaEnf, mapaDeOcupacaoEscolheOAtendimento)
{
    // The button depends on the MostraMapaOcupacao hook, which was empty when SetUp opened the
    // list. Setting the hook changes nothing until AbreLista runs again.
    EXPECT_FALSE(frame->BotaoMapa->isEnabled());
    MostraMapaOcupacao() = [this](QWidget*) { return EscolhaMapaOcupacao{codigocps, kPaciente}; };
    frame->AbreLista(0);
    EXPECT_TRUE(frame->BotaoMapa->isEnabled());
    frame->BotaoMapa->click();
    EXPECT_EQ(support::countRows(db(), "CONSULTAENF", "COD_CPS = :C AND COD_PAC = :P",
                                 {{"C", codigocps}, {"P", kPaciente}}),
              1);
    // An empty choice stands for a map closed without picking: no consultation is created and the
    // count stays at 1.
    MostraMapaOcupacao() = [](QWidget*) { return EscolhaMapaOcupacao{}; };
    frame->BotaoMapa->click();
    EXPECT_EQ(support::countRows(db(), "CONSULTAENF"), 1);
    // The hook is global; left set, it would enable the button in later tests that expect it off.
    MostraMapaOcupacao() = nullptr;
}

TEST_F(ConsultaEnf, direitosDosBotoesDoCabecalho)
{
    // The rights are given in the order include, change, delete, so only Alterar3 may be enabled.
    direitos(7, "N", "S", "N");
    entraCom(7);
    // SetUp opened the list as user 1; opening it again after the login applies the rights of user
    // 7.
    frame->AbreLista(codigocps);
    EXPECT_FALSE(frame->Incluir3->isEnabled());
    EXPECT_TRUE(frame->Alterar3->isEnabled());
    EXPECT_FALSE(frame->Excluir3->isEnabled());
    // Confirmar3 stays off because no insert or edit has been started.
    EXPECT_FALSE(frame->Confirmar3->isEnabled());
}

}  // namespace
}  // namespace consultaenftest
