// The account print menu of "Conta Médica": its entries in the menu's order, the checks of
// each opening (a failed check keeps the menu closed), and the menus the opening builds
// from the text models.
#include <QAction>
#include <QBoxLayout>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/atendimento/xPedidoImpressaoCPS.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "inpatient/admission/xFicha_Termo.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// An entry whose command no installer reached stays disabled whatever the checks allow.
constexpr const char* kTemComando = "temComando";

// A missing row reads as empty text, so with no current plan or company the checks below treat it
// as neither SUS, nor kind 4, nor a type 4 company.
QString textoMenuConta(db::DataSet* d, const char* coluna)
{
    return d && d->active() && !d->isEmpty() ? d->field(QString::fromLatin1(coluna)).asString().trimmed() : QString();
}

// Enables an entry only if the check allows it and its command exists. An action with no mark
// counts as having its command; one marked false stays disabled even when permitido is true.
void habilitaEntrada(QAction* a, bool permitido)
{
    if (!a)
        return;
    const QVariant comando = a->property(kTemComando);
    a->setEnabled(permitido && (!comando.isValid() || comando.toBool()));
}

// Only records the fact. The entry's enabled state does not change until habilitaEntrada is called
// for it.
void marcaComando(QAction* a, bool existe)
{
    a->setProperty(kTemComando, existe);
}

QString mensagemKCANS(const QString& campo)
{
    return QStringLiteral("Você tem que preencher o campo ") + campo +
           QStringLiteral(" para esse convênio.\rFoi definido no Cadastro de Convênio->Aba->Observação->Campo ANS como "
                          "obrigatório.\rO Preenchimento desse campo é Obrigatório conf. definição de faturamento.");
}

}  // namespace WS_UNIDADE
}  // namespace

