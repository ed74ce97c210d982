// The double click of the procedure grid, the page switch of "Conta-F7", the buttons and
// the body-part choice that follow the items, and the popup menu before it opens.
#include <QGroupBox>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "billing/sus/xFrLancaAIH.h"
#include "billing/sus/xCPSMotivoAIH.h"
#include "core/xParametros.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xValorDigitado.h"
#include "platform/db/EngineError.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

const QString direitoSemValor = QStringLiteral("Não mostrar Coluna Valor no Amb/Emerg.");
const QColor destaque(0, 64, 128);

// A closed or empty plan dataset counts as not SUS, and the field is read only after both tests
// have passed.
bool ehSUS(db::DataSet& convenio)
{
    return convenio.active() && !convenio.isEmpty() && convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10;
}

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- double click

void TCad_CPSConta::GridProcedimentoDblClick()
{
    // The plan read is the attendance's, also for the SUS data (the shared plan row may
    // stand on the plan of another form's item).
    posicionaPlano();
    const QString tipo = Dados->CPS1->field(QStringLiteral("CODIGOPLA")).asString();
    // The CODIGOPLA codes are compared as text, and these three open the dialog only on a SUS
    // plan. The discount step below runs in either case and decides for itself whether it applies,
    // so the two paths do not exclude each other.
    if (WS_UNIDADE::ehSUS(*Dados->Convenio) &&
        (tipo == QLatin1String("3") || tipo == QLatin1String("7") || tipo == QLatin1String("9")))
        abreMotivoAIH();
    descontoParticular();
}

void TCad_CPSConta::abreMotivoAIH()
{
    db::DataSet& itens = *Dados->CPS2;
    edita(itens);
    TCPSMotivoAIH motivo(*Dados, &Cad);
    // GRUPOSUS is compared as text with its leading zero: "07" passes true, while "7" would pass
    // false.
    motivo.MostraPagina(itens.field(QStringLiteral("GRUPOSUS")).asString() == QLatin1String("07"));
    ui::Modal::exec(motivo);
}

void TCad_CPSConta::descontoParticular()
{
    // Two conditions must hold together: plan type 13 and the user parameter at exactly "S".
    // Otherwise the double click ends here with no message and nothing written.
    if (tipoPlano() != 13 || BuscaParametroUsuario(QStringLiteral("DescontoParticular")) != QLatin1String("S"))
        return;
    db::DataSet& itens = *Dados->CPS2;
    // The column is shown before the amount is asked for and stays visible afterwards, as nothing
    // in this routine hides it again.
    GridProcedimento->mostraColuna(colproc::GLOSA, true);
    // The item must be posted before the header is written, because the header's total comes from
    // a query over stored items and not from the grid.
    gravaDescontoDoItem(itens);
    // Starts as "N", so the total goes to GLOSA unless the parameter comes back as "S", which
    // sends it to DESCONTO. The item's own amount is written to its GLOSA field in both cases.
    QString noDesconto = QStringLiteral("N");
    BuscaParametro(QStringLiteral("InstDescontoParticularNoCPS"), noDesconto);
    gravaGlosaDoAtendimento(itens.field(QStringLiteral("CODIGOCPS2")).value(),
                            noDesconto == QLatin1String("S") ? QStringLiteral("DESCONTO") : QStringLiteral("GLOSA"));
}

// Shared by the double click here and by the one on the inpatient procedure grid. It works on the
// current row of the dataset it is given and posts it, so the caller can total the account right
// after.
void TCad_CPSConta::gravaDescontoDoItem(db::DataSet& itens)
{
    QString resposta = ui::Dialogs::inputBox(QStringLiteral("Informe o valor do desconto"),
                                             QStringLiteral("Digitar no formato: Ex:2,32"), QStringLiteral("0,00"));
    // A blank answer is taken as zero, which overwrites an earlier discount of the item with 0.
    if (resposta.trimmed().isEmpty())
        resposta = QStringLiteral("0");
    edita(itens);
    bool numero = false;
    // The locale is fixed to Brazilian Portuguese, so the result does not hang on the machine's
    // settings: the comma is the decimal sign and the point groups thousands. "2,32" is read as
    // 2.32 and "1.234,50" as 1234.5.
    const double desconto = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(resposta.trimmed(), &numero);
    if (!numero || !dados::SoCentavos(desconto))
        dados::RecusaValorDigitado(resposta);
    itens.field(QStringLiteral("GLOSA")).setAsFloat(desconto);
    itens.post();
}

