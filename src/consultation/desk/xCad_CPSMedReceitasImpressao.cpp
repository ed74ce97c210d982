// "Receitas": how a document of the attendance, or the template on the "Modelo" page,
// reaches paper: the paper decision, the A4 and A5 prints (one copy, or two on one
// sheet), the reports with photographs and the ophthalmology panel's print.
#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "printing/prescriptions/xDadosReceita.h"
#include "consultation/documents/xFormaImpressa.h"
#include "consultation/documents/xFotosLaudo.h"
#include "printing/documents/xPapelImpresso.h"
#include "printing/prescriptions/xReceita2.h"
#include "printing/prescriptions/xReceitaA4.h"
#include "consultation/documents/xReceitaA5_2.h"
#include "printing/documents/xSaidaImpresso.h"
#include "printing/xVoltaEmpresa.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosReceitas.h"
#include "consultation/xImprimirOculos.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DataRichText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The timers of the desk stop while a print runs and take up again as they were.
class TimersParados {
public:
    // A null timer counts as inactive, so neither the stop here nor the start in the destructor
    // touches it.
    explicit TimersParados(QTimer* t) : timer_(t), ativo_(t && t->isActive())
    {
        if (ativo_)
            timer_->stop();
    }
    // Only a timer found running is started again, and it begins a full interval anew. Being a
    // destructor, this also covers early returns and exceptions during the print.
    ~TimersParados()
    {
        if (ativo_)
            timer_->start();
    }
    TimersParados(const TimersParados&) = delete;
    TimersParados& operator=(const TimersParados&) = delete;

private:
    QTimer* timer_;
    bool ativo_;
};

// The print's text: the template on the "Modelo" page, else the document; the form's
// own binding comes back afterwards.
class TextoDaImpressao {
public:
    // The form's binding is saved before it is replaced. With a null modelo nothing changes, and
    // the destructor writes the same values back. The guard keeps a reference, so the text control
    // must outlive it.
    TextoDaImpressao(report::DataRichText& texto, db::DataSet* modelo)
        : texto_(texto), dataSet_(texto.dataSet), campo_(texto.fieldName)
    {
        if (modelo) {
            texto.dataSet = modelo;
            texto.fieldName = QStringLiteral("DESCRICAO");
        }
    }
    ~TextoDaImpressao()
    {
        texto_.dataSet = dataSet_;
        texto_.fieldName = campo_;
    }
    TextoDaImpressao(const TextoDaImpressao&) = delete;
    TextoDaImpressao& operator=(const TextoDaImpressao&) = delete;

private:
    report::DataRichText& texto_;
    db::DataSet* dataSet_;
    QString campo_;
};

// "A4"/"N"-style heading rule of the desk: the document's CABECALHO when set, else the
// workstation's imprimetituloreceita.
bool comCabecalho(const QString& cabecalho, const QString& imprimetituloreceita)
{
    return impresso::imprimeCabecalho(cabecalho, imprimetituloreceita);
}

}  // namespace WS_UNIDADE
}  // namespace

// Both buttons lead to the same handler; what gets printed depends on the page PageControl6 shows
// at the click, not on the button. The panel's layout must be a QBoxLayout, since the cast is not
// checked.
void TCad_CPSMed::ligaImpressaoReceitas()
{
    d_->BitBtn5 = new QPushButton(QStringLiteral("Receita Médica"), d_->PainelEdicaoModelo);
    d_->BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    d_->CheckBox3 = new QCheckBox(QStringLiteral("Direto p/ Impressora"), d_->PainelEdicaoModelo);
    d_->CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(d_->BitBtn5);
    linha->addWidget(d_->CheckBox3);
    static_cast<QBoxLayout*>(d_->PainelEdicaoModelo->layout())->addLayout(linha);
    ui::connect(d_->BitBtn5, &QPushButton::clicked, this, [this] { ImpCadImpClick(); });
    ui::connect(d_->ImpCadImp, &QPushButton::clicked, this, [this] { ImpCadImpClick(); });
}