// Puts the account menu into a fixed order, reusing entries found by object name and creating the
// rest, then connects the commands. It has to run before PopConta2Popup and MenusDaAbertura, which
// use the action pointers and the label set here.
void TCad_CPS::criaMenuConta()
{
    namespace u = WS_UNIDADE;
    // The entries in the menu's order; those the account side already made keep their command.
    struct Entrada {
        // Points at the member variable itself, so the loop below can store the action it found or
        // created straight into it.
        QAction** acao;
        const char* nome;
        const char* legenda;
    };
    const Entrada entradas[] = {
        {&priv->N1ContaPadro1, "N1ContaPadro1", "&1 - Conta Padrão"},
        {&priv->N6ContaGEAP1, "N6ContaGEAP1", "-"},
        {&priv->N7ContaSomenteCobranaPrpria1, "N7ContaSomenteCobranaPrpria1", "&2 - Somente Cobrança Própria"},
        {&priv->GuiaConsulta1, "GuiaConsulta1", "&3 - Guia Consulta (TISS)"},
        {&priv->GuiaProcedimento1, "GuiaProcedimento1", "&4 - Guia Procedimento, SADT, Frente  (TISS)"},
        {&priv->N7GuiaProcedimentoSADTVersoTISS1, "N7GuiaProcedimentoSADTVersoTISS1", "&5 - Guia Procedimento, SADT, Verso (TISS)"},
        {&priv->GuiadeOutrasDespesas1, "GuiadeOutrasDespesas1", "&6 - Guia de Outras Despesas (TISS)"},
        {&priv->GuiadeHonorrioIndividual1, "GuiadeHonorrioIndividual1", "&7 - Guia de Honorário Individual (TISS)"},
        {&priv->N9GuiasTISSGeral1, "N9GuiasTISSGeral1", "&8- Guias TISS Geral"},
        {&priv->N10ContaMedicaII1, "N10ContaMedicaII1", "&9 - Laudo de Autor.  p/ Diagnose"},
        {&priv->N11ContaOdonto1, "N11ContaOdonto1", "1&0 -  Conta Odonto"},
        {&priv->N3, "N3", "-"},
        {&priv->N12RascunhoAIH1, "N12RascunhoAIH1", "11 - Espelho AIH"},
        {&AGuiaProcedimentoSADTFrenteTISS1, "AGuiaProcedimentoSADTFrenteTISS1",
         "&A - Guia Procedimento, SADT + Outras Despesas"},
        {&priv->Pronturio1, "Pronturio1", "Prontuário"},
        {&priv->PronturioConfia1, "PronturioConfia1", "Prontuário Formato RO Vadara"},
    };
    // Starts as every action already in the menu and loses each one that the table claims. What
    // remains are entries unknown to the table, which go to the end.
    QList<QAction*> outras = PopConta2->actions();
    QList<QAction*> criadas;
    for (const Entrada& e : entradas) {
        QAction* a = nullptr;
        // Entries are matched by object name, not by caption, so a renamed object would be treated
        // as missing and created a second time.
        for (QAction* existente : outras)
            if (existente->objectName() == QLatin1String(e.nome))
                a = existente;
        if (a) {
            // Taken off the list of leftovers so that it is not added to the menu again at the
            // end.
            outras.removeOne(a);
            // The account side decided at its creation whether its command is there.
            u::marcaComando(a, a->isEnabled());
        } else {
            a = new QAction(QString::fromUtf8(e.legenda), PopConta2);
            a->setObjectName(QString::fromLatin1(e.nome));
            // A caption of just "-" makes the new entry a separator; in the table these are
            // N6ContaGEAP1 and N3.
            a->setSeparator(QByteArray(e.legenda) == "-");
            criadas << a;
        }
        *e.acao = a;
    }
    // The loop runs over a copy of the list, so removing while iterating does no harm.
    // removeAction only takes an action out of the menu without destroying it, which lets the next
    // lines add the same ones back in table order.
    for (QAction* a : PopConta2->actions())
        PopConta2->removeAction(a);
    for (const Entrada& e : entradas)
        PopConta2->addAction(*e.acao);
    PopConta2->addActions(outras);
    // PronturioConfia1 is hidden together with this entry, but MenusDaAbertura decides its
    // visibility again from a parameter; this one is not shown again there.
    priv->N11ContaOdonto1->setVisible(false);
    priv->PronturioConfia1->setVisible(false);
    priv->PronturioConfia1->setProperty("Tag", 1);
    priv->N7ContaSomenteCobranaPrpria1->setProperty("Tag", 7);

    // The entries whose commands the record reaches through the TISS guides' and the
    // statements' hooks, unless the account side made them with their commands; the others
    // are connected by the account prints.
    const GanchosCadCPS& g = Ganchos_CadCPS();
    // The hooks are copied as they stand now, so one installed later does not reach its entry. The
    // SADT verso guide falls back to AbreSADTVerso when it has no hook of its own.
    const std::pair<QAction*, std::function<void(RegistroAtendimento&)>> guias[] = {
        {priv->GuiaConsulta1, g.GuiaConsulta1Click},
        {priv->GuiaProcedimento1, g.GuiaProcedimento1Click},
        {priv->N7GuiaProcedimentoSADTVersoTISS1,
         g.N7GuiaProcedimentoSADTVersoTISS1Click ? g.N7GuiaProcedimentoSADTVersoTISS1Click : g.AbreSADTVerso},
        {priv->GuiadeOutrasDespesas1, g.GuiadeOutrasDespesas1Click},
        {priv->GuiadeHonorrioIndividual1, g.GuiadeHonorrioIndividual1Click},
        {priv->N9GuiasTISSGeral1, g.N9GuiasTISSGeral1Click},
    };
    for (const auto& [acao, gancho] : guias) {
        // An entry that already existed keeps its own command; connecting the hook as well would
        // open the guide twice on a single click.
        if (!criadas.contains(acao))
            continue;
        // A missing hook is recorded too, so that the checks at each opening cannot enable an
        // entry that would do nothing.
        u::marcaComando(acao, bool(gancho));
        if (gancho)
            ui::connect(acao, &QAction::triggered, this, [this, gancho] { gancho(*this); });
    }
    // No mark at this point means the entry was created above with no command connected. Entries
    // that were found already carry a mark and keep it.
    for (QAction* a : {priv->N1ContaPadro1, priv->N7ContaSomenteCobranaPrpria1, priv->N10ContaMedicaII1})
        if (!a->property(u::kTemComando).isValid())
            u::marcaComando(a, false);
    // The AIH mirror is the account side's entry of the other print menu.
    QAction* espelho = PopupMenu2->findChild<QAction*>(QStringLiteral("N12RascunhoAIH1"));
    // The comparison with the entry itself matters: an action whose trigger set off its own
    // trigger would never stop.
    u::marcaComando(priv->N12RascunhoAIH1, espelho != nullptr && espelho != priv->N12RascunhoAIH1);
    // The other action is the connection's context, so the link ends if that action is destroyed.
    if (espelho && espelho != priv->N12RascunhoAIH1)
        ui::connect(priv->N12RascunhoAIH1, &QAction::triggered, espelho, [espelho] { espelho->trigger(); });
    ui::connect(priv->Pronturio1, &QAction::triggered, this, [this] { Pronturio1Click(); });
    ui::connect(priv->PronturioConfia1, &QAction::triggered, this, [this] { PronturioConfia1Click(); });
    ui::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    // The plan number's caption, before its field.
    priv->Label6 = cadcps::nomeado(new QLabel(QStringLiteral("Matrícula"), PanelCPS1), "Label6");
    cadcps::poeAoLado(priv->w_Matricula, priv->Label6, false);
}

