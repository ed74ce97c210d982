// The print buttons of the professional registry: each document is laid out anew from
// the rows of the moment, then printed directly when its box is ticked or previewed.
#include "registry/profissionais/xCad_Medicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabWidget>

#include "core/xParametros.h"
#include "core/xSaidaImpresso.h"
#include "data/xDados.h"
#include "platform/ui/FlowLayout.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xAcessos.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"
#include "registry/profissionais/xEtiquetaMedicos.h"
#include "registry/profissionais/xFicha_FCNES.h"
#include "registry/xEnvelope.h"
#include "registry/profissionais/xFicha_MedicoCompleta.h"
#include "registry/profissionais/xListaUserNasc.h"
#include "registry/profissionais/xRelDefHon.h"
#include "registry/profissionais/xRelMedObs.h"

// Builds the row of print controls and ties each button to a handler that lays out its document at
// the click. Most handlers create a local report object, fill it through Prepara and pass it to
// ImprimeOuMostra with the state of the matching box, while the fee report and the mailing labels
// always go to preview. The envelope instead lives on in the Envelope member and is refilled from
// the current row of Medicos at each print. The controls must exist before a handler runs, since
// the handlers read the boxes without testing the pointers.
void TCad_Medicos::criaImpressos()
{
    // The prints' row wraps within the main window's area.
    auto* impressos = new QWidget(this);
    impressos->setObjectName(QStringLiteral("PanelImpressos"));
    auto* barra = new ui::FlowLayout(impressos);
    barra->setContentsMargins(0, 0, 0, 0);
    BotaoAniversariantes = new QPushButton(QStringLiteral("Lista de Aniversariantes"), impressos);
    DiretoAniversariantes = new QCheckBox(QStringLiteral("Direto p/ Impressora"), impressos);
    barra->addWidget(BotaoAniversariantes);
    barra->addWidget(DiretoAniversariantes);
    BotaoFicha = new QPushButton(QStringLiteral("Ficha de Cadastro Profissional"), impressos);
    DiretoFicha = new QCheckBox(QStringLiteral("Direto p/ Impressora"), impressos);
    FichaVazia = new QCheckBox(QStringLiteral("Ficha Vazia"), impressos);
    barra->addWidget(BotaoFicha);
    barra->addWidget(DiretoFicha);
    barra->addWidget(FichaVazia);
    BotaoObservacoes = new QPushButton(QStringLiteral("Imprimir Listagem de Observações"), impressos);
    DiretoObservacoes = new QCheckBox(QStringLiteral("Direto p/ Impressora"), impressos);
    barra->addWidget(BotaoObservacoes);
    barra->addWidget(DiretoObservacoes);
    BotaoImprimirHonorario = new QPushButton(QStringLiteral("Imprimir"), impressos);
    TodosOsMedicos = new QCheckBox(QStringLiteral("Todos os Médicos"), impressos);
    barra->addWidget(BotaoImprimirHonorario);
    barra->addWidget(TodosOsMedicos);
    // The mailing controls share one parent widget so that the parameter read further down can
    // hide them together.
    PainelMala = new QWidget(impressos);
    auto* mala = new QHBoxLayout(PainelMala);
    mala->setContentsMargins(0, 0, 0, 0);
    mala->addWidget(new QLabel(QStringLiteral("Mala Direta"), PainelMala));
    ImprimirMala = new QComboBox(PainelMala);
    ImprimirMala->addItems({QStringLiteral("Especialidade"), QStringLiteral("Médico"), QStringLiteral("Todos")});
    ImprimirMala->setCurrentIndex(2);
    mala->addWidget(ImprimirMala);
    mala->addWidget(new QLabel(QStringLiteral("M. Topo"), PainelMala));
    MargemTopo = new QLineEdit(PainelMala);
    mala->addWidget(MargemTopo);
    mala->addWidget(new QLabel(QStringLiteral("Altura Etiq."), PainelMala));
    AlturaEtiqueta = new QLineEdit(PainelMala);
    mala->addWidget(AlturaEtiqueta);
    BotaoMala = new QPushButton(QStringLiteral("Imprimir"), PainelMala);
    mala->addWidget(BotaoMala);
    barra->addWidget(PainelMala);
    BotaoEnvelope = new QPushButton(QStringLiteral("Envelope"), impressos);
    BotaoEnvelope->setObjectName(QStringLiteral("BotaoEnvelope"));
    BotaoEnvelope->setToolTip(QStringLiteral("Imprimir Envelope"));
    DiretoEnvelope = new QCheckBox(QStringLiteral("Direto p/ Impressora"), impressos);
    barra->addWidget(BotaoEnvelope);
    barra->addWidget(DiretoEnvelope);
    PainelFichaSUS = new QWidget(impressos);
    auto* sus = new QHBoxLayout(PainelFichaSUS);
    sus->setContentsMargins(0, 0, 0, 0);
    BotaoFichaSUS = new QPushButton(QStringLiteral("Ficha de Cadastro Profissional SUS"), PainelFichaSUS);
    DiretoFichaSUS = new QCheckBox(QStringLiteral("Direto p/ Impressora"), PainelFichaSUS);
    FichaVaziaSUS = new QCheckBox(QStringLiteral("Ficha Vazia"), PainelFichaSUS);
    sus->addWidget(BotaoFichaSUS);
    sus->addWidget(DiretoFichaSUS);
    sus->addWidget(FichaVaziaSUS);
    barra->addWidget(PainelFichaSUS);
    const QString tipo = TipoInstalacao();
    // The SUS form is hidden only for types 1, 2, 4 and 5; another value, even an empty one,
    // leaves it shown.
    PainelFichaSUS->setVisible(tipo != QLatin1String("1") && tipo != QLatin1String("2") && tipo != QLatin1String("4") &&
                               tipo != QLatin1String("5"));
    // The form's own layout must already be a QVBoxLayout here; with another kind, or none, the
    // row stays a child widget that no layout places.
    if (auto* raiz = qobject_cast<QVBoxLayout*>(layout()))
        raiz->addWidget(impressos);

    QString imprimeMala;
    BuscaParametro(QStringLiteral("ImprimeMala"), imprimeMala);
    // The labels are opt-in: " s " counts as "S" after trimming and upper-casing, while an empty
    // value hides the panel.
    PainelMala->setVisible(imprimeMala.trimmed().toUpper() == QLatin1String("S"));
    // isHidden is asked rather than isVisible, because a child of a window not yet shown reports
    // itself as not visible even when nothing has hidden it.
    if (!PainelMala->isHidden()) {
        // A throwaway label object supplies the starting measures, so the screen and the report
        // share one source for them.
        TEtiquetaMedicos padrao;
        MargemTopo->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(padrao.MargemTopo()));
        // The height is shown as a whole number, the fraction dropped: 25.4 would appear as 25.
        AlturaEtiqueta->setText(QString::number(int(padrao.AlturaEtiqueta())));
    }
    connect(BotaoAniversariantes, &QPushButton::clicked, this, [this] { ui::guarded([this] { ImprimeAniversariantes(); }); });
    connect(BotaoObservacoes, &QPushButton::clicked, this, [this] { ui::guarded([this] { ImprimeObservacoes(); }); });
    connect(BotaoImprimirHonorario, &QPushButton::clicked, this, [this] { ui::guarded([this] { ImprimeHonorarios(); }); });
    connect(BotaoFicha, &QPushButton::clicked, this, [this] { ui::guarded([this] { ImprimeFicha(); }); });
    connect(BotaoMala, &QPushButton::clicked, this, [this] { ui::guarded([this] { ImprimeMala(); }); });
    connect(BotaoEnvelope, &QPushButton::clicked, this, [this] { ui::guarded([this] { ActImprimir(); }); });
    connect(BotaoFichaSUS, &QPushButton::clicked, this, [this] { ui::guarded([this] { ImprimeFichaSUS(); }); });
    auto* ctrlI = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    connect(ctrlI, &QShortcut::activated, this, [this] { ui::guarded([this] { ActImprimir(); }); });
}