// Settles what is printed and on which paper, then hands over to imprimirA4 or imprimirA5. A
// document whose CABECALHO is "L" takes the photograph route and returns before the company, the
// timers or the paper come into play.
void TCad_CPSMed::ImpCadImpClick()
{
    namespace d = WS_UNIDADE;
    db::DataSet& doc = *d_->CPSImpresso;
    const bool modelo = d_->PageControl6->currentWidget() == d_->tsRecManual;
    if (!doc.active())
        doc.open();
    if (!modelo && !doc.isEmpty() && doc.field(QStringLiteral("CABECALHO")).asString() == QLatin1String("L")) {
        // Without a registered hook the click ends here; the document does not fall through to the
        // A4 or A5 print.
        const auto& imprime = Ganchos_Receitas().ImprimeLaudoFoto;
        if (!imprime)
            return;
        doc.checkBrowseMode();
        FotosLaudo laudo;
        laudo.indice = doc.field(QStringLiteral("INDICE")).asInteger();
        // Only the exact value "6" gives six pictures; a different value gives four. The flag and
        // the number of pictures fetched come from the same test, so they agree.
        laudo.seisFotos = ValorParametro("Exibe46imagens") == QLatin1String("6");
        laudo.fotos = impresso::fotosDoLaudo(laudo.indice, laudo.seisFotos ? 6 : 4);
        imprime(laudo);
        return;
    }
    // Two guards, one for each timer, held to the end of the handler. The error return just below
    // and the whole print both run with the timers stopped, and each way out restarts them.
    const d::TimersParados timers(d_->AtualizaTempo), captura(d_->Captura);
    if (!modelo && doc.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Favor criar primeiro o Impresso antes de imprimir"));
        return;
    }
    // The template page needs a current TabReceita row, because text, paper and heading are read
    // from it. An empty CPSImpresso is accepted there, unlike on the document pages.
    if (modelo && (!d_->TabReceita->active() || d_->TabReceita->isEmpty()))
        return;
    // The print methods pass only CheckBox7 to SaidaImpresso, so the choice made beside the
    // template has to be copied into it first.
    if (modelo)
        d_->CheckBox7->setChecked(d_->CheckBox3->isChecked());

    // Constructed before the company can change below and kept until the handler ends, so its
    // scope spans the nested print as well.
    const impresso::VoltaEmpresa volta(dados_);
    db::DataSet& cps1 = *dados_.CPS1;
    dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    db::DataSet& conv = *dados_.Convenio;
    if (!conv.active())
        conv.open();
    // The company changes only when the attendance's plan is found and names one. EMPRESA is read
    // after locate succeeds, so another plan's company is not used by accident.
    if (conv.locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).asInteger()) &&
        !conv.field(QStringLiteral("EMPRESA")).isNull())
        dados_.MudaEmpresa(conv.field(QStringLiteral("EMPRESA")).asInteger());
    // The report looks the document up by INDICE in its own dataset, so text still being typed
    // must be posted first. A document holding only blanks is not posted and stays in edit.
    if ((doc.state() == db::State::Edit || doc.state() == db::State::Insert) && !doc.field(QStringLiteral("TEXTO")).asBytes().trimmed().isEmpty())
        doc.post();

    const impresso::AjustesRelatorio a = impresso::lerAjustesRelatorio();
    const QString papelDoc = modelo ? d_->TabReceita->field(QStringLiteral("PAPEL")).asString()
                                    : doc.field(QStringLiteral("PAPEL")).asString();
    // The paper comes from the document or template, the workstation setting, the parameter and
    // the Modelo_A4 box together. A result other than A4 goes to the A5 print.
    if (impresso::papelDaMesa(papelDoc, a.papelreceita, ValorParametro("PapelReceita"), d_->Modelo_A4->isChecked()) ==
        impresso::Papel::A4)
        imprimirA4();
    else
        imprimirA5();
}