// Checks the attendance and prepares the entries each time the account menu opens. A refusal
// throws db::Abort instead of returning, so the caller does not go on to show the menu. The order
// counts: by the time a later check refuses, the charge situation may already have been stored.
void TCad_CPS::PopConta2Popup()
{
    namespace u = WS_UNIDADE;
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (!cps.active() || cps.isEmpty())
        throw db::Abort();
    // 1. The plan's company heads the prints while the menu decides; the one found comes back.
    posicionaConvenioDoAtendimento();
    // A local object, so the company it found comes back on a normal end and on each db::Abort
    // thrown below.
    EmpresaDoPlano empresa(cps.field(QStringLiteral("CONVENIO")).asInteger());
    // Without the hook this check passes; only an installed hook that answers false stops the
    // opening.
    if (Ganchos_CadCPS().ValidaFinanceiroParticular && !Ganchos_CadCPS().ValidaFinanceiroParticular(*this))
        throw db::Abort();
    const int tipo = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    // Attendance types 3 and 9 get none of the guides below, whatever commands they have.
    const bool guias = tipo != 3 && tipo != 9;
    for (QAction* a : {priv->N7ContaSomenteCobranaPrpria1, priv->GuiaProcedimento1, priv->N7GuiaProcedimentoSADTVersoTISS1,
                       priv->GuiadeOutrasDespesas1, priv->GuiadeHonorrioIndividual1, AGuiaProcedimentoSADTFrenteTISS1})
        u::habilitaEntrada(a, guias);
    // Type 2 gets the consultation guide only if the parameter is "S". Type 1 gets it without the
    // parameter being read, and type 3 is refused even with "S".
    u::habilitaEntrada(priv->GuiaConsulta1, guias && (tipo != 2 || agenda::Parametro(QStringLiteral("habfichaconsulta")) == QLatin1String("S")));
    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    const QVariant plano = cps.field(QStringLiteral("CONVENIO")).value();
    // Becomes true with the first procedure whose COBRAR is not "N", an empty one included, or
    // failing that with any material in CPS3.
    bool cobrancaHospital = false;
    {
        db::Statement itens(*d.conexoes().Fatura, d.conexoes().TransFatura);
        // In CPS2 the attendance's key is held in CODIGOCPS2, while CPS3 uses CODIGOCPS.
        itens.setSql(QStringLiteral("SELECT COBRAR, CODIGOAMB FROM CPS2 WHERE CODIGOCPS2 = :CODIGOCPS ORDER BY INDICE"));
        itens.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        itens.execute();
        // Read once for all items. With an authorization filled in, the rule query is skipped but
        // the loop still runs to its end for the COBRAR test.
        const bool semAutorizacao = cps.field(QStringLiteral("AUTORIZA")).asString().trimmed().isEmpty();
        while (itens.next()) {
            if (itens.value(0).toString() != QLatin1String("N"))
                cobrancaHospital = true;
            if (!semAutorizacao)
                continue;
            // Asks, for each item, whether the plan has a rule marked 'O' whose code range covers
            // the item's procedure. The cast fixes the parameter as text of up to 8 characters.
            db::Statement regra(*d.conexoes().Fatura, d.conexoes().TransFatura);
            regra.setSql(QStringLiteral("SELECT FIRST 1 INDICE FROM SERVCONVENIO WHERE CONVENIO = :CONVENIO "
                                        "AND CAST(:CODIGO AS VARCHAR(8)) BETWEEN CODIGOAMB1 AND CODIGOAMB2 AND AUTORIZA = 'O'"));
            regra.param(QStringLiteral("CONVENIO")).setValue(plano);
            regra.param(QStringLiteral("CODIGO")).setValue(itens.value(1).toString());
            regra.execute();
            if (regra.next()) {
                // The tab is changed before the focus, because a field on a hidden page cannot
                // receive it. The user closes the message and finds the cursor in the empty field.
                PageControl1->setCurrentWidget(priv->Tela2);
                if (priv->w_Autorizacao)
                    priv->w_Autorizacao->setFocus();
                ui::Dialogs::information(
                    QStringLiteral("É obrigatório o preenchimento do campo Autorização na aba \"Outras Informações\""));
                throw db::Abort();
            }
        }
    }
    // Materials are looked up only if no procedure has settled the question. A single row is
    // enough, whatever it holds.
    if (!cobrancaHospital) {
        db::Statement materiais(*d.conexoes().Fatura, d.conexoes().TransFatura);
        materiais.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CPS3 WHERE CODIGOCPS = :CODIGOCPS"));
        materiais.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        materiais.execute();
        cobrancaHospital = materiais.next();
    }
    const QString kind = u::textoMenuConta(d.Convenio, "FROMCONVENIO");
    const bool sus = kind == QLatin1String("10");
    // The charge situation is adjusted only for plans outside SUS, and only while the attendance
    // has no invoice number and is not marked as checked.
    if (!sus && cps.field(QStringLiteral("FATURA")).asInteger() == 0 &&
        cps.field(QStringLiteral("CONFERIDO")).asString() != QLatin1String("S")) {
        // With this parameter the change is made without a question; otherwise a No leaves the
        // situation as it is and the opening goes on.
        const bool automatico = agenda::Parametro(QStringLiteral("AlteraTipoCPSAuto")) == QLatin1String("S");
        const QString situacao = cps.field(QStringLiteral("A_SITUACAO")).asString().trimmed();
        // Each change is posted at once, so it stays stored even if a later check keeps the menu
        // closed.
        auto muda = [&](const char* nova) {
            cps.edit();
            cps.field(QStringLiteral("A_SITUACAO")).setAsString(QString::fromLatin1(nova));
            cps.post();
        };
        // Situation "4" means that only the professional charges. If all procedures have COBRAR
        // "N" and there are no materials, "0" becomes "4"; once a material is added, the next
        // opening takes the other branch and returns it to "0". Only the first direction is barred
        // for a type 4 company.
        if (u::textoMenuConta(d.Empresas, "TIPOEMPRESA") != QLatin1String("4") && !cobrancaHospital && situacao != QLatin1String("4")) {
            if (automatico ||
                ui::Dialogs::ask(QStringLiteral(
                    "CPS contem somente cobranças do próprio profissional. Coloca como Cobrança do CREDENCIADO?")))
                muda("4");
        } else if (cobrancaHospital && situacao == QLatin1String("4")) {
            if (automatico ||
                ui::Dialogs::ask(QStringLiteral("CPS contem tambem cobranças do Hospital. Coloca como Cobrança do Hospital?")))
                muda("0");
        }
    }
    // 7. A military hospital keeps the entries its opening hid.
    priv->N6ContaGEAP1->setEnabled(kind == QLatin1String("4"));
    priv->N12RascunhoAIH1->setVisible(sus);
    const bool militar = u::textoMenuConta(d.Empresas, "TIPOEMPRESA") == QLatin1String("4");
    // A SUS plan hides all seven. For other plans a type 4 company keeps only "Guias TISS Geral"
    // in sight. The company is tested again here because setVisible(true) would otherwise bring
    // back what MenusDaAbertura hid.
    for (QAction* a : {priv->GuiaConsulta1, priv->GuiaProcedimento1, AGuiaProcedimentoSADTFrenteTISS1, priv->N7GuiaProcedimentoSADTVersoTISS1,
                       priv->GuiadeOutrasDespesas1, priv->GuiadeHonorrioIndividual1, priv->N9GuiasTISSGeral1})
        a->setVisible(!sus && !(militar && a != priv->N9GuiasTISSGeral1));
    // When another user is set as the one in use, Vendedor is moved to that user before anything
    // is printed; zero means there is none.
    if (const int emUso = JanelaPrincipal().UsuarioEmUso(); emUso > 0 && d.UsuarioLogado() != emUso)
        d.Vendedor->locate(QStringLiteral("CODIGO"), emUso);
    const QString unidade = util::readString(IniUser, "main", "unidadenegocio");
    // The business unit is required only where the user's settings name one and at least one of
    // the two flags is "S".
    if (!unidade.trimmed().isEmpty() &&
        (priv->xunidadenegocioamb == QLatin1String("S") || priv->xunidadenegocioeme == QLatin1String("S"))) {
        db::Statement semUnidade(*d.conexoes().Fatura, d.conexoes().TransFatura);
        // A null unit and a unit of 0 both count as missing, and one such item is enough to stop
        // the opening.
        semUnidade.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CPS2 WHERE CODIGOCPS2 = :CODIGOCPS AND "
                                         "(UNIDADENEGOCIO IS NULL OR UNIDADENEGOCIO = 0)"));
        semUnidade.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        semUnidade.execute();
        if (semUnidade.next()) {
            ui::Dialogs::information(QStringLiteral("Existem itens lançados na conta sem determinar a unidade de negócio. "
                                                    "Favor informar a unidade de negócio"));
            throw db::Abort();
        }
    }
    // Surveys are asked only for an attendance that was just inserted. The status is not cleared
    // here, so a second opening runs this again and relies on the stored answers to skip what was
    // already filled in.
    if (d.StatusCPS1Enquete == QLatin1String("dsInsert")) {
        const QDateTime dataAtendimento = cps.field(QStringLiteral("A_DATAFAT")).asDateTime();
        const int paciente = cps.field(QStringLiteral("CODIGOPAC")).asInteger();
        db::Statement enquetes(*d.conexoes().Fatura, d.conexoes().TransFatura);
        enquetes.setSql(QStringLiteral(
            "SELECT INDICE, TITULO, FREQUENCIA, NIVEL1, NIVEL2, NIVEL3, NIVEL4, NIVEL5, NIVEL6, NIVEL7, NIVEL8, NIVEL9, "
            "NIVEL10 FROM ENQUETE WHERE VALIDADE >= CURRENT_TIMESTAMP AND PUBLICO = 'Paciente' AND DATA <= :DATA "
            "ORDER BY INDICE"));
        enquetes.param(QStringLiteral("DATA")).setValue(dataAtendimento);
        enquetes.execute();
        // The pending surveys are gathered first and shown in a second loop, so no questionnaire
        // window opens while the query is still being read.
        QList<PedidoQuestionario> pedidos;
        while (enquetes.next()) {
            PedidoQuestionario p;
            p.enquete = enquetes.value(0).toInt();
            p.usuario = paciente;
            p.titulo = enquetes.value(1).toString();
            const int frequencia = enquetes.value(2).toInt();
            db::Statement respostas(*d.conexoes().Fatura, d.conexoes().TransFatura);
            // With a frequency above 0 only recent answers count; with 0 a single answer from any
            // date settles the survey for good. The DESDE parameter exists only in the first text,
            // so the condition for binding it below must match this one.
            respostas.setSql(frequencia > 0 ? QStringLiteral("SELECT COUNT(*) FROM QUESTIONARIO WHERE ENQUETE = :ENQUETE "
                                                             "AND USUARIO = :USUARIO AND DATA >= :DESDE")
                                            : QStringLiteral("SELECT COUNT(*) FROM QUESTIONARIO WHERE ENQUETE = :ENQUETE "
                                                             "AND USUARIO = :USUARIO"));
            respostas.param(QStringLiteral("ENQUETE")).setValue(p.enquete);
            respostas.param(QStringLiteral("USUARIO")).setValue(paciente);
            // The period counts today: a frequency of 1 starts at midnight today, and 30 starts 29
            // days ago.
            if (frequencia > 0)
                respostas.param(QStringLiteral("DESDE")).setValue(QDateTime(QDate::currentDate().addDays(1 - frequencia), QTime(0, 0)));
            respostas.execute();
            // Already answered within the period, so this survey is not asked again.
            if (respostas.next() && respostas.value(0).toInt() > 0)
                continue;
            // The accelerators skip "&2": the first two levels are "&0" and "&1".
            for (int nivel = 1; nivel <= 10; ++nivel) {
                // Columns 0 to 2 hold the index, title and frequency, so level 1 is column 3 and
                // level 10 is column 12. An empty level is left out without renumbering the
                // others: with level 3 null, level 4 still reads "&4 - ".
                const QVariant v = enquetes.value(2 + nivel);
                if (v.isNull())
                    continue;
                const int tecla = nivel <= 2 ? nivel - 1 : nivel;
                p.respostas << QStringLiteral("&%1 - ").arg(tecla) + v.toString();
            }
            p.dataOpi = dataAtendimento;
            pedidos << p;
        }
        for (const PedidoQuestionario& p : pedidos) {
            // Without the hook a pending survey counts as unanswered, so the menu stays closed.
            // The first one left unanswered ends the loop, and those after it are not shown.
            const bool respondido = Ganchos_CadCPS().Questionario && Ganchos_CadCPS().Questionario(*this, p);
            if (!respondido) {
                ui::Dialogs::information(QStringLiteral("É Obrigatório o Preenchimento do Questionário..."));
                throw db::Abort();
            }
        }
    }
    // Plans with KCANS "1" require the four fields below.
    if (u::textoMenuConta(d.Convenio, "KCANS") == QLatin1String("1")) {
        const std::pair<const char*, const char*> campos[] = {{"TIPODOENCA", "Tipo de Doença (Tiss)"},
                                                              {"TEMPODOENCA", "Tempo da Doença (Tiss)"},
                                                              {"TEMPODOENCAUND", "Unid. Tempo (Tiss)"},
                                                              {"TIPOATENDIMENTOTISS", "Tipo Atendimento Tiss"}};
        // Stops at the first blank field in table order, so the user is told about one field per
        // attempt.
        for (const auto& [coluna, nome] : campos)
            if (cps.field(QString::fromLatin1(coluna)).asString().trimmed().isEmpty()) {
                ui::Dialogs::information(u::mensagemKCANS(QString::fromUtf8(nome)));
                throw db::Abort();
            }
    }
    // Only for attendances dated today. This is a reminder: it lists what was requested for the
    // patient and does not stop the menu.
    if (cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date() == QDate::currentDate()) {
        db::Statement pedidos(*d.conexoes().Fatura, d.conexoes().TransFatura);
        pedidos.setSql(QStringLiteral(
            "SELECT DISTINCT SERVICOS.A_NOME FROM SOLICITAGUIA JOIN SOLICITAGUIA2 ON SOLICITAGUIA2.CODIGOCPS2 = "
            "SOLICITAGUIA.NUMERO JOIN SERVICOS ON SERVICOS.CODIGOSERV = SOLICITAGUIA2.CODIGOSERV WHERE "
            "SOLICITAGUIA.CODIGOPAC = :CODIGOPAC AND SOLICITAGUIA.A_DATA >= :HOJE AND SOLICITAGUIA.A_DATA < :AMANHA "
            "ORDER BY 1"));
        // The range goes from midnight today up to, but not including, midnight tomorrow, so a
        // request made at any hour of the day is included.
        pedidos.param(QStringLiteral("CODIGOPAC")).setValue(cps.field(QStringLiteral("CODIGOPAC")).value());
        pedidos.param(QStringLiteral("HOJE")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        pedidos.param(QStringLiteral("AMANHA")).setValue(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
        pedidos.execute();
        QString nomes;
        while (pedidos.next())
            nomes += QStringLiteral("\r") + pedidos.value(0).toString();
        if (!nomes.isEmpty())
            ui::Dialogs::warning(QStringLiteral("Os seguintes procedimentos foram solicitados para o paciente:\r") + nomes);
    }
}

// Adjusts the menus to the company and the installation when the record opens. It needs Label6 and
// the entries that criaMenuConta creates.
void TCad_CPS::MenusDaAbertura()
{
    namespace u = WS_UNIDADE;
    // The custom forms ("&6 - Personalizado") are listed when the menus are made.
    UnirRelatorio = false;
    priv->Assinatura = false;
    // For a type 4 company the plan number is captioned "NIP" and eight entries are hidden.
    // PopConta2Popup keeps the guides among them hidden at each opening; the first two entries are
    // hidden only here.
    if (u::textoMenuConta(Dados->Empresas, "TIPOEMPRESA") == QLatin1String("4")) {
        priv->Label6->setText(QStringLiteral("NIP"));
        for (QAction* a : {priv->N1ContaPadro1, priv->N7ContaSomenteCobranaPrpria1, priv->GuiaConsulta1, priv->GuiaProcedimento1,
                           priv->N7GuiaProcedimentoSADTVersoTISS1, priv->GuiadeOutrasDespesas1, priv->GuiadeHonorrioIndividual1,
                           AGuiaProcedimentoSADTFrenteTISS1})
            a->setVisible(false);
    }
    priv->GrupoGravidade->show();
    // The custody package only where the installation uses the custody service.
    priv->PronturioConfia1->setVisible(agenda::Parametro(QStringLiteral("InstProntuarioCustodia")) == QLatin1String("S"));
    // The terms: "Termo" pops this menu itself when it has entries.
    PreencheMenuTermos(*priv->PopTermo, nullptr, [this](const QString& titulo, int indice) {
        // CheckBox6 is read when a term is chosen, not when the menu is filled, so the user can
        // change it between two prints.
        ImprimeTermo(titulo, indice, CheckBox6->isChecked(), true);
    });
}