void TCad_CPSConta::gravaGlosaDoAtendimento(const QVariant& atendimento, const QString& coluna)
{
    // The sum of the attendance's items, read back as stored, into the header.
    db::DataSet& cps1 = *Dados->CPS1;
    // The query uses the header's own connection and transaction, so the sum is read in the same
    // transaction that the header is written in.
    const QVariant soma = db::scalar(*cps1.database(), QStringLiteral("SELECT SUM(GLOSA) FROM CPS(NULL, :CODIGOCPS)"),
                                     {{"CODIGOCPS", atendimento}}, cps1.transaction());
    // Edit is called only from Browse. A header already being edited or inserted stays in that
    // state, and the post below then stores its pending changes along with the total.
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    // SUM gives null when there are no items or when none of them has an amount; the header then
    // receives 0 and not null.
    cps1.field(coluna).setAsFloat(soma.isNull() ? 0.0 : soma.toDouble());
    cps1.post();
    // Puts the header back on this attendance by its key, so that the rest of the screen does not
    // depend on where the post left the cursor.
    Dados->PosicionaNaChave(cps1, atendimento);
}

// ---------------------------------------------------------------- the page switch

void TCad_CPSConta::PageControl2Change()
{
    QTabBar* abas = PageControl2->tabBar();
    // An invalid QColor gives a tab its default text colour back. All tabs are reset first, so the
    // highlight of the page just left does not remain beside the new one.
    for (int i = 0; i < PageControl2->count(); ++i)
        abas->setTabTextColor(i, QColor());
    QWidget* pagina = PageControl2->currentWidget();
    const auto realca = [&](QWidget* p) { abas->setTabTextColor(PageControl2->indexOf(p), WS_UNIDADE::destaque); };
    // The right is asked for only on TabSheet1 and TabSheet2, since the page test comes first. A
    // user who holds it falls through to the last branch: the shortcut panel is shown, but the tab
    // is not highlighted.
    const bool semValor = (pagina == TabSheet1 || pagina == TabSheet2) &&
                          VerificaAcesso(WS_UNIDADE::direitoSemValor, 0, 0, 0, QStringLiteral("P"));
    if ((pagina == TabSheet1 || pagina == TabSheet2) && !semValor) {
        realca(pagina);
        PanelAtalhos->show();
    } else if (pagina == tsAIH) {
        realca(tsAIH);
        PanelAtalhos->hide();
    } else {
        PanelAtalhos->show();
    }
    // From here on pages are told apart by position and no longer by widget. Moving or inserting a
    // tab would change which datasets are opened and which buttons are shown.
    const int indice = PageControl2->currentIndex();
    if (indice == 0)
        FrLancaAIH1->AIHPROC->close();
    // One item list is open at a time: positions 0 and 2 work on CPS2 and position 1 on CPS3, with
    // the other one closed. CPS2 for position 1 is closed further down.
    if (indice == 0 || indice == 2) {
        Dados->CPS2->open();
        Dados->CPS3->close();
    }
    // Position 2 skips this block, so both button groups stay as the page visited before left
    // them.
    if (indice == 0 || indice == 1) {
        const bool procedimentos = indice == 0;
        for (QWidget* b : {static_cast<QWidget*>(Cad.SpeedButton60), static_cast<QWidget*>(sbCodTiss),
                           static_cast<QWidget*>(SpeedButton23)})
            b->setVisible(!procedimentos);
        for (QWidget* b : {SpeedButton21, SpeedButton57, sp_TransferProcedimento})
            b->setVisible(procedimentos);
    }
    if (indice == 1) {
        Dados->CPS2->close();
        Dados->CPS3->open();
    }
}

void TCad_CPSConta::TabSheet1Show()
{
    // An empty Coluna24 means the right has not been asked for yet. The answer is kept as "S" or
    // "N", so later visits to the page do not ask again and a right changed meanwhile is not
    // noticed. User 1 gets "N" even when holding the right.
    if (Coluna24.isEmpty())
        Coluna24 = VerificaAcesso(QStringLiteral("Informar pagamento do médico no ato"), 0, 0, 0, QStringLiteral("P")) &&
                           Dados->UsuarioLogado() != 1
                       ? QStringLiteral("S")
                       : QStringLiteral("N");
    GridProcedimento->mostraColuna(colproc::A_SITUACAO, Coluna24 == QLatin1String("S"));
}