namespace {
namespace WS_UNIDADE {

// The date line of a document: the company's city and the document's date.
QString linhaDataDocumento(TDados& dados, db::DataSet& doc)
{
    // Without a document the current date is used. Day and month are padded to two digits: 7 March
    // in a company of Santos starts as "Santos, 07/03/". Empresas must already stand on the
    // company that is to be printed.
    const QDate data = doc.active() && !doc.isEmpty() ? doc.field(QStringLiteral("DATA")).asDate() : QDate::currentDate();
    return dados.Empresas->field(QStringLiteral("CIDADE")).asString() + QStringLiteral(", ") +
           data.toString(QStringLiteral("dd/MM/yyyy"));
}

// The key of the document a print reads; none on the "Modelo" page without documents.
QVariant indiceDocumento(db::DataSet& doc)
{
    // On the "Modelo" page the key is still that of the current document when there is one; only
    // the text is swapped for the template, by TextoDaImpressao.
    return doc.active() && !doc.isEmpty() ? doc.field(QStringLiteral("INDICE")).value() : QVariant(-1);
}

}  // namespace WS_UNIDADE
}  // namespace

// Fills the A4 form from the settings and sends it out. ReceitaImp is closed before its key
// changes, so it cannot go on showing rows of an earlier document.
void TCad_CPSMed::imprimirA4()
{
    namespace d = WS_UNIDADE;
    using report::px;
    db::DataSet& doc = *d_->CPSImpresso;
    const bool modelo = d_->PageControl6->currentWidget() == d_->tsRecManual;
    TReceitaA4& r = FormaImpressa<TReceitaA4>(dados_);
    const impresso::VoltaEmpresa volta(dados_);
    r.ReceitaImp->close();
    r.ReceitaImp->param(QStringLiteral("INDICE")).setValue(d::indiceDocumento(doc));
    // Must stay alive until SaidaImpresso has run: leaving the scope gives the text control its
    // own binding back. A null second argument prints the document's text.
    const d::TextoDaImpressao texto(*r.TextoImpresso, modelo ? d_->TabReceita : nullptr);
    r.w_Logico = d_->CheckBox10->isChecked();
    impresso::aplicaEmpresaDoRelatorio(dados_);
    const impresso::AjustesRelatorio a = impresso::lerAjustesRelatorio();
    const QString cabecalho = modelo ? d_->TabReceita->field(QStringLiteral("CABECALHO")).asString()
                                     : doc.field(QStringLiteral("CABECALHO")).asString();
    const bool titulo = d::comCabecalho(cabecalho, a.imprimetituloreceita);
    r.QRBandCabecalho->height = titulo ? px(103) : 0;
    r.QRBandCabecalho->enabled = titulo;
    r.page.margins.left = a.mgesqreceita + 25;
    // A numeric RM_MARGEM_SUP replaces mgsupreceita, and 10 is added to either. With mgsupreceita
    // 5 the margin is 15; with RM_MARGEM_SUP 20 as well it is 30.
    r.page.margins.top =
        impresso::numeroDoAjuste(ValorParametro("RM_MARGEM_SUP")).value_or(a.mgsupreceita) + 10;
    if (!dados_.CPS7->active())
        dados_.CPS7->open();
    // CPS7 may have been left on a later row by the desk, so it is rewound before the report uses
    // it.
    dados_.CPS7->first();
    r.mostraPaciente = !impresso::ehNao(a.nomepacientereceita);
    r.alturaPaciente = px(79);
    // The band keeps its height when the parameter holds no number.
    if (const auto rdpe = impresso::numeroDoAjuste(ValorParametro("RM_MARGEM_RDPE")))
        r.QRBandCarimbo->height = px(*rdpe);
    const QString embaixo = ValorParametro("RM_RDEP_BAIXO").trimmed();
    // A blank RM_RDEP_BAIXO leaves the decision to assinaturaembaixo. A filled one decides alone:
    // "s" or "S" sends the band to the bottom, and other text keeps it up even when
    // assinaturaembaixo says yes.
    r.QRBandCarimbo->alignToBottom =
        embaixo.isEmpty() ? impresso::ehSim(a.assinaturaembaixo) : embaixo.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    r.QRLData->caption = d::linhaDataDocumento(dados_, doc);
    // This is only the starting state. When imprimedatareceita is "S" the user's answer replaces
    // it in both directions.
    r.QRLData->enabled = ValorParametro("exibirCidReceitaA4") == QLatin1String("S");
    if (ValorParametro("imprimedatareceita") == QLatin1String("S"))
        r.QRLData->enabled = ui::Dialogs::ask(QStringLiteral("Deseja imprimir a Data"), ui::Information);
    SaidaImpresso()(r, d_->CheckBox7->isChecked());
}