void TCad_Medicos::ImprimeAniversariantes()
{
    // The report is a local object and dies when the handler returns, so ImprimeOuMostra must have
    // finished with it by then.
    TListaUserNasc lista;
    if (lista.Prepara())
        ImprimeOuMostra(lista.Relatorio, DiretoAniversariantes->isChecked());
}

void TCad_Medicos::ImprimeObservacoes()
{
    TRelMedObs lista;
    if (lista.Prepara())
        ImprimeOuMostra(lista.Relatorio, DiretoObservacoes->isChecked());
}

void TCad_Medicos::ImprimeHonorarios()
{
    TRelDefHon relatorio;
    // The current code is passed even when the box for all professionals is ticked; a false result
    // means no preview opens.
    if (relatorio.Prepara(TodosOsMedicos->isChecked(), CodigoAtual()))
        relatorio.Relatorio.preview();
}

void TCad_Medicos::ImprimeFicha()
{
    // The blank form is a class of its own that takes no code, so it can be printed whichever
    // professional is current; the filled one below depends on CodigoAtual and on the result of
    // Prepara.
    if (FichaVazia->isChecked()) {
        TFicha_MedicoVazia ficha;
        ficha.Prepara();
        ImprimeOuMostra(ficha.Relatorio, DiretoFicha->isChecked());
        return;
    }
    TFicha_MedicoCompleta ficha;
    if (ficha.Prepara(CodigoAtual()))
        ImprimeOuMostra(ficha.Relatorio, DiretoFicha->isChecked());
}