// ---------------------------------------------------------------- following the items

void TCad_CPSConta::xCPS2StateChange()
{
    // The state looked at is that of the list the open page shows: CPS2 on position 0, CPS3 on
    // position 1. The buttons are live only while that list is in Browse, so they go off during an
    // edit or insert. On other positions they are left as they are.
    const int indice = PageControl2->currentIndex();
    if (indice == 0) {
        const bool livre = Dados->CPS2->state() == db::State::Browse;
        for (QPushButton* b : {SpeedButton27, SpeedButton28, SpeedButton29})
            b->setEnabled(livre);
        // Commands of other account screens stay off until those exist.
        for (QPushButton* b : {SpeedButton57, sp_TransferProcedimento, SpeedButton47})
            b->setEnabled(livre && !b->property("semDono").toBool());
    } else if (indice == 1) {
        const bool livre = Dados->CPS3->state() == db::State::Browse;
        for (QPushButton* b : {SpeedButton27, SpeedButton28, SpeedButton29})
            b->setEnabled(livre);
    }
}

void TCad_CPSConta::xCPS2DataChange()
{
    db::DataSet& itens = *Dados->CPS2;
    if (!itens.active())
        return;
    if (Cad.xmostrarpartes == QLatin1String("S"))
        mostraPartes();
    // Without WorkList the button is not touched here. With it, an item whose DICOM field is
    // filled turns the button off.
    if (WorkList)
        Cad.Button5->setEnabled(itens.field(QStringLiteral("DICOM")).isNull());
}

void TCad_CPSConta::mostraPartes()
{
    // The flag is up during a rebuild and during the write of a choice. Both can raise a data
    // change that leads back here, and a rebuild at that moment would delete buttons still in use.
    if (preenchendoPartes_)
        return;
    db::DataSet& itens = *Dados->CPS2;
    if (itens.field(QStringLiteral("CODIGOSERV")).isNull())
        return;
    const QVariant servico = itens.field(QStringLiteral("CODIGOSERV")).value();
    db::Statement partes(*itens.database(), itens.transaction());
    partes.setSql(QStringLiteral("SELECT NOME FROM SERVICOSPARTE WHERE CODIGOSERV = :C"));
    partes.param(QStringLiteral("C")).setValue(servico);
    QStringList nomes;
    partes.execute();
    while (partes.next())
        nomes << partes.value(0).toString();
    // Raised before the first button is deleted, so that toggles caused by the rebuild are not
    // taken for a choice of the user.
    preenchendoPartes_ = true;
    // findChildren returns a list of its own, so deleting the buttons does not disturb the walk
    // over them.
    for (QRadioButton* r : RadioGroup1->findChildren<QRadioButton*>())
        delete r;
    const QString atual = itens.field(QStringLiteral("PARTES")).asString();
    for (const QString& nome : nomes) {
        auto* r = new QRadioButton(nome, RadioGroup1);
        RadioGroup1->layout()->addWidget(r);
        // The mark is set before the signal is connected, so showing the stored part does not
        // write it back. When PARTES matches no name, no button is marked.
        r->setChecked(nome == atual);
        ui::connect(r, &QRadioButton::toggled, this, [this, r](bool marcado) {
            if (!marcado || preenchendoPartes_)
                return;
            // The write's data change must not rebuild the buttons under this one.
            preenchendoPartes_ = true;
            const QString parte = r->text();
            ui::guarded([&] { RadioGroup1Click(parte); });
            preenchendoPartes_ = false;
        });
    }
    preenchendoPartes_ = false;
    // A service without parts hides the whole group instead of leaving an empty frame.
    RadioGroup1->setVisible(!nomes.isEmpty());
}

void TCad_CPSConta::Menu1Popup()
{
    // The plan must be positioned first, because the Doppler entry below is decided from the
    // plan's row: TABCBHPM equal to 0 enables it, another value turns it off.
    posicionaPlano();
    N20Doppler1->setEnabled(Dados->Convenio->field(QStringLiteral("TABCBHPM")).asInteger() == 0);
    QString autorizacao = QStringLiteral("N");
    BuscaParametro(QStringLiteral("habilitaColunaAutoriz"), autorizacao);
    ExibirAutorizao1->setEnabled(autorizacao == QLatin1String("S"));
}