// Works out the measures shared by both A5 forms first, then fills either the two-copy form or the
// single one. The two-copy branch returns on its own, so a change meant for both belongs above it.
void TCad_CPSMed::imprimirA5()
{
    namespace d = WS_UNIDADE;
    using report::px;
    db::DataSet& doc = *d_->CPSImpresso;
    const bool modelo = d_->PageControl6->currentWidget() == d_->tsRecManual;
    const impresso::AjustesRelatorio a = impresso::lerAjustesRelatorio();
    const QString cabecalho = modelo ? d_->TabReceita->field(QStringLiteral("CABECALHO")).asString()
                                     : doc.field(QStringLiteral("CABECALHO")).asString();
    const bool titulo = d::comCabecalho(cabecalho, a.imprimetituloreceita);
    // The top margin is part of the heading band here, not of the page margin as on A4. With
    // mgsupreceita 20 the band is px(130) with the heading and px(20) without it.
    const qreal alturaCabecalho = px(a.mgsupreceita + (titulo ? 110 : 0));
    const bool paciente = !impresso::ehNao(a.nomepacientereceita);
    const qreal rodape = impresso::ehNao(a.rodapedatareceita) ? 0 : px(a.rodapealtura);
    if (!dados_.CPS7->active())
        dados_.CPS7->open();
    dados_.CPS7->first();

    if (ValorParametro("ReceitaA5Dupla") == QLatin1String("S")) {
        TReceitaA5_2& r = FormaImpressa<TReceitaA5_2>(dados_);
        r.ReceitaImp->close();
        r.ReceitaImp->param(QStringLiteral("INDICE")).setValue(d::indiceDocumento(doc));
        // This form receives the template's bytes directly instead of a changed binding. An empty
        // array can also mean an empty template, so usaModelo carries the choice separately.
        r.textoModelo = modelo ? d_->TabReceita->field(QStringLiteral("DESCRICAO")).asBytes() : QByteArray();
        r.usaModelo = modelo;
        r.w_Logico = d_->CheckBox10->isChecked();
        r.alturaCabecalho = alturaCabecalho;
        r.comCabecalho = titulo;
        r.page.margins.left = a.mgesqreceita + 25;
        r.assinaturaEmbaixo = impresso::ehSim(a.assinaturaembaixo);
        r.comPaciente = paciente;
        r.alturaRodape = rodape;
        r.linhaData = d::linhaDataDocumento(dados_, doc);
        SaidaImpresso()(r, d_->CheckBox7->isChecked());
        return;
    }

    TReceita2& r = FormaImpressa<TReceita2>(dados_);
    r.ReceitaImp->close();
    r.ReceitaImp->param(QStringLiteral("INDICE")).setValue(d::indiceDocumento(doc));
    const d::TextoDaImpressao texto(*r.TextoImpresso, modelo ? d_->TabReceita : nullptr);
    r.QRLTitulo->caption = modelo ? d_->TabReceita->field(QStringLiteral("TITULO")).asString()
                                  : doc.field(QStringLiteral("TITULO")).asString();
    r.w_Logico = d_->CheckBox10->isChecked();
    r.QRBandCabecalho->height = alturaCabecalho;
    // Without a heading the band stays enabled as long as the margin is above zero, because it
    // supplies the blank space at the top. The labels therefore have to be switched off one by one
    // below.
    r.QRBandCabecalho->enabled = alturaCabecalho > 0;
    for (report::Label* l : {r.QRLRazao, r.QRLCnpj, r.QRLEndereco, r.QRLCidade, r.QRLTelefone, r.QRLEmail, r.QRLTitulo,
                             r.QRLAtendimento})
        l->enabled = titulo;
    r.page.margins.left = a.mgesqreceita + 25;
    r.QRBandCarimbo->alignToBottom = impresso::ehSim(a.assinaturaembaixo);
    r.mostraPaciente = paciente;
    r.alturaPaciente = px(51);
    r.QRBandCarimbo->height = rodape;
    r.QRBandCarimbo->enabled = rodape > 0;
    r.QRLData->caption = d::linhaDataDocumento(dados_, doc);
    // The single A5 copy prints its date unless the user is asked and declines; the A4 form starts
    // from a parameter instead.
    r.QRLData->enabled = true;
    if (ValorParametro("imprimedatareceita") == QLatin1String("S"))
        r.QRLData->enabled = ui::Dialogs::ask(QStringLiteral("Deseja imprimir a Data"), ui::Information);
    SaidaImpresso()(r, d_->CheckBox7->isChecked());
}

