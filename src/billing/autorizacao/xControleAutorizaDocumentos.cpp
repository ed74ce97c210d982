// The documents of the selected item's request that go to the plan: the plain guide, the
// TISS admission and elective guides (through their owners' hooks), and the e-mail of one
// of them to the plan's authorization contact.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xEmailSolicitacao.h"
#include "billing/autorizacao/xEmpresaDoConvenio.h"
#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/autorizacao/xGuiaAutoriza3.h"
#include "billing/autorizacao/xSolicita.h"
#include "core/xParametros.h"
#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/surgery/xRelatorioOPME.h"
#include "inpatient/surgery/x_opmeplans.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// Reads one field of the company row, trimmed. While the company dataset is absent, closed or
// empty it gives an empty string, so callers can put the result into a text or an input's default
// without a check of their own.
QString daEmpresa(TDados& d, const char* c)
{
    return d.Empresas && d.Empresas->active() && !d.Empresas->isEmpty()
               ? d.Empresas->field(QString::fromLatin1(c)).asString().trimmed()
               : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// One path for the whole program, returned by reference so that the e-mail code can set and clear
// it. An empty path tells the prints to go to the printer or the screen as usual, so it must not
// stay filled once the attachment is made.
QString& TControleAutoriza::AnexoPendente()
{
    static QString caminho;
    return caminho;
}

// Needs the buttons to exist already, since it connects them and hangs a menu on one.
void TControleAutoriza::montaDocumentos()
{
    PopupMenu2 = new QMenu(this);
    const char* const entradas[] = {"&1 - Solicitação de Autorização", "&2 - Solicitação de Autorização Inter (TISS)",
                                    "&3 - Solicitação de Autorização Eletivo (TISS)", "&4 - Imprimir OPME", "&5 - Laudo",
                                    "&6 - Enviar OPME para Fornecedor por email", "&7 - XML"};
    // The entry's position gives the choice number: "&4 - Imprimir OPME" is at index 3 and sends
    // 4, which EnviaSolicitacaoEmail turns into ImprimeOPME. Moving or inserting an entry changes
    // which document is sent, and also shifts the index that BotaoFaxClick uses.
    for (int i = 0; i < int(std::size(entradas)); ++i) {
        QAction* a = PopupMenu2->addAction(QString::fromUtf8(entradas[i]));
        const int escolha = i + 1;
        // "&6" and "&7" have no address or action.
        a->setEnabled(escolha <= 5);
        // The number is captured by value, because the loop's variable is gone by the time an
        // entry is clicked.
        connect(a, &QAction::triggered, this, ui::guard([this, escolha] { EnviaSolicitacaoEmail(escolha); }));
    }
    connect(Button1, &QPushButton::clicked, this, ui::guard([this] { Button1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, ui::guard([this] { BitBtn4Click(); }));
    connect(BotaoFax, &QPushButton::clicked, this, ui::guard([this] { BotaoFaxClick(); }));
    PopupMenuOPME = new QMenu(this);
    connect(PopupMenuOPME->addAction(QStringLiteral("Enviar para Impressora")), &QAction::triggered, this,
            ui::guard([this] { ImprimeOPME(true); }));
    connect(PopupMenuOPME->addAction(QStringLiteral("Enviar para Tela")), &QAction::triggered, this,
            ui::guard([this] { ImprimeOPME(false); }));
    // The supplier has no address to send to: the plan's checks run and nothing is sent.
    connect(PopupMenuOPME->addAction(QStringLiteral("Enviar por email para o Fornecedor")), &QAction::triggered, this,
            ui::guard([this] { EnviaSolicitacaoEmail(6); }));
    // The button opens this menu by itself, so it has no click handler here.
    BitBtn3->setMenu(PopupMenuOPME);
    connect(BitBtn6, &QPushButton::clicked, this, ui::guard([this] { BitBtn6Click(); }));
}

// Ends in one of three ways: nothing without a current item, a PDF when an attachment path is
// pending, or the printer or screen as the parameter says. The parameter has no effect in the PDF
// case.
void TControleAutoriza::ImprimeOPME(bool impressora)
{
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty())
        return;
    // Created on the first print and kept for the next ones; Prepara loads it again for the
    // current request each time.
    if (!RelatorioOPME)
        RelatorioOPME = new TRelatorioOPME;
    RelatorioOPME->Prepara(s.field(QStringLiteral("NUMERO")).asInteger());
    // The pending path is tested before Mostra, so that preparing an e-mail neither prints nor
    // opens a preview. The report's dataset is closed here because this way out skips Mostra.
    if (!AnexoPendente().isEmpty()) {
        ExportaPDF(RelatorioOPME->Relatorio, AnexoPendente());
        RelatorioOPME->Solicitacao->close();
        return;
    }
    RelatorioOPME->Mostra(impressora);
}

void TControleAutoriza::BitBtn6Click() { TOPMEPLANSERV::Abre(this); }

// Finds the doctor by council number, loads the stored image of the kind asked for in nome, and
// only then asks the user. A null image therefore covers four cases: no such doctor, no database
// object, no stored image, or a "no" to the question. Callers treat them all as "print without
// signature".
QImage TControleAutoriza::AssinaturaPedida(const QString& conselho, const QString& nome)
{
    // If several doctors share the council number, the one with the lowest A_MEDICOS is taken, so
    // the answer is the same on each call.
    const QVariant medico =
        agenda::Valor(d, QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CREMEB = :C ORDER BY A_MEDICOS"),
                      {{QStringLiteral("C"), conselho.trimmed()}});
    if (medico.isNull() || !SGBD)
        return {};
    const QImage imagem = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico.toInt(), nome);
    if (imagem.isNull())
        return {};
    return ui::Dialogs::ask(QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?"))
               ? imagem
               : QImage();
}

// Fills the kept plain guide from the current request, applies the company and signature choices,
// then exports, prints or previews it. Both choices may open a dialog, also when the guide is
// being made for an e-mail.
void TControleAutoriza::Button1Click()
{
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty())
        return;
    TGuiaAutoriza3& guia = TGuiaAutoriza3::Instancia(d);
    // The kept guide serves the request form too: its switches go back as they were.
    struct Volta {
        TGuiaAutoriza3& g;
        bool assinatura, empresa;
        // Runs on every way out of the handler, an exception included. The old values were copied
        // when the object was built, before the lines below change the switches.
        ~Volta()
        {
            g.w_Assinatura = assinatura;
            g.MudarEmpresa = empresa;
        }
    } volta{guia, guia.w_Assinatura, guia.MudarEmpresa};
    guia.ModoRelatorio(false);
    guia.Solicita(s.field(QStringLiteral("NUMERO")).asInteger());
    // Starts from "own company", and only the parameter below turns it on, so a value left by the
    // request form cannot leak into this guide.
    guia.MudarEmpresa = false;
    if (ParametroSim("DadosEmpresaDiferente")) {
        TEmpresaSolicitante& escolha = TEmpresaSolicitante::Instancia(d);
        escolha.Mostra();
        guia.MudarEmpresa = true;
        guia.QRLabel44->caption = escolha.Nome;
        // Only the name and the CNPJ of the chosen company are filled in here. The other four
        // labels are blanked so they do not show another company's data beside them.
        for (report::Label* l : {guia.QRLabel45, guia.QRLabel46, guia.QRLabel47, guia.QRLabel48})
            l->caption.clear();
        guia.QRLabel49->caption = escolha.CNPJ;
    }
    // The requester's own scanned signature, when there is one and the user wants it.
    guia.w_Assinatura = !AssinaturaPedida(s.field(QStringLiteral("CREMEB")).asString(), kAssinaturaDigitalizada).isNull();
    // Never read again, but it must stay a named local: it then lives until the handler ends,
    // through the export or print below. An unnamed temporary would be destroyed on this same
    // line.
    const EmpresaDoConvenio daOperadora(d, s.field(QStringLiteral("CONVENIO")).value());
    // A pending attachment takes precedence over CheckBox2, which otherwise chooses between
    // printing at once and a preview.
    if (!AnexoPendente().isEmpty())
        guia.ExportaPdf(AnexoPendente());
    else
        CheckBox2->isChecked() ? guia.Imprime() : guia.Visualiza();
}

// Reads the current row without checking it, so callers first make sure the list is open and not
// empty. It may ask the user about the signature. The doctor comes from MEDRESP here, while the
// plain guide uses CREMEB, and the image is the other stored kind.
PedidoGuiaTiss TControleAutoriza::PedidoTiss()
{
    db::DataSet& s = *Solicitacao;
    PedidoGuiaTiss pedido;
    pedido.numero = s.field(QStringLiteral("NUMERO")).asInteger();
    pedido.codigocps = s.field(QStringLiteral("CODIGOCPS")).asInteger();
    pedido.assinatura = AssinaturaPedida(s.field(QStringLiteral("MEDRESP")).asString(), kRubricaDigitalizada);
    // Empty in normal use; during an e-mail it carries the path to the guide's owner, which does
    // the printing.
    pedido.arquivoPdf = AnexoPendente();
    return pedido;
}

// Builds the order for the admission guide and hands it to the registered hook. The company on it
// comes either from a name typed by the user or from the requesting-company window, depending on
// the parameter DadosEmpresaDiferente.
void TControleAutoriza::BitBtn2Click()
{
    db::DataSet& s = *Solicitacao;
    const auto& gancho = GanchosGuiasSolicitacao().TissSolInternacao;
    // The hook is tested before PedidoTiss, so the user is not asked about a signature for a guide
    // that nothing would print.
    if (!s.active() || s.isEmpty() || !gancho)
        return;
    PedidoGuiaTiss pedido = PedidoTiss();
    if (!ParametroSim("DadosEmpresaDiferente")) {
        pedido.MudarEmpresa = false;
        // As the request form does, the contracted party's name typed here goes on the guide.
        const QString nome = ui::Dialogs::inputBox(QStringLiteral("Contratado"), QStringLiteral("Nome"),
                                                   WS_UNIDADE::daEmpresa(d, "RAZAOSOCIAL"));
        // The typed name goes in with a leading asterisk: "Clinica X" becomes "*Clinica X". The
        // names in the other branch are passed as they are.
        pedido.rotulos.insert(QStringLiteral("nomecontratadosol"), QStringLiteral("*") + nome);
    } else {
        TEmpresaSolicitante& escolha = TEmpresaSolicitante::Instancia(d);
        escolha.Mostra();
        pedido.MudarEmpresa = true;
        // The number and the name each go in under two label keys, so every label on the guide
        // that shows them gets the chosen company.
        pedido.rotulos.insert(QStringLiteral("cnpj"), escolha.CNPJ);
        pedido.rotulos.insert(QStringLiteral("w_CNPJ"), escolha.CNPJ);
        pedido.rotulos.insert(QStringLiteral("nomeprestador"), escolha.Nome);
        pedido.rotulos.insert(QStringLiteral("nomecontratadosol"), escolha.Nome);
    }
    // Each guide has its own checkbox for this: CheckBox1 here, CheckBox4 for the elective guide
    // and CheckBox2 for the plain one.
    pedido.direto = CheckBox1->isChecked();
    gancho(pedido);
}

// Like the admission guide but without any company dialog: the order keeps the default company
// settings that PedidoGuiaTiss is created with.
void TControleAutoriza::BitBtn4Click()
{
    db::DataSet& s = *Solicitacao;
    const auto& gancho = GanchosGuiasSolicitacao().Tiss2Sol;
    if (!s.active() || s.isEmpty() || !gancho)
        return;
    PedidoGuiaTiss pedido = PedidoTiss();
    pedido.direto = CheckBox4->isChecked();
    gancho(pedido);
}

void TControleAutoriza::BotaoFaxClick()
{
    // Index 4 is the fifth entry, "&5 - Laudo". It is checked at each opening, so a hook
    // registered after the panel was built still counts.
    PopupMenu2->actions().at(4)->setEnabled(bool(GanchosControleAutoriza().ImpLaudo2));
    // Opens upwards: a menu 180 pixels high gets its top edge 180 pixels above the button's, so it
    // ends where the button begins.
    PopupMenu2->popup(BotaoFax->mapToGlobal(QPoint(0, -PopupMenu2->sizeHint().height())));
}

// Passes through a chain of checks that may each end it: a current item, the report for choice 5,
// the plan's rule for the procedure, and a contact with an e-mail address. Only then is the
// message composed, and the document itself is made last, inside the callback.
void TControleAutoriza::EnviaSolicitacaoEmail(int escolha)
{
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty())
        return;
    // Reports are printed from their own page, so that page is shown first and its header list
    // must hold a row.
    if (escolha == 5) {
        if (!GanchosControleAutoriza().ImpLaudo2)
            return;
        PageControl1->setCurrentWidget(tsLaudo);
        if (!LCPS1->active() || LCPS1->isEmpty()) {
            ui::Dialogs::warning(QStringLiteral("Nenhum laudo digitado para essa solicitação"));
            return;
        }
    }
    s.checkBrowseMode();
    const QVariant plano = s.field(QStringLiteral("CONVENIO")).value();
    bool numero = false;
    // The procedure code is text, and the plan's ranges are compared as numbers. A code that is
    // not a plain number, such as "40.30", skips the look-up and leaves the rule empty, which
    // leads to the question below.
    const qlonglong codigo = s.field(QStringLiteral("CODIGOAMB")).asString().trimmed().toLongLong(&numero);
    QVariantMap regra;
    // The rule is the range that contains the code: 40301010 falls in 40300000 to 40399999. When
    // ranges overlap, the lowest INDICE wins.
    if (numero)
        regra = agenda::Linha(d,
                              QStringLiteral("SELECT FIRST 1 AUTORIZA, OBSERVACAO FROM SERVCONVENIO WHERE CONVENIO = :C "
                                             "AND CAST(CODIGOAMB1 AS BIGINT) <= :A AND CAST(CODIGOAMB2 AS BIGINT) >= :A "
                                             "ORDER BY INDICE"),
                              {{QStringLiteral("C"), plano}, {QStringLiteral("A"), codigo}});
    // "B" refuses the procedure, "S" goes on without a question, and anything else, a missing rule
    // included, asks the user whether to send anyway.
    const QString autoriza = regra.value(QStringLiteral("AUTORIZA")).toString().trimmed();
    if (autoriza == QLatin1String("B")) {
        ui::Dialogs::warning(QStringLiteral("Procedimento não autorizado para esse convênio"));
        return;
    }
    const QString nota = regra.value(QStringLiteral("OBSERVACAO")).toString().trimmed();
    // Shown before the question, so the user knows the plan's remark when deciding. A procedure
    // refused with "B" never gets here.
    if (!nota.isEmpty())
        ui::Dialogs::warning(QStringLiteral("Mensagem Importante\r") + nota);
    if (autoriza != QLatin1String("S") &&
        !ui::Dialogs::ask(QStringLiteral("Procedimento não necesiota de autorização.  Deseja enviar solicitação mesmo assim"))) {
        ui::Dialogs::warning(QStringLiteral("Procedimentos não necessitam de enviar E-mail"));
        return;
    }
    // A contact counts if it has a second phone or an e-mail; the lowest NUMERO is taken. One that
    // has only the phone passes the warning below, but leaves the address empty and ends the
    // sending without a message.
    const QVariantMap contato = agenda::Linha(
        d,
        QStringLiteral("SELECT FIRST 1 EMAIL FROM CONTATOS WHERE CONVENIO = :C AND FUNCAO = :F AND "
                       "(COALESCE(TRIM(TELEFONE2), '') <> '' OR COALESCE(TRIM(EMAIL), '') <> '') ORDER BY NUMERO"),
        {{QStringLiteral("C"), plano}, {QStringLiteral("F"), QStringLiteral("Autorização")}});
    if (contato.isEmpty() && escolha != 6) {
        ui::Dialogs::warning(QStringLiteral("Nenhum email ou fax cadastrado para o convênio"));
        return;
    }
    const QString destino = contato.value(QStringLiteral("EMAIL")).toString().trimmed();
    // Choice 6 stops here at the latest: it has gone through the plan's checks, but there is no
    // document branch for it below.
    if (destino.isEmpty() || escolha > 5)
        return;
    const QString paciente = s.field(QStringLiteral("A_NOME")).asString().trimmed();
    const QString usuario = d.Vendedor && d.Vendedor->active() && !d.Vendedor->isEmpty()
                                ? d.Vendedor->field(QStringLiteral("A_NOME")).asString().trimmed()
                                : QString();
    const QStringList corpo = {QStringLiteral("Ao Setor de Autorização"),
                               QStringLiteral("Prezado Sr(a)"),
                               QString(),
                               QString(),
                               QStringLiteral("Segue em anexo, documento para pedido de autorização do paciente ") +
                                   paciente + QStringLiteral(", matricula nº ") +
                                   s.field(QStringLiteral("MATRICULA")).asString().trimmed(),
                               QString(),
                               QString(),
                               QStringLiteral("Atenciosamente,"),
                               QString(),
                               usuario,
                               QStringLiteral("Setor de Autorização - ") + WS_UNIDADE::daEmpresa(d, "RAZAOSOCIAL"),
                               QString(),
                               QString(73, QLatin1Char('-')),
                               QStringLiteral("Gerado por: QUARELSOFT")};
    // The callback receives the file name to write and runs the same handlers as the buttons. They
    // find the path in AnexoPendente and export to it, so the attachment is built by the same code
    // as the printed document.
    EnviaSolicitacaoComAnexo(d, paciente, corpo, destino, [this, escolha](const QString& arquivo) {
        AnexoPendente() = arquivo;
        // Clears the path even if a handler throws. Otherwise the next ordinary print would be
        // written to that file instead of reaching the printer or screen.
        struct Esvazia {
            ~Esvazia() { TControleAutoriza::AnexoPendente().clear(); }
        } esvazia;
        // The last branch can only be choice 5, since higher numbers have already returned.
        escolha == 1   ? Button1Click()
        : escolha == 2 ? BitBtn2Click()
        : escolha == 3 ? BitBtn4Click()
        : escolha == 4 ? ImprimeOPME(false)
                       : BitBtn18Click();
        return true;
    });
}
