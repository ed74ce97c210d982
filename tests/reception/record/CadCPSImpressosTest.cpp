// The internment cover with the SUS admission request, and the record print run.
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QImage>
#include <QTabWidget>

#include "CadCPSRegistroFixture.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "core/xSGBD.h"
#include "data/atendimento/xGanchosProntuarioAtendimento.h"
#include "data/xDados.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/report/PreviewWindow.h"
#include "printing/sheets/xFicha_CPSMed_TUPAa.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "reception/xLigaRecepcao.h"

namespace cadcpsimpressostest {
namespace {

using registrocpstest::CadCPSRegistro;

// Checks which documents the record prints and with what settings, without printing them. The
// fixture replaces the print hooks with functions that collect the requests, and a test opens a
// stay, queues the answers to the dialogs, clicks and then looks at what was collected. The
// derived fixtures do the same for the whole record print run: one notes each document in order,
// and the other puts the reception's own hooks in place and watches the sheets and previews that
// come out. The hooks are shared by the whole program, so each fixture installs its own after the
// base set-up and undoes them before the base tear-down.
class CadCPSImpressos : public CadCPSRegistro {
protected:
    // Gives the test its own image database, copied from the template into the test's folder, so
    // that signatures stored here stay out of the template.
    QString configIni() const override
    {
        const QString imagens = dir().filePath(QStringLiteral("imagens.fdb"));
        support::copyTemplate(support::schemaFolder(QStringLiteral("images")), imagens);
        return QStringLiteral("imagens=") + imagens + "\n";
    }
    // A second company lets a payer point away from company 1, which is how the switch during the
    // cover is tested.
    void preparaBanco() override { support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DO GRUPO"}}); }
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        Ganchos_CadCPS().CapaInternamento = [this](RegistroAtendimento&, const PedidoCapaCPS& p) {
            capas << p;
            // The current company is noted while the cover is being made, because it is put back
            // once the cover is done and could not be seen afterwards.
            empresaNaCapa = Dados->Empresas->field("CODIGO").asInteger();
        };
        Ganchos_ImpressoesAtendimento().FichaInterSUSpe = [this](const PedidoLaudoAIH& p) { laudos << p; };
    }
    void TearDown() override
    {
        // The installed functions point to this fixture, so they must not outlive it.
        Ganchos_ImpressoesAtendimento() = {};
        Ganchos_ProntuarioAtendimento() = {};
        CadCPSRegistro::TearDown();
    }
    // Returns a stay with everything the cover and the SUS request ask for. A test passes a null
    // for one column to provoke the matching refusal, as the given columns win over these.
    int internamento(const QVariantMap& colunas = {})
    {
        return atendimento(junta({{"CODIGOPLA", 3}, {"ESPECIALIDADE", "1"}, {"A_CID", "J18"}, {"SOLCREMEB", "1234"},
                                  {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 30))}},
                                 colunas));
    }
    int periodos(int cps)
    {
        return db::scalar(db(), "SELECT COUNT(*) FROM INTER4 WHERE CODIGOINT = :C", {{"C", cps}}).toInt();
    }
    // Stores a small black picture as the doctor's signature. The image database has its own
    // transaction, so it is committed separately. With such a row in place the cover has a
    // signature to ask about.
    void assinaturaDoMedico()
    {
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::black);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                           {{"TIPO", QStringLiteral("medicos%1").arg(kMedico)}, {"NOME", "ASSINATURA"}, {"CODIGO", "0001"},
                            {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}},
                           QStringLiteral("NUMERO"));
        SGBD->TransImagens->commitRetaining();
    }
    // Queues the plan question, and for a Yes also the notice that follows it. A test must call it
    // before each click that prints a cover for a payer outside SUS.
    void perguntaRegulamentado(ui::Button resposta)
    {
        dialogs.expect(ui::Confirmation, QString::fromUtf8("O Plano do paciente é do tipo PLANO NÃO REGULAMENTADO?"), resposta);
        if (resposta == ui::Button::Yes)
            dialogs.expect(ui::Information, QString::fromUtf8("Favor imprimir o termo de PLANO NÃO REGULAMENTADO e solicitar a "
                                                              "assinatura do paciente"));
    }
    QList<PedidoCapaCPS> capas;
    QList<PedidoLaudoAIH> laudos;
    int empresaNaCapa = 0;
};

