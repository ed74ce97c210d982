// The manual prescription lines and every print of the frame: the manual prescription,
// and a document on A4 or A5 as its paper and the workstation's settings decide.
#include "printing/documents/xfrImpresso.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>

#include "printing/prescriptions/xDadosReceita.h"
#include "printing/prescriptions/xLinhaReceita.h"
#include "printing/documents/xPapelImpresso.h"
#include "printing/prescriptions/xReceita.h"
#include "printing/prescriptions/xReceita2.h"
#include "printing/prescriptions/xReceitaA4.h"
#include "printing/xVoltaEmpresa.h"
#include "core/xPagina.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Layout steps the A4 and A5 prints share; only the last argument differs, 80 against 163.
// CABECALHO is read from the current row of CPSImpresso, so callers first make sure that dataset
// is open and not empty.
void cabecalhoEMargens(TReceitaDocumento& r, const TfrImpresso& f, const impresso::AjustesRelatorio& a,
                       int alturaCabecalho)
{
    using report::px;
    const bool cabecalho = impresso::imprimeCabecalho(
        f.CPSImpresso->field(QStringLiteral("CABECALHO")).asString(), a.imprimetituloreceita);
    // Height and enabled flag are written on both outcomes because the report objects are kept
    // between prints: a header hidden for one document has to come back for the next. With
    // mgsupreceita 20 the A4 header is px(100) high.
    r.QRBandCabecalho->height = cabecalho ? px(a.mgsupreceita + alturaCabecalho) : 0;
    r.QRBandCabecalho->enabled = cabecalho;
    // The configured margins are added to fixed offsets, so mgesqreceita 5 gives a left margin of
    // 30 and a setting of 0 still leaves 25.
    r.page.margins.left = a.mgesqreceita + 25;
    r.page.margins.top = a.mgsupreceita + 10;
    r.QRLNome->enabled = !impresso::ehNao(a.nomepacientereceita);
    // The attendance follows the patient's name: one setting hides both. A value ehNao does not
    // recognise leaves them printed.
    r.QRLAtendimento->enabled = r.QRLNome->enabled;
    r.QRBandCarimbo->alignToBottom = impresso::ehSim(a.assinaturaembaixo);
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds one prescription line from the typed text and the three radio groups and appends it to
// CPS7, the dataset ReceitaMedicaClick later prints. A group with no button chosen gives the id
// -1, which is passed on as it is.
void TfrImpresso::IncluirMedicacaoClick()
{
    db::DataSet& itens = *dados_.CPS7;
    if (!itens.active())
        itens.open();
    const int apres = RadioApresentacao->checkedId();
    const int via = RadioVia->checkedId();
    const int poso = RadioPosologia->checkedId();
    itens.append();
    // The link to the attendance is filled only when the append left it null, so a value already
    // put there is kept.
    if (itens.field(QStringLiteral("CODIGOCPS7")).isNull())
        itens.field(QStringLiteral("CODIGOCPS7")).setAsInteger(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    itens.field(QStringLiteral("NOME")).setAsString(impresso::linhaReceita(EditMedicamento->text(), apres, via, poso));
    // A choice without a code leaves the column null, not an empty string.
    auto codigo = [&itens](const char* campo, int indice) {
        const QString c = impresso::codigoIndice(indice);
        if (c.isEmpty())
            itens.field(QString::fromUtf8(campo)).clear();
        else
            itens.field(QString::fromUtf8(campo)).setAsString(c);
    };
    codigo("VIA", via);
    codigo("POSOLOGIA", poso);
    codigo("ADMINISTRACAO", apres);
    itens.post();
    // Cleared only after the post: if that throws, the typed medicine is still there to try again.
    // The radio choices stay for the next line.
    EditMedicamento->clear();
}

void TfrImpresso::ExcluirMedicacaoClick()
{
    db::DataSet& itens = *dados_.CPS7;
    if (itens.active() && !itens.isEmpty())
        itens.remove();
}

// Prints the lines of CPS7 without going through a document. `direto` may be null, which counts as
// unchecked. The report is created on the first print and reused, so the settings are read and
// assigned again each time.
void TfrImpresso::ReceitaMedicaClick(QCheckBox* direto)
{
    using report::px;
    if (!Receita)
        Receita = std::make_unique<TReceita>(dados_);
    const impresso::AjustesRelatorio a = impresso::lerAjustesRelatorio();
    Receita->mostraPaciente = !impresso::ehNao(a.nomepacientereceita);
    Receita->alturaCarimbo = impresso::ehNao(a.rodapedatareceita) ? 0 : px(147);
    if (!dados_.CPS7->active())
        dados_.CPS7->open();
    // Adding a line leaves the cursor on it, so the dataset is put back on its first row before
    // the report runs.
    dados_.CPS7->first();
    if (ValorParametro("PapelReceita") == QLatin1String("A4"))
        AjustaPaginaRelatorio(*Receita, QStringLiteral("A4"));
    saida(*Receita, direto && direto->isChecked());
}

// The answer goes straight into the enabled flag of the date line, in both ImprimirA4 and
// ImprimirA5.
bool TfrImpresso::dataDoRodape()
{
    return ui::Dialogs::ask(QStringLiteral("Deseja imprimir a Data"), ui::Information);
}

// Gets the shared datasets ready, then picks the paper. The order matters: patient, plan and
// company are set and a pending edit is posted before ImprimirA4 or ImprimirA5 reads any of them.
void TfrImpresso::ImpCadImpClick()
{
    // On the model tab the message is left out; an empty CPSImpresso then ends the print silently
    // at the later isEmpty test.
    if (PageControl6->currentWidget() != TabModelo && (!CPSImpresso->active() || CPSImpresso->isEmpty())) {
        ui::Dialogs::error(QStringLiteral("Favor criar primeiro o Impresso antes de imprimir"));
        return;
    }
    db::DataSet& cps1 = *dados_.CPS1;
    dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    // Not used again by name: its effect lies in its construction and its destruction, the latter
    // on every way out of the method. It therefore has to stand before MudaEmpresa and in the
    // method's outer scope.
    impresso::VoltaEmpresa volta(dados_);
    db::DataSet& conv = *dados_.Convenio;
    if (!conv.active())
        conv.open();
    const int plano = cps1.field(QStringLiteral("CONVENIO")).asInteger();
    if (conv.field(QStringLiteral("CONVENIO")).asInteger() != plano)
        conv.locate(QStringLiteral("CONVENIO"), plano);
    // A plan with no EMPRESA leaves the current company as it is.
    if (!conv.field(QStringLiteral("EMPRESA")).isNull())
        dados_.MudaEmpresa(conv.field(QStringLiteral("EMPRESA")).asInteger());
    // The prints fetch the document again by INDICE through ReceitaImp, so pending changes are
    // posted first. A row whose TEXTO is still null is not posted.
    if ((CPSImpresso->state() == db::State::Edit || CPSImpresso->state() == db::State::Insert) &&
        !CPSImpresso->field(QStringLiteral("TEXTO")).isNull())
        CPSImpresso->post();
    if (CPSImpresso->isEmpty())
        return;
    const impresso::AjustesRelatorio a = impresso::lerAjustesRelatorio();
    // Three sources are weighed: the document's own PAPEL, the workstation's papelreceita and the
    // PapelReceita parameter. Any result other than A4 prints as A5.
    const impresso::Papel papel =
        impresso::papelDoImpresso(CPSImpresso->field(QStringLiteral("PAPEL")).asString(), a.papelreceita,
                                  ValorParametro("PapelReceita"));
    if (papel == impresso::Papel::A4)
        ImprimirA4();
    else
        ImprimirA5();
}

// Fills the reused A4 report and sends it out. Since the object survives from print to print, each
// band height, caption and flag that depends on the document or the settings is assigned anew.
void TfrImpresso::ImprimirA4()
{
    namespace d = WS_UNIDADE;
    using report::px;
    if (!CPSImpresso->active() || CPSImpresso->isEmpty())
        return;
    impresso::VoltaEmpresa volta(dados_);
    if (!ReceitaA4)
        ReceitaA4 = std::make_unique<TReceitaA4>(dados_);
    TReceitaA4& r = *ReceitaA4;
    // Closing drops the previous document's rows, so the new INDICE takes effect when the query is
    // next opened.
    r.ReceitaImp->close();
    r.ReceitaImp->param(QStringLiteral("INDICE")).setValue(CPSImpresso->field(QStringLiteral("INDICE")).asInteger());
    // Has to come before the date line below, which takes CIDADE from Empresas.
    impresso::aplicaEmpresaDoRelatorio(dados_);
    const impresso::AjustesRelatorio a = impresso::lerAjustesRelatorio();
    d::cabecalhoEMargens(r, *this, a, 80);
    if (!dados_.CPS7->active())
        dados_.CPS7->open();
    dados_.CPS7->first();
    // A "no" in rodapedatareceita gives height 0, and the next line turns the band off from that
    // height.
    r.QRBandCarimbo->height = impresso::ehNao(a.rodapedatareceita) ? 0 : px(160);
    r.QRBandCarimbo->enabled = r.QRBandCarimbo->height > 0;
    const QString linhaData = dados_.Empresas->field(QStringLiteral("CIDADE")).asString() + QStringLiteral(", ") +
                              CPSImpresso->field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    r.QRLData->caption = linhaData;
    // exibirCidReceitaA4 decides first, but with imprimedatareceita at "S" the user's answer
    // replaces it: a yes prints the line even where exibirCidReceitaA4 is not "S".
    r.QRLData->enabled = ValorParametro("exibirCidReceitaA4") == QLatin1String("S");
    if (ValorParametro("imprimedatareceita") == QLatin1String("S"))
        r.QRLData->enabled = dataDoRodape();
    r.w_Logico = CheckBox10->isChecked();
    saida(r, CheckBox7->isChecked());
}

// The A5 counterpart of ImprimirA4. It takes the stamp band's height from the rodapealtura setting
// instead of a fixed 160, and its date line is shown unless the user is asked and declines.
void TfrImpresso::ImprimirA5()
{
    namespace d = WS_UNIDADE;
    using report::px;
    if (!CPSImpresso->active() || CPSImpresso->isEmpty())
        return;
    impresso::VoltaEmpresa volta(dados_);
    if (!Receita2)
        Receita2 = std::make_unique<TReceita2>(dados_);
    TReceita2& r = *Receita2;
    r.ReceitaImp->close();
    r.ReceitaImp->param(QStringLiteral("INDICE")).setValue(CPSImpresso->field(QStringLiteral("INDICE")).asInteger());
    const impresso::AjustesRelatorio a = impresso::lerAjustesRelatorio();
    d::cabecalhoEMargens(r, *this, a, 163);
    if (!dados_.CPS7->active())
        dados_.CPS7->open();
    dados_.CPS7->first();
    r.QRBandCarimbo->height = impresso::ehNao(a.rodapedatareceita) ? 0 : px(a.rodapealtura);
    r.QRBandCarimbo->enabled = r.QRBandCarimbo->height > 0;
    r.w_Logico = CheckBox10->isChecked();
    r.QRLData->caption = dados_.Empresas->field(QStringLiteral("CIDADE")).asString() + QStringLiteral(", ") +
                         CPSImpresso->field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Switched on again each time, since a "no" on an earlier print would otherwise keep the line
    // hidden in the reused report.
    r.QRLData->enabled = true;
    if (ValorParametro("imprimedatareceita") == QLatin1String("S"))
        r.QRLData->enabled = dataDoRodape();
    saida(r, CheckBox7->isChecked());
}
