/*
 * Collects the data of a request for admission or extension of stay and prints it as an
 * authorization guide. MostraSolInterna is the entry point: it needs a current attendance,
 * switches to the company of that attendance's plan and runs the kept dialog modally. The report
 * button then has PreencheGuia copy the fields into the guide, completing them from the database,
 * before the guide is shown or printed. The attendance and plan datasets are shared through Dados,
 * so the plan's position is changed for other users of it too.
 */
#include "inpatient/admission/xCad_SolInterna.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "inpatient/admission/xGuiaAutoriza2.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// The company put back to 1 when the dialog is left, whatever happened inside.
struct VoltaEmpresaUm {
    ~VoltaEmpresaUm()
    {
        // Destructors are noexcept by default, so an exception escaping from here would end the
        // program instead of reaching a caller.
        try {
            if (Dados)
                Dados->MudaEmpresa(1);
        } catch (...) {
            // Leaving the dialog: its own failure is the one to show.
        }
    }
};

}  // namespace WS_UNIDADE
}  // namespace

TCad_SolInterna::TCad_SolInterna(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Solicitação de Internação"));
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Solicitação de Prorrogação por Periodo"));
    // A label does not paint its own background by default; without this the title colour set in
    // the palette would not show.
    titulo->setAutoFillBackground(true);
    QPalette p = titulo->palette();
    if (Dados && Dados->CorTitulo.isValid())
        p.setColor(QPalette::Window, Dados->CorTitulo);
    titulo->setPalette(p);
    v->addWidget(titulo);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Redoda")), 0, 0);
    w_CodMedico = new QLineEdit;
    w_CodMedico->setObjectName(QStringLiteral("w_CodMedico"));
    g->addWidget(w_CodMedico, 0, 1);
    w_Medico = new ui::DBLookupComboBox;
    w_Medico->setObjectName(QStringLiteral("w_Medico"));
    // The list of professionals is shared, so it is opened only if closed. Rows are keyed by
    // A_MEDICOS, the value CodMedicoExit and PreencheGuia work with, and show A_NOME.
    if (Dados && Dados->PesquisaMed) {
        if (!Dados->PesquisaMed->active())
            Dados->PesquisaMed->open();
        w_Medico->setList(Dados->xPesquisaMed, QStringLiteral("A_MEDICOS"), QStringLiteral("A_NOME"));
    }
    g->addWidget(w_Medico, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Diarias")), 1, 0);
    w_Diarias = new QLineEdit;
    g->addWidget(w_Diarias, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("CID-10")), 2, 0);
    w_CID = new QLineEdit;
    // Four characters fit a code without the dot, such as "J189"; "J18.9" would be cut to "J18.".
    w_CID->setMaxLength(4);
    g->addWidget(w_CID, 2, 1);
    BuscaCID = new QPushButton(QStringLiteral("Busca CID"));
    g->addWidget(BuscaCID, 2, 2, Qt::AlignLeft);
    v->addLayout(g);

    auto* procs = new QGroupBox(QStringLiteral(" Procedimento(s) Solicitado(s) "));
    auto* hp = new QHBoxLayout(procs);
    // Iterates over the addresses of the members so that each new field is stored in its own
    // pointer, which PreencheGuia reads later.
    for (QLineEdit** e : {&w_Proc1, &w_Proc2, &w_Proc3}) {
        hp->addWidget(new QLabel(QStringLiteral("Procedimento")));
        *e = new QLineEdit;
        (*e)->setMaxLength(8);
        hp->addWidget(*e);
    }
    v->addWidget(procs);
    auto* hist = new QGroupBox(QStringLiteral(" Historico "));
    auto* hh = new QVBoxLayout(hist);
    w_Historico = new QPlainTextEdit;
    hh->addWidget(w_Historico);
    v->addWidget(hist, 1);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Relatório"));
    auto* ht = new QHBoxLayout(tipo);
    w_Internacao = new QRadioButton(QStringLiteral("Internação"));
    w_Prorrogacao = new QRadioButton(QStringLiteral("Prorrogação"));
    // Radio buttons under one parent exclude each other, so starting with one checked means there
    // is always a choice and PreencheGuia need only test w_Prorrogacao.
    w_Internacao->setChecked(true);
    ht->addWidget(w_Internacao);
    ht->addWidget(w_Prorrogacao);
    v->addWidget(tipo);

    auto* botoes = new QHBoxLayout;
    Relatorio = new QPushButton(QStringLiteral("Relatório"));
    Relatorio->setToolTip(QStringLiteral("Ficha de Atendimento"));
    if (ExisteFigura(QStringLiteral("print1.bmp")))
        Relatorio->setIcon(QIcon(PastaFiguras() + QStringLiteral("/print1.bmp")));
    w_Direto = new QCheckBox(QStringLiteral("Direto p/ Impressora"));
    botoes->addWidget(Relatorio);
    botoes->addWidget(w_Direto);
    botoes->addStretch();
    v->addLayout(botoes);

    connect(w_CodMedico, &QLineEdit::editingFinished, this, [this] { CodMedicoExit(); });
    connect(BuscaCID, &QPushButton::clicked, this, [this] { BuscaCIDClick(); });
    connect(Relatorio, &QPushButton::clicked, this, [this] { RelatorioClick(); });
}

TCad_SolInterna::~TCad_SolInterna() = default;