// With a SUS payer the answer No drops the cover when InstCapaSUSSempre is "N", but "S" prints it
// all the same. The admission request goes out in both rounds.
TEST_F(CadCPSImpressos, susRespondidoNaoImprimeSoOLaudo)
{
    convenio({{"FROMCONVENIO", 10}});
    for (const char* sempre : {"N", "S"}) {
        SCOPED_TRACE(sempre);
        trocaParametro("InstCapaSUSSempre", QString::fromLatin1(sempre));
        // The lists keep growing across clicks, so they are emptied for the counts to belong to
        // this round.
        capas.clear();
        laudos.clear();
        TCad_CPS& f = abreEm(internamento());
        dialogs.expect(ui::Confirmation, QString::fromUtf8("Você gostaria gostaria de imprimir a capa de internamento?"),
                       ui::Button::No);
        f.BitBtn6Click();
        EXPECT_EQ(capas.size(), QByteArray(sempre) == "S" ? 1 : 0);
        ASSERT_EQ(laudos.size(), 1);
        // These are the values used when CodigoProcSolAIH does not make the record ask: the
        // procedure is not shown and the dates are filled in.
        EXPECT_EQ(laudos.first().MostraCampo, 0);
        EXPECT_TRUE(laudos.first().datasHoras);
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSImpressos, planoNaoSUSImprimeSoACapaComOAvisoDoPlano)
{
    const int cps = internamento();
    TCad_CPS& f = abreEm(cps);
    // Yes leaves three traces that are checked below: the notice to the user, the text carried by
    // the cover and the status stored in CPSCONTROLE.
    perguntaRegulamentado(ui::Button::Yes);
    f.CheckBox5()->setChecked(true);
    f.BitBtn6Click();
    ASSERT_EQ(capas.size(), 1);
    EXPECT_EQ(capas.first().planoNaoRegulamentado, QString::fromUtf8("PLANO NÃO REGULAMENTADO"));
    EXPECT_EQ(capas.first().principal, QString());
    EXPECT_TRUE(capas.first().direto);
    EXPECT_TRUE(laudos.isEmpty());
    EXPECT_EQ(db::scalar(db(), "SELECT STATUS FROM CPSCONTROLE WHERE CODIGOCPS = :C", {{"C", cps}}).toString(),
              QString::fromUtf8("Plano não cobre"));
}

// The first click on a stay without bed periods adds one that starts on the attendance date, 2
// March, and has no end. The second click must find it and add nothing.
TEST_F(CadCPSImpressos, primeiroPeriodoDoLeitoSoQuandoFalta)
{
    const int sem = internamento();
    TCad_CPS& f = abreEm(sem);
    perguntaRegulamentado(ui::Button::No);
    f.BitBtn6Click();
    EXPECT_EQ(periodos(sem), 1);
    EXPECT_EQ(db::scalar(db(), "SELECT CAST(DATA AS DATE) FROM INTER4 WHERE CODIGOINT = :C", {{"C", sem}}).toDate(),
              QDate(2026, 3, 2));
    EXPECT_TRUE(db::scalar(db(), "SELECT DATAFIM FROM INTER4 WHERE CODIGOINT = :C", {{"C", sem}}).isNull());
    // A stay whose first move starts on the attendance date keeps its history; a later
    // first move closes the new period when it starts.
    perguntaRegulamentado(ui::Button::No);
    f.BitBtn6Click();
    EXPECT_EQ(periodos(sem), 1);
    TCad_CPS::Destroi();
    const int comMovimento = internamento();
    // This move runs from 4 to 6 March, later than the attendance date of 2 March. The gap is
    // filled with a new period from 2 to 4 March, so the stay ends up with two.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", comMovimento}, {"DATA", QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
                                        {"DATAFIM", QDateTime(QDate(2026, 3, 6), QTime(0, 0))}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& g = abreEm(comMovimento);
    perguntaRegulamentado(ui::Button::No);
    g.BitBtn6Click();
    EXPECT_EQ(periodos(comMovimento), 2);
    // Filtering by the start date of 2 March picks the added period; without it the maximum would
    // be 6 March, the end of the existing move.
    EXPECT_EQ(db::scalar(db(), "SELECT CAST(MAX(DATAFIM) AS DATE) FROM INTER4 WHERE CODIGOINT = :C AND DATA = :D",
                         {{"C", comMovimento}, {"D", QDateTime(QDate(2026, 3, 2), QTime(0, 0))}})
                  .toDate(),
              QDate(2026, 3, 4));
}

// The plan question is still asked before the refusal, so it is queued first. The click itself
// does not throw: the message and the empty list of covers are the signs that nothing was printed.
TEST_F(CadCPSImpressos, capaRecusadaSemEspecialidadeOuCID)
{
    const struct {
        QVariantMap colunas;
        const char* mensagem;
    } casos[] = {
        {{{"ESPECIALIDADE", QVariant()}}, "Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"},
        {{{"A_CID", QVariant()}}, "Falta Preencher CID. Impossivel Imprimir!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TCad_CPS& f = abreEm(internamento(c.colunas));
        perguntaRegulamentado(ui::Button::No);
        dialogs.expect(ui::Information, QString::fromUtf8(c.mensagem));
        f.BitBtn6Click();
        EXPECT_TRUE(capas.isEmpty());
        TCad_CPS::Destroi();
    }
}

// Three clicks on one form, with a signature on file. The first asks and takes No; the second has
// the signature already chosen, and the third runs as part of the record package. Neither of those
// two asks, and both covers carry the signature.
TEST_F(CadCPSImpressos, assinaturaPerguntadaSalvoNoPacoteOuComAssinatura)
{
    assinaturaDoMedico();
    TCad_CPS& f = abreEm(internamento());
    perguntaRegulamentado(ui::Button::No);
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Deseja adicionar a assinatura digitalizada do médico no prontuário?"),
                   ui::Button::No);
    f.BitBtn6Click();
    f.Assinatura() = true;
    perguntaRegulamentado(ui::Button::No);
    f.BitBtn6Click();
    // Switched off again so that the third click shows the effect of the package flag alone.
    f.Assinatura() = false;
    f.prontuariototal = true;
    perguntaRegulamentado(ui::Button::No);
    f.BitBtn6Click();
    f.prontuariototal = false;
    ASSERT_EQ(capas.size(), 3);
    EXPECT_FALSE(capas[0].assinatura);
    EXPECT_TRUE(capas[1].assinatura);
    EXPECT_TRUE(capas[2].assinatura);
}

// A signature is on file here too, yet with the record page active no question is asked and the
// cover goes out without it.
TEST_F(CadCPSImpressos, semAssinaturaComAPaginaDoProntuarioAtiva)
{
    assinaturaDoMedico();
    TCad_CPS& f = abreEm(internamento());
    f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.TabProntuario()), true);
    f.PageControl1->setCurrentWidget(f.TabProntuario());
    // Without this check a page that failed to become current would let the test run under the
    // wrong condition.
    ASSERT_EQ(f.PageControl1->currentWidget(), f.TabProntuario());
    perguntaRegulamentado(ui::Button::No);
    f.BitBtn6Click();
    ASSERT_EQ(capas.size(), 1);
    EXPECT_FALSE(capas.first().assinatura);
}

