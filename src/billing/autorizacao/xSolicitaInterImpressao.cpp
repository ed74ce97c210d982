// The request on paper: the plain guide, the TISS guides, the PLANSERV guide and the
// external OPME request; the physician's report after a TISS guide.
#include <QMenu>
#include <QCheckBox>
#include <QPushButton>

#include "billing/autorizacao/xEmpresaDoConvenio.h"
#include "billing/autorizacao/x_FichaPlanservEE1.h"
#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/autorizacao/xGuiaAutoriza3.h"
#include "billing/autorizacao/XGuiaAutoriza5.h"
#include "billing/autorizacao/xSolicita.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/report/Label.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "printing/xParametrosLidos.h"

namespace {

// Reads the current row of Empresas. With that dataset missing, closed or empty the answer is an
// empty string, which then becomes the blank suggestion in the input boxes.
QString empresaImpressao(TDados& d, const char* campo)
{
    return d.Empresas && d.Empresas->active() && !d.Empresas->isEmpty()
               ? d.Empresas->field(QString::fromLatin1(campo)).asString().trimmed()
               : QString();
}

}  // namespace

// One set of hooks for the whole program, built on the first call. The caller gets a reference, so
// a hook filled in through it is seen by the buttons here; an empty hook means that guide can't be
// printed.
TGanchosGuiasSolicitacao& GanchosGuiasSolicitacao()
{
    static TGanchosGuiasSolicitacao ganchos;
    return ganchos;
}

// The refresh may leave the cursor on another request, so the number is looked up again. Callers
// must read NUMERO before anything that can move the dataset.
void TSolicitaInter::ReabreNumero(int numero)
{
    Solicitacao->refresh();
    Solicitacao->locate(QStringLiteral("NUMERO"), numero);
}

// Header first, then the item: the item points at the header's NUMERO, so the header has to be
// stored before it. Nothing happens when neither is being edited.
void TSolicitaInter::PostaEdicoes()
{
    if (EmEdicao())
        ConfirmarClick();
    if (Solicitacao2->active() &&
        (Solicitacao2->state() == db::State::Edit || Solicitacao2->state() == db::State::Insert))
        Solicitacao2->post();
}

