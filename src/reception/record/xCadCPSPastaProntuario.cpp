// The record tab's documents that go to the attendance's folder: the folder itself, the
// output of each document (the general record while it gathers, the folder when "Gerar
// PDF" is ticked, else the preview) and the admission, stay-extension and discharge
// documents.
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xRelAdmissaoMedica.h"
#include "inpatient/admission/xRelAlta.h"
#include "inpatient/admission/xRelProrrogacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"
#include "platform/util/IniFile.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

// Zero when there is no open attendance. pastaprontuario builds the folder name from this number,
// so the handlers here check it before they ask for an output.
int ppAtendimento()
{
    db::DataSet* cps1 = Dados ? Dados->CPS1 : nullptr;
    return cps1 && cps1->active() && !cps1->isEmpty() ? cps1->field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
}

}  // namespace

void TCad_CPS::criaPastaProntuario()
{
    // Made before the bar is looked up, so saidaProntuario has a general record to point to even
    // when the panel is absent and no button is created.
    Relatorios = std::make_shared<RelatorioCombinadoProntuario>();
    QWidget* barra = tsProntuario->findChild<QWidget*>(QStringLiteral("PanelImpressosProntuario"));
    QLayout* l = barra ? barra->layout() : nullptr;
    if (!l)
        return;
    int pos = 0;
    const auto botao = [&](QPushButton*& b, const char* nome, const QString& texto, void (TCad_CPS::*h)()) {
        b = botaoDoProntuario(barra, pos++, nome, texto, h);
    };
    botao(priv->BitBtn14, "BitBtn14", QStringLiteral("Conta Médica"), &TCad_CPS::BitBtn14Click);
    botao(priv->BitBtn2, "BitBtn2", QStringLiteral("Admissão"), &TCad_CPS::BitBtn2Click);
    botao(priv->BitBtn20, "BitBtn20", QStringLiteral("Prorrogação"), &TCad_CPS::BitBtn20Click);
    botao(priv->BitBtn21, "BitBtn21", QStringLiteral("Laudo"), &TCad_CPS::BitBtn21Click);
    // The hook is looked at once, while the bar is built, so it has to be installed earlier for
    // the button to be enabled. BitBtn21Click tests it again before the call.
    priv->BitBtn21->setEnabled(bool(Ganchos_CadCPS().LaudosDoAtendimento));
    botao(priv->BitBtn25, "BitBtn25", QStringLiteral("Rel. Alta"), &TCad_CPS::BitBtn25Click);
    // Both boxes go after the five buttons above, and must be in the layout before
    // criaPastaDocumentos, which inserts its own buttons in front of chkPDF.
    priv->chkPDF = new QCheckBox(QStringLiteral("Gerar PDF"), barra);
    priv->chkPDF->setObjectName(QStringLiteral("chkPDF"));
    priv->CheckBox25 = new QCheckBox(QStringLiteral("Ass. Digitali."), barra);
    priv->CheckBox25->setObjectName(QStringLiteral("CheckBox25"));
    l->addWidget(priv->chkPDF);
    l->addWidget(priv->CheckBox25);
    ui::connect(priv->CheckBox25, &QCheckBox::clicked, this, [this] { CheckBox25Click(); });
    criaPastaDocumentos();
}

// The panel owns the button. Only a box layout or a FlowLayout gets it at the given position;
// under another kind of layout it is created and connected but not placed.
QPushButton* TCad_CPS::botaoDoProntuario(QWidget* barra, int posicao, const char* nome, const QString& texto,
                                         void (TCad_CPS::*h)())
{
    auto* b = new QPushButton(texto, barra);
    b->setObjectName(QString::fromLatin1(nome));
    if (auto* l = qobject_cast<QBoxLayout*>(barra->layout()))
        l->insertWidget(posicao, b);
    else if (auto* fluxo = dynamic_cast<ui::FlowLayout*>(barra->layout()))
        fluxo->insertWidget(posicao, b);
    ui::connect(b, &QPushButton::clicked, this, [this, h] { (this->*h)(); });
    return b;
}