// The payer belongs to company 2, so the cover is made with that company current. The hook then
// throws, and the record must be back on company 1 even though the error passes through the click.
TEST_F(CadCPSImpressos, empresaVoltaDepoisDeUmaCapaQueFalha)
{
    convenio({{"EMPRESA", 2}});
    Ganchos_CadCPS().CapaInternamento = [this](RegistroAtendimento&, const PedidoCapaCPS&) {
        empresaNaCapa = Dados->Empresas->field("CODIGO").asInteger();
        throw std::runtime_error("falhou");
    };
    TCad_CPS& f = abreEm(internamento());
    perguntaRegulamentado(ui::Button::No);
    EXPECT_THROW(f.BitBtn6Click(), std::runtime_error);
    EXPECT_EQ(empresaNaCapa, 2);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

// The cover question comes first and is answered No, and the missing number of the requester then
// stops the request with a message. Nothing is thrown, so the empty list is the proof.
TEST_F(CadCPSImpressos, laudoSUSRecusadoSemCremebDoSolicitante)
{
    convenio({{"FROMCONVENIO", 10}});
    TCad_CPS& f = abreEm(internamento({{"SOLCREMEB", QVariant()}}));
    f.GroupBox1()->show();
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Você gostaria gostaria de imprimir a capa de internamento?"),
                   ui::Button::No);
    dialogs.expect(ui::Information, QString::fromUtf8("Não é possivel a Impressão sem o CREMEB do Solicitante\r     Favor "
                                                      "Preencher o Campo CREMEB do Solicitante    "));
    f.BitBtn6Click();
    EXPECT_TRUE(laudos.isEmpty());
}