void TCad_Medicos::ImprimeMala()
{
    const TEtiquetaMedicos::Quem quem = ImprimirMala->currentIndex() == 0   ? TEtiquetaMedicos::Quem::Especialidade
                                        : ImprimirMala->currentIndex() == 1 ? TEtiquetaMedicos::Quem::Medico
                                                                            : TEtiquetaMedicos::Quem::Todos;
    TEtiquetaMedicos etiquetas;
    // The two measures go over as typed, with no conversion here. ESPECIAL is read only when there
    // is a current row; otherwise an empty specialty is passed.
    etiquetas.Prepara(quem, MargemTopo->text(), AlturaEtiqueta->text(), CodigoAtual(),
                      Medicos->active() && !Medicos->isEmpty() ? Medicos->field(QStringLiteral("ESPECIAL")).asString()
                                                               : QString());
    etiquetas.Relatorio.preview();
}

void TCad_Medicos::ActImprimir()
{
    // The captions below come from the current row, so without one there is nothing to address.
    if (!Medicos->active() || Medicos->isEmpty())
        return;
    // The right is tested before the envelope is created or changed.
    if (!DireitoAoEnvelope())
        return;
    // Created at the first print and reused afterwards, so each caption that varies must be set
    // again every time or the previous addressee would remain.
    if (!Envelope)
        Envelope = std::make_shared<TEnvelope>();
    TEnvelope& e = *Envelope;
    const auto v = [this](const char* coluna) { return Medicos->field(QString::fromLatin1(coluna)).asString(); };
    e.w_Att->caption.clear();
    e.w_Codigo->caption.clear();
    e.w_Nome->caption = v("A_NOME");
    e.w_Endereco3->caption = v("ENDERECO") + QStringLiteral(", ") + v("BAIRRO");
    // With CIDADE "SALVADOR" and UF "BA" the line reads "SALVADOR / BA   C.E.P.:" followed by the
    // masked CEP. The separators are fixed text and stay even when a column is empty.
    e.w_Endereco4->caption = v("CIDADE") + QStringLiteral(" / ") + v("UF") + QStringLiteral("   C.E.P.:") +
                             FormataMascara(QStringLiteral("99.999-999;0"), v("CEP"));
    // The patient's identity lines belong to the patient registry's envelope.
    for (report::Control* c : std::initializer_list<report::Control*>{e.w_rg, e.w_nasc, e.w_matricula, e.QRLabel4,
                                                                      e.QRLabel5, e.QRLabel6})
        c->enabled = false;
    // The guard switches the six controls back on at every way out, including an exception from
    // the printing. Without it the reused envelope would keep them off.
    const auto volta = qScopeGuard([&e] {
        for (report::Control* c : std::initializer_list<report::Control*>{e.w_rg, e.w_nasc, e.w_matricula, e.QRLabel4,
                                                                          e.QRLabel5, e.QRLabel6})
            c->enabled = true;
    });
    ImprimeOuMostra(e, DiretoEnvelope->isChecked());
}

void TCad_Medicos::ImprimeFichaSUS()
{
    TFicha_FCNES ficha;
    // No code is passed and no result is tested: the form goes to print or preview whenever
    // Prepara returns.
    ficha.Prepara();
    ImprimeOuMostra(ficha.Relatorio, DiretoFichaSUS->isChecked());
}