// Opens the glasses print when either the user's parameter or the professional's OFTALMO field is
// "S". Otherwise it prints the current document on the single A5 form under an ophthalmology
// title.
void TCad_CPSMed::SpeedButton18Click()
{
    namespace d = WS_UNIDADE;
    using report::px;
    db::DataSet* prof = dados_.PesquisaMed;
    // Null when the professionals' dataset is missing, closed or has no such field; the test below
    // then rests on the user's parameter alone.
    db::Field* oftalmo = prof && prof->active() ? prof->findField(QStringLiteral("OFTALMO")) : nullptr;
    if (BuscaParametroUsuario(QStringLiteral("oftalmoUsuario"), QStringLiteral("S")) == QLatin1String("S") ||
        (oftalmo && oftalmo->asString() == QLatin1String("S"))) {
        TImprimirOculos::Instancia(dados_, this).Mostra();
        return;
    }
    db::DataSet& doc = *d_->CPSImpresso;
    if (!doc.active())
        doc.open();
    if (doc.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Favor criar primeiro o Impresso antes de imprimir"));
        return;
    }
    doc.checkBrowseMode();
    const impresso::AjustesRelatorio a = impresso::lerAjustesRelatorio();
    TReceita2& r = FormaImpressa<TReceita2>(dados_);
    r.ReceitaImp->close();
    r.ReceitaImp->param(QStringLiteral("INDICE")).setValue(doc.field(QStringLiteral("INDICE")).value());
    const QString titulo = a.imprimetituloreceita.trimmed();
    // Only the workstation setting counts here, not the document's CABECALHO. Text starting with
    // "N" or "n" removes the heading; a blank setting keeps it.
    const bool cabecalho = !titulo.startsWith(QLatin1Char('N'), Qt::CaseInsensitive);
    // With mgsupreceita 20 the band is px(183). Without a heading it drops to 0 and no top margin
    // is kept, unlike in imprimirA5.
    r.QRBandCabecalho->height = cabecalho ? px(a.mgsupreceita + 163) : 0;
    r.QRBandCabecalho->enabled = cabecalho;
    r.page.margins.left = a.mgesqreceita + 25;
    r.QRBandCarimbo->alignToBottom = impresso::ehSim(a.assinaturaembaixo);
    r.mostraPaciente = !impresso::ehNao(a.nomepacientereceita);
    r.alturaPaciente = px(51);
    r.QRBandCarimbo->height = impresso::ehNao(a.rodapedatareceita) ? 0 : px(147);
    r.QRBandCarimbo->enabled = r.QRBandCarimbo->height > 0;
    // The title is changed for this print only and set back once SaidaImpresso returns, so the
    // next user of the form does not inherit it.
    r.QRLTitulo->caption = QStringLiteral("Receita Oftalmológica");
    SaidaImpresso()(r, false);
    r.QRLTitulo->caption = QStringLiteral("Receita Médica");
}