// With CodigoProcSolAIH set to "S" two more questions follow the one about the cover. They get
// opposite answers, Yes for the procedure and No for the dates, so a mix-up between the two
// settings would show.
TEST_F(CadCPSImpressos, laudoSUSComAsPerguntasDoProcedimento)
{
    convenio({{"FROMCONVENIO", 10}});
    parametro("CodigoProcSolAIH", "S");
    TCad_CPS& f = abreEm(internamento());
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Você gostaria gostaria de imprimir a capa de internamento?"),
                   ui::Button::No);
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("Exibir Procedimento Solicitado para o LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO?"),
                   ui::Button::Yes);
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Preencher Datas/Horas para o LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO?"),
                   ui::Button::No);
    f.BitBtn6Click();
    ASSERT_EQ(laudos.size(), 1);
    EXPECT_EQ(laudos.first().MostraCampo, 1);
    EXPECT_FALSE(laudos.first().datasHoras);
}

// ------------------------------------------------------------ the record print run

class CadCPSProntuarioTotal : public CadCPSImpressos {
protected:
    // Replaces the document hooks with functions that add a line to `ordem`, so a whole print run
    // can be compared as one list. The base set-up has to run first, as these come on top of its
    // cover and request hooks.
    void SetUp() override
    {
        CadCPSImpressos::SetUp();
        GanchosCadCPS& g = Ganchos_CadCPS();
        g.FichaClassifRisco = [this](RegistroAtendimento& c, int grupo, int, const QDateTime&, const QString&) {
            // The flag has to be on while the documents are being made, because parts such as the
            // cover behave differently inside the package.
            EXPECT_TRUE(c.prontuariototal);
            ordem << QStringLiteral("classificacao %1").arg(grupo);
        };
        g.FichaPrescricao = [this](RegistroAtendimento&, int notamed) { ordem << QStringLiteral("prescricao %1").arg(notamed); };
        g.EvolucoesPorProfissao = [this](RegistroAtendimento&, int codigocps) { ordem << QStringLiteral("evolucoes %1").arg(codigocps); };
        g.SinaisVitaisDoTipo = [this](RegistroAtendimento&, const QString& tipo, const QString& inicio, const QString& fim) {
            ordem << QStringLiteral("sinais ") + tipo + QStringLiteral(" ") + inicio + QStringLiteral(" - ") + fim;
        };
        g.AvaliacaoEnfermagem = [this](RegistroAtendimento& c, int avaliacao) {
            // The assessment number is noted twice, as passed to the hook and as published by the
            // form. Expecting the same number in both places shows that the form was updated
            // before the hook ran.
            ordem << QStringLiteral("avaliacao %1 %2").arg(avaliacao).arg(static_cast<TCad_CPS&>(c).codavalpublic());
        };
        // The run's own previews (the professional's record of step 2).
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow&) {
            // Previews are modal, so without an answer the run would wait for a user. Each one is
            // noted and closed at once.
            ordem << QStringLiteral("previa");
            return 0;
        });
    }
    // Creates a group, a question in it and the stay's answer to that question. The group number
    // is kept because the expected line of the print run names it. Nothing is committed here; the
    // tests do that before they open the record.
    void classificacao(int cps, const QVariant& resposta)
    {
        const int grupo = support::insertRow(db(), "PRONTUARIO_GRUPO", {{"GRUPO_DESCRICAO", "TRIAGEM"}}, "ID_PRONT_GRUPO").toInt();
        const int pergunta = support::insertRow(db(), "PRONTUARIO_PERGUNTA",
                                                {{"PRONT_PERG_GRUPO", grupo}, {"PRONT_PERG_DESCRICAO", "Classificação de risco"}},
                                                "ID_PRONT_PERG")
                                 .toInt();
        support::insertRow(db(), "PRONTUARIO",
                           {{"PRONT_CPS", cps}, {"ID_PRONT_PERG", pergunta}, {"PRONT_RESPOSTA", resposta}});
        grupo_ = grupo;
    }
    void evolucao(int cps, const char* tipo, const char* conteudo)
    {
        support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", cps}, {"TIPO", tipo}, {"CONTEUDO", conteudo}});
    }
    QStringList ordem;
    int grupo_ = 0;
};