// Common gate of the plain and TISS guides. It posts pending edits before it checks, so a guide
// type or item just typed counts and is stored when the guide reads the request by number. The
// focus goes to whatever is missing; with no request at all it returns false without a message.
bool TSolicitaInter::ChecaImpressao()
{
    if (!Solicitacao->active() || Solicitacao->isEmpty())
        return false;
    PostaEdicoes();
    if (Solicitacao->field(QStringLiteral("TIPOGUIA")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Impossível imprimir sem Tipo de Solicitação selecionado"));
        w_TipoGuia->setFocus();
        return false;
    }
    if (!Solicitacao2->active() || Solicitacao2->isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Impossível imprimir sem nenhum procedimento solicitado"));
        GridProcedimento->setFocus();
        return false;
    }
    return true;
}

// Prints the plain guide in one of two layouts, picked by the parameter GuiaAutoriza5. CheckBox2
// decides between printing at once and a preview.
void TSolicitaInter::Button1Click()
{
    if (!ChecaImpressao())
        return;
    const int numero = Solicitacao->field(QStringLiteral("NUMERO")).asInteger();
    const bool direto = CheckBox2->isChecked();
    if (ParametroSim("GuiaAutoriza5")) {
        TGuiaAutoriza5& g = TGuiaAutoriza5::Instancia(d);
        g.w_Assinatura = true;
        g.Solicita(numero);
        direto ? g.Imprime() : g.Visualiza();
        return;
    }
    TGuiaAutoriza3& g = TGuiaAutoriza3::Instancia(d);
    g.w_Assinatura = true;
    // Both modes are set again on each run, since the branch below and RelatorioMedico switch them
    // on for the same guide class.
    g.MudarEmpresa = false;
    g.ModoRelatorio(false);
    g.Solicita(numero);
    if (ParametroSim("DadosEmpresaDiferente")) {
        TEmpresaSolicitante& escolha = TEmpresaSolicitante::Instancia(d);
        escolha.Mostra();
        g.MudarEmpresa = true;
        g.QRLabel44->caption = escolha.Nome;
        // The chosen company supplies just a name and a CNPJ, so the four labels between them are
        // emptied rather than left with another company's data.
        for (report::Label* l : {g.QRLabel45, g.QRLabel46, g.QRLabel47, g.QRLabel48})
            l->caption.clear();
        g.QRLabel49->caption = escolha.CNPJ;
    }
    // Never read again, but it must have a name: it then lives until the method returns and covers
    // the output. An unnamed temporary would be gone before the next line.
    const EmpresaDoConvenio daOperadora(d, Solicitacao->field(QStringLiteral("CONVENIO")).value());
    direto ? g.Imprime() : g.Visualiza();
}

// A null image means a guide without signature. That is the result when the doctor isn't found,
// when SGBD is missing, when no signature is stored or when the user declines.
QImage TSolicitaInter::AssinaturaTiss()
{
    // The request's MEDRESP is matched with A_CREMEB, unlike the MEDRESP of CPS1, which the
    // history import joins to A_MEDICOS. The image is looked up by A_MEDICOS, so the number is
    // translated here; if several doctors share it, the lowest A_MEDICOS wins.
    const QVariant medico = agenda::Valor(
        d, QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CREMEB = :C ORDER BY A_MEDICOS"),
        {{QStringLiteral("C"), Solicitacao->field(QStringLiteral("MEDRESP")).asString().trimmed()}});
    if (medico.isNull() || !SGBD)
        return {};
    const QImage rubrica =
        ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico.toInt(), kRubricaDigitalizada);
    if (rubrica.isNull())
        return {};
    // Asked last, so the user is not offered a signature that does not exist.
    if (!ui::Dialogs::ask(QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?")))
        return {};
    return rubrica;
}

// Reuses the plain guide in report mode for the physician's report. The mode has to be off again
// on the way out, whether the output succeeds or throws, or the next use of the guide could start
// as a report.
void TSolicitaInter::RelatorioMedico(int numero)
{
    if (!ui::Dialogs::ask(QStringLiteral("Deseja Imprimir também um relatório médico?")))
        return;
    TGuiaAutoriza3& g = TGuiaAutoriza3::Instancia(d);
    g.MudarEmpresa = false;
    g.Solicita(numero);
    g.ModoRelatorio(true);
    {
        const EmpresaDoConvenio daOperadora(d, Solicitacao->field(QStringLiteral("CONVENIO")).value());
        try {
            CheckBox1->isChecked() ? g.Imprime() : g.Visualiza();
        } catch (...) {
            // Restores the mode and passes the error on to the caller; the normal path restores it
            // after the block.
            g.ModoRelatorio(false);
            throw;
        }
    }
    g.ModoRelatorio(false);
}

// TIPOGUIA picks the guide: 1 or 2 go to TissSolInternacao, the rest to Tiss2Sol or, with
// FichaTiss2NaSolicitacao on, to Tiss2. Example: type 3 with that parameter off calls Tiss2Sol
// with page 0. If the chosen hook is empty the method ends there, without the report.
// HabilitaImpressoes repeats this choice to enable the button, so the two must change together.
void TSolicitaInter::BitBtn3Click()
{
    if (!ChecaImpressao())
        return;
    TGanchosGuiasSolicitacao& tiss = GanchosGuiasSolicitacao();
    // Kept in a local because the cursor may move during the print; ReabreNumero needs it
    // afterwards.
    const int numero = Solicitacao->field(QStringLiteral("NUMERO")).asInteger();
    const int tipo = Solicitacao->field(QStringLiteral("TIPOGUIA")).asInteger();
    PedidoGuiaTiss pedido;
    pedido.numero = numero;
    pedido.codigocps = Solicitacao->field(QStringLiteral("CODIGOCPS")).asInteger();
    if (tipo == 1 || tipo == 2) {
        if (!tiss.TissSolInternacao)
            return;
        pedido.emBranco = ui::Dialogs::ask(QStringLiteral("Você gostaria imprimir os campos 12-13-14-20 e 21 em branco?"));
        pedido.assinatura = AssinaturaTiss();
        // Without the parameter, name and CNPJ are suggested and the user may overtype them. With
        // it, they come from the company picked in TEmpresaSolicitante.
        if (!ParametroSim("DadosEmpresaDiferente")) {
            pedido.MudarEmpresa = false;
            const QString nome = ui::Dialogs::inputBox(QStringLiteral("Contratado"), QStringLiteral("Nome"),
                                                       empresaImpressao(d, "RAZAOSOCIAL"));
            pedido.rotulos.insert(QStringLiteral("nomecontratadosol"), QStringLiteral("*") + nome);
            const QString codcred = agenda::Valor(d, QStringLiteral("SELECT CODCRED FROM CONVENIO WHERE CONVENIO = :C"),
                                                  {{QStringLiteral("C"), Solicitacao->field(QStringLiteral("CONVENIO")).value()}})
                                        .toString()
                                        .trimmed();
            // The plan's CODCRED is suggested first; the company's own CNPJ is offered only when
            // CODCRED is blank or the plan isn't found.
            const QString cnpj = ui::Dialogs::inputBox(QStringLiteral("Contratado"), QStringLiteral("CNPJ"),
                                                       codcred.isEmpty() ? empresaImpressao(d, "CNPJ") : codcred);
            pedido.rotulos.insert(QStringLiteral("w_CNPJ"), QStringLiteral("*") + cnpj);
        } else {
            TEmpresaSolicitante& escolha = TEmpresaSolicitante::Instancia(d);
            escolha.Mostra();
            pedido.MudarEmpresa = true;
            // The chosen company goes in as cnpj and nomeprestador, while the current one stays as
            // w_CNPJ and nomecontratadosol.
            pedido.rotulos.insert(QStringLiteral("cnpj"), escolha.CNPJ);
            pedido.rotulos.insert(QStringLiteral("w_CNPJ"), empresaImpressao(d, "CNPJ"));
            pedido.rotulos.insert(QStringLiteral("nomeprestador"), escolha.Nome);
            pedido.rotulos.insert(QStringLiteral("nomecontratadosol"), empresaImpressao(d, "RAZAOSOCIAL"));
        }
        pedido.direto = CheckBox1->isChecked();
        tiss.TissSolInternacao(pedido);
    } else if (!ParametroSim("FichaTiss2NaSolicitacao")) {
        if (!tiss.Tiss2Sol)
            return;
        // Page 0 is this button's; the page menu sends 5, 10, 15 or 20 instead.
        pedido.NumPagina = 0;
        pedido.assinatura = AssinaturaTiss();
        pedido.direto = CheckBox1->isChecked();
        tiss.Tiss2Sol(pedido);
    } else {
        // This branch works through the attendance, so it stops when DoAtendimentoAtual fails.
        // ImportaSolicitados comes before PedidoAtendimentoTiss2 fills the order, and the print
        // choice comes from CheckBox3, not CheckBox1.
        if (!tiss.Tiss2 || !DoAtendimentoAtual())
            return;
        ImportaSolicitados();
        PedidoAtendimentoTiss2(pedido);
        pedido.direto = CheckBox3->isChecked();
        tiss.Tiss2(pedido);
    }
    // RelatorioMedico takes the plan from the current row, so the request must be current again
    // before it runs, and once more for the user afterwards.
    ReabreNumero(numero);
    RelatorioMedico(numero);
    ReabreNumero(numero);
}

// Prints one further page of the guide; tag comes from the menu built in MontaMenuPaginas and is
// passed on as NumPagina. No physician's report follows.
void TSolicitaInter::Pgina21Click(int tag)
{
    if (!ChecaImpressao() || !GanchosGuiasSolicitacao().Tiss2Sol)
        return;
    PedidoGuiaTiss pedido;
    pedido.numero = Solicitacao->field(QStringLiteral("NUMERO")).asInteger();
    pedido.codigocps = Solicitacao->field(QStringLiteral("CODIGOCPS")).asInteger();
    pedido.NumPagina = tag;
    pedido.assinatura = AssinaturaTiss();
    if (ParametroSim("DadosEmpresaDiferente")) {
        TEmpresaSolicitante& escolha = TEmpresaSolicitante::Instancia(d);
        escolha.Mostra();
        pedido.MudarEmpresa = true;
        pedido.rotulos.insert(QStringLiteral("RAZAOSOCIAL"), escolha.Nome);
        pedido.rotulos.insert(QStringLiteral("w_CNPJSol"), escolha.CNPJ);
    }
    pedido.direto = CheckBox3->isChecked();
    GanchosGuiasSolicitacao().Tiss2Sol(pedido);
}

// Skips ChecaImpressao, so a request without guide type or items can be shown too. Edits are still
// posted first, because the guide is given only the number.
void TSolicitaInter::BitBtn5Click()
{
    if (!Solicitacao->active() || Solicitacao->isEmpty())
        return;
    PostaEdicoes();
    // The guide of the request shown, by its number.
    TFicha_PlanservEEx1& g = TFicha_PlanservEEx1::Instancia(d);
    g.Solicita(Solicitacao->field(QStringLiteral("NUMERO")).asInteger());
    g.Visualiza();
}

// Gets the patient, the MATRICULA and the plan's name as displayed in the combo, not the request's
// number, and posts nothing.
void TSolicitaInter::BitBtn6Click()
{
    if (!Solicitacao->active() || Solicitacao->isEmpty() || !GanchosGuiasSolicitacao().OPMEPlanserv)
        return;
    GanchosGuiasSolicitacao().OPMEPlanserv(Solicitacao->field(QStringLiteral("CODIGOPAC")).asInteger(),
                                           Solicitacao->field(QStringLiteral("MATRICULA")).asString(),
                                           w_Convenio->currentText());
}

void TSolicitaInter::MontaMenuPaginas()
{
    PopupMenu1 = new QMenu(this);
    // Tags go up in steps of 5 from page 2: page 4 is (4 - 1) * 5 = 15.
    for (const auto& [texto, tag] : {std::pair{"Página 2", 5}, std::pair{"Página 3", 10}, std::pair{"Página 4", 15},
                                     std::pair{"Página 5", 20}}) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(texto));
        a->setData(tag);
        // tag is copied into the lambda, so it outlives the loop; the menu itself belongs to the
        // form and is freed with it.
        connect(a, &QAction::triggered, this, [this, tag = tag] { Pgina21Click(tag); });
    }
    BitBtn4->setMenu(PopupMenu1);
}

void TSolicitaInter::HabilitaImpressoes()
{
    const TGanchosGuiasSolicitacao& tiss = GanchosGuiasSolicitacao();
    // A closed or empty dataset counts as type 0 and so follows the path of the types other than 1
    // and 2.
    const int tipo = Solicitacao->active() && !Solicitacao->isEmpty()
                         ? Solicitacao->field(QStringLiteral("TIPOGUIA")).asInteger()
                         : 0;
    const bool guiaTiss = tipo == 1 || tipo == 2 ? bool(tiss.TissSolInternacao)
                                                 : (ParametroSim("FichaTiss2NaSolicitacao") ? bool(tiss.Tiss2) : bool(tiss.Tiss2Sol));
    BitBtn3->setEnabled(guiaTiss);
    BitBtn4->setEnabled(bool(tiss.Tiss2Sol));
    BitBtn6->setEnabled(bool(tiss.OPMEPlanserv));
}