// Selects in the list the professional whose code was typed. Blank or non-numeric text, such as
// "12a", leaves the current selection alone.
void TCad_SolInterna::CodMedicoExit()
{
    const QString codigo = w_CodMedico->text().trimmed();
    if (codigo.isEmpty())
        return;
    bool ok = false;
    const int n = codigo.toInt(&ok);
    if (ok)
        w_Medico->setCurrentIndex(w_Medico->rowOfKey(n));
}

void TCad_SolInterna::BuscaCIDClick()
{
    // Uses the shared lookup window, creating it if needed, and sets its label before each use.
    // Cancelling keeps the CID already typed.
    TConsulta* c = Consulta ? Consulta : CriaConsulta();
    c->Label3->setText(QStringLiteral("CID10"));
    if (c->ShowCid10() == 1)
        w_CID->setText(c->CID10().trimmed());
}

// The guide is created once and refilled on each call, so every caption must be set or cleared
// here; one left out would carry the previous print's text. Dados->Convenio must exist, as it is
// used unchecked.
TGuiaAutoriza2& TCad_SolInterna::PreencheGuia()
{
    using impint::campo;
    using impint::valorDe;
    if (!guia_)
        guia_ = std::make_unique<TGuiaAutoriza2>();
    TGuiaAutoriza2& g = *guia_;

    // With no professional chosen, his two lines stay empty.
    g.w_Medico->caption.clear();
    g.w_CRM->caption.clear();
    const QVariant medico = w_Medico->currentIndex() >= 0 ? w_Medico->keyValue() : QVariant();
    if (!medico.isNull()) {
        const QVariantMap m = impint::linha(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE "
                                                           "A_MEDICOS = :CODIGO"),
                                            {{"CODIGO", medico}});
        if (!m.isEmpty()) {
            g.w_Medico->caption = m.value(QStringLiteral("A_NOME")).toString();
            // Registration number and state are joined as, for example, "1234 / BA".
            g.w_CRM->caption = m.value(QStringLiteral("A_CREMEB")).toString() + QStringLiteral(" / ") +
                               m.value(QStringLiteral("UFCREMEB")).toString();
        }
    }
    g.w_Diarias->caption = w_Diarias->text();
    g.w_Historico->lines = w_Historico->toPlainText().split(QLatin1Char('\n'));
    const bool prorrogacao = w_Prorrogacao->isChecked();
    g.w_XProrrogacao->caption = prorrogacao ? QStringLiteral("x") : QString();
    g.w_XInternacao->caption = prorrogacao ? QString() : QStringLiteral("x");

    const QString cid = w_CID->text().trimmed();
    // A code not found in the CID table is left off the guide together with its description, even
    // though it stays in the dialog.
    const QVariantMap c = impint::linha(QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID"), {{"CID", cid}});
    g.w_CID->caption = c.isEmpty() ? QString() : cid;
    g.w_Diagnostico->caption = c.value(QStringLiteral("DESCR")).toString();

    const QStringList codigos{w_Proc1->text(), w_Proc2->text(), w_Proc3->text()};
    g.w_Codigos->caption = CodigosGuiaAutorizacao(codigos);
    db::DataSet& conv = *Dados->Convenio;
    // Reopened to read the plans afresh, then placed on the attendance's plan, where it remains
    // after the guide is filled.
    conv.close();
    conv.open();
    conv.locate(QStringLiteral("CONVENIO"), valorDe(Dados->CPS1, "CONVENIO"));
    const QVariant cbhpm = valorDe(&conv, "TABCBHPM");
    // TABCBHPM wins when it is filled and not zero; otherwise TABHON is used. With 7 and 5 the
    // table is 7; with 0 or null and 5 it is 5. If both are null the result is 0.
    const int tabela = !cbhpm.isNull() && cbhpm.toInt() != 0 ? cbhpm.toInt() : valorDe(&conv, "TABHON").toInt();
    g.w_Nomes->caption = NomesGuiaAutorizacao(tabela, codigos);

    g.w_Titulo->caption = TituloGuiaAutorizacao(prorrogacao);
    // Called last, once all the captions it may depend on are in place.
    g.Prepara();
    return g;
}

void TCad_SolInterna::RelatorioClick()
{
    TGuiaAutoriza2& g = PreencheGuia();
    MostraImpressaoInternacao(g, w_Direto->isChecked());
}

TCad_SolInterna& SolInterna()
{
    // Both statics outlive the call, so the dialog can be kept between openings. The QPointer
    // becomes null by itself if the object it follows is destroyed.
    static std::unique_ptr<TCad_SolInterna> dialogo;
    static QPointer<QObject> modulo;
    return FormaGuardada(dialogo, modulo);
}

void MostraSolInterna()
{
    if (!Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return;
    // Must be a named variable declared before the company changes: it then restores company 1 on
    // return and on an exception alike, whereas an unnamed temporary would be destroyed at once.
    const WS_UNIDADE::VoltaEmpresaUm volta;
    const QVariant empresa = impint::linha(QStringLiteral("SELECT EMPRESA FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                                           {{"CONVENIO", impint::valorDe(Dados->CPS1, "CONVENIO")}})
                                 .value(QStringLiteral("EMPRESA"));
    // A plan with a null or zero company keeps the current one. The switch comes before
    // SolInterna() so that the dialog is obtained and run under the plan's company.
    if (!empresa.isNull() && empresa.toInt() != 0)
        Dados->MudaEmpresa(empresa.toInt());
    ui::Modal::exec(SolInterna());
}