TEST_F(CadCPSProntuarioTotal, documentosNaOrdemDoProntuario)
{
    const int cps = internamento({{"DATASAIDA", QDateTime(QDate(2026, 3, 5), QTime(11, 0))}});
    classificacao(cps, "VERMELHO");
    const int impressa = support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", cps}, {"IMPRESSO", "S"}}, "A_NOTAMED").toInt();
    // This note is not marked as printed, so it must be missing from the expected list.
    support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", cps}, {"IMPRESSO", "N"}}, "A_NOTAMED");
    evolucao(cps, "2", "Paciente estável");
    evolucao(cps, "1", "Banho no leito");
    evolucao(cps, "7", "SINAIS VITAIS");
    const int avaliacao = support::insertRow(db(), "AVALIACAOENF", {{"CODIGOCPS", cps}}, "INDICE").toInt();
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(cps);
    f.Pronturio1Click();
    // Five documents follow the preview in a fixed order. The three nursing entries do not give a
    // line each: one call covers the evolutions, and type 7 brings the vital signs. Their period
    // is widened to whole days, so a discharge on 5 March at 11:00 ends the range at 23:59.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("previa"), QStringLiteral("classificacao %1").arg(grupo_), QStringLiteral("prescricao %1").arg(impressa),
                                  QStringLiteral("evolucoes %1").arg(cps),
                                  QStringLiteral("sinais 7 02/03/2026 00:00 - 05/03/2026 23:59"),
                                  QStringLiteral("avaliacao %1 %1").arg(avaliacao)}));
    EXPECT_FALSE(f.prontuariototal);
}

// An answer made of spaces counts as no answer, so the classification sheet is left out. The
// evolutions are requested even though the stay has no entries.
TEST_F(CadCPSProntuarioTotal, respostaDeClassificacaoEmBrancoNaoImprimeFicha)
{
    const int cps = internamento();
    classificacao(cps, "   ");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(cps);
    f.Pronturio1Click();
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("previa"), QStringLiteral("evolucoes %1").arg(cps)}));
}

// An error in the middle of the run must still clear the package flag. If it stayed on, a later
// cover from the same form would be signed without asking.
TEST_F(CadCPSProntuarioTotal, impressaoQueFalhaLimpaOPacote)
{
    const int cps = internamento();
    support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", cps}, {"IMPRESSO", "S"}}, "A_NOTAMED");
    db().defaultTransaction().commitRetaining();
    Ganchos_CadCPS().FichaPrescricao = [](RegistroAtendimento&, int) { throw std::runtime_error("falhou"); };
    TCad_CPS& f = abreEm(cps);
    EXPECT_THROW(f.Pronturio1Click(), std::runtime_error);
    EXPECT_FALSE(f.prontuariototal);
}

TEST_F(CadCPSProntuarioTotal, evolucoesDoBotaoPeloImpressoRetrato)
{
    const int cps = internamento();
    QList<int> chamadas;
    // A null report and an empty file name mean that the evolutions are neither joined to another
    // report nor sent to a file when the button asks for them.
    Ganchos_ProntuarioAtendimento().EvolucoesRetrato = [&](int codigocps, report::CompositeReport* combinado,
                                                           const QString& arquivo) {
        EXPECT_EQ(combinado, nullptr);
        EXPECT_TRUE(arquivo.isEmpty());
        chamadas << codigocps;
        return true;
    };
    TCad_CPS& f = abreEm(cps);
    f.BitBtn26Click();
    EXPECT_EQ(chamadas, QList<int>{cps});
}

}  // namespace
}  // namespace cadcpsimpressostest

namespace cadcpsimpressostest {
namespace {

// The note has a doctor and is marked as printed. Its prescription must open one preview and not a
// second one after the first is closed.
TEST_F(CadCPSImpressos, prescricaoDoProntuarioPrevisualizadaUmaVez)
{
    const int cps = internamento();
    const int nota =
        support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", cps}, {"IMPRESSO", "S"}, {"A_MEDICOS", kMedico}}, "A_NOTAMED").toInt();
    db().defaultTransaction().commitRetaining();
    abreEm(cps);
    int previas = 0;
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        ++previas;
        return int(QDialog::Rejected);
    });
    ImprimePrescricaoDoProntuario(nota);
    EXPECT_EQ(previas, 1);
}

}  // namespace
}  // namespace cadcpsimpressostest