// Returns the root, not the attendance's folder, and creates that folder on the way. For
// attendance 1234 it makes prontuario_1234 under the root; ArquivoDoProntuario receives the number
// separately. An empty result means no PDF output.
QString TCad_CPS::pastaprontuario()
{
    // While documents are gathered the folder does not apply, even with the box ticked. The null
    // test covers a form whose bar was not built.
    if (UnirRelatorio || !priv->chkPDF || !priv->chkPDF->isChecked())
        return {};
    QString raiz;
    BuscaParametro(QStringLiteral("pasta_prontuario"), raiz);
    // The root belongs to the installation: it is never made here, only the attendance's folder.
    if (raiz.trimmed().isEmpty() || !QDir(raiz).exists())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("A pasta não foi encontrada Impossivel continuar.\rpasta: ") + raiz);
    // mkpath also succeeds when the folder is already there, so further documents of the same
    // attendance share it.
    QDir(raiz).mkpath(QStringLiteral("prontuario_") + QString::number(ppAtendimento()));
    return raiz;
}

// At most one of the two targets is filled: the general record wins over the folder, and with
// neither set the document goes to the preview. The pointer is borrowed from Relatorios, so the
// form must outlive its use.
SaidaProntuario TCad_CPS::saidaProntuario()
{
    SaidaProntuario s;
    if (UnirRelatorio)
        s.combinado = Relatorios.get();
    else
        s.pastaPdf = pastaprontuario();
    return s;
}

void TCad_CPS::BitBtn14Click()
{
    const int cps = ppAtendimento();
    if (cps <= 0)
        return;
    const SaidaProntuario saida = saidaProntuario();
    const QString arquivo = ArquivoDoProntuario(saida, cps, QStringLiteral("conta.pdf"));
    // Types 3 and 9 take the inpatient account; every other type falls through to the outpatient
    // statement.
    const int tipo = Dados->CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
    if (tipo == 3 || tipo == 9) {
        // The inpatient account with every treatment period.
        if (!Ganchos_CadCPS().ContaInternamentoSemDialogo)
            return;
        // While gathering, the word "prepare" takes the place of the file name and the hook hands
        // back the report, which may be null. In the direct call below the return value is not
        // used.
        if (saida.combinado) {
            if (std::unique_ptr<report::Report> conta = Ganchos_CadCPS().ContaInternamentoSemDialogo(*this, QStringLiteral("prepare")))
                saida.combinado->Adiciona(std::move(conta));
            return;
        }
        Ganchos_CadCPS().ContaInternamentoSemDialogo(*this, arquivo);
        return;
    }
    // The outpatient statement: prepared for the general record, else to the folder or the preview.
    if (saida.combinado) {
        if (Ganchos_CadCPS().ContaCPSProntuario)
            if (std::unique_ptr<report::Report> conta = Ganchos_CadCPS().ContaCPSProntuario(*this))
                saida.combinado->Adiciona(std::move(conta));
        return;
    }
    if (!Ganchos_CadCPS().AbreContaCPS)
        return;
    PedidoContaCPS pedido;
    pedido.arquivo = arquivo;
    Ganchos_CadCPS().AbreContaCPS(*this, pedido);
    CaminhoPDF.clear();
}

void TCad_CPS::BitBtn2Click()
{
    const int cps = ppAtendimento();
    if (cps > 0)
        EntregaAdmissaoDoAtendimento(cps, saidaProntuario());
    // Runs even when no attendance is shown, so the shared path is empty after every click.
    CaminhoPDF.clear();
}

void TCad_CPS::BitBtn20Click()
{
    const int cps = ppAtendimento();
    if (cps <= 0)
        return;
    // The signature question is left for a single print from the record page. Any one of the four
    // conditions turns it off, and the last argument of ImprimeProrrogacoes carries the opposite
    // sense: true means ask.
    const bool semPergunta = UnirRelatorio || priv->Assinatura || prontuariototal || PageControl1->currentWidget() != priv->TabProntuario;
    ImprimeProrrogacoes(cps, saidaProntuario(), CheckBox1->isChecked(), !semPergunta);
    CaminhoPDF.clear();
}

void TCad_CPS::BitBtn21Click()
{
    const int cps = ppAtendimento();
    if (cps <= 0 || !Ganchos_CadCPS().LaudosDoAtendimento)
        return;
    // Only "1", with or without spaces around it, asks for one report per exam. A missing INI
    // file, a missing key or another text such as "true" gives false.
    const bool porExame = IniConfig && IniConfig->readString(QStringLiteral("main"), QStringLiteral("laudoporexame"),
                                                             QString()).trimmed() == QLatin1String("1");
    Ganchos_CadCPS().LaudosDoAtendimento(*this, cps, saidaProntuario(), porExame);
    CaminhoPDF.clear();
}

void TCad_CPS::BitBtn25Click()
{
    const int cps = ppAtendimento();
    if (cps > 0)
        EntregaAltaDoAtendimento(cps, saidaProntuario());
    CaminhoPDF.clear();
}