namespace cadcpsimpressostest {
namespace {

// The record print run through the hooks as the reception's installer assigns them.
class CadCPSProntuarioInstalado : public CadCPSProntuarioTotal {
protected:
    void SetUp() override
    {
        CadCPSProntuarioTotal::SetUp();
        // The sheet output is shared by the whole program, so the previous settings are kept and
        // put back in the tear-down.
        guardada_ = SaidaFichaAtendimento();
        SaidaFichaAtendimento().ficha = [this](report::Report& r, bool direto) {
            // The class of the sheet is noted rather than its title, which tells exactly which
            // sheet was chosen. A suffix is added when it goes straight to the printer, so an
            // expected name without it also checks that it did not.
            fichas << QString::fromLatin1(typeid(r).name()) + (direto ? QStringLiteral(" (impressora)") : QString());
        };
    }
    void TearDown() override
    {
        SaidaFichaAtendimento() = guardada_;
        LiberaFichasAtendimento();
        CadCPSProntuarioTotal::TearDown();
    }
    QStringList fichas;
    SaidasFichaAtendimento guardada_;
};

TEST_F(CadCPSProntuarioInstalado, fichaDoPostoDeSaudeNoLugarDaContaEDoProntuarioProfissional)
{
    parametro("FichaPostoSaude", "S");
    // Called after the set-up so that the reception's hooks take the place of the recording ones.
    LigaRecepcao();
    const int cps = atendimento({{"ESPECIALIDADE", "1"}});
    TCad_CPS& f = abreEm(cps);
    f.Pronturio1Click();
    EXPECT_EQ(fichas, QStringList{QString::fromLatin1(typeid(TFicha_CPSMed_TUPAa).name())});
    // An empty list also means that no preview was opened, since the answer installed in the
    // set-up would have noted it.
    EXPECT_TRUE(ordem.isEmpty()) << ordem.join(", ").toStdString();
}

// Same parameter as the test above, but the installer is not called, so there is no hook for the
// sheet. The run goes on to the evolutions, which still reach the recording hook.
TEST_F(CadCPSProntuarioInstalado, semGanchoDaFichaDoPostoONadaSaiNoLugarDela)
{
    parametro("FichaPostoSaude", "S");
    const int cps = atendimento({{"ESPECIALIDADE", "1"}});
    TCad_CPS& f = abreEm(cps);
    f.Pronturio1Click();
    // Neither the sheet nor the account and the professional's record in its place.
    EXPECT_TRUE(fichas.isEmpty());
    // No "previa" line here: the professional's record is left out as soon as the parameter is on,
    // even though the sheet that replaces it can't be made.
    EXPECT_EQ(ordem, QStringList{QStringLiteral("evolucoes %1").arg(cps)});
}

TEST_F(CadCPSProntuarioInstalado, avaliacaoDeEnfermagemComAsDuasPaginasNumaPrevia)
{
    LigaRecepcao();
    const int cps = internamento();
    support::insertRow(db(), "AVALIACAOENF", {{"CODIGOCPS", cps}, {"DATAHORA", QDateTime(QDate(2026, 3, 2), QTime(8, 0))}},
                       "INDICE");
    const int segunda = support::insertRow(db(), "AVALIACAOENF",
                                           {{"CODIGOCPS", cps}, {"DATAHORA", QDateTime(QDate(2026, 3, 3), QTime(8, 0))}},
                                           "INDICE")
                            .toInt();
    db().defaultTransaction().commitRetaining();
    // Taken out after the installer has run, so that the health post sheet plays no part in this
    // run.
    Ganchos_CadCPS().FichaPostoSaude = nullptr;
    TCad_CPS& f = abreEm(cps);
    // The record's own account prints are not under test here.
    for (QAction* a : {f.AGuiaProcedimentoSADTFrenteTISS1, f.N1ContaPadro1(), f.N3PronturioMdico1()})
        if (a)
            a->setEnabled(false);
    QStringList previas;
    // Replaces the answer from the set-up, so previews are now described by title, duplex and page
    // count. Two pages or more are written as "2+", because the exact number depends on how the
    // text is laid out.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        const report::Document& d = w.document();
        previas << QStringLiteral("%1 %2 %3").arg(d.title).arg(d.duplex ? "duplex" : "simples").arg(d.pageCount() >= 2 ? "2+" : "1");
        return 0;
    });
    f.Pronturio1Click();
    // Two assessments give two previews. Each holds its pages in a single duplex document; a
    // preview for each page would make the list longer and show "1" as the count.
    EXPECT_EQ(previas, (QStringList{QString::fromUtf8("Admissão de Enfermagem duplex 2+"),
                                    QString::fromUtf8("Evolução de Enfermagem duplex 2+")}));
    // The form is left with the number of the later assessment, the one of 3 March, which shows
    // that they were printed in order of time.
    EXPECT_EQ(f.codavalpublic(), QString::number(segunda));
}

}  // namespace
}  // namespace cadcpsimpressostest
